/*
 * Adds a whole-number test to the string check; loading and saving stay inherited.
 */
#include "forms/sqlintegerfield.h"

#include <QRegularExpression>

bool IsWholeNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const QString number = text.mid(i);
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(number).hasMatch())
        return false;
    bool ok = false;
    // The pattern sets no limit on digits, so the conversion decides the range: 2147483647 passes,
    // 2147483648 overflows and is refused.
    number.toInt(&ok);
    return ok;
}

bool TSQLIntegerfield::check()
{
    if (!TSQLstringfield::check())
        return false;
    const QString text = GetControlText(*this);
    if (!text.trimmed().isEmpty() && !IsWholeNumber(text))
        return Fail(QStringLiteral(": Der Inhalt ist keine Zahl!"));
    return true;
}
