#include "exchange/meldungsimport.h"

#include "base/inifile.h"
#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/transaction.h"
#include "data/zradotable.h"
#include "records/ausklassenliste.h"
#include "records/aussteller.h"
#include "records/ausstellung.h"
#include "records/meldung.h"
#include "records/optionen.h"
#include "records/tier.h"
#include "records/tiermeldung.h"

#include <QUrl>
#include <map>
#include <memory>

using namespace MeldungsWerte;

namespace {

// The settings section shared by ZuordnungLaden and ZuordnungSpeichern; under another name,
// mappings saved before would no longer be found.
const QString Abschnitt = QStringLiteral("MeldungenEinlesen");

/** A heading's key in the settings file: headings may hold any character, the key must not break its lines. */
QString Schluessel(const QString &heading)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(heading));
}

// Runs each accepted heading through the same normalisation as the file's headings, so that
// AutoZuordnung can compare them with a plain contains. "E-Mail-Adresse" is stored as
// "emailadresse".
QStringList Namen(std::initializer_list<const char16_t *> names)
{
    QStringList list;
    for (const char16_t *name : names)
        list << NormierteUeberschrift(QString::fromUtf16(name));
    return list;
}

/** The exhibitor fields compared with a found exhibitor, in the order of the address. */
const QStringList &AusstellerFelder()
{
    // Each name is both a key into the row's values and a column of the exhibitor record, so it
    // has to fit both. Pruefen lists differences and Schreiben copies values in this order.
    static const QStringList fields = {
        QStringLiteral("Anrede"),     QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("Strasse"),
        QStringLiteral("Hausnummer"), QStringLiteral("PLZ"),     QStringLiteral("Ort"),      QStringLiteral("Land"),
        QStringLiteral("Tel"),        QStringLiteral("Fax"),     QStringLiteral("email"),    QStringLiteral("Verein")};
    return fields;
}

// The text fields of a cat that are copied from the row unchanged. Sex and birth date are missing
// here because Schreiben sets them from the converted values, not from the cell.
const QStringList &TierFelder()
{
    static const QStringList fields = {QStringLiteral("TierName"),        QStringLiteral("Titel"),
                                       QStringLiteral("Rasse"),           QStringLiteral("FellFarbe"),
                                       QStringLiteral("Augenfarbe"),      QStringLiteral("Zuechter"),
                                       QStringLiteral("ZuchtBuchNummer"), QStringLiteral("Chipnummer"),
                                       QStringLiteral("Vater"),           QStringLiteral("Mutter")};
    return fields;
}

// Gives the label the user knows for a field, for use in messages; a name that is not in
// ImportFelder is returned as it is.
QString Anzeige(const QString &field)
{
    for (const TImportFeld &f : ImportFelder()) {
        if (f.Name == field)
            return f.Anzeige;
    }
    return field;
}

/** An exhibitor as the matching sees it. */
struct TBekannterAussteller
{
    int ID;
    QString Vorname, Nachname, PLZ, Email;
};

// The part of a cat that the matching compares: the chip first, otherwise name and birth date
// together.
struct TBekanntesTier
{
    int ID;
    QString Name, Chip;
    QDate Geburtsdatum;
};

/** What the database holds, read once for a whole matching. */
struct TBestand
{
    std::vector<TBekannterAussteller> Aussteller;
    std::vector<TBekanntesTier> Tiere;
    /** Exhibitor key -> keys of the cats ever entered by that exhibitor. */
    QMultiHash<int, int> TiereVon;
    /** Cats entered in the show. */
    QSet<int> Gemeldet;
    /** Exhibitors with a registration in the show. */
    QSet<int> MitMeldung;
};

// Turns a NULL into an empty text, so the matching has one form of "no value" to deal with.
QString FeldText(TRecordset &rs, int index)
{
    const TField field = rs.Fields().Item(index);
    return field.IsNull() ? QString() : field.AsString();
}

// Fills the snapshot with four queries. It appends to what bestand holds, so it needs a fresh one.
// A failed open and a thrown EDatabaseError both end as false with the reason in error.
bool LeseBestand(int ausstellungId, TBestand &bestand, QString &error)
{
    TZrADOTable &db = Optionen.DB();
    // Puts the database's message into error when a query cannot be opened; the callers below then
    // just return false on a null recordset.
    auto open = [&](const QString &sql) {
        std::unique_ptr<TRecordset> rs = db.OpenSQLReadOnly(sql);
        if (!rs)
            error = db.LastError;
        return rs;
    };
    try {
        auto rs = open(QStringLiteral("Select AusstellerID, Vorname, Nachname, PLZ, email from Aussteller"));
        if (!rs)
            return false;
        for (; !rs->Eof(); rs->MoveNext())
            bestand.Aussteller.push_back({rs->Fields().Item(0).AsInteger(), FeldText(*rs, 1), FeldText(*rs, 2),
                                          FeldText(*rs, 3), FeldText(*rs, 4)});
        rs = open(QStringLiteral("Select TierID, TierName, Chipnummer, Geburtsdatum from Tiere"));
        if (!rs)
            return false;
        for (; !rs->Eof(); rs->MoveNext()) {
            // A NULL birth date becomes an invalid QDate; two invalid dates compare equal later
            // on.
            const TField date = rs->Fields().Item(3);
            bestand.Tiere.push_back({rs->Fields().Item(0).AsInteger(), FeldText(*rs, 1), FeldText(*rs, 2),
                                     date.IsNull() ? QDate() : date.AsDateTime().date()});
        }
        // Reads the entries of every show, not just the chosen one: cats an exhibitor brought to
        // earlier shows are how a cat without a chip is recognised again.
        rs = open(
            QStringLiteral("Select distinct Meldungen.AusStellerID, TierMeldungen.TierID, Meldungen.AusStellungID "
                           "from TierMeldungen inner join Meldungen on Meldungen.MeldungID=TierMeldungen.MeldungID"));
        if (!rs)
            return false;
        for (; !rs->Eof(); rs->MoveNext()) {
            const int aussteller = rs->Fields().Item(0).AsInteger();
            const int tier = rs->Fields().Item(1).AsInteger();
            // The same pair can arrive once for each show despite the "distinct", since the show
            // is one of the selected columns. That does no harm, as the values are used for a
            // contains test.
            bestand.TiereVon.insert(aussteller, tier);
            if (rs->Fields().Item(2).AsInteger() == ausstellungId)
                bestand.Gemeldet.insert(tier);
        }
        // A query of its own, because the inner join above yields nothing for a registration that
        // has no cats yet, and such an exhibitor must count as registered too.
        rs = open(QStringLiteral("Select AusStellerID from Meldungen where AusStellungID=") +
                  QString::number(ausstellungId));
        if (!rs)
            return false;
        for (; !rs->Eof(); rs->MoveNext())
            bestand.MitMeldung.insert(rs->Fields().Item(0).AsInteger());
    } catch (const EDatabaseError &e) {
        error = e.Message();
        return false;
    }
    return true;
}

