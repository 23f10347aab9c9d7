#pragma once

#include "controls/orvanedropdown.h"

#include <QLineEdit>
#include <QListWidget>
#include <exception>

class TOrvaneComboBox;

/** Styles of the combo box; only csDropDownList differs from the editable csDropDown. */
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

/** Raised when Text of a list-only combo box is set to a text that is no item. */
class EInvalidSelection : public std::exception
{
public:
    explicit EInvalidSelection(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    /** The German message, e.g. "\"Irland\" ist keine gültige Auswahl". */
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/** The edit of the combo box; in csDropDownList style typing a letter picks an item. */
class TOrvaneComboBoxEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TOrvaneComboBoxEdit(TOrvaneComboBox *combo);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TOrvaneComboBox *m_combo;
};

/** The drop-down list of the combo box, a popup window under it. */
class TOrvaneComboBoxList : public QListWidget
{
    Q_OBJECT

public:
    explicit TOrvaneComboBoxList(TOrvaneComboBox *combo);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TOrvaneComboBox *m_combo;
};

/**
 * The drop-down selection field: an edit with a drop-down button, drawn flat,
 * with its own popup list. Editable (csDropDown) or list-only
 * (csDropDownList, where typing a letter picks the first item starting with it).
 */
class TOrvaneComboBox : public TOrvaneDropDown
{
    Q_OBJECT

public:
    explicit TOrvaneComboBox(QWidget *parent = nullptr);

    /** The items, held by the list. */
    QStringList Items() const;
    void SetItems(const QStringList &items);
    void AddItem(const QString &item);
    void ClearItems();
    int ItemCount() const;

    /** Height of one list row; the font's height unless set. */
    int ItemHeight() const;
    void SetItemHeight(int height);
    /** The most rows the open list shows; 0 or less is taken as 8. */
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int count);

    TComboBoxStyle Style() const { return m_style; }
    /** csDropDownList makes the edit read-only and enables letter selection. */
    void SetStyle(TComboBoxStyle style);

    /** The edit's text. */
    QString Text() const;
    /**
     * ItemIndex := the first item equal to value without regard to case (-1 if
     * none); in csDropDownList style a value that is no item throws
     * EInvalidSelection. Otherwise the edit shows value as written and
     * changed() is emitted.
     */
    void SetText(const QString &value);

    /** Index of the chosen item, -1 for none. */
    int ItemIndex() const { return m_itemIndex; }
    /** Shows item number index (or nothing when out of range); emits no changed(). */
    void SetItemIndex(int index);

    /** Emits changed(). */
    void DoChange();

    /** Opens the list when closed (and there are items), closes it when open. */
    void ToggleList();
    void CloseList();
    bool ListOpen() const;
    /** Height the open list gets: min(items, DropDownCount) * ItemHeight + 2. */
    int ListHeight() const;

    TOrvaneComboBoxEdit *ComboEdit() const { return m_edit; }
    TOrvaneComboBoxList *DropList() const { return m_list; }

    /** Letter selection of the csDropDownList style; true when an item was picked. */
    bool SelectByLetter(QChar ch);
    /** An item was chosen in the list: ItemIndex, changed() and clicked(). */
    void ChooseFromList(int index);

signals:
    /** After a selection or a Text assignment. */
    void changed();
    /** After an item was chosen in the list. */
    void clicked();

protected:
    void TogglePopup() override { ToggleList(); }
    void FontChanged() override;

private:
    void PlaceList();
    void FitListHeight();

    int m_itemHeight = -1;
    int m_dropDownCount = 8;
    TComboBoxStyle m_style = csDropDown;
    int m_itemIndex = -1;
    TOrvaneComboBoxEdit *m_edit;
    TOrvaneComboBoxList *m_list;
};
