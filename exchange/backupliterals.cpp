#include "exchange/backupliterals.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/sqldialect.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace SqlSyntax;

namespace BackupLiterals {

// Puts the text in apostrophes and doubles those inside, so O'Neil becomes 'O''Neil'. Line breaks
// and other characters stay as they are.
QString quoteText(const QString &text)
{
    // Characters beyond Latin-1 need a Unicode literal on SQL Server; other back ends drop the N.
    bool wide = false;
    for (const QChar c : text)
        wide = wide || c.unicode() > 0xFF;
    QString literal;
    literal.reserve(text.size() + 3);
    if (wide)
        literal += QLatin1Char('N');
    literal += QLatin1Char('\'');
    if (text.contains(QLatin1Char('\'')))
        literal += ErsetzeAlle(text, QStringLiteral("'"), QStringLiteral("''"));
    else
        literal += text;
    literal += QLatin1Char('\'');
    return literal;
}

// Without a precision argument, to_chars gives the fewest digits that read back to the same
// double. This function only rearranges those digits around the decimal point. The value must be
// finite, which formatNumber checks first.
QString formatDouble(double d)
{
    // Negative zero compares equal to 0 as well, so it is written without its sign.
    if (d == 0)
        return QStringLiteral("0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    const QString scientific = QString::fromLatin1(buffer, result.ptr - buffer); // -1.2345e+01
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    // Exponents from -5 to 14 are written without an exponent. 1234.5 arrives as 1.2345e+03:
    // digits 12345, exponent 3, so four digits go before the point and 5 after it. 1200 has only
    // the digits 12 and is padded with zeros to 1200.
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            QString whole = digits.left(exponent + 1);
            whole = whole.leftJustified(exponent + 1, QLatin1Char('0'));
            const QString fraction = digits.mid(exponent + 1);
            text = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
        } else {
            // 0.00012 arrives as 1.2e-04, so three zeros go between the point and the digits 12.
            text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        }
    } else {
        // Outside that range one digit stands before the point: 1.5e+20 becomes 1.5E20, and 1e-07
        // becomes 1E-7 without a point.
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    }
    return negative ? QLatin1Char('-') + text : text;
}

bool isNumberText(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9')
            ++i;
        return i - from;
    };
    if (i < n && text.at(i) == u'-')
        ++i;
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && text.at(i) == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Expects a value that isNumber accepts. On false, literal is left unchanged.
bool formatNumber(const QVariant &v, QString &literal)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return false;
        literal = formatDouble(d);
    } else if (v.typeId() == QMetaType::ULongLong) {
        // Values above 9223372036854775807 would turn negative if they went through the signed
        // conversion below.
        literal = QString::number(v.toULongLong());
    } else {
        literal = QString::number(v.toLongLong());
    }
    return true;
}

// A time of exactly midnight is left out, since a date alone reads back as midnight.
QString dateEscape(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return QStringLiteral("{d '") + SpeicherText(dt).left(10) + QStringLiteral("'}");
    return QStringLiteral("{ts '") + SpeicherText(dt) + QStringLiteral("'}");
}

bool isKnownType(int type)
{
    return type == AdoType::adEmpty || AdoType::IsIntegerType(type) || AdoType::IsFloatType(type) ||
           AdoType::IsDateType(type) || AdoType::IsTextType(type) || type == AdoType::adBoolean;
}

namespace {

void appendDecimal(qint64 n, QByteArray &out)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr - buffer);
}

} // namespace

bool appendStoredLiteral(const TStoredValue &value, int type, QByteArray &out)
{
    if (type == AdoType::adEmpty || !isKnownType(type))
        return false;
    switch (value.Kind) {
    case TStoredValue::Null:
        out += "NULL";
        return true;
    case TStoredValue::Integer:
        if (AdoType::IsIntegerType(type)) {
            appendDecimal(value.IntegerValue, out);
            return true;
        }
        if (type == AdoType::adBoolean) {
            out += value.IntegerValue != 0 ? '1' : '0';
            return true;
        }
        if (AdoType::IsTextType(type) || AdoType::IsDateType(type)) {
            // Such a column reads the number as its text.
            out += '\'';
            appendDecimal(value.IntegerValue, out);
            out += '\'';
            return true;
        }
        return false;
    case TStoredValue::Text: {
        const QByteArrayView text = value.Utf8;
        if (AdoType::IsDateType(type)) {
            int parts[6];
            if (!StoredDateParts(text, parts))
                return false;
            const bool midnight = parts[3] == 0 && parts[4] == 0 && parts[5] == 0;
            out += midnight ? QByteArrayView("{d '") : QByteArrayView("{ts '");
            out += text.first(midnight ? 10 : 19);
            out += "'}";
            return true;
        }
        if (!AdoType::IsTextType(type) || !text.isValidUtf8())
            return false;
        // A lead byte from 0xC4 on starts a character beyond Latin-1 (see quoteText).
        const bool wide = std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0xC4; });
        if (wide)
            out += 'N';
        out += '\'';
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == '\'') {
                out += text.sliced(from, i + 1 - from);
                out += '\'';
                from = i + 1;
            }
        }
        out += text.sliced(from);
        out += '\'';
        return true;
    }
    default:
        return false;
    }
}

