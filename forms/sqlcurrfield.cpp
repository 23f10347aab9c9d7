/*
 * Converts amounts between the comma form in the control and the point form in the record, with
 * ReadAmount as the common parser for check and loadvalue.
 */
#include "forms/sqlcurrfield.h"

#include "records/sqlobj.h"

#include <QLocale>
#include <cmath>
#include <exception>

namespace {

QLocale AmountLocale()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    // Rejecting group separators makes "1.234,50" fail instead of being read; omitting them writes
    // 1234.5 as "1234,50", which ReadAmount accepts again.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

bool ReadAmount(const QString &text, double &value)
{
    bool ok = false;
    value = AmountLocale().toDouble(text.trimmed(), &ok);
    // "inf" and "nan" read as numbers but are no amount and no SQL literal.
    return ok && std::isfinite(value);
}

bool TSQLCurrfield::check()
{
    if (!TSQLstringfield::check())
        return false;
    const QString text = GetControlText(*this);
    double value = 0;
    if (!text.trimmed().isEmpty() && !ReadAmount(text, value))
        return Fail(QStringLiteral(": Der Inhalt ist kein gültiger Wert!"));
    return true;
}

void TSQLCurrfield::savevalue(TSqlObj &record)
{
    record.SetValue(FieldName, GetControlText(*this));
    // Works on the value read back from the record, so "12,5" ends up there as "12.5".
    record.SetValue(FieldName, record.GetValue(FieldName).replace(QLatin1Char(','), QLatin1Char('.')));
}

void TSQLCurrfield::loadvalue(TSqlObj &record)
{
    SetControlMaxLength(*this, MaxLength);
    try {
        double value = 0;
        // ReadAmount expects a comma, so the stored point is swapped first; an empty column fails
        // to parse and clears the control.
        if (!ReadAmount(record.GetValue(FieldName).replace(QLatin1Char('.'), QLatin1Char(',')), value)) {
            clearvalue();
            return;
        }
        SetControlText(*this, AmountLocale().toString(value, 'f', 2));
    } catch (const std::exception &) {
        clearvalue();
    }
}
