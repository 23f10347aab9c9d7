#include "base/textfunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

const QStringList GeschlechtTexte = {
    QString(),
    QStringLiteral("männlich"),
    QStringLiteral("männlich (Kastrat)"),
    QStringLiteral("weiblich"),
    QStringLiteral("weiblich (Kastrat)"),
    QStringLiteral("Wurf"),
};

QString GeschlechtText(const QString &code)
{
    if (code.size() != 1)
        return QString();
    const qsizetype pos = GeschlechtCodes.indexOf(code.at(0));
    return pos < 0 ? QString() : GeschlechtTexte.at(pos + 1);
}

QString OhneBackslash(const QString &text)
{
    if (text.endsWith(QLatin1Char('\\')) || text.endsWith(QLatin1Char('/')))
        return text.left(text.size() - 1);
    return text;
}

QString ErsetzeAlle(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(oldText, from, Qt::CaseSensitive);
        if (hit < 0)
            break;
        result += QStringView(text).mid(from, hit - from);
        result += newText;
        from = hit + oldText.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString DatumText(const QDate &value)
{
    return QStringLiteral("%1.%2.%3")
        .arg(value.day(), 2, 10, QLatin1Char('0'))
        .arg(value.month(), 2, 10, QLatin1Char('0'))
        .arg(value.year(), 4, 10, QLatin1Char('0'));
}

QString DatumText(const QDateTime &value)
{
    return DatumText(value.date());
}

QString DatumZeitText(const QDateTime &value)
{
    const QTime t = value.time();
    return DatumText(value.date())
           + QStringLiteral(" %1:%2:%3")
                 .arg(t.hour(), 2, 10, QLatin1Char('0'))
                 .arg(t.minute(), 2, 10, QLatin1Char('0'))
                 .arg(t.second(), 2, 10, QLatin1Char('0'));
}

namespace {

// Two-digit years follow the usual window: within 50 years of the current year.
int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    const int current = QDate::currentDate().year();
    int century = current - current % 100;
    int full = century + year;
    if (full > current + 50)
        full -= 100;
    else if (full <= current - 50)
        full += 100;
    return full;
}

// Reads "D.M.YYYY", "D.M.YY", "D.M." or "D.M" (current year). False when it is not a date.
bool parseGermanDate(const QString &text, QDate &date)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{1,4})?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    int year = QDate::currentDate().year();
    if (m.hasCaptured(3) && !m.captured(3).isEmpty())
        year = expandYear(m.captured(3).toInt(), int(m.captured(3).size()));
    date = QDate(year, month, day);
    return date.isValid();
}

bool parseGermanTime(const QString &text, QTime &time)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    time = QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                 m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return time.isValid();
}

} // namespace

QDate TextZuDatum(const QString &text)
{
    QDate date;
    if (!parseGermanDate(text.trimmed(), date))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    return date;
}

QDateTime TextZuDatumZeit(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    QDate date;
    QTime time(0, 0, 0);
    if (!parseGermanDate(datePart, date) || (!timePart.isEmpty() && !parseGermanTime(timePart, time)))
        throw EConvertError(QStringLiteral("'%1' ist keine gültige Datums- und Uhrzeitangabe").arg(text));
    return QDateTime(date, time);
}

QString TextAb(const QString &text, int position)
{
    if (position < 1)
        position = 1;
    if (position > text.size())
        return QString();
    return text.mid(position - 1);
}

int LetztePos(QChar c, const QString &text)
{
    const qsizetype pos = text.lastIndexOf(c);
    return pos < 0 ? -1 : int(pos) + 1;
}

QString ProgrammNameVon(const QString &programFilePath)
{
    QString name = programFilePath;
    const int slash = std::max(LetztePos(QLatin1Char('/'), name), LetztePos(QLatin1Char('\\'), name));
    if (slash > 0)
        name = TextAb(name, slash + 1);
    const int point = LetztePos(QLatin1Char('.'), name);
    if (point > 0)
        name = name.left(point - 1);
    return name.toUpper();
}

QString ProgrammName()
{
    return ProgrammNameVon(QCoreApplication::applicationFilePath());
}
