/*
 * Provides the rows and computed fields of the show catalogue for one day. Load builds a query for
 * the cats entered on that day, and AfterLoad sorts Rows by cage number in a way the database's
 * text order cannot. CustomValue answers field names that are no plain columns, partly from the
 * show and partly from the current row. Tag decides the day in both the query and the printed
 * date.
 */
#include "documents/katalogprintdata.h"

#include "base/textfunctions.h"
#include "documents/documentfields.h"
#include "records/ausstellung.h"

#include <algorithm>
#include <climits>

using namespace DocumentFields;

namespace {

// Marker %1 takes the cage column of the day, %2 the day's condition and %3 the show's key. The
// aliases are a contract: DocumentFields looks up Vorname, Nachname, KatzeName, KatzeTitel and
// Geschlecht by exactly these names. The inner joins leave out exhibitors without a registered
// cat. Style 104 writes dates as dd.mm.yyyy.
const char *const KatalogSql =
    "Select Aussteller.Vorname Vorname,Aussteller.Nachname Nachname, Aussteller.Strasse Ausstellerstrasse, "
    "Aussteller.Anrede AusstellerAnrede, Aussteller.PLZ +' '+Aussteller.Ort AusstellerOrt, Tiere.Tiername KatzeName, "
    "Tiere.Titel KatzeTitel, Tiere.Rasse KatzeRasse, Tiere.Geschlecht Geschlecht, Tiere.Vater KatzeVater, "
    "Tiere.Mutter KatzeMutter, Tiere.Zuechter Katzezuechter, Tiermeldungen.Ausklassen KatzeKlasse, "
    "Tiere.FellFarbe KatzeFarbe, Tiere.Chipnummer KatzeChipNummer, "
    "convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum, %1  from ((Aussteller  inner Join Meldungen on "
    "Aussteller.AusstellerID=Meldungen.AusstellerID)  inner Join TierMeldungen on "
    "Tiermeldungen.MeldungID=Meldungen.MeldungID)  inner Join Tiere on Tiermeldungen.TierID=Tiere.TierID  where %2 "
    "and Meldungen.AusstellungId=%3";

/** The code of c in the Windows-1252 code page; characters outside it become "?" as the platform's conversion does. */
int Cp1252Code(QChar c)
{
    // In these two ranges the code page and Unicode agree, so the value can be returned directly.
    // Only 0x80 to 0x9F needs the table, where position i stands for code 0x80 + i and 0 marks an
    // unassigned code.
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) {
        if (high[i] != 0 && high[i] == u)
            return 0x80 + i;
    }
    // Characters outside the code page all share this code and therefore compare as equal to one
    // another.
    return '?';
}

/** Splits a cage number into its leading number and the upper-cased rest. */
void SplitKaefigNr(const QString &value, int &number, QString &rest)
{
    qsizetype i = 0;
    qint64 n = 0;
    bool fits = true;
    // Accepts only the digits 0 to 9 and stops at the first other character. "12a" gives 12 and
    // "A", while "A5" gives 0 and "A5".
    while (i < value.size() && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9')) {
        if (fits) {
            n = n * 10 + (value[i].unicode() - '0');
            // Adding stops once the value exceeds an int, so n cannot overflow however long the
            // text is. The remaining digits are still skipped, and the number counts as 0.
            if (n > INT_MAX)
                fits = false;
        }
        ++i;
    }
    number = fits ? int(n) : 0;
    rest = value.mid(i);
    // Character by character, so that "ß" stays one character as in the platform's upper-casing.
    for (QChar &c : rest)
        c = c.toUpper();
}

} // namespace

TKatalogPrintData::TKatalogPrintData(TAusStellung *ausstellung, int tag)
    : TPrintData(QStringLiteral("Katalog"), true, false), Ausstellung(ausstellung), Tag(tag)
{
}

