/*
 * Validates a typed date by attempting the conversion; the inherited methods load and save the
 * text unchanged.
 */
#include "forms/sqldatefield.h"

#include "base/textfunctions.h"

bool TSQLDatefield::check()
{
    const QString text = GetControlText(*this).trimmed();
    if (text.isEmpty() || text == QStringLiteral("__.__.____")) {
        if (AllowEmpty)
            return true;
        return Fail(QStringLiteral(": Das Feld darf nicht leer sein!"));
    }
    try {
        // The result is discarded; only the exception matters.
        TextZuDatum(text);
    } catch (const EConvertError &) {
        return Fail(QStringLiteral(": Das Datum ist ungültig!"));
    }
    return true;
}