/** The cat of a row is not entered in the show (asked again inside the transaction that takes it). */
bool NochNichtGemeldet(const TImportZeile &row, int ausstellungId)
{
    // Asks the database afresh instead of the snapshot of Pruefen, which may be out of date when
    // another workstation has entered the cat in the meantime.
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQLReadOnly(
        QStringLiteral("Select count(*) from TierMeldungen inner join Meldungen on "
                       "Meldungen.MeldungID=TierMeldungen.MeldungID where TierMeldungen.TierID=") +
        QString::number(row.TierID) + QStringLiteral(" and Meldungen.AusStellungID=") + QString::number(ausstellungId));
    // The bool has no value for "could not ask", so a failed query throws. Einlesen catches it,
    // and Schreiben is left before its Commit.
    if (!rs)
        throw EDatabaseError(Optionen.DB().LastError);
    // count(*) yields exactly one row even when nothing matches, so no test for Eof is needed.
    return rs->Fields().Item(0).AsInteger() == 0;
}

/**
 * A match's outcome, for the exhibitor and the cat alike: one candidate is found; among several the user's choice
 * decides (0: a new one) and without one the match stays ambiguous; none is new. id is the key taken, else -1.
 */
void Entscheiden(const QList<int> &kandidaten, int wahl, TImportZeile::TErgebnis &ergebnis, int &id)
{
    id = -1;
    if (kandidaten.size() == 1) {
        ergebnis = TImportZeile::Gefunden;
        id = kandidaten.first();
    } else if (kandidaten.size() > 1) {
        ergebnis = TImportZeile::Mehrdeutig;
        if (wahl == 0) {
            ergebnis = TImportZeile::Neu;
        } else if (kandidaten.contains(wahl)) {
            ergebnis = TImportZeile::Gefunden;
            id = wahl;
        }
    } else {
        ergebnis = TImportZeile::Neu;
    }
}

// Decides which rows of the file belong to one exhibitor. When both have a mail address it alone
// decides, even if the names are the same; otherwise last name, first name and postcode must all
// agree. The relation does not carry over from row to row: two rows with different addresses can
// each equal a third one that has none.
bool GleicherAussteller(const TImportZeile &a, const TImportZeile &b)
{
    const QString mailA = a.Wert(QStringLiteral("email")), mailB = b.Wert(QStringLiteral("email"));
    if (!mailA.isEmpty() && !mailB.isEmpty())
        return Gleich(mailA, mailB);
    return Gleich(a.Wert(QStringLiteral("Nachname")), b.Wert(QStringLiteral("Nachname"))) &&
           Gleich(a.Wert(QStringLiteral("Vorname")), b.Wert(QStringLiteral("Vorname"))) &&
           Gleich(a.Wert(QStringLiteral("PLZ")), b.Wert(QStringLiteral("PLZ")));
}

} // namespace

