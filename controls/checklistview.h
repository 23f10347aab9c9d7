#pragma once

#include <QScrollArea>
#include <QVector>

class QCheckBox;

/**
 * A list of check boxes at free positions, each holding an integer key, in
 * a scrolling area (the class check list of the cat registration dialog,
 * laid out like the paper registration sheet). Items keep the order in
 * which they were added.
 *
 * Keys: Tab enters the list at its first item; a letter or digit typed on an
 * item moves to the next item whose caption begins with it; Space ticks.
 */
class TCheckListView : public QScrollArea
{
    Q_OBJECT

public:
    explicit TCheckListView(QWidget *parent = nullptr);

    /** Removes every item. */
    void Clear();
    /** Adds an unticked item with caption and key at pos (pixels within the list). */
    QCheckBox *AddItem(const QString &caption, int key, QPoint pos);
    /** Moves item to pos (pixels within the list). */
    void MoveItem(QCheckBox *item, QPoint pos);
    int Count() const { return int(m_items.size()); }
    QCheckBox *Item(int index) const { return m_items.at(index); }
    /** The key stored with item index. */
    int Key(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    /** The width the items are laid out in (the visible width of the list). */
    int ItemAreaWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Sizes the scrolled content to its items. */
    void FitContent();

    QWidget *m_content;
    QVector<QCheckBox *> m_items;
};
