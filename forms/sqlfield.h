#pragma once

#include <QString>

class QWidget;
class TSqlObj;

/**
 * One binding of a control to a column of a record object, used by the
 * record edit dialog: moves the value between the two and validates the
 * control's content. The control belongs to the dialog's window, not to
 * the adapter.
 */
class TSqlField
{
public:
    TSqlField(QWidget *control, int maxLength, const QString &fieldName, const QString &displayName, bool allowEmpty);
    virtual ~TSqlField();
    TSqlField(const TSqlField &) = delete;
    TSqlField &operator=(const TSqlField &) = delete;

    /** Validates the control's content; shows its own message with MsgFehler when it fails. */
    virtual bool check() = 0;
    /** Writes the control's value into the record's column. */
    virtual void savevalue(TSqlObj &record) = 0;
    /** Shows the column's value in the control. */
    virtual void loadvalue(TSqlObj &record) = 0;
    /** Empties the control. */
    virtual void clearvalue() = 0;

    /** Maximum number of characters an edit control accepts (applied on load and clear). */
    int MaxLength;
    /** The field's name as the user knows it; every validation message begins with it. */
    QString DisplayName;
    /** Column name in the record object (matched without regard to case). */
    QString FieldName;
    /** Whether an empty entry passes check. */
    bool AllowEmpty;
    /** The bound control (not owned). */
    QWidget *Control;
};

/** The text of the bound control when it is an edit or a flat combo box; empty for other controls. */
QString GetControlText(const TSqlField &field);
/** Sets the text of an edit or flat combo box; does nothing for other controls. */
void SetControlText(const TSqlField &field, const QString &text);
/** Sets the number of characters that can be typed into an edit; a longer text set or pasted stays whole. Does
 * nothing for other controls. */
void SetControlMaxLength(const TSqlField &field, int maxLength);