// The one list of fields a column can be mapped to, each with its key, its label, its group and
// its accepted headings. The key is also what the settings store and what the row values are
// looked up by, so renaming one affects saved mappings and the code that reads the value. A
// heading should stand under one field, as AutoZuordnung takes the first free field in this order
// that knows it.
const QList<TImportFeld> &ImportFelder()
{
    static const QList<TImportFeld> fields = {
        {QStringLiteral("Anrede"), QStringLiteral("Anrede"), QStringLiteral("Aussteller"),
         Namen({u"Anrede", u"Salutation"})},
        {QStringLiteral("Vorname"), QStringLiteral("Vorname"), QStringLiteral("Aussteller"),
         Namen({u"Vorname", u"First name", u"Firstname", u"Given name", u"Forename"})},
        {QStringLiteral("Nachname"), QStringLiteral("Nachname"), QStringLiteral("Aussteller"),
         Namen({u"Nachname", u"Familienname", u"Name Aussteller", u"Last name", u"Surname", u"Family name"})},
        {QStringLiteral("Strasse"), QStringLiteral("Straße"), QStringLiteral("Aussteller"),
         Namen({u"Straße", u"Strasse", u"Street"})},
        {QStringLiteral("Hausnummer"), QStringLiteral("Hausnummer"), QStringLiteral("Aussteller"),
         Namen({u"Hausnummer", u"Hausnr", u"Nr", u"House number", u"Street number"})},
        {QStringLiteral("PLZ"), QStringLiteral("PLZ"), QStringLiteral("Aussteller"),
         Namen({u"PLZ", u"Postleitzahl", u"Postcode", u"Postal code", u"ZIP", u"ZIP code"})},
        {QStringLiteral("Ort"), QStringLiteral("Ort"), QStringLiteral("Aussteller"),
         Namen({u"Ort", u"Wohnort", u"Stadt", u"City", u"Town"})},
        {QStringLiteral("Land"), QStringLiteral("Land"), QStringLiteral("Aussteller"), Namen({u"Land", u"Country"})},
        {QStringLiteral("Tel"), QStringLiteral("Telefon"), QStringLiteral("Aussteller"),
         Namen({u"Tel", u"Telefon", u"Telefonnummer", u"Phone", u"Telephone"})},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), QStringLiteral("Aussteller"), Namen({u"Fax", u"Telefax"})},
        {QStringLiteral("email"), QStringLiteral("E-Mail"), QStringLiteral("Aussteller"),
         Namen({u"E-Mail", u"Email", u"E-Mail-Adresse", u"Mail", u"Email address"})},
        {QStringLiteral("Verein"), QStringLiteral("Verein"), QStringLiteral("Aussteller"), Namen({u"Verein", u"Club"})},
        {QStringLiteral("TierName"), QStringLiteral("Name der Katze"), QStringLiteral("Katze"),
         Namen({u"TierName", u"Katze", u"Name der Katze", u"Katzenname", u"Cat", u"Cat name", u"Name of the cat"})},
        {QStringLiteral("Titel"), QStringLiteral("Titel"), QStringLiteral("Katze"), Namen({u"Titel", u"Title"})},
        {QStringLiteral("Rasse"), QStringLiteral("Rasse"), QStringLiteral("Katze"), Namen({u"Rasse", u"Breed"})},
        {QStringLiteral("FellFarbe"), QStringLiteral("Fellfarbe"), QStringLiteral("Katze"),
         Namen({u"Fellfarbe", u"Farbe", u"Colour", u"Color", u"Coat colour", u"Coat color"})},
        {QStringLiteral("Geschlecht"), QStringLiteral("Geschlecht"), QStringLiteral("Katze"),
         Namen({u"Geschlecht", u"Sex", u"Gender"})},
        {QStringLiteral("Geburtsdatum"), QStringLiteral("Geburtsdatum"), QStringLiteral("Katze"),
         Namen({u"Geburtsdatum", u"Geboren", u"Geb.", u"Date of birth", u"Birth date", u"Birthdate", u"Born"})},
        {QStringLiteral("Augenfarbe"), QStringLiteral("Augenfarbe"), QStringLiteral("Katze"),
         Namen({u"Augenfarbe", u"Eye colour", u"Eye color"})},
        {QStringLiteral("Zuechter"), QStringLiteral("Züchter"), QStringLiteral("Katze"),
         Namen({u"Züchter", u"Zuechter", u"Breeder"})},
        {QStringLiteral("ZuchtBuchNummer"), QStringLiteral("Zuchtbuchnummer"), QStringLiteral("Katze"),
         Namen({u"Zuchtbuchnummer", u"Zuchtbuch-Nr", u"Zuchtbuchnr", u"Pedigree number", u"Pedigree no"})},
        {QStringLiteral("Chipnummer"), QStringLiteral("Chipnummer"), QStringLiteral("Katze"),
         Namen({u"Chipnummer", u"Chip", u"Chip-Nr", u"Chipnr", u"Microchip", u"Chip number"})},
        {QStringLiteral("Vater"), QStringLiteral("Vater"), QStringLiteral("Katze"),
         Namen({u"Vater", u"Father", u"Sire"})},
        {QStringLiteral("Mutter"), QStringLiteral("Mutter"), QStringLiteral("Katze"),
         Namen({u"Mutter", u"Mother", u"Dam"})},
        {QStringLiteral("Klassen"), QStringLiteral("Klassen"), QStringLiteral("Meldung"),
         Namen({u"Klassen", u"Klasse", u"Ausstellungsklasse", u"Ausstellungsklassen", u"Class", u"Classes"})},
        {QStringLiteral("Samstag"), QStringLiteral("Samstag"), QStringLiteral("Meldung"),
         Namen({u"Samstag", u"Sa", u"Saturday", u"Sat"})},
        {QStringLiteral("Sonntag"), QStringLiteral("Sonntag"), QStringLiteral("Meldung"),
         Namen({u"Sonntag", u"So", u"Sunday", u"Sun"})},
        {QStringLiteral("KaefigNrSa"), QStringLiteral("Käfig Samstag"), QStringLiteral("Meldung"),
         Namen({u"KaefigNrSa", u"Käfig Sa", u"Käfig Samstag", u"Käfignummer Samstag", u"Cage Saturday", u"Cage Sat"})},
        {QStringLiteral("KaefigNrSo"), QStringLiteral("Käfig Sonntag"), QStringLiteral("Meldung"),
         Namen({u"KaefigNrSo", u"Käfig So", u"Käfig Sonntag", u"Käfignummer Sonntag", u"Cage Sunday", u"Cage Sun"})},
        {QStringLiteral("EinzelKaefige"), QStringLiteral("Einzelkäfige"), QStringLiteral("Meldung"),
         Namen({u"Einzelkäfige", u"Einzelkäfig", u"Single cages", u"Single cage"})},
        {QStringLiteral("DoppelKaefige"), QStringLiteral("Doppelkäfige"), QStringLiteral("Meldung"),
         Namen({u"Doppelkäfige", u"Doppelkäfig", u"Double cages", u"Double cage"})},
        {QStringLiteral("Preis"), QStringLiteral("Meldegebühr"), QStringLiteral("Meldung"),
         Namen({u"Preis", u"Gebühr", u"Meldegebühr", u"Betrag", u"Fee", u"Entry fee", u"Price"})},
    };
    return fields;
}

