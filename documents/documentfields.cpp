#include "documents/documentfields.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "print/printdata.h"

namespace DocumentFields {

namespace {

QString Column(TPrintData &data, const QString &name)
{
    QString text;
    data.FieldValue(name, text); // a failed lookup leaves its message in text
    return text;
}

} // namespace

bool IsName(const QString &name, const QString &upperName)
{
    return PlxNameEquals(name, upperName);
}

QString HalterName(TPrintData &data)
{
    const QString vorname = Column(data, QStringLiteral("Vorname"));
    const QString nachname = Column(data, QStringLiteral("Nachname"));
    if (vorname.isEmpty())
        return nachname;
    return vorname + QLatin1Char(' ') + nachname;
}

QString HalterNameDesAusstellers(TPrintData &data)
{
    // The stored first row is used only when there is no current row but rows exist. With no rows
    // at all HalterName runs as well, and its result is whatever the failed lookups leave.
    if (data.HasRow() || data.Rows.empty())
        return HalterName(data);
    TPlxDataRow &first = *data.Rows.front();
    const QString vorname =
        first.HasValue(QStringLiteral("Vorname")) ? first.ValueByName(QStringLiteral("Vorname")).Text : QString();
    const QString nachname =
        first.HasValue(QStringLiteral("Nachname")) ? first.ValueByName(QStringLiteral("Nachname")).Text : QString();
    if (vorname.isEmpty())
        return nachname;
    return vorname + QLatin1Char(' ') + nachname;
}

QString NameUndTitel(TPrintData &data)
{
    const QString name = Column(data, QStringLiteral("KatzeName"));
    const QString titel = Column(data, QStringLiteral("KatzeTitel"));
    if (titel.isEmpty())
        return name;
    return name + QStringLiteral(", ") + titel;
}

QString GeschlechtInWorten(TPrintData &data)
{
    QString code;
    // On failure code holds the lookup's message, which is returned before any attempt to
    // translate it as a sex code.
    if (!data.FieldValue(QStringLiteral("Geschlecht"), code))
        return code;
    const QString text = GeschlechtText(code);
    return text.isEmpty() ? code : text;
}

bool TagGemeldet(TPrintData &data, const QString &flagColumn)
{
    // A lower-case "j" counts as well, but the text is not trimmed, so "J" with a blank beside it
    // does not.
    return Column(data, flagColumn).toUpper() == QLatin1String("J");
}

QString Betrag(const QString &preis)
{
    QString number = preis.trimmed();
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    // German form: one decimal comma, no thousands separator.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || number.isEmpty())
        return preis;
    QString text = QString::number(value, 'f', 2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" €");
}

QString Text(const TRecordset &rs, const char *name)
{
    // NULL is tested before the value is read as text, so callers can treat NULL and blank columns
    // alike as empty.
    const TField field = rs.Fields().Item(QLatin1String(name));
    return field.IsNull() ? QString() : field.AsString().trimmed();
}

QString AusstellerName(const TRecordset &rs)
{
    return AusstellerName(Text(rs, "Vorname"), Text(rs, "Nachname"));
}

QString AusstellerName(const QString &vorname, const QString &nachname)
{
    if (vorname.isEmpty())
        return nachname;
    if (nachname.isEmpty())
        return vorname;
    return nachname + QStringLiteral(", ") + vorname;
}

QString KaefigNummern(const QString &samstag, const QString &sonntag)
{
    // One number is enough when a day is missing or both are equal: "10" and "10" give "10", and
    // an empty Saturday gives the Sunday number. If both are empty, so is the result.
    if (samstag.isEmpty() || sonntag.isEmpty() || samstag == sonntag)
        return samstag.isEmpty() ? sonntag : samstag;
    return QStringLiteral("%1 (Samstag), %2 (Sonntag)").arg(samstag, sonntag);
}

QString KatzeImSatz(const TRecordset &rs, const QString &kaefig)
{
    const auto column = [&rs](const char *name) {
        // Checks that the column exists before reading it, so result sets with different column
        // lists can share this function. A missing column counts as empty.
        return rs.Fields().IndexOf(QLatin1String(name)) < 0 ? QString() : Text(rs, name);
    };
    QString nummer = kaefig;
    if (nummer.isEmpty())
        nummer = column("KaefigNr");
    // The last fallback, reached only when neither the caller nor KaefigNr gave a number. Result
    // sets with one column per day are covered here.
    if (nummer.isEmpty())
        nummer = KaefigNummern(column("KaefigNrSa"), column("KaefigNrSo"));
    QStringList teile;
    teile << (nummer.isEmpty() ? QStringLiteral("ohne Käfig-Nr.") : QStringLiteral("Käfig-Nr. ") + nummer);
    const QString vorname = column("Vorname");
    const QString nachname = column("Nachname");
    // Follows the order of AusstellerName but works on the checked values, because
    // AusstellerName(rs) reads both columns without asking whether they exist.
    const QString aussteller = vorname.isEmpty()    ? nachname
                               : nachname.isEmpty() ? vorname
                                                    : nachname + QStringLiteral(", ") + vorname;
    if (!aussteller.isEmpty())
        teile << QStringLiteral("Aussteller ") + aussteller;
    // Both texts go into one arg call, which replaces the markers in a single pass. A cat name
    // containing "%2" therefore stays as it is.
    return QStringLiteral("Katze \u201E%1\u201C (%2)").arg(column("KatzeName"), teile.join(QStringLiteral(", ")));
}

} // namespace DocumentFields
