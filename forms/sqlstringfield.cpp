/*
 * Supplies the plain text binding that the other field adapters build on: check refuses bad input
 * through Fail, and the remaining methods copy text between control and record.
 */
#include "forms/sqlstringfield.h"

#include "forms/f_msgdlg.h"
#include "records/sqlobj.h"

#include <QLineEdit>

bool TSQLstringfield::check()
{
    const QString text = GetControlText(*this);
    if (text.isEmpty() && !AllowEmpty)
        return Fail(QStringLiteral(": Das Feld darf nicht leer sein!"));
    // Counted in UTF-16 units as the server's NVARCHAR(n) columns count (an emoji takes two).
    if (MaxLength > 0 && qobject_cast<QLineEdit *>(Control) && text.size() > MaxLength)
        return Fail(QStringLiteral(": Der Text ist zu lang, höchstens %1 Zeichen sind möglich!").arg(MaxLength));
    return true;
}

void TSQLstringfield::savevalue(TSqlObj &record)
{
    record.SetValue(FieldName, GetControlText(*this));
}

void TSQLstringfield::loadvalue(TSqlObj &record)
{
    // The limit restrains typing only, so a longer stored text still appears whole and is refused
    // later by check.
    SetControlMaxLength(*this, MaxLength);
    SetControlText(*this, record.GetValue(FieldName));
}

void TSQLstringfield::clearvalue()
{
    SetControlMaxLength(*this, MaxLength);
    SetControlText(*this, QString());
}

bool TSQLstringfield::Fail(const QString &message) const
{
    // Messages start with ": " because the field's name is put directly before them.
    MsgFehler(DisplayName + message);
    return false;
}