// Tells whether the last Pruefen left the row fit to be stored. The user's tick is not part of it,
// so Schreiben tests that separately. An ambiguous exhibitor or cat blocks the row until a choice
// is made and Pruefen has turned it into found or new.
bool TImportZeile::Einlesbar() const
{
    return Fehler.isEmpty() && Meldung != BereitsGemeldet && Aussteller != Mehrdeutig && Tier != Mehrdeutig;
}

// Words the state left by Pruefen for the user. Errors hide everything else, then comes a cat
// already entered; otherwise the parts are joined, for example "Aussteller gefunden, Katze neu,
// Meldung neu".
QString TImportZeile::ErgebnisText() const
{
    if (!Fehler.isEmpty())
        return QStringLiteral("Fehler: ") + Fehler.join(QStringLiteral("; "));
    if (Meldung == BereitsGemeldet)
        return QStringLiteral("Katze bereits gemeldet (übersprungen)");
    QStringList parts;
    switch (Aussteller) {
    case Neu:
        parts << QStringLiteral("Aussteller neu");
        break;
    case Gefunden:
        parts << QStringLiteral("Aussteller gefunden");
        break;
    case Mehrdeutig:
        parts << QStringLiteral("Aussteller mehrdeutig (%1 passen)").arg(AusstellerKandidaten.size());
        break;
    }
    switch (Tier) {
    case Neu:
        parts << QStringLiteral("Katze neu");
        break;
    case Gefunden:
        parts << QStringLiteral("Katze gefunden");
        break;
    case Mehrdeutig:
        parts << QStringLiteral("Katze mehrdeutig (%1 passen)").arg(TierKandidaten.size());
        break;
    }
    parts << (Meldung == MeldungNeu ? QStringLiteral("Meldung neu") : QStringLiteral("zur Meldung hinzugefügt"));
    // Differences in the address are mentioned whether or not they will be written; the wording
    // follows the row's tick for the update.
    if (!Abweichungen.isEmpty())
        parts << (AusstellerAktualisieren ? QStringLiteral("Adresse wird aktualisiert")
                                          : QStringLiteral("Adresse weicht ab"));
    return parts.join(QStringLiteral(", "));
}

bool TMeldungsImport::DateiLesen(const QString &fileName)
{
    // The old rows go before the new file is read. Pruefen keeps rows, with their ticks and
    // choices, when the number of rows is the same, so a second file of equal length would
    // otherwise inherit those of the first. After a refused file nothing of the previous one is
    // left to be stored.
    Zeilen.clear();
    Zuordnung.clear();
    if (!Datei.Lesen(fileName)) {
        LastError = Datei.LastError;
        return false;
    }
    AutoZuordnung();
    return true;
}

// Guesses the field for each column from its heading and throws away any earlier mapping.
void TMeldungsImport::AutoZuordnung()
{
    Zuordnung.clear();
    QStringList taken;
    for (const QString &heading : std::as_const(Datei.Ueberschriften)) {
        const QString n = NormierteUeberschrift(heading);
        QString field;
        for (const TImportFeld &f : ImportFelder()) {
            // A field is given out once: with the headings "Name der Katze" and "Cat" the first
            // column gets TierName and the second stays unmapped.
            if (!taken.contains(f.Name) && f.Ueberschriften.contains(n)) {
                field = f.Name;
                break;
            }
        }
        if (!field.isEmpty())
            taken << field;
        // Unknown headings add an empty entry too, because Zuordnung is read by column index and
        // must have one entry for each heading.
        Zuordnung << field;
    }
}

void TMeldungsImport::ZuordnungLaden(const TIniFile &ini)
{
    AutoZuordnung();
    for (int i = 0; i < Datei.Ueberschriften.size(); ++i) {
        const QString key = Schluessel(Datei.Ueberschriften.at(i));
        if (!ini.ValueExists(Abschnitt, key))
            continue;
        const QString field = ini.ReadString(Abschnitt, key);
        const bool known = std::any_of(ImportFelder().begin(), ImportFelder().end(),
                                       [&field](const TImportFeld &f) { return f.Name == field; });
        Zuordnung[i] = known ? field : QString();
    }
}

bool TMeldungsImport::ZuordnungSpeichern(TIniFile &ini) const
{
    ini.BeginUpdate();
    for (int i = 0; i < Datei.Ueberschriften.size() && i < Zuordnung.size(); ++i) {
        const QString key = Schluessel(Datei.Ueberschriften.at(i));
        ini.WriteString(Abschnitt, key, Zuordnung.at(i).isEmpty() ? QStringLiteral("-") : Zuordnung.at(i));
    }
    return ini.EndUpdate();
}

