#include "base/textfunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>
#include <optional>

const QStringList GeschlechtTexte = {
    QString(),
    QStringLiteral("männlich"),
    QStringLiteral("männlich (Kastrat)"),
    QStringLiteral("weiblich"),
    QStringLiteral("weiblich (Kastrat)"),
    QStringLiteral("Wurf"),
};

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five unused
// codes there are taken as the C1 control characters of the same value.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        // Byte 0x80 takes entry 0, the euro sign; 0xE4 lies outside the table and is already the
        // code of "ä".
        text[i] = (c >= 0x80 && c <= 0x9F) ? QChar(Cp1252High[c - 0x80]) : QChar(c);
    }
    return text;
}

} // namespace

QString TextVonDatei(const QByteArray &bytes)
{
    // Stateless makes a multi-byte sequence cut off at the end count as an error, instead of being
    // held back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return FromWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString GeschlechtText(const QString &code)
{
    if (code.size() != 1)
        return QString();
    // The search is case-sensitive, as case tells the codes apart: "W" is at 2 and gives text 3,
    // "weiblich"; "w" is at 3 and gives text 4, "weiblich (Kastrat)".
    const qsizetype pos = GeschlechtCodes.indexOf(code.at(0));
    return pos < 0 ? QString() : GeschlechtTexte.at(pos + 1);
}

QString OhneBackslash(const QString &text)
{
    // Just one separator goes, so "/" alone becomes empty and a doubled one leaves a single one
    // behind.
    if (text.endsWith(QLatin1Char('\\')) || text.endsWith(QLatin1Char('/')))
        return text.left(text.size() - 1);
    return text;
}

QString ErsetzeAlle(const QString &text, const QString &oldText, const QString &newText)
{
    // An empty oldText would be found at every position without moving from forward, and the loop
    // would not end.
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
        // Searching resumes behind the hit in the original text: "aa" to "b" turns "aaa" into
        // "ba".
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
    return DatumText(value.date()) + QStringLiteral(" %1:%2:%3")
                                         .arg(t.hour(), 2, 10, QLatin1Char('0'))
                                         .arg(t.minute(), 2, 10, QLatin1Char('0'))
                                         .arg(t.second(), 2, 10, QLatin1Char('0'));
}

namespace {

// Two-digit years follow the usual window: within 50 years of the current year.
int expandYear(int year, int digits)
{
    // The number of typed digits decides, not the value: "09" is moved into the window, "009"
    // stays year 9.
    if (digits > 2)
        return year;
    const int current = QDate::currentDate().year();
    // With 2030 as the current year, 80 stays 2080 but 81 exceeds 2080 and becomes 1981. In 2060,
    // 10 gives 2010, which is 50 years back, and becomes 2110.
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
    // The clock is read only for a date without its year: reading it looks up the time zone every time.
    const QStringView yearText = m.capturedView(3);
    const int year =
        yearText.isEmpty() ? QDate::currentDate().year() : expandYear(yearText.toInt(), int(yearText.size()));
    date = QDate(year, month, day);
    return date.isValid();
}

// Reads "H:M" or "H:M:S"; missing seconds count as 0, and QTime rejects values such as 24:00.
bool parseGermanTime(const QString &text, QTime &time)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    time = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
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
    // The first blank ends the date; further blanks before the time are trimmed away. Without a
    // blank the time stays midnight.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    QDate date;
    QTime time(0, 0, 0);
    QDateTime result;
    // If either part fails, result stays invalid, so all failures meet in the one throw below.
    if (parseGermanDate(datePart, date) && (timePart.isEmpty() || parseGermanTime(timePart, time)))
        result = WandUhrZeit(date, time);
    if (!result.isValid())
        throw EConvertError(QStringLiteral("'%1' ist keine gültige Datums- und Uhrzeitangabe").arg(text));
    return result;
}

QDateTime WandUhrZeit(const QDate &date, const QTime &time)
{
    // Checked here because QDateTime would turn an invalid time on a valid date into midnight.
    if (!date.isValid() || !time.isValid())
        return {};
    // UTC serves as a zone without clock changes. Converting such a value to local time would
    // shift the hour it stands for.
    return QDateTime(date, time, Qt::UTC);
}

namespace {

/** The digits of text from at to at + count as a number, -1 where one is no digit. */
int digitsAt(QStringView text, int at, int count)
{
    // The caller must have checked that text reaches to at + count. Since digits cannot give a
    // negative number, -1 is unambiguous.
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

/**
 * The stored forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" read by hand, for they are read for nearly every value
 * of a table; null when text does not have exactly that shape (the format parser then decides).
 */
std::optional<QDateTime> storedForm(const QString &text, const QString &format)
{
    // The length is compared before any character is read, so the fixed positions below lie within
    // the text.
    const bool withTime = format == u"yyyy-MM-dd HH:mm:ss";
    if ((!withTime && format != u"yyyy-MM-dd") || text.size() != (withTime ? 19 : 10) || text.at(4) != u'-' ||
        text.at(7) != u'-')
        return std::nullopt;
    if (withTime && (text.at(10) != u' ' || text.at(13) != u':' || text.at(16) != u':'))
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = withTime ? digitsAt(text, 11, 2) : 0;
    const int minute = withTime ? digitsAt(text, 14, 2) : 0;
    const int second = withTime ? digitsAt(text, 17, 2) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // A text of the right shape but with an impossible date, such as 2009-02-31, yields an invalid
    // value here, not nullopt, so the format parser is not tried for it.
    return WandUhrZeit(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

bool StoredDateParts(QByteArrayView text, int (&parts)[6])
{
    const qsizetype n = text.size();
    if ((n != 10 && n != 19) || text[4] != '-' || text[7] != '-')
        return false;
    if (n == 19 && (text[10] != ' ' || text[13] != ':' || text[16] != ':'))
        return false;
    const auto digits = [text](int at, int count) {
        int value = 0;
        for (int i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    parts[0] = digits(0, 4);
    parts[1] = digits(5, 2);
    parts[2] = digits(8, 2);
    parts[3] = n == 19 ? digits(11, 2) : 0;
    parts[4] = n == 19 ? digits(14, 2) : 0;
    parts[5] = n == 19 ? digits(17, 2) : 0;
    for (const int part : parts)
        if (part < 0)
            return false;
    return QDate::isValid(parts[0], parts[1], parts[2]) && QTime::isValid(parts[3], parts[4], parts[5]);
}

QDateTime WandUhrZeitAusText(const QString &text, const QString &format)
{
    if (const std::optional<QDateTime> stored = storedForm(text, format))
        return *stored;
    // Date and time are read apart: read together in the local zone, a time in
    // the hour skipped by summer time would not exist.
    const qsizetype timeAt = format.indexOf(QLatin1Char('H'));
    if (timeAt < 0)
        return WandUhrZeit(QDate::fromString(text, format));
    QString dateFormat = format.left(timeAt);
    const QString timeFormat = format.mid(timeAt);
    // The character just before the first H divides both format and text: "dd.MM.yyyy HH:mm"
    // becomes "dd.MM.yyyy" and "HH:mm", split at the blank. As the text is cut at its first
    // occurrence, that character must not appear within the date.
    const QChar separator = dateFormat.isEmpty() ? QChar() : dateFormat.back();
    dateFormat.chop(1);
    const qsizetype split = text.indexOf(separator);
    if (split < 0)
        return {};
    return WandUhrZeit(QDate::fromString(text.left(split), dateFormat),
                       QTime::fromString(text.mid(split + 1), timeFormat));
}

QString SpeicherText(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    char buffer[40];
    // Milliseconds are written only when they are not 0, padded to three digits: 7 gives ".007".
    const int n = time.msec()
                      ? std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(),
                                      date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec())
                      : std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                                      date.day(), time.hour(), time.minute(), time.second());
    // snprintf returns the length it would have needed, or a negative number on error; the bounds
    // keep the read within the buffer.
    return QString::fromLatin1(buffer, qBound(0, n, int(sizeof buffer) - 1));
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
    // Not found is -1, not 0, so callers test for a position above 0.
    return pos < 0 ? -1 : int(pos) + 1;
}

QString ProgrammNameVon(const QString &programFilePath)
{
    QString name = programFilePath;
    // For "C:\x\mivo.exe" the last separator is at 5, TextAb from 6 gives "mivo.exe", the point is
    // at 5, and the first 4 characters become "MIVO".
    const int slash = std::max(LetztePos(QLatin1Char('/'), name), LetztePos(QLatin1Char('\\'), name));
    if (slash > 0)
        name = TextAb(name, slash + 1);
    // Searched only after the folder is gone, so a point in a folder name does no harm. Only the
    // last extension is dropped: "a.b.exe" gives "A.B".
    const int point = LetztePos(QLatin1Char('.'), name);
    if (point > 0)
        name = name.left(point - 1);
    return name.toUpper();
}

QString ProgrammName()
{
    // The application object must exist by now, as Qt has no path to give before that.
    return ProgrammNameVon(QCoreApplication::applicationFilePath());
}
