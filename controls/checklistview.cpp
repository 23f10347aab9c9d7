#include "controls/checklistview.h"

#include <QCheckBox>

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
}

void TCheckListView::Clear()
{
    m_items.clear();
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
    item->setFont(font());
    item->adjustSize();
    item->move(pos);
    item->show();
    m_items.push_back(item);
    const QRect bounds = m_content->childrenRect();
    m_content->resize(bounds.right() + 4, bounds.bottom() + 4);
    return item;
}

int TCheckListView::Key(int index) const
{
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
