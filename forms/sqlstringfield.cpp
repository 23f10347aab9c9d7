#include "forms/sqlstringfield.h"

#include "forms/f_msgdlg.h"
#include "records/sqlobj.h"

bool TSQLstringfield::check()
{
    if (!GetControlText(*this).isEmpty() || AllowEmpty)
        return true;
    return Fail(QStringLiteral(": Das Feld darf nicht leer sein!"));
}

void TSQLstringfield::savevalue(TSqlObj &record)
{
    record.SetValue(FieldName, GetControlText(*this));
}

void TSQLstringfield::loadvalue(TSqlObj &record)
{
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
    MsgFehler(DisplayName + message);
    return false;
}
