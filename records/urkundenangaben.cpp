/*
 * Collects the particulars of one certificate with two queries, the first for exhibitor and cat,
 * the second for the class names. A null result set, an empty one or a standard exception ends as
 * false with a text in error. Values go into angaben as they are read, so after a false result it
 * can be partly filled and must not be used.
 */
#include "records/urkundenangaben.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "records/optionen.h"

#include <exception>
#include <memory>

namespace {

// The inner joins yield no row when the registration, its exhibitor or its cat is missing. Style
// 104 makes SQL Server write the date as dd.mm.yyyy. The aliases are looked up by name after the
// query and must match there.
const char *const TierSql =
    "Select Aussteller.Vorname Vorname,Aussteller.Nachname Nachname, Tiere.Tiername KatzeName, Tiere.Titel "
    "KatzeTitel, Tiere.Rasse KatzeRasse, Tiere.Geschlecht Geschlecht, Tiere.FellFarbe KatzeFarbe, "
    "convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum  from ((Aussteller  inner Join Meldungen on "
    "Aussteller.AusstellerID=Meldungen.AusstellerID)  inner Join TierMeldungen on "
    "Tiermeldungen.MeldungID=Meldungen.MeldungID)  inner Join Tiere on Tiermeldungen.TierID=Tiere.TierID  where "
    "Tiermeldungen.TiermeldungId=%1 ";

const char *const KlassenSql =
    "Select Ausklassen.Bez from Ausklassen inner Join TiermeldungAusklassen on "
    "Ausklassen.AusKlasseId=TiermeldungAusklassen.AusKlasseID where TiermeldungAusklassen.TiermeldungId=%1 ";

const QString LeseFehler = QStringLiteral("Datenbankfehler beim Lesen der Austellungsklassen:\r\n");

/** Closes a result set on every way out. */
struct TCloser
{
    TRecordset &Set;
    ~TCloser() { Set.Close(); }
};

} // namespace

bool LadeUrkundenAngaben(int tierMeldungId, TUrkundenAngaben &angaben, QString &error)
{
    TZrADOTable &db = Optionen.DB();
    try {
        {
            std::unique_ptr<TRecordset> rs = db.OpenSQL(QString::fromLatin1(TierSql).arg(tierMeldungId));
            if (!rs) {
                error = LeseFehler + db.LastError;
                return false;
            }
            // Declared after rs and therefore destroyed before it, so Close runs while the result
            // set still exists, also on an early return or exception. The enclosing block makes
            // this happen before the second query is opened.
            TCloser closer{*rs};
            if (rs->Eof()) {
                error = QStringLiteral("Datenbankfehler: Meldung nicht gefunden!");
                return false;
            }
            const TFields &f = rs->Fields();
            auto text = [&f](const char *name) { return f.Item(QString::fromLatin1(name)).AsString(); };
            angaben.Vorname = text("Vorname");
            angaben.Nachname = text("Nachname");
            angaben.KatzeTitel = text("KatzeTitel");
            angaben.KatzeName = text("KatzeName");
            angaben.KatzeRasse = text("KatzeRasse");
            angaben.KatzeFarbe = text("KatzeFarbe");
            angaben.Geschlecht = text("Geschlecht");
            angaben.KatzeGeburtsdatum = text("KatzeGeburtsdatum");
        }

        std::unique_ptr<TRecordset> rs = db.OpenSQL(QString::fromLatin1(KlassenSql).arg(tierMeldungId));
        if (!rs) {
            error = LeseFehler + db.LastError;
            return false;
        }
        TCloser closer{*rs};
        // Tested before Klassen is cleared, so a registration without classes leaves the caller's
        // list as it was.
        if (rs->Eof()) {
            error = QStringLiteral("In dieser Meldung sind keine Ausstellungsklassen festgelegt!");
            return false;
        }
        angaben.Klassen.clear();
        for (; !rs->Eof(); rs->MoveNext())
            angaben.Klassen << rs->Fields().Item(0).AsString();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}
