/*
 * Places check boxes on a content widget inside a scroll area and moves the focus between them by
 * typed letters. The vector of items defines the index used by the accessors, while each item's
 * key is a dynamic property on the check box itself. The scroll area does not resize its content,
 * so adding or moving an item has to end in FitContent. The list is also the event filter of its
 * items, which is how it sees their key presses first.
 */
#include "controls/checklistview.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace {

constexpr char KeyProperty[] = "Key";

} // namespace

TCheckListView::TCheckListView(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    m_content->setObjectName(QStringLiteral("Items"));
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    // The items take the list's colour.
    viewport()->setAutoFillBackground(true);
    m_content->setBackgroundRole(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Base);
    // Tab goes straight to the first item, not to the scrolling area around them.
    setFocusPolicy(Qt::NoFocus);
}

void TCheckListView::Clear()
{
    // The pointers and the focus proxy are dropped before setWidget deletes the old content, so
    // neither refers to a freed check box.
    m_items.clear();
    setFocusProxy(nullptr);
    // The scroll area frees the old content with its check boxes.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("Items"));
    m_content->setBackgroundRole(QPalette::Base);
    setWidget(m_content);
}

QCheckBox *TCheckListView::AddItem(const QString &caption, int key, QPoint pos)
{
    auto *item = new QCheckBox(caption, m_content);
    item->setObjectName(caption);
    item->setProperty(KeyProperty, key);
    // Letters typed on an item choose an item, they fire no button.
    item->setProperty("WantChars", true);
    item->installEventFilter(this);
    item->setFont(font());
    item->adjustSize();
    item->move(pos);
    // A child added to a parent that is already visible stays hidden until shown, and FitContent
    // would leave a hidden item out of its measurement.
    item->show();
    m_items.push_back(item);
    // The first item takes the focus for the list. Clear resets this, so the first item added
    // afterwards takes over.
    if (m_items.size() == 1)
        setFocusProxy(item);
    FitContent();
    return item;
}

void TCheckListView::MoveItem(QCheckBox *item, QPoint pos)
{
    item->move(pos);
    FitContent();
}

void TCheckListView::FitContent()
{
    // childrenRect skips hidden children. right() is the last pixel covered, so adding 4 leaves a
    // 3-pixel margin: with right() at 99 the content is 103 wide.
    const QRect bounds = m_content->childrenRect();
    m_content->resize(bounds.right() + 4, bounds.bottom() + 4);
}

bool TCheckListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QScrollArea::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Shortcuts, Space, Tab and other keys that are not a single letter or digit go on to the
    // check box, which lets Space tick it.
    if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) || text.size() != 1 ||
        !text[0].isLetterOrNumber())
        return QScrollArea::eventFilter(watched, event);
    // The next item after the focused one whose caption begins with the letter.
    const qsizetype current = m_items.indexOf(static_cast<QCheckBox *>(watched));
    const qsizetype n = m_items.size();
    // The search wraps round and tries the focused item last: with 5 items and the focus on 3, the
    // order is 4, 0, 1, 2, 3. Repeating a letter thus cycles through its matches; disabled items
    // are passed over.
    for (qsizetype step = 1; step <= n; ++step) {
        QCheckBox *item = m_items.at((current + step) % n);
        if (item->text().startsWith(text, Qt::CaseInsensitive) && item->isEnabled()) {
            item->setFocus(Qt::ShortcutFocusReason);
            ensureWidgetVisible(item);
            break;
        }
    }
    // The letter is swallowed even when no caption matches.
    return true;
}

int TCheckListView::Key(int index) const
{
    // index must lie between 0 and Count() - 1; the same holds for Checked and SetChecked.
    return m_items.at(index)->property(KeyProperty).toInt();
}

bool TCheckListView::Checked(int index) const
{
    return m_items.at(index)->isChecked();
}

void TCheckListView::SetChecked(int index, bool checked)
{
    m_items.at(index)->setChecked(checked);
}

int TCheckListView::ItemAreaWidth() const
{
    return width();
}