QString plainName(const TToken &t)
{
    if (t.kind != Token::QuotedName || t.text.size() < 2)
        return t.text.toString();
    const QChar close = t.text.startsWith(QLatin1Char('[')) ? QLatin1Char(']') : QLatin1Char('"');
    QString name = t.text.mid(1, t.text.size() - 2).toString();
    name.replace(QString(2, close), QString(close));
    return name;
}

bool isName(const TToken &t)
{
    return t.kind == Token::Word || (t.kind == Token::QuotedName && t.text.size() > 2);
}

// Reads a German or ISO date with an optional time, ignoring surrounding blanks. Missing seconds
// count as 0, and value is set only on success.
bool readDateText(const QString &text, QDateTime &value)
{
    static const QRegularExpression german(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$"));
    const QString t = text.trimmed();
    QDate date;
    QTime time(0, 0);
    if (const auto m = german.match(t); m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (m.hasCaptured(4))
            time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (const auto i = iso.match(t); i.hasMatch()) {
        date = QDate(i.captured(1).toInt(), i.captured(2).toInt(), i.captured(3).toInt());
        // The fraction is padded to milliseconds, so ".5" means 500. Digits after the third are
        // dropped by the pattern.
        if (i.hasCaptured(4))
            time = QTime(i.captured(4).toInt(), i.captured(5).toInt(), i.captured(6).toInt(),
                         i.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
    } else {
        return false;
    }
    // The patterns check only the shape; a date such as 31.02.2010 is caught here.
    if (!date.isValid() || !time.isValid())
        return false;
    value = QDateTime(date, time);
    return true;
}

// A kind other than d or t is treated as ts, so the caller must have limited the kinds and lowered
// their case.
bool validEscape(const QString &kind, const QString &content)
{
    if (kind == u"d")
        return WandUhrZeitAusText(content, QStringLiteral("yyyy-MM-dd")).isValid();
    if (kind == u"t")
        return QTime::fromString(content, QStringLiteral("HH:mm:ss")).isValid();
    if (WandUhrZeitAusText(content, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        return true;
    QDateTime value;
    // Admits timestamps with a fraction, such as 2010-09-26 14:30:00.250. The length test comes
    // first so that at(4) is in range, and the hyphen there keeps out German dates, which
    // readDateText would also accept.
    return content.size() >= 19 && content.at(4) == QLatin1Char('-') && readDateText(content, value);
}

void TStatementReader::read(const QString &text, int from, int to)
{
    tokens.clear();
    pos = 0;
    for (int i = from; i < to;) {
        int end = i;
        const Token::Kind kind = scanToken(text, i, end);
        if (kind != Token::Space && kind != Token::Comment)
            tokens.push_back({kind, QStringView(text).mid(i, end - i)});
        i = end;
    }
}

bool readValue(TStatementReader &r, TValue &value)
{
    value.made = QString();
    const TToken *t = r.peek();
    if (!t)
        return false;
    if (isWord(*t, QLatin1StringView("NULL"))) {
        ++r.pos;
        value.kind = TValue::Null;
        value.source = u"NULL";
        return true;
    }
    // Files of the old program write Booleans as True and False.
    if (isWord(*t, QLatin1StringView("True")) || isWord(*t, QLatin1StringView("False"))) {
        ++r.pos;
        value.kind = TValue::Boolean;
        value.source = isWord(*t, QLatin1StringView("True")) ? u"1" : u"0";
        return true;
    }
    if (t->kind == Token::String && !t->text.startsWith(QLatin1Char('$'))) {
        ++r.pos;
        value.kind = TValue::Text;
        value.source = t->text;
        return true;
    }
    bool negative = false;
    if (isPunct(*t, QLatin1StringView("-")) || isPunct(*t, QLatin1StringView("+"))) {
        negative = t->text == u"-";
        ++r.pos;
        t = r.peek();
        if (!t)
            return false;
    }
    if (t->kind == Token::Number) {
        if (!isNumberText(t->text))
            return false;
        ++r.pos;
        value.kind = TValue::Number;
        value.source = t->text;
        if (negative)
            value.made = QLatin1Char('-') + t->text.toString();
        return true;
    }
    const TToken *open = r.peek();
    if (negative || !r.punct(QLatin1StringView("{")))
        return false;
    const TToken *kind = r.peek();
    if (!kind || kind->kind != Token::Word)
        return false;
    const QString k = kind->text.toString().toLower();
    if (k != u"d" && k != u"ts" && k != u"t")
        return false;
    ++r.pos;
    const TToken *literal = r.peek();
    if (!literal || literal->kind != Token::String || literal->text.startsWith(QLatin1Char('$')) ||
        !validEscape(k, textContent(literal->text)))
        return false;
    ++r.pos;
    const TToken *close = r.peek();
    if (!r.punct(QLatin1StringView("}")))
        return false;
    value.kind = TValue::Escape;
    // As a backup writes it, "{d '...'}" stands in the text as it runs; any other spelling is written anew.
    const QChar *kindEnd = kind->text.data() + kind->text.size();
    if (kind->text == k && kind->text.data() == open->text.data() + 1 && *kindEnd == u' ' &&
        literal->text.data() == kindEnd + 1 && close->text.data() == literal->text.data() + literal->text.size())
        value.source = QStringView(open->text.data(), close->text.data() + 1);
    else
        value.made = QStringLiteral("{%1 %2}").arg(k, literal->text);
    return true;
}

QString textContent(QStringView literal)
{
    const qsizetype open = literal.indexOf(QLatin1Char('\''));
    QString content = literal.mid(open + 1, literal.size() - open - 2).toString();
    if (content.contains(QLatin1Char('\'')))
        content.replace(QStringLiteral("''"), QStringLiteral("'"));
    return content;
}

bool parameterValue(const TValue &value, QVariant &result)
{
    const QStringView text = value.text();
    switch (value.kind) {
    case TValue::Null:
        result = QVariant();
        return true;
    case TValue::Boolean:
        result = text == u"1" ? qlonglong(1) : qlonglong(0);
        return true;
    case TValue::Text:
        result = textContent(text);
        return true;
    case TValue::Escape: {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank < 2 || !text.endsWith(QLatin1Char('}')))
            return false;
        result = TSqlDialect::EscapeText(text.mid(1, blank - 1).toString(),
                                         textContent(text.mid(blank + 1, text.size() - blank - 2)));
        return true;
    }
    case TValue::Number: {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QStringView digits = negative ? text.mid(1) : text;
        bool ok = false;
        if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            // As SQLite reads "-n": the number n, then its negative; an n beyond 64 bits is a double.
            const qlonglong n = digits.toLongLong(&ok);
            if (ok) {
                result = negative ? -n : n;
                return true;
            }
            // The one negative integer whose n does not fit: SQLite reads it as an integer all the same.
            qsizetype zeros = 0;
            while (zeros < digits.size() - 1 && digits.at(zeros) == u'0')
                ++zeros;
            if (negative && digits.mid(zeros) == u"9223372036854775808") {
                result = std::numeric_limits<qlonglong>::min();
                return true;
            }
        }
        const double d = text.toDouble(&ok);
        if (ok && std::isfinite(d))
            result = d;
        return ok && std::isfinite(d);
    }
    }
    return false;
}

bool readValues(TStatementReader &r, std::vector<TValue> &values)
{
    values.clear();
    return readValues(r, [&values](const TValue &value) {
        values.push_back(value);
        return true;
    });
}

bool rowParameters(const QString &statement, int from, TStatementReader &reader, QVariantList &values)
{
    reader.read(statement, from, int(statement.size()));
    values.clear();
    return readValues(reader, [&values](const TValue &value) {
        QVariant parameter;
        if (!parameterValue(value, parameter))
            return false;
        values << parameter;
        return true;
    });
}

} // namespace BackupLiterals
