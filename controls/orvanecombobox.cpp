/*
 * A combo box built from an edit, a popup list and the shared drop-down base. The list holds the
 * items, while the combo box keeps the chosen index and copies the item's text into the edit. Keys
 * in the edit and mouse or keys in the list all end in SetItemIndex followed by DoChange, because
 * SetItemIndex alone emits nothing. A choice made in the list also emits clicked() and then closes
 * the list. Hiding the list by whatever route releases the button through hideEvent.
 */
#include "controls/orvanecombobox.h"

#include "controls/panel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

/** Gives every row of the drop-down list the combo box's ItemHeight. */
class TRowHeightDelegate : public QStyledItemDelegate
{
public:
    TRowHeightDelegate(TOrvaneComboBox *combo, QObject *parent) : QStyledItemDelegate(parent), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_combo->ItemHeight());
        return size;
    }

private:
    TOrvaneComboBox *m_combo;
};

/** Lower case by the plain A-Z rule; other characters stay as typed. */
QChar LowerAZ(QChar ch)
{
    // Umlauts are not folded, so "ä" does not find an item that starts with "Ä".
    if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
        return QChar(ch.unicode() + ('a' - 'A'));
    return ch;
}

} // namespace

TOrvaneComboBoxEdit::TOrvaneComboBoxEdit(TOrvaneComboBox *combo) : QLineEdit(combo), m_combo(combo)
{
    setObjectName(QStringLiteral("ComboEdit"));
    setFrame(false);
    // The arrow keys choose items here; the dialog must not move the focus with them.
    setProperty("WantArrows", true);
}

void TOrvaneComboBoxEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (event->modifiers() & Qt::AltModifier) {
            m_combo->ToggleList();
            return;
        }
        // The ends do not wrap. With nothing chosen (-1) Down gives 0, while Up gives -2 and is
        // ignored; Up on item 0 gives -1 and is ignored too, so the arrows never clear a choice.
        const int index = m_combo->ItemIndex() + (key == Qt::Key_Down ? 1 : -1);
        if (index >= 0 && index < m_combo->ItemCount()) {
            m_combo->SetItemIndex(index);
            m_combo->DoChange();
        }
        return;
    }
    if (m_combo->Style() == csDropDownList) {
        const QString text = event->text();
        // Ctrl and Alt combinations go on to QLineEdit so that shortcuts keep working. A printable
        // character is swallowed even when no item matches it.
        if (text.size() == 1 && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            m_combo->SelectByLetter(text[0]);
            return; // the character itself is never inserted
        }
    }
    QLineEdit::keyPressEvent(event);
}

TOrvaneComboBoxList::TOrvaneComboBoxList(TOrvaneComboBox *combo) : QListWidget(combo), m_combo(combo)
{
    setObjectName(QStringLiteral("DropList"));
    setWindowFlags(Qt::Popup);
    // The press that closes the popup is not passed on to the widget below; otherwise a press on
    // the drop-down button would close the list and open it again at once.
    setAttribute(Qt::WA_NoMouseReplay);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Without tracking, move events arrive only while a button is held, and the highlight would
    // not follow the mouse.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setItemDelegate(new TRowHeightDelegate(combo, this));
    setPalette(PopupPalette(palette()));
    resize(100, 100);
    hide();
}

void TOrvaneComboBoxList::mouseMoveEvent(QMouseEvent *event)
{
    if (QListWidgetItem *item = itemAt(event->position().toPoint()))
        setCurrentItem(item);
}

void TOrvaneComboBoxList::mousePressEvent(QMouseEvent *event)
{
    // Mouse positions are relative to the viewport. Mapping them to the whole list makes the frame
    // count as inside, so a press there does not close it. The base class is not called: items are
    // chosen on release, not on press.
    const QPoint inWindow = viewport()->mapTo(this, event->position().toPoint());
    if (!rect().contains(inWindow))
        m_combo->CloseList();
}

void TOrvaneComboBoxList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint inWindow = viewport()->mapTo(this, event->position().toPoint());
    if (!rect().contains(inWindow)) {
        // The release that follows the press which opened the list.
        m_combo->SetPressed(false);
        return;
    }
    QListWidgetItem *item = itemAt(event->position().toPoint());
    // A release inside the list but on no row gives -1, which closes the list without a choice.
    const int index = item ? row(item) : -1;
    if (index >= 0)
        m_combo->ChooseFromList(index);
    m_combo->CloseList();
}

void TOrvaneComboBoxList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as this event, so it has to be handled like a
    // press.
    mousePressEvent(event);
}

void TOrvaneComboBoxList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentRow() >= 0)
            m_combo->ChooseFromList(currentRow());
        m_combo->CloseList();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_combo->CloseList();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void TOrvaneComboBoxList::hideEvent(QHideEvent *event)
{
    // Also reached when Qt closes the popup by itself, so the button cannot stay drawn as pressed.
    m_combo->SetPressed(false);
    QListWidget::hideEvent(event);
}