bool TMeldungsImport::Pruefen(int ausstellungId)
{
    AusstellungID = ausstellungId;
    LastError.clear();
    {
        TAusStellung show;
        if (!show.Load(ausstellungId) || show.ID < 0) {
            LastError = show.LastError.isEmpty()
                            ? QStringLiteral("Die Ausstellung %1 gibt es nicht.").arg(ausstellungId)
                            : show.LastError;
            return false;
        }
    }
    TBestand bestand;
    if (!LeseBestand(ausstellungId, bestand, LastError))
        return false;

    // The rows of the file, kept with the user's ticks and choices when the file is the same.
    if (Zeilen.size() != Datei.Zeilen.size()) {
        Zeilen.clear();
        for (int i = 0; i < Datei.Zeilen.size(); ++i) {
            TImportZeile row;
            row.Zeile = Datei.ZeilenNummern.value(i);
            Zeilen << row;
        }
    }
    for (int i = 0; i < Zeilen.size(); ++i) {
        TImportZeile &row = Zeilen[i];
        row.Werte.clear();
        for (int c = 0; c < Zuordnung.size() && c < Datei.Zeilen[i].size(); ++c) {
            if (!Zuordnung[c].isEmpty())
                row.Werte.insert(Zuordnung[c], Datei.Zeilen[i][c].trimmed());
        }
        row.Fehler.clear();
        row.Abweichungen.clear();
        row.AusstellerKandidaten.clear();
        row.TierKandidaten.clear();
        row.Bericht.clear();
        row.Eingelesen = false;
    }

    for (int i = 0; i < Zeilen.size(); ++i) {
        TImportZeile &row = Zeilen[i];
        // The exhibitor: the first row of the file with the same one decides for all.
        row.Gruppe = i;
        for (int k = 0; k < i; ++k) {
            if (GleicherAussteller(Zeilen[k], row)) {
                row.Gruppe = Zeilen[k].Gruppe;
                break;
            }
        }
        const TImportZeile &first = Zeilen[row.Gruppe];
        if (row.Gruppe != i) {
            row.AusstellerKandidaten = first.AusstellerKandidaten;
            row.Aussteller = first.Aussteller;
            row.AusstellerID = first.AusstellerID;
            row.Abweichungen = first.Abweichungen;
        } else {
            const QString mail = row.Wert(QStringLiteral("email"));
            if (!mail.isEmpty()) {
                for (const TBekannterAussteller &a : bestand.Aussteller) {
                    if (Gleich(a.Email, mail))
                        row.AusstellerKandidaten << a.ID;
                }
            }
            const QString nachname = row.Wert(QStringLiteral("Nachname"));
            if (row.AusstellerKandidaten.isEmpty() && !nachname.isEmpty()) {
                const QString vorname = row.Wert(QStringLiteral("Vorname"));
                const QString plz = row.Wert(QStringLiteral("PLZ"));
                for (const TBekannterAussteller &a : bestand.Aussteller) {
                    if (Gleich(a.Nachname, nachname) && Gleich(a.Vorname, vorname) && Gleich(a.PLZ, plz))
                        row.AusstellerKandidaten << a.ID;
                }
            }
            Entscheiden(row.AusstellerKandidaten, row.AusstellerWahl, row.Aussteller, row.AusstellerID);
            if (row.AusstellerID >= 0) {
                TAusSteller known;
                if (!known.Load(row.AusstellerID)) {
                    LastError = known.LastError;
                    return false;
                }
                for (const QString &field : AusstellerFelder()) {
                    const QString value = row.Wert(field);
                    const QString old = known.GetValue(field);
                    if (!value.isEmpty() && !Gleich(value, old))
                        row.Abweichungen << QStringLiteral("%1: %2 (bisher %3)")
                                                .arg(Anzeige(field), value,
                                                     old.isEmpty() ? QStringLiteral("leer") : old);
                }
            }
        }
        if (row.Aussteller == TImportZeile::Neu) {
            for (const QString &field : {QStringLiteral("Anrede"), QStringLiteral("Nachname")}) {
                if (row.Wert(field).isEmpty())
                    row.Fehler << QStringLiteral("Pflichtfeld %1 leer").arg(Anzeige(field));
            }
        }

        // The cat's values, needed for a new cat only: a found cat keeps its own.
        QStringList catErrors;
        const QString name = row.Wert(QStringLiteral("TierName"));
        if (name.isEmpty())
            catErrors << QStringLiteral("Pflichtfeld %1 leer").arg(Anzeige(QStringLiteral("TierName")));
        const QString dateText = row.Wert(QStringLiteral("Geburtsdatum"));
        row.Geburtsdatum = LeseDatum(dateText);
        if (dateText.isEmpty())
            catErrors << QStringLiteral("Pflichtfeld Geburtsdatum leer");
        else if (!row.Geburtsdatum.isValid() || row.Geburtsdatum > QDate::currentDate())
            catErrors << QStringLiteral("Geburtsdatum \"%1\" ungültig").arg(dateText);
        const QString sexText = row.Wert(QStringLiteral("Geschlecht"));
        row.Geschlecht = LeseGeschlecht(sexText);
        if (sexText.isEmpty())
            catErrors << QStringLiteral("Pflichtfeld Geschlecht leer");
        else if (row.Geschlecht.isEmpty())
            catErrors << QStringLiteral("Geschlecht \"%1\" unbekannt").arg(sexText);

        // The entry's values.
        row.Klassen.clear();
        const QString classText = row.Wert(QStringLiteral("Klassen"));
        const TAusKlassenListe &klassen = Optionen.AusKlassen();
        auto findClass = [&klassen](const QString &bez) {
            for (int k = 0; k < klassen.Count(); ++k) {
                if (Gleich(klassen.Items(k).Bez(), bez))
                    return klassen.Items(k).ID;
            }
            return -1;
        };
        if (!classText.isEmpty()) {
            // A class whose name holds a comma is found whole before the text is split.
            const int whole = findClass(classText);
            const QStringList names =
                whole >= 0 ? QStringList{classText} : classText.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &bez : names) {
                const int key = whole >= 0 ? whole : findClass(bez);
                if (key < 0)
                    row.Fehler << QStringLiteral("Klasse \"%1\" unbekannt").arg(bez.trimmed());
                else if (!row.Klassen.contains(key))
                    row.Klassen << key;
            }
        }
        const QString cageSa = row.Wert(QStringLiteral("KaefigNrSa"));
        const QString cageSo = row.Wert(QStringLiteral("KaefigNrSo"));
        // As in the registration dialog, a day is shown when it has a cage number; a day column says it itself.
        const bool anyCage = !cageSa.isEmpty() || !cageSo.isEmpty();
        row.Samstag = anyCage && cageSa.isEmpty() ? QStringLiteral("N") : QStringLiteral("J");
        row.Sonntag = anyCage && cageSo.isEmpty() ? QStringLiteral("N") : QStringLiteral("J");
        for (const QString &day : {QStringLiteral("Samstag"), QStringLiteral("Sonntag")}) {
            if (!row.Werte.contains(day))
                continue;
            const QString flag = LeseTag(row.Wert(day));
            if (flag.isEmpty())
                row.Fehler << QStringLiteral("%1 \"%2\" ist weder ja noch nein").arg(day, row.Wert(day));
            else
                (day == QLatin1String("Samstag") ? row.Samstag : row.Sonntag) = flag;
        }
        if (row.Samstag == QLatin1String("N") && row.Sonntag == QLatin1String("N"))
            row.Fehler << QStringLiteral("an keinem Tag gemeldet");
        if (!LeseAnzahl(row.Wert(QStringLiteral("EinzelKaefige")), row.EinzelKaefige))
            row.Fehler
                << QStringLiteral("Einzelkäfige \"%1\" keine Anzahl").arg(row.Wert(QStringLiteral("EinzelKaefige")));
        if (!LeseAnzahl(row.Wert(QStringLiteral("DoppelKaefige")), row.DoppelKaefige))
            row.Fehler
                << QStringLiteral("Doppelkäfige \"%1\" keine Anzahl").arg(row.Wert(QStringLiteral("DoppelKaefige")));
        if (!LeseBetrag(row.Wert(QStringLiteral("Preis")), row.Preis))
            row.Fehler << QStringLiteral("Meldegebühr \"%1\" kein Betrag").arg(row.Wert(QStringLiteral("Preis")));

        // The cat: by its chip, else by name and birth date among the exhibitor's cats.
        const QString chip = row.Wert(QStringLiteral("Chipnummer"));
        if (!chip.isEmpty()) {
            for (const TBekanntesTier &t : bestand.Tiere) {
                if (Gleich(t.Chip, chip))
                    row.TierKandidaten << t.ID;
            }
        }
        if (row.TierKandidaten.isEmpty() && row.AusstellerID >= 0 && !name.isEmpty()) {
            const QList<int> own = bestand.TiereVon.values(row.AusstellerID);
            for (const TBekanntesTier &t : bestand.Tiere) {
                if (own.contains(t.ID) && Gleich(t.Name, name) && t.Geburtsdatum == row.Geburtsdatum)
                    row.TierKandidaten << t.ID;
            }
        }
        Entscheiden(row.TierKandidaten, row.TierWahl, row.Tier, row.TierID);
        if (row.Tier == TImportZeile::Neu)
            row.Fehler = catErrors + row.Fehler;
        for (const TImportFeld &f : ImportFelder()) {
            const int width = Laenge(f.Name);
            if (width > 0 && row.Wert(f.Name).size() > width)
                row.Fehler << QStringLiteral("%1 zu lang (höchstens %2 Zeichen)").arg(f.Anzeige).arg(width);
        }

        if (row.TierID >= 0 && bestand.Gemeldet.contains(row.TierID)) {
            // Nothing of the row is taken, so nothing in it needs fixing.
            row.Meldung = TImportZeile::BereitsGemeldet;
            row.Fehler.clear();
            continue;
        } else if (row.AusstellerID >= 0 && bestand.MitMeldung.contains(row.AusstellerID))
            row.Meldung = TImportZeile::MeldungErgaenzt;
        else
            row.Meldung = TImportZeile::MeldungNeu;
        // A later row of a new exhibitor joins the registration the first one makes.
        if (row.Gruppe != i && row.Meldung == TImportZeile::MeldungNeu && Zeilen[row.Gruppe].Angekreuzt &&
            Zeilen[row.Gruppe].Einlesbar())
            row.Meldung = TImportZeile::MeldungErgaenzt;

        // Two rows of the file that are the same cat.
        for (int k = 0; k < i; ++k) {
            const TImportZeile &other = Zeilen[k];
            const bool sameChip = !chip.isEmpty() && Gleich(chip, other.Wert(QStringLiteral("Chipnummer")));
            const bool sameCat = other.Gruppe == row.Gruppe && !name.isEmpty() &&
                                 Gleich(name, other.Wert(QStringLiteral("TierName"))) &&
                                 row.Geburtsdatum == other.Geburtsdatum;
            const bool sameFound = row.TierID >= 0 && row.TierID == other.TierID;
            if (sameChip || sameCat || sameFound) {
                row.Fehler << QStringLiteral("dieselbe Katze wie Zeile %1").arg(other.Zeile);
                break;
            }
        }
    }
    return true;
}

