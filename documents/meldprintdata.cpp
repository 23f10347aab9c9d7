/*
 * Supplies the rows and the computed texts for one exhibitor's confirmation. Load puts the
 * exhibitor's and the show's keys into a single query and leaves the reading to LoadFromSql.
 * CustomValue answers the names that need more than a plain column, from the row's fields or from
 * the show object, and hands other names to the base class. Both use the Ausstellung pointer, so
 * the show must outlive this object.
 */
#include "documents/meldprintdata.h"

#include "base/textfunctions.h"
#include "documents/documentfields.h"
#include "records/ausstellung.h"

using namespace DocumentFields;

namespace {

// The inner joins give one row per cat registration, so a registration without cats gives none.
// The fee belongs to the registration and therefore repeats on each of its cat rows. Style 104
// turns the birth date into text such as 03.10.2009.
const char *const MeldSql =
    "Select Aussteller.Vorname Vorname,Aussteller.Nachname Nachname, Aussteller.Strasse Ausstellerstrasse, "
    "Aussteller.Anrede AusstellerAnrede, Aussteller.PLZ +' '+Aussteller.Ort AusstellerOrt, Tiere.Tiername KatzeName, "
    "Tiere.Titel KatzeTitel, Tiere.Rasse KatzeRasse, Tiere.Geschlecht Geschlecht, Tiere.FellFarbe KatzeFarbe, "
    "Tiere.Chipnummer KatzeChipNummer, convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum, "
    "Tiermeldungen.KaefigNrSa KaefigNrSa, Tiermeldungen.Samstag Samstag,Tiermeldungen.KaefigNrSo KaefigNrSo, "
    "Tiermeldungen.Sonntag Sonntag, Meldungen.Preis Preis, Tiermeldungen.Ausklassen KatzeKlasse  from ((Aussteller  "
    "inner Join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID)  inner Join TierMeldungen on "
    "Tiermeldungen.MeldungID=Meldungen.MeldungID)  inner Join Tiere on Tiermeldungen.TierID=Tiere.TierID  where "
    "Aussteller.AusstellerID=%1 and Meldungen.AusstellungId=%2 order by Tiermeldungen.TierMeldungID";

} // namespace

// The title names the preview window, the print job and the suggested PDF file; the control list's title,
// which older versions gave the confirmation as well, named all three wrongly.
TMeldPrintData::TMeldPrintData(TAusStellung *ausstellung, int ausstellerID)
    : TPrintData(QStringLiteral("Meldebestätigung"), true, false), Ausstellung(ausstellung), AusstellerID(ausstellerID)
{
}

bool TMeldPrintData::Load()
{
    // The first arg fills %1 and the second %2. Both values are integers, so the first cannot
    // bring in a new marker for the second to replace.
    return LoadFromSql(QString::fromLatin1(MeldSql).arg(AusstellerID).arg(Ausstellung->ID));
}

bool TMeldPrintData::CustomValue(const QString &name, QString &text)
{
    if (IsName(name, QStringLiteral("AUSSTELLUNGSBEZEICHNUNG"))) {
        text = Ausstellung->Bez() + QLatin1Char(' ') + Ausstellung->Ort();
    } else if (IsName(name, QStringLiteral("AUSSTELLUNGSZEITRAUM"))) {
        text = Ausstellung->Zeitraum();
    } else if (IsName(name, QStringLiteral("KATZEGESCHLECHT"))) {
        text = GeschlechtInWorten(*this);
    } else if (IsName(name, QStringLiteral("MELDEGEBUEHRBETRAG"))) {
        QString preis;
        FieldValue(QStringLiteral("Preis"), preis);
        text = Betrag(preis);
    } else if (IsName(name, QStringLiteral("AUSSTELLERNAME"))) {
        text = HalterNameDesAusstellers(*this);
    } else if (IsName(name, QStringLiteral("DATUM"))) {
        text = DatumText(QDate::currentDate());
    } else if (IsName(name, QStringLiteral("KATZEMELDUNGSA"))) {
        // The show's date stands for its Saturday. A cat not entered for the day gets an empty
        // text.
        text = TagGemeldet(*this, QStringLiteral("Samstag")) ? DatumText(Ausstellung->Datum()) : QString();
    } else if (IsName(name, QStringLiteral("KATZEMELDUNGSO"))) {
        // Sunday has no date of its own here: a show dated 03.10.2009 prints 04.10.2009.
        text = TagGemeldet(*this, QStringLiteral("Sonntag")) ? DatumText(Ausstellung->Datum().addDays(1)) : QString();
    } else if (IsName(name, QStringLiteral("KATZENAMETITEL"))) {
        text = NameUndTitel(*this);
    } else {
        return TPrintData::CustomValue(name, text);
    }
    // An empty text set above still counts as an answer, so the base class is not asked again.
    return true;
}

QString TMeldPrintData::RowDescription(const TRecordset &rs)
{
    return DocumentFields::KatzeImSatz(rs);
}