TOrvaneComboBox::TOrvaneComboBox(QWidget *parent) : TOrvaneDropDown(parent)
{
    m_edit = new TOrvaneComboBoxEdit(this);
    m_list = new TOrvaneComboBoxList(this);
    // The list is a window of its own and does not inherit the combo box's font; FontChanged
    // repeats this for later changes.
    m_list->setFont(font());
    resize(101, 25);
    AdjustHeight();
    SetEdit(m_edit);
}

QStringList TOrvaneComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < m_list->count(); ++i)
        items.append(m_list->item(i)->text());
    return items;
}

void TOrvaneComboBox::SetItems(const QStringList &items)
{
    m_list->clear();
    m_list->addItems(items);
}

void TOrvaneComboBox::AddItem(const QString &item)
{
    m_list->addItem(item);
}

void TOrvaneComboBox::ClearItems()
{
    m_list->clear();
}

int TOrvaneComboBox::ItemCount() const
{
    return m_list->count();
}

int TOrvaneComboBox::ItemHeight() const
{
    return m_itemHeight > 0 ? m_itemHeight : m_list->fontMetrics().height();
}

void TOrvaneComboBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    // The view keeps the row heights it has laid out, so a new height shows only after a fresh
    // layout asks the delegate again.
    m_list->doItemsLayout();
    if (ListOpen())
        FitListHeight();
}

void TOrvaneComboBox::SetDropDownCount(int count)
{
    m_dropDownCount = count <= 0 ? 8 : count;
    if (ListOpen())
        FitListHeight();
}

void TOrvaneComboBox::SetStyle(TComboBoxStyle style)
{
    m_style = style;
    m_edit->setReadOnly(style == csDropDownList);
}

QString TOrvaneComboBox::Text() const
{
    return m_edit->text();
}

void TOrvaneComboBox::SetText(const QString &value)
{
    int index = -1;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text().compare(value, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    // Stored before the check: a rejected value leaves the index at -1 while the edit keeps its
    // old text.
    m_itemIndex = index;
    if (m_style == csDropDownList && index < 0)
        throw EInvalidSelection(QStringLiteral("\"%1\" ist keine gültige Auswahl").arg(value));
    m_edit->setText(value);
    DoChange();
}

void TOrvaneComboBox::SetItemIndex(int index)
{
    // Stored even when out of range, so code that uses m_itemIndex as a row must check it first,
    // as ToggleList does.
    m_itemIndex = index;
    if (index >= 0 && index < m_list->count()) {
        m_edit->setText(m_list->item(index)->text());
        m_list->setCurrentRow(index);
    } else {
        m_edit->clear();
    }
}

void TOrvaneComboBox::DoChange()
{
    emit changed();
}

bool TOrvaneComboBox::ListOpen() const
{
    return m_list->isVisible();
}

int TOrvaneComboBox::ListHeight() const
{
    // 12 items with a limit of 8 and rows of 16 pixels give 8 * 16 + 2 = 130; the 2 is the frame
    // line above and below.
    const int rows = m_list->count() < m_dropDownCount ? m_list->count() : m_dropDownCount;
    return rows * ItemHeight() + 2;
}

void TOrvaneComboBox::ToggleList()
{
    if (ListOpen()) {
        CloseList();
        return;
    }
    if (m_list->count() == 0)
        return;
    PlaceList();
    FitListHeight();
    if (m_itemIndex >= 0 && m_itemIndex < m_list->count())
        m_list->setCurrentRow(m_itemIndex);
    m_list->show();
    PlaceList();
}

void TOrvaneComboBox::CloseList()
{
    if (m_list->isVisible())
        m_list->hide();
    // Needed even when the list is already hidden, since no hideEvent comes then to release the
    // button.
    SetPressed(false);
}

void TOrvaneComboBox::PlaceList()
{
    // Right-aligned first, then as wide as the combo box: placed a second
    // time after showing, the list lies exactly under the combo box.
    PlaceUnder(m_list);
    // With a combo box 101 wide and a list 100 wide, the first pass puts the list one pixel too
    // far right and widens it to 101; the second pass then lines up both edges.
    m_list->resize(width(), m_list->height());
}

void TOrvaneComboBox::FitListHeight()
{
    m_list->resize(m_list->width(), ListHeight());
}

bool TOrvaneComboBox::SelectByLetter(QChar ch)
{
    const QChar wanted = LowerAZ(ch);
    // The search starts at the top each time, so repeating a letter picks the same item again.
    // With no match the current choice stays.
    for (int i = 0; i < m_list->count(); ++i) {
        const QString item = m_list->item(i)->text();
        if (!item.isEmpty() && LowerAZ(item[0]) == wanted) {
            SetItemIndex(i);
            DoChange();
            return true;
        }
    }
    return false;
}

void TOrvaneComboBox::ChooseFromList(int index)
{
    // The index is set before the signals go out, so a slot already reads the new item. The list
    // is still open at that point; the callers close it afterwards.
    SetItemIndex(index);
    DoChange();
    emit clicked();
}

void TOrvaneComboBox::FontChanged()
{
    m_list->setFont(font());
}
