#include "data/recordset.h"

#include "base/textfunctions.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace AdoType {

bool IsDateType(int type)
{
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

// The range covers 200 to 203, so the binary codes 204 and 205 stay outside.
bool IsTextType(int type)
{
    return type == 8 || type == adChar || type == adWChar || (type >= adVarChar && type <= adLongVarWChar);
}

bool IsIntegerType(int type)
{
    return type == adSmallInt || type == adInteger || (type >= adTinyInt && type <= 21);
}

// Boolean (11) belongs to none of these four groups, so Find has to test for it separately.
bool IsFloatType(int type)
{
    return type == adSingle || type == adDouble || type == adCurrency || type == adDecimal || type == adNumeric ||
           type == 139;
}

} // namespace AdoType

namespace {

EDatabaseError nullError(const QString &name)
{
    return EDatabaseError(
        QStringLiteral("Das Feld '%1' enthält keinen Wert (NULL) und kann nicht umgewandelt werden").arg(name));
}

EDatabaseError conversionError(const QString &name, const QString &value, const QString &what)
{
    return EDatabaseError(QStringLiteral("Der Wert '%1' des Feldes '%2' ist %3").arg(value, name, what));
}

/** Decimal comma, no thousands separator, no exponent for ordinary amounts. */
QString germanNumber(double value)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". From 1e15
    // upwards or below 0.0001 this format switches to an exponent, which the next step turns into
    // fixed notation with six decimals.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', 6);
    // Zeros may be cut only behind a decimal point; without this test "100" would shrink to "1".
    // With it, "1000000000000000.000000" loses its zeros and then the bare point.
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

/** dd.MM.yyyy, followed by HH:mm:ss unless the time is midnight. */
QString germanDateTime(const QDateTime &value)
{
    if (value.time() == QTime(0, 0))
        return DatumText(value.date());
    return DatumZeitText(value);
}

// Takes the delimiters off a search value: 'O''Brien' becomes O'Brien, and #01.02.2020# becomes
// 01.02.2020. The size test keeps a lone quote from counting as both opening and closing mark.
// Text without a matching pair is only trimmed.
QString stripQuotes(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
        text = text.mid(1, text.size() - 2);
        text.replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (text.size() >= 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#'))) {
        text = text.mid(1, text.size() - 2);
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// TField

QString TField::Name() const
{
    return m_recordset->Columns().at(m_index).Name;
}

int TField::Type() const
{
    return m_recordset->Columns().at(m_index).Type;
}

// Returns a copy, so the value stays usable after the position moves or the rows are replaced.
QVariant TField::Value() const
{
    return m_recordset->CurrentValue(m_index);
}

// Throws like Value when there is no current row, so test Eof first.
bool TField::IsNull() const
{
    return Value().isNull();
}

QString DbValue::AsString(const QVariant &value, const QString &name)
{
    if (value.isNull())
        throw nullError(name);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return germanNumber(value.toDouble());
    case QMetaType::QDateTime:
        return germanDateTime(value.toDateTime());
    case QMetaType::QDate:
        return DatumText(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

int DbValue::AsInteger(const QVariant &value, const QString &name)
{
    if (value.isNull())
        throw nullError(name);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qlonglong n = value.toLongLong();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw conversionError(name, value.toString(), QStringLiteral("zu groß für eine ganze Zahl"));
        return int(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = std::round(value.toDouble());
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            throw conversionError(name, germanNumber(value.toDouble()), QStringLiteral("zu groß für eine ganze Zahl"));
        return int(d);
    }
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default: {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        if (!ok)
            throw conversionError(name, value.toString(), QStringLiteral("keine gültige ganze Zahl"));
        return n;
    }
    }
}

double DbValue::AsFloat(const QVariant &value, const QString &name)
{
    if (value.isNull())
        throw nullError(name);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    default: {
        QString text = value.toString().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw conversionError(name, value.toString(), QStringLiteral("keine gültige Gleitkommazahl"));
        return d;
    }
    }
}

QDateTime DbValue::AsDateTime(const QVariant &value, const QString &name)
{
    if (value.isNull())
        throw nullError(name);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return WandUhrZeit(value.toDate());
    const QString text = value.toString().trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime dt = WandUhrZeitAusText(text, format);
        if (dt.isValid())
            return dt;
    }
    try {
        return TextZuDatumZeit(text);
    } catch (const EConvertError &) {
        throw conversionError(name, text, QStringLiteral("keine gültige Datums- und Uhrzeitangabe"));
    }
}

bool DbValue::AsBoolean(const QVariant &value, const QString &name)
{
    if (value.isNull())
        throw nullError(name);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble() != 0.0;
    default: {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"j" || text == u"y" || text == u"1" || text == u"true" || text == u"wahr" || text == u"-1")
            return true;
        if (text == u"n" || text == u"0" || text == u"false" || text == u"falsch")
            return false;
        throw conversionError(name, value.toString(), QStringLiteral("kein gültiger Wahrheitswert"));
    }
    }
}

