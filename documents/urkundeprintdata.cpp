/*
 * Supplies the data of one cat's certificate from three sources: the row that Load queries by
 * registration key, the show object, and the class and assessment handed to the constructor.
 * CustomValue picks the source by field name and passes other names to TPrintData. RowDescription
 * serves messages only and runs a small query of its own.
 */
#include "documents/urkundeprintdata.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/documentfields.h"
#include "records/ausstellung.h"

using namespace DocumentFields;

namespace {

// The key of the cat registration alone selects the row, so neither exhibitor nor show is a
// condition and no ordering is needed.
const char *const UrkundeSql =
    "Select Aussteller.Vorname Vorname,Aussteller.Nachname Nachname, Tiere.Tiername KatzeName, Tiere.Titel KatzeTitel, "
    "Tiere.Rasse KatzeRasse, Tiere.Geschlecht Geschlecht, Tiere.FellFarbe KatzeFarbe, Tiere.Chipnummer "
    "KatzeChipNummer, convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum  from ((Aussteller  inner Join "
    "Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID)  inner Join TierMeldungen on "
    "Tiermeldungen.MeldungID=Meldungen.MeldungID)  inner Join Tiere on Tiermeldungen.TierID=Tiere.TierID  where "
    "Tiermeldungen.TiermeldungId=%1 ";

} // namespace

// Nothing is read here. The show must outlive this object, because CustomValue goes through the
// pointer each time a show field is asked for.
TUrkundePrintData::TUrkundePrintData(TAusStellung *ausstellung, int tierMeldungID, const QString &klasse,
                                     const QString &bewertung)
    : TPrintData(QStringLiteral("Urkunde"), true, false), Ausstellung(ausstellung), TierMeldungID(tierMeldungID),
      Klasse(klasse), Bewertung(bewertung)
{
}

bool TUrkundePrintData::Load()
{
    return LoadFromSql(QString::fromLatin1(UrkundeSql).arg(TierMeldungID));
}

bool TUrkundePrintData::CustomValue(const QString &name, QString &text)
{
    if (IsName(name, QStringLiteral("AUSSTELLUNGSBEZEICHNUNG")))
        text = Ausstellung->Bez();
    else if (IsName(name, QStringLiteral("AUSSTELLUNGSZEITRAUM")))
        text = Ausstellung->Zeitraum();
    else if (IsName(name, QStringLiteral("KATZEGESCHLECHT")))
        text = GeschlechtInWorten(*this);
    else if (IsName(name, QStringLiteral("TIERHALTERNAME")))
        text = HalterName(*this);
    else if (IsName(name, QStringLiteral("BEWERTUNG")))
        text = Bewertung;
    else if (IsName(name, QStringLiteral("KATZEKLASSE")))
        text = Klasse;
    else
        return TPrintData::CustomValue(name, text);
    return true;
}

QString TUrkundePrintData::RowDescription(const TRecordset &rs)
{
    // The certificate does not read the cage numbers; the message names them all the same.
    QString kaefig;
    // This runs while another problem is being reported, so a database error in the extra query
    // must not replace that message; it costs only the cage number.
    try {
        const std::unique_ptr<TRecordset> tierMeldung = Connection().OpenSQLReadOnly(
            QStringLiteral("Select KaefigNrSa, KaefigNrSo from TierMeldungen where TierMeldungID=%1")
                .arg(TierMeldungID));
        // Without a recordset or a matching row, kaefig stays empty and the description is still
        // built from rs.
        if (tierMeldung && !tierMeldung->Eof())
            kaefig = DocumentFields::KaefigNummern(DocumentFields::Text(*tierMeldung, "KaefigNrSa"),
                                                   DocumentFields::Text(*tierMeldung, "KaefigNrSo"));
    } catch (const EDatabaseError &) {
        // the message goes without the cage number
    }
    return DocumentFields::KatzeImSatz(rs, kaefig);
}
