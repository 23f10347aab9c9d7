#pragma once

#include "forms/sqlfield.h"

/** A text column bound to an edit or a flat combo box. */
class TSQLstringfield : public TSqlField
{
public:
    using TSqlField::TSqlField;

    /** Passes when the text is not empty (blanks count as text) or AllowEmpty is set, else ": Das Feld darf nicht leer
     * sein!"; and when an edit's text is at most MaxLength long, else ": Der Text ist zu lang, höchstens N Zeichen sind
     * möglich!". */
    bool check() override;
    /** SetValue(FieldName, the control's text). */
    void savevalue(TSqlObj &record) override;
    /** Applies MaxLength and shows GetValue(FieldName). */
    void loadvalue(TSqlObj &record) override;
    /** Applies MaxLength and empties the control. */
    void clearvalue() override;

protected:
    /** Shows DisplayName + message with MsgFehler and returns false. */
    bool Fail(const QString &message) const;
};