QString TField::AsString() const
{
    return DbValue::AsString(Value(), Name());
}

int TField::AsInteger() const
{
    return DbValue::AsInteger(Value(), Name());
}

double TField::AsFloat() const
{
    return DbValue::AsFloat(Value(), Name());
}

QDateTime TField::AsDateTime() const
{
    return DbValue::AsDateTime(Value(), Name());
}

bool TField::AsBoolean() const
{
    return DbValue::AsBoolean(Value(), Name());
}

// ---------------------------------------------------------------------------
// TFields

int TFields::Count() const
{
    return int(m_recordset->Columns().size());
}

TField TFields::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(
            QStringLiteral("Spaltennummer %1 gibt es nicht (die Abfrage hat %2 Spalten)").arg(index).arg(Count()));
    return TField(m_recordset, index);
}

TField TFields::Item(const QString &name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Spalte '%1' nicht gefunden").arg(name));
    return TField(m_recordset, index);
}

// With duplicate column names the first one wins; later ones can be reached only by index.
int TFields::IndexOf(const QString &name) const
{
    const auto &columns = m_recordset->Columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// TRecordset

TRecordset::TRecordset(QString source, TQueryResult result, TRequery requery)
    : m_source(std::move(source)), m_result(std::move(result)), m_requery(std::move(requery)), m_fields(this)
{
}

bool TRecordset::Eof() const
{
    // The row count is cast to int because comparing -1 with an unsigned size would make the
    // position before the first row look like the end.
    return !m_open || m_position >= int(m_result.Rows.size());
}

bool TRecordset::Bof() const
{
    // An empty result is at Bof and Eof at the same time.
    return !m_open || m_position < 0 || m_result.Rows.empty();
}

void TRecordset::MoveNext()
{
    // Stops at the row count, so repeated calls at the end do not drift and one MovePrevious
    // returns to the last row.
    if (m_position < int(m_result.Rows.size()))
        ++m_position;
}

void TRecordset::MovePrevious()
{
    if (m_position >= 0)
        --m_position;
}

void TRecordset::MoveFirst()
{
    // In an empty result 0 equals the row count, so this position is Eof.
    m_position = 0;
}

void TRecordset::MoveLast()
{
    m_position = m_result.Rows.empty() ? 0 : int(m_result.Rows.size()) - 1;
}

// A closed result set is not reopened. Success replaces the columns too, and a TField obtained
// earlier keeps only its index, so it then reads whichever column has that place.
bool TRecordset::Requery()
{
    if (!m_open)
        return false;
    // The query fills a separate result, so nothing of a failed run gets into the rows. After a
    // failure the rows are gone but the old columns remain.
    TQueryResult fresh;
    QString error;
    // A missing requery function counts as failure; calling an empty std::function would throw.
    const bool ok = m_requery && m_requery(fresh, error);
    if (ok)
        m_result = std::move(fresh);
    else
        m_result.Rows.clear();
    m_position = 0;
    return ok;
}

int TRecordset::RecordCount() const
{
    return m_open ? int(m_result.Rows.size()) : 0;
}

// The reference points into the stored rows and becomes invalid once Requery or Close replaces or
// frees them.
const QVariant &TRecordset::CurrentValue(int index) const
{
    if (Eof() || m_position < 0)
        throw EDatabaseError(
            QStringLiteral("Kein aktueller Datensatz: die Position liegt vor dem ersten oder nach dem letzten"));
    return m_result.Rows.at(m_position).at(index);
}

int TRecordset::AbsolutePosition() const
{
    // Eof is tested first, so an empty or closed result set gives -3.
    if (Eof())
        return -3;
    if (m_position < 0)
        return -2;
    return m_position + 1;
}

void TRecordset::SetAbsolutePosition(int position)
{
    // With 3 rows, position 3 selects index 2, while 0 and 4 both lead to index 3, which is Eof.
    if (position < 1 || position > int(m_result.Rows.size()))
        m_position = int(m_result.Rows.size());
    else
        m_position = position - 1;
}

void TRecordset::Close()
{
    // Columns and source text are kept, so the column names can still be read after closing.
    m_open = false;
    m_result.Rows.clear();
    m_position = 0;
}

// Works in three steps: split the criterion, build one comparison for the column, then scan.
// Everything that can be wrong with the criterion throws before the scan, leaving the position
// where it was. For "Tiere.TierName like 'Ka%'" the column is "Tiere.TierName", the value "'Ka%'"
// and the prefix to look for "Ka".
bool TRecordset::Find(const QString &criteria)
{
    // criteria: <column> = <value> | <column> like '<prefix>%'
    const QString text = criteria.trimmed();
    QString column;
    QString value;
    bool like = false;
    int i = 0;
    while (i < text.size() &&
           (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_') || text.at(i) == QLatin1Char('.')))
        ++i;
    column = text.left(i);
    QString rest = text.mid(i).trimmed();
    if (rest.startsWith(QLatin1Char('='))) {
        value = rest.mid(1).trimmed();
    } else if (rest.startsWith(QStringLiteral("like"), Qt::CaseInsensitive) && rest.size() > 4 &&
               (rest.at(4).isSpace() || rest.at(4) == QLatin1Char('\''))) {
        like = true;
        value = rest.mid(4).trimmed();
    } else {
        // Clearing the column sends an unknown operator into the same error as a missing column
        // name.
        column.clear();
    }
    if (column.isEmpty())
        throw EDatabaseError(QStringLiteral("Das Suchkriterium '%1' ist ungültig").arg(criteria));
    // A column may be written with its table ("Tiere.TierName"); the result knows the bare name.
    int index = m_fields.IndexOf(column);
    // The full name is tried first, so an alias that itself contains a point is still found.
    if (index < 0 && column.contains(QLatin1Char('.')))
        index = m_fields.IndexOf(column.mid(column.lastIndexOf(QLatin1Char('.')) + 1));
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Spalte '%1' nicht gefunden").arg(column));

    // Quotes are required only for like; "Nr=5" is accepted as it stands.
    const bool quoted = value.startsWith(QLatin1Char('\'')) || value.startsWith(QLatin1Char('#'));
    if (like && !quoted)
        throw EDatabaseError(QStringLiteral("Das Suchkriterium '%1' ist ungültig").arg(criteria));
    const QString plain = stripQuotes(value);
    const int type = m_result.Columns.at(index).Type;

    std::function<bool(const QVariant &)> matches;
    // The like form is handled before the column type, so it compares text on number and date
    // columns too, using QVariant's own text and not the German form of AsString.
    if (like) {
        QString prefix = plain;
        if (!prefix.endsWith(QLatin1Char('%')) && !prefix.endsWith(QLatin1Char('*')))
            throw EDatabaseError(QStringLiteral("Das Suchkriterium '%1' ist ungültig").arg(criteria));
        // Only the final wildcard is removed; one further inside is compared literally. The
        // pattern '%' leaves an empty prefix, which matches each row that is not NULL.
        prefix.chop(1);
        matches = [prefix](const QVariant &v) {
            return !v.isNull() && v.toString().startsWith(prefix, Qt::CaseInsensitive);
        };
    } else if (AdoType::IsDateType(type)) {
        QDateTime wanted;
        try {
            wanted = TextZuDatumZeit(plain);
        } catch (const EConvertError &e) {
            throw EDatabaseError(e.Message());
        }
        // The time of day takes part in the comparison, so a row with the same date but another
        // time does not match.
        matches = [wanted](const QVariant &v) { return !v.isNull() && v.toDateTime() == wanted; };
    } else if (AdoType::IsIntegerType(type) || AdoType::IsFloatType(type) || type == AdoType::adBoolean) {
        // Accepts a decimal comma, so both 3,5 and 3.5 find the number 3.5.
        QString numberText = plain;
        numberText.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double wanted = numberText.toDouble(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' ist keine gültige Zahl").arg(plain));
        matches = [wanted](const QVariant &v) { return !v.isNull() && v.toDouble() == wanted; };
    } else {
        matches = [plain](const QVariant &v) {
            return !v.isNull() && v.toString().compare(plain, Qt::CaseInsensitive) == 0;
        };
    }

    // Before the first row the scan begins at row 0, as a negative index must not reach the rows.
    if (m_position < 0)
        m_position = 0;
    // The current row is tested as well, so to find a further match call MoveNext before the next
    // Find. Without a match the loop leaves the position at the row count, which is Eof.
    for (; m_position < int(m_result.Rows.size()); ++m_position)
        if (matches(m_result.Rows.at(m_position).at(index)))
            return true;
    return false;
}