bool TKatalogPrintData::Load()
{
    // Any value other than 1 means Saturday, including the -1 that TDocumentArguments starts with.
    const bool sonntag = Tag == 1;
    const QString kaefig = sonntag ? QStringLiteral("Tiermeldungen.KaefigNrSo KaefigNr")
                                   : QStringLiteral("Tiermeldungen.KaefigNrSa KaefigNr");
    const QString bedingung =
        sonntag ? QStringLiteral(" Tiermeldungen.Sonntag='J' ") : QStringLiteral(" Tiermeldungen.Samstag='J' ");
    // The second sort key gives cats with the same cage number a fixed order, which the stable
    // sort in AfterLoad preserves.
    const QString sql = QString::fromLatin1(KatalogSql).arg(kaefig, bedingung, QString::number(Ausstellung->ID)) +
                        QStringLiteral(" ORDER BY KaefigNr,Tiermeldungen.TierMeldungID");
    return LoadFromSql(sql);
}

void TKatalogPrintData::AfterLoad()
{
    const QString key = QStringLiteral("KaefigNr");
    // Sorts by number first, so "9" comes before "10" and "10" before "10a". The sort must stay
    // stable, or cats with equal cage numbers would lose the order the query gave them.
    std::stable_sort(Rows.begin(), Rows.end(), [&key](const auto &a, const auto &b) {
        return CompareKaefigNr(a->ValueByName(key).Text, b->ValueByName(key).Text) < 0;
    });
}

int TKatalogPrintData::CompareKaefigNr(const QString &a, const QString &b)
{
    int numberA = 0;
    int numberB = 0;
    QString restA;
    QString restB;
    SplitKaefigNr(a, numberA, restA);
    SplitKaefigNr(b, numberB, restB);
    // The rest matters only when the leading numbers are equal. "012" and "12" both give 12 with
    // an empty rest and so compare as equal.
    if (numberA != numberB)
        return numberA < numberB ? -1 : 1;
    const qsizetype common = std::min(restA.size(), restB.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int codeA = Cp1252Code(restA[i]);
        const int codeB = Cp1252Code(restB[i]);
        if (codeA != codeB)
            return codeA < codeB ? -1 : 1;
    }
    // With the common part equal, the shorter rest comes first: "12" before "12a", and "12a"
    // before "12ab".
    if (restA.size() == restB.size())
        return 0;
    return restA.size() < restB.size() ? -1 : 1;
}

bool TKatalogPrintData::CustomValue(const QString &name, QString &text)
{
    // Computed names are tested first, and any other name goes to the base class. The show's date
    // is taken as the Saturday, so the Sunday catalogue adds one day to it. Owner, title and sex
    // come from the current row and change as the rows are drawn.
    if (IsName(name, QStringLiteral("AUSSTELLUNGSBEZEICHNUNG")))
        text = Ausstellung->Bez();
    else if (IsName(name, QStringLiteral("AUSSTELLUNGSORT")))
        text = Ausstellung->Ort();
    else if (IsName(name, QStringLiteral("KATZEGESCHLECHT")))
        text = GeschlechtInWorten(*this);
    else if (IsName(name, QStringLiteral("TIERHALTERNAME")))
        text = HalterName(*this);
    else if (IsName(name, QStringLiteral("DATUM")))
        text = Tag == 1 ? QStringLiteral("Sonntag, ") + DatumText(Ausstellung->Datum().addDays(1))
                        : QStringLiteral("Samstag, ") + DatumText(Ausstellung->Datum());
    else if (IsName(name, QStringLiteral("KATZENAMETITEL")))
        text = NameUndTitel(*this);
    else
        return TPrintData::CustomValue(name, text);
    // Returned for every name handled above, even if a column lookup inside a helper failed. In
    // that case text carries the lookup's message.
    return true;
}

QString TKatalogPrintData::RowDescription(const TRecordset &rs)
{
    // Works without a separate cage number because the query names the day's column KaefigNr, the
    // first column KatzeImSatz tries.
    return DocumentFields::KatzeImSatz(rs);
}