// Runs Schreiben and turns its outcome into a report for each row. It relies on the state Pruefen
// left behind and checks nothing in the rows again. True can also mean that there was nothing to
// store.
bool TMeldungsImport::Einlesen()
{
    NeueAussteller = GeaenderteAussteller = NeueKatzen = NeueMeldungen = ErgaenzteMeldungen = EingeleseneKatzen = 0;
    LastError.clear();
    bool ok = false;
    // The record and conversion functions may throw instead of returning false; each of these
    // exceptions ends up as a message, and ok stays false.
    try {
        ok = Schreiben();
    } catch (const EConvertError &e) {
        LastError = e.Message();
    } catch (const EFeldNichtGefunden &e) {
        LastError = e.Message();
    } catch (const EDatabaseError &e) {
        LastError = e.Message();
    }
    // The order of the tests decides the wording. What is blocked by its own state is named first,
    // then the missing tick. The last branch is reached only by ticked, usable rows of a failed
    // run, so LastError is their reason.
    for (TImportZeile &row : Zeilen) {
        if (!ok)
            row.Eingelesen = false;
        if (row.Eingelesen)
            row.Bericht = QStringLiteral("eingelesen: ") + row.ErgebnisText();
        else if (row.Meldung == TImportZeile::BereitsGemeldet)
            row.Bericht = row.ErgebnisText();
        else if (!row.Fehler.isEmpty())
            row.Bericht = QStringLiteral("übersprungen: ") + row.ErgebnisText();
        else if (row.Aussteller == TImportZeile::Mehrdeutig || row.Tier == TImportZeile::Mehrdeutig)
            row.Bericht = QStringLiteral("übersprungen: ") + row.ErgebnisText() + QStringLiteral(" - bitte wählen");
        else if (!row.Angekreuzt)
            row.Bericht = QStringLiteral("übersprungen: nicht angekreuzt");
        else
            row.Bericht = QStringLiteral("nicht eingelesen: ") + LastError;
    }
    // The counters rise while rows are written, before the Commit. After a failure nothing of that
    // is stored, so they go back to zero.
    if (!ok)
        NeueAussteller = GeaenderteAussteller = NeueKatzen = NeueMeldungen = ErgaenzteMeldungen = EingeleseneKatzen = 0;
    return ok;
}

