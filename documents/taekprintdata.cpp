/*
 * Supplies the rows and computed fields of the veterinary entry control. Load runs first, since
 * the computed cat fields read the loaded row; CustomValue combines that row with the show object
 * and leaves other names to TPrintData. The cage lookups name columns by the query's aliases, so
 * both must change together.
 */
#include "documents/taekprintdata.h"

#include "documents/documentfields.h"
#include "records/ausstellung.h"

using namespace DocumentFields;

namespace {

// The inner joins drop a registration without cats, and ordering by the key keeps the rows in the
// same sequence on each print. Style 104 writes 5 March 2020 as 05.03.2020.
const char *const TaekSql =
    "Select Aussteller.Vorname Vorname,Aussteller.Nachname Nachname, Tiere.Tiername KatzeName, Tiere.Titel KatzeTitel, "
    "Tiere.Rasse KatzeRasse, Tiere.Geschlecht Geschlecht, Tiere.FellFarbe KatzeFarbe, Tiere.Chipnummer "
    "KatzeChipNummer, convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum, Tiermeldungen.KaefigNrSa "
    "KaefigNrSa, Tiermeldungen.Samstag Samstag,Tiermeldungen.KaefigNrSo KaefigNrSo, Tiermeldungen.Sonntag Sonntag  "
    "from ((Aussteller  inner Join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID)  inner Join "
    "TierMeldungen on Tiermeldungen.MeldungID=Meldungen.MeldungID)  inner Join Tiere on "
    "Tiermeldungen.TierID=Tiere.TierID  where Aussteller.AusstellerID=%1 and Meldungen.AusstellungId=%2 "
    "order by Tiermeldungen.TierMeldungID";

// The day's flag decides before the number is read, so a cage number stored for a day without
// registration stays off the paper.
QString KaefigWennGemeldet(TPrintData &data, const QString &flagColumn, const QString &kaefigColumn)
{
    if (!TagGemeldet(data, flagColumn))
        return QString();
    QString kaefig;
    data.FieldValue(kaefigColumn, kaefig);
    return kaefig;
}

} // namespace

TTaekPrintData::TTaekPrintData(TAusStellung *ausstellung, int ausstellerID)
    : TPrintData(QStringLiteral("Tierärztliche Einlasskontrolle"), true, false), Ausstellung(ausstellung),
      AusstellerID(ausstellerID)
{
}

bool TTaekPrintData::Load()
{
    // Chained arg calls fill the lowest marker first: the exhibitor goes to %1, the show to %2.
    return LoadFromSql(QString::fromLatin1(TaekSql).arg(AusstellerID).arg(Ausstellung->ID));
}

bool TTaekPrintData::CustomValue(const QString &name, QString &text)
{
    if (IsName(name, QStringLiteral("AUSSTELLUNGSBEZEICHNUNG")))
        text = Ausstellung->Bez();
    else if (IsName(name, QStringLiteral("AUSSTELLUNGSORT")))
        text = Ausstellung->Beschreibung();
    else if (IsName(name, QStringLiteral("KATZEGESCHLECHT")))
        text = GeschlechtInWorten(*this);
    else if (IsName(name, QStringLiteral("TIERHALTERNAME")))
        text = HalterNameDesAusstellers(*this);
    else if (IsName(name, QStringLiteral("KATZEKAEFIGNRSA")))
        text = KaefigWennGemeldet(*this, QStringLiteral("Samstag"), QStringLiteral("KaefigNrSa"));
    else if (IsName(name, QStringLiteral("KATZEKAEFIGNRSO")))
        text = KaefigWennGemeldet(*this, QStringLiteral("Sonntag"), QStringLiteral("KaefigNrSo"));
    else if (IsName(name, QStringLiteral("KATZENAMETITEL")))
        text = NameUndTitel(*this);
    else
        return TPrintData::CustomValue(name, text);
    return true;
}

QString TTaekPrintData::RowDescription(const TRecordset &rs)
{
    return DocumentFields::KatzeImSatz(rs);
}