// Stores the usable rows as one unit: each failure returns or throws before the Commit at the end.
// Rows are handled by exhibitor, so that each registration is loaded and saved once, however many
// cats the file adds to it.
bool TMeldungsImport::Schreiben()
{
    for (TImportZeile &row : Zeilen)
        row.Eingelesen = false;
    if (AusstellungID < 0) {
        LastError = QStringLiteral("Keine Ausstellung gewählt.");
        return false;
    }
    // The rows to take, by exhibitor in the order of the file.
    std::vector<std::vector<int>> groups;
    // Leads from the index of a group's first row to its place in groups. The vector keeps the
    // order of the file.
    std::map<int, std::size_t> groupOf;
    for (int i = 0; i < Zeilen.size(); ++i) {
        const TImportZeile &row = Zeilen[i];
        if (!row.Angekreuzt || !row.Einlesbar())
            continue;
        const auto found = groupOf.find(row.Gruppe);
        if (found == groupOf.end()) {
            groupOf.emplace(row.Gruppe, groups.size());
            groups.push_back({i});
        } else {
            groups[found->second].push_back(i);
        }
    }
    // Nothing to store is a success and needs no transaction.
    if (groups.empty())
        return true;

    TZrADOTable &db = Optionen.DB();
    TTransaction trans(db);
    if (!trans.Active()) {
        LastError = db.LastError;
        return false;
    }
    for (const std::vector<int> &group : groups) {
        // The first row taken, not necessarily the first of the group. The key and the differences
        // are the same in all rows of the group, as Pruefen copied them.
        const TImportZeile &first = Zeilen[group.front()];
        int ausstellerId = first.AusstellerID;
        // One row of the group with the update ticked is enough, and its values are then the ones
        // written.
        const auto update =
            std::find_if(group.begin(), group.end(), [this](int i) { return Zeilen[i].AusstellerAktualisieren; });
        // A found exhibitor is left alone unless an update is wanted and Pruefen saw a difference,
        // which saves a needless write.
        if (ausstellerId < 0 || (update != group.end() && !first.Abweichungen.isEmpty())) {
            // A new exhibitor, or the file's address over the found one's, as the exhibitor dialog saves it.
            const TImportZeile &source = ausstellerId < 0 ? first : Zeilen[*update];
            TAusSteller aussteller;
            if (ausstellerId >= 0 && !aussteller.Load(ausstellerId)) {
                LastError = aussteller.LastError;
                return false;
            }
            // Blank cells are passed over, so an update can add or change values but not erase
            // any.
            for (const QString &field : AusstellerFelder()) {
                // What the German order holds equal stays as typed before.
                if (!source.Wert(field).isEmpty() && !Gleich(source.Wert(field), aussteller.GetValue(field)))
                    aussteller.SetValue(field, source.Wert(field));
            }
            if (!aussteller.Save()) {
                LastError = aussteller.LastError;
                return false;
            }
            (ausstellerId < 0 ? NeueAussteller : GeaenderteAussteller)++;
            // For a new exhibitor this is the key given by Save, which the registration needs;
            // that is why the exhibitor is saved first.
            ausstellerId = aussteller.ID;
        }

        TMeldung meldung;
        if (!meldung.LadeFuer(ausstellerId, AusstellungID)) {
            LastError = meldung.LastError;
            return false;
        }
        // Remembered before Save, because it decides at the end whether a new or an extended
        // registration is counted.
        const bool newEntry = meldung.ID < 0;
        // Starts from what the registration already holds, so the file adds to it: one single cage
        // stored and two rows with one each give 3.
        int einzel = TextZuInt(meldung.GetValue(QStringLiteral("EinzelKaefige")));
        int doppel = TextZuInt(meldung.GetValue(QStringLiteral("DoppelKaefige")));
        double preis = 0;
        // An empty stored price reads as 0. The result is not tested, because preis then starts
        // with what the function left in it.
        LeseBetrag(meldung.GetValue(QStringLiteral("Preis")), preis);
        for (const int i : group) {
            const TImportZeile &row = Zeilen[i];
            auto tier = std::make_unique<TTier>();
            // Asked inside the transaction, right before the entry is added. A cat entered
            // elsewhere since the check ends the whole run, not just this row, and the user is
            // told to check again.
            if (row.TierID >= 0 && !NochNichtGemeldet(row, AusstellungID)) {
                LastError = QStringLiteral("Zeile %1: Die Katze wurde inzwischen an einem anderen Arbeitsplatz "
                                           "gemeldet. Bitte prüfen Sie die Datei erneut.")
                                .arg(row.Zeile);
                return false;
            }
            // A found cat is loaded for the entry and not changed, whatever the file says about
            // it.
            if (row.TierID >= 0) {
                if (!tier->Load(row.TierID)) {
                    LastError = tier->LastError;
                    return false;
                }
            } else {
                // A new cat, as the cat dialog saves it.
                for (const QString &field : TierFelder()) {
                    if (!row.Wert(field).isEmpty())
                        tier->SetValue(field, row.Wert(field));
                }
                // The converted code and date are stored, not the text of the cell: "Kater"
                // becomes "M", and a day number becomes a written date.
                tier->SetValue(QStringLiteral("Geschlecht"), row.Geschlecht);
                tier->SetValue(QStringLiteral("Geburtsdatum"), DatumText(row.Geburtsdatum));
                if (!tier->Save()) {
                    LastError = tier->LastError;
                    return false;
                }
                ++NeueKatzen;
            }
            // The cat's entry, as the registration dialog adds it.
            auto tm = std::make_unique<TTierMeldung>(&meldung.Aussteller());
            // Hands the cat over to the entry; tier is empty from here on.
            tm->SetTier(std::move(tier));
            tm->SetValue(QStringLiteral("Samstag"), row.Samstag);
            tm->SetValue(QStringLiteral("Sonntag"), row.Sonntag);
            // A cage number for a day the cat is not shown on is dropped, which can happen when a
            // day column says no next to a filled cage column.
            tm->SetValue(QStringLiteral("KaefigNrSa"),
                         row.Samstag == QLatin1String("J") ? row.Wert(QStringLiteral("KaefigNrSa")) : QString());
            tm->SetValue(QStringLiteral("KaefigNrSo"),
                         row.Sonntag == QLatin1String("J") ? row.Wert(QStringLiteral("KaefigNrSo")) : QString());
            tm->Klassen = row.Klassen;
            // Everything on the entry has to be set before this move. It is written together with
            // the registration by the Save after the loop.
            meldung.TierMeldungen.push_back(std::move(tm));
            einzel += row.EinzelKaefige;
            doppel += row.DoppelKaefige;
            preis += row.Preis;
            ++EingeleseneKatzen;
        }
        meldung.SetValue(QStringLiteral("EinzelKaefige"), QString::number(einzel));
        meldung.SetValue(QStringLiteral("DoppelKaefige"), QString::number(doppel));
        // The fixed format keeps large sums out of exponent notation, and rounding to cents
        // removes the small remainders that adding binary fractions leaves.
        meldung.SetValue(QStringLiteral("Preis"), AufCentGerundet(QString::number(preis, 'f', 6)));
        if (!meldung.Save()) {
            LastError = meldung.LastError;
            return false;
        }
        (newEntry ? NeueMeldungen : ErgaenzteMeldungen)++;
    }
    if (!trans.Commit()) {
        LastError = db.LastError;
        return false;
    }
    // Rows are marked only after the Commit, so that no report calls a row stored while the
    // transaction could still fail.
    for (const std::vector<int> &group : groups) {
        for (const int i : group)
            Zeilen[i].Eingelesen = true;
    }
    return true;
}

// One line for each row of the file. Before Einlesen there is no Bericht, so the result of the
// check is shown and the list also serves as a preview.
QStringList TMeldungsImport::BerichtZeilen() const
{
    QStringList lines;
    for (const TImportZeile &row : Zeilen) {
        QString who =
            (row.Wert(QStringLiteral("Vorname")) + QLatin1Char(' ') + row.Wert(QStringLiteral("Nachname"))).trimmed();
        // Rows without a name are identified by their mail address, if they have one.
        if (who.isEmpty())
            who = row.Wert(QStringLiteral("email"));
        // The texts go in with a single call of arg, which fills its places in one pass; a "%2"
        // inside a name from the file is therefore not taken for a placeholder.
        lines << QStringLiteral("Zeile %1: %2, %3: %4")
                     .arg(row.Zeile)
                     .arg(who, row.Wert(QStringLiteral("TierName")),
                          row.Bericht.isEmpty() ? row.ErgebnisText() : row.Bericht);
    }
    return lines;
}
