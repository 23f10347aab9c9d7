/*
 * Fills a new SQLite file with made-up cat show data, either one show with a chosen number of cats
 * or 200 shows that share a pool of 15000 exhibitors. Both builders run the schema script they are
 * given, then insert rows through prepared statements inside one transaction, with each row
 * written before the rows that refer to its number. A single ok flag runs through the chain, so
 * the first failure stops further inserts, skips the commit and leads to the file being deleted.
 * Names, counts and days are drawn from a generator with a fixed seed, so each run starts from the
 * same sequence of numbers.
 */
#include "bigshow.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The tables from here to Farben are read through Pick, which takes the length from the array
// type, so entries can be added or removed without touching a count. Doing so does change which
// values the fixed seeds produce. The literals must reach the compiler as UTF-8, because Pick
// decodes them that way.
const char *const Vornamen[] = {"Anna",   "Jürgen", "Björn", "Käthe", "Sören", "Müge", "Hans",
                                "Greta",  "Jörg",   "Lea",   "Ömer",  "Zoë",   "Paul", "Ingrid",
                                "Łukasz", "Renée",  "Sven",  "Ulla",  "Frank", "Maria"};
const char *const Nachnamen[] = {"Müller",  "Schäfer", "Groß",   "Köhler", "Weiß",    "Bäcker", "Schröder", "Hoffmann",
                                 "O'Brien", "Dvořák",  "Jäger",  "Krüger", "Lehmann", "Böhm",   "Fuchs",    "Wagner",
                                 "Schütz",  "Vogel",   "Hübner", "Keßler", "Öztürk",  "Ahrens", "Zöllner",  "Brandt"};
const char *const Orte[] = {"München",   "Köln", "Düsseldorf",  "Nürnberg",  "Würzburg", "Lübeck",
                            "Göttingen", "Bonn", "Saarbrücken", "Osnabrück", "Fürth",    "Jena"};
const char *const Katzen[] = {"Minka",    "Felix",  "Mäxchen",   "Schnurri", "Tiger",  "Luna",  "Bärli",  "Pünktchen",
                              "Söckchen", "Mohrle", "Flöckchen", "Kätzchen", "Gräfin", "Jörgi", "Muschi", "Filou"};
const char *const Zwinger[] = {"vom Elbtal",  "von der Wümme", "aus dem Rhöngrund", "vom Sonnenhof",
                               "of Highland", "vom Königsee",  "de la Forêt",       "vom Schloß Tüßling"};
const char *const Rassen[] = {"Perser",    "Maine Coon",     "Britisch Kurzhaar", "Norwegische Waldkatze",
                              "Siam",      "Heilige Birma",  "Ragdoll",           "Sibirische Katze",
                              "Kartäuser", "Türkisch Angora"};
const char *const Farben[] = {"schwarz", "blau", "creme", "rot-weiß", "silber tabby", "seal point", "schildpatt"};

// Runs SQL that returns no rows of interest. sqlite3_exec accepts several statements separated by
// semicolons and stops at the first that fails, which is why a whole schema script can go through
// in one call. On success error is left untouched.
bool Exec(sqlite3 *db, const char *sql, QString &error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The text is copied into the QString before it is released, since SQLite allocated it and
    // only sqlite3_free may give it back.
    error = QString::fromUtf8(message);
    sqlite3_free(message);
    return false;
}

/** A prepared statement bound by position and stepped once per row. */
class TInsert
{
public:
    // The tables named in the SQL must already exist, so an object is created only after the
    // schema has run. A failed prepare leaves the handle null; stepping a null handle is not
    // SQLITE_DONE, so the failure shows up at the first Step.
    TInsert(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    // Must run before sqlite3_close, which refuses to close a connection that still has
    // unfinalized statements. The builders ensure this by declaring their statements inside the if
    // block that ends before COMMIT.
    ~TInsert() { sqlite3_finalize(m_stmt); }
    // Positions start at 1 and count the question marks, not the columns. In the Meldungen insert
    // of MakeBigShow, for example, Preis is the sixth column but is bound at 4, because two
    // columns before it are literals. Bound values are never parsed as SQL, so a name such as
    // O'Brien needs no escaping.
    TInsert &Text(int i, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array dies when this method
        // returns, while the value is needed until Step.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    TInsert &Int(int i, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, i, value);
        return *this;
    }
    // Executes the insert with the values bound so far and readies the statement for the next row.
    // An INSERT yields no rows, so SQLITE_DONE is its only success result.
    bool Step()
    {
        const bool ok = sqlite3_step(m_stmt) == SQLITE_DONE;
        // Without the reset, new values could not be bound for the next row. It keeps the old
        // bindings, so a position that is not bound again would repeat the previous row's value;
        // callers therefore bind every position each time.
        sqlite3_reset(m_stmt);
        return ok;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Takes the array by reference so that N is deduced from it. bounded(N) yields 0 to N - 1, which
// keeps the index inside the table.
template <typename T, size_t N> QString Pick(QRandomGenerator &random, const T (&items)[N])
{
    return QString::fromUtf8(items[random.bounded(int(N))]);
}

} // namespace

// Creates the file at path with one show and exactly catCount cats when that is positive; with
// zero or less it still succeeds, holding just the show and its classes. Pass an empty error
// string, because a failed row insert fills it only while it is empty.
bool MakeBigShow(const QString &path, const QString &schemaPath, int catCount, QString &error)
{
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Das Schema \"%1\" ist nicht lesbar.").arg(schemaPath);
        return false;
    }
    // sqlite3_open would open an existing database, and the failure path at the end deletes the
    // file. Refusing here, before anything is opened, keeps a file that was there before from
    // being altered or removed.
    if (QFile::exists(path)) {
        error = QStringLiteral("Die Datei \"%1\" gibt es schon.").arg(path);
        return false;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite normally
        // hands out a handle even when opening fails, and that handle has to be closed too.
        error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    const QByteArray script = schema.readAll();
    // One transaction around all inserts spares SQLite a commit to disk for each row, which would
    // dominate the running time with this many rows.
    bool ok = Exec(db, script.constData(), error) && Exec(db, "BEGIN", error);
    QRandomGenerator random(4711);
    if (ok) {
        // This show gets number 1, which the Meldungen insert below repeats as a literal.
        ok = Exec(db,
                  "INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES "
                  "(1, 'Große Internationale Rassekatzen-Ausstellung', 'Nürnberg', '2027-01-30 00:00:00')",
                  error);
        TInsert klasse(db, "INSERT INTO AusKlassen (AusKlasseID, Bez, active, MeldebogenSpalte, MeldebogenZeile) "
                           "VALUES (?, ?, 'J', ?, ?)");
        // Lays the 40 classes out on a zero-based grid of four columns and ten rows, filled row by
        // row: class 6 lands in column 1, row 1, and class 40 in column 3, row 9.
        for (int k = 1; ok && k <= 40; ++k)
            ok = klasse.Int(1, k)
                     .Text(2, QStringLiteral("Klasse %1 – Prüfung").arg(k))
                     .Int(3, (k - 1) % 4)
                     .Int(4, (k - 1) / 4)
                     .Step();

        TInsert aussteller(db, "INSERT INTO Aussteller (AusstellerID, Anrede, Vorname, Nachname, Strasse, Hausnummer, "
                               "PLZ, Ort, Tel, email, Verein) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        TInsert meldung(db, "INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID, EinzelKaefige, "
                            "DoppelKaefige, Preis, LetzteAenderung) VALUES (?, ?, 1, ?, 0, ?, '2027-01-10 12:00:00')");
        TInsert tier(db, "INSERT INTO Tiere (TierID, TierName, Titel, Geburtsdatum, Rasse, FellFarbe, Geschlecht, "
                         "Zuechter, Chipnummer, Vater, Mutter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        TInsert tierMeldung(db, "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, "
                                "Ausklassen, KaefigNrSa, KaefigNrSo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        TInsert link(db, "INSERT INTO TiermeldungAusklassen (AusKlasseID, TierMeldungID) VALUES (?, ?)");
        int cats = 0;
        int kaefigSa = 0;
        int kaefigSo = 0;
        // The number of exhibitors is not fixed: each brings one to three cats, and the loop ends
        // once catCount is reached. Each has a single entry, so a serves as both AusstellerID and
        // MeldungID.
        for (int a = 1; ok && cats < catCount; ++a) {
            // Kept in a variable because the exhibitor's cats use the same surname in their
            // breeder name.
            const QString nachname = Pick(random, Nachnamen);
            ok = aussteller.Int(1, a)
                     .Text(2, random.bounded(2) ? QStringLiteral("Frau") : QStringLiteral("Herr"))
                     .Text(3, Pick(random, Vornamen))
                     .Text(4, nachname)
                     .Text(5, QStringLiteral("Lindenstraße"))
                     .Text(6, QString::number(1 + random.bounded(200)))
                     .Text(7, QStringLiteral("%1").arg(10000 + random.bounded(89999), 5, 10, QLatin1Char('0')))
                     .Text(8, Pick(random, Orte))
                     .Text(9, QStringLiteral("0911 %1").arg(random.bounded(1000000)))
                     .Text(10, QStringLiteral("aussteller%1@example.org").arg(a))
                     .Text(11, QStringLiteral("1. Rassekatzenverein Süd e. V."))
                     .Step();
            // The cap makes the last exhibitor fill up exactly: with 100 cats wanted and 99
            // written, count is 1 whatever was drawn.
            const int count = qMin(1 + random.bounded(3), catCount - cats);
            ok =
                ok && meldung.Int(1, a).Int(2, a).Int(3, count).Text(4, QStringLiteral("%1.50").arg(count * 45)).Step();
            for (int c = 0; ok && c < count; ++c) {
                const int id = ++cats;
                const bool samstag = random.bounded(10) != 0;
                // A cat that skips Saturday is always there on Sunday, so none is entered for no
                // day at all. About one in ten misses Saturday, and about one in ten of the others
                // misses Sunday.
                const bool sonntag = !samstag || random.bounded(10) != 0;
                QStringList klassen;
                const int first = 1 + random.bounded(40);
                const int classCount = 1 + random.bounded(3);
                // Steps of 7 wrapped into 1 to 40 give up to three different classes: first = 38
                // yields 38, 5 and 12. The names are joined into the Ausklassen text, and the link
                // rows below repeat the same formula, so both must change together.
                for (int k = 0; k < classCount; ++k)
                    klassen << QStringLiteral("Klasse %1 – Prüfung").arg((first + k * 7 - 1) % 40 + 1);
                // The birth date pattern has a fixed 0 before the month and a fixed 1 before the
                // day, so draws of 7, 4 and 2 give 2022-05-12. Months stay within 01 to 09 and
                // days within 10 to 19, which is valid in every month. The chip number pads the id
                // to eight digits and is thus unique per cat. Cage numbers advance only on days
                // the cat attends, so each day is numbered without gaps.
                ok = tier.Int(1, id)
                         .Text(2, Pick(random, Katzen) + QLatin1Char(' ') + Pick(random, Zwinger))
                         .Text(3, random.bounded(4) ? QString() : QStringLiteral("IC"))
                         .Text(4, QStringLiteral("20%1-0%2-1%3 00:00:00")
                                      .arg(15 + random.bounded(11))
                                      .arg(1 + random.bounded(9))
                                      .arg(random.bounded(10)))
                         .Text(5, Pick(random, Rassen))
                         .Text(6, Pick(random, Farben))
                         .Text(7, QString(QLatin1Char("MWmwX"[random.bounded(5)])))
                         .Text(8, QStringLiteral("Zucht ") + nachname)
                         .Text(9, QStringLiteral("2760981%1").arg(id, 8, 10, QLatin1Char('0')))
                         .Text(10, Pick(random, Katzen) + QLatin1Char(' ') + Pick(random, Zwinger))
                         .Text(11, Pick(random, Katzen) + QLatin1Char(' ') + Pick(random, Zwinger))
                         .Step() &&
                     tierMeldung.Int(1, id)
                         .Int(2, id)
                         .Int(3, a)
                         .Text(4, samstag ? QStringLiteral("J") : QStringLiteral("N"))
                         .Text(5, sonntag ? QStringLiteral("J") : QStringLiteral("N"))
                         .Text(6, klassen.join(QStringLiteral(", ")))
                         .Text(7, samstag ? QString::number(++kaefigSa) : QString())
                         .Text(8, sonntag ? QString::number(++kaefigSo) : QString())
                         .Step();
                for (int k = 0; ok && k < classCount; ++k)
                    ok = link.Int(1, (first + k * 7 - 1) % 40 + 1).Int(2, id).Step();
            }
        }
        // Exec has already filled error if it was the one that failed, but Step reports just
        // false. The message is fetched here, while the statements still exist and before other
        // calls on the connection can replace it.
        if (!ok && error.isEmpty())
            error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // The statements went out of scope with the block above, so the commit and the close find none
    // open. If ok is false, closing rolls the open transaction back, and the file is removed only
    // after SQLite has let go of it.
    ok = ok && Exec(db, "COMMIT", error);
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

// Creates 200 shows with 100000 cat registrations in total. Unlike MakeBigShow, it writes all
// exhibitors and their cats first and lets the shows draw on them, so the same cat can turn up in
// many shows. The rules for path and error are the same.
bool MakeClubYears(const QString &path, const QString &schemaPath, QString &error)
{
    // Biggest must not exceed Exhibitors: a show may get just one cat per entry, so it can need as
    // many different exhibitors as it has cats.
    constexpr int Shows = 200;
    constexpr int Exhibitors = 15000;
    constexpr int Registrations = 100000;
    constexpr int Biggest = 3000;
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Das Schema \"%1\" ist nicht lesbar.").arg(schemaPath);
        return false;
    }
    if (QFile::exists(path)) {
        error = QStringLiteral("Die Datei \"%1\" gibt es schon.").arg(path);
        return false;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    const QByteArray script = schema.readAll();
    bool ok = Exec(db, script.constData(), error) && Exec(db, "BEGIN", error);
    QRandomGenerator random(1999);
    if (ok) {
        TInsert klasse(db, "INSERT INTO AusKlassen (AusKlasseID, Bez, active, MeldebogenSpalte, MeldebogenZeile) "
                           "VALUES (?, ?, 'J', ?, ?)");
        for (int k = 1; ok && k <= 40; ++k)
            ok = klasse.Int(1, k)
                     .Text(2, QStringLiteral("Klasse %1 – Prüfung").arg(k))
                     .Int(3, (k - 1) % 4)
                     .Int(4, (k - 1) / 4)
                     .Step();
        // Awkward names beside the usual ones: apostrophes, other scripts, a very long one, blanks inside.
        const QStringList odd = {QStringLiteral("D'Artagnan"), QStringLiteral("Ἀλέξανδρος"), QStringLiteral("Иванова"),
                                 QStringLiteral("李"), QStringLiteral("Müller-Lüdenscheidt von und zu Überlingen"),
                                 QStringLiteral("ÆØÅ  Strøm"), QStringLiteral("Ñuñez"), QStringLiteral("İlkay")};
        TInsert aussteller(db, "INSERT INTO Aussteller (AusstellerID, Anrede, Vorname, Nachname, Strasse, Hausnummer, "
                               "PLZ, Ort, Tel, email, Verein) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        TInsert tier(db, "INSERT INTO Tiere (TierID, TierName, Titel, Geburtsdatum, Rasse, FellFarbe, Geschlecht, "
                         "Zuechter, Chipnummer, Vater, Mutter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int a = 1; ok && a <= Exhibitors; ++a) {
            // About one surname in fifty comes from the awkward list, and further down about one
            // cat name in forty.
            const QString nachname = random.bounded(50) == 0 ? odd[random.bounded(int(odd.size()))]
                                                             : Pick(random, Nachnamen);
            ok = aussteller.Int(1, a)
                     .Text(2, random.bounded(2) ? QStringLiteral("Frau") : QStringLiteral("Herr"))
                     .Text(3, Pick(random, Vornamen))
                     .Text(4, nachname)
                     .Text(5, QStringLiteral("Lindenstraße"))
                     .Text(6, QString::number(1 + random.bounded(200)))
                     .Text(7, QStringLiteral("%1").arg(10000 + random.bounded(89999), 5, 10, QLatin1Char('0')))
                     .Text(8, Pick(random, Orte))
                     .Text(9, QStringLiteral("0911 %1").arg(random.bounded(1000000)))
                     .Text(10, QStringLiteral("aussteller%1@example.org").arg(a))
                     .Text(11, QStringLiteral("1. Rassekatzenverein Süd e. V."))
                     .Step();
            for (int c = 0; ok && c < 2; ++c) {
                // Gives every exhibitor two consecutive cats, so exhibitor 100 owns 199 and 200.
                // The registrations below compute cat numbers from this layout instead of looking
                // them up.
                const int id = (a - 1) * 2 + c + 1;
                ok = tier.Int(1, id)
                         .Text(2, (random.bounded(40) == 0 ? odd[random.bounded(int(odd.size()))] : Pick(random, Katzen)) +
                                      QLatin1Char(' ') + Pick(random, Zwinger))
                         .Text(3, random.bounded(4) ? QString() : QStringLiteral("IC"))
                         .Text(4, QStringLiteral("20%1-0%2-1%3 00:00:00")
                                      .arg(5 + random.bounded(20), 2, 10, QLatin1Char('0'))
                                      .arg(1 + random.bounded(9))
                                      .arg(random.bounded(10)))
                         .Text(5, Pick(random, Rassen))
                         .Text(6, Pick(random, Farben))
                         .Text(7, QString(QLatin1Char("MWmwX"[random.bounded(5)])))
                         .Text(8, QStringLiteral("Zucht ") + nachname)
                         .Text(9, QStringLiteral("2760981%1").arg(id, 8, 10, QLatin1Char('0')))
                         .Text(10, Pick(random, Katzen) + QLatin1Char(' ') + Pick(random, Zwinger))
                         .Text(11, Pick(random, Katzen) + QLatin1Char(' ') + Pick(random, Zwinger))
                         .Step();
            }
        }
        TInsert ausstellung(db, "INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES (?, ?, ?, ?)");
        TInsert meldung(db, "INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID, EinzelKaefige, "
                            "DoppelKaefige, Preis, LetzteAenderung) VALUES (?, ?, ?, ?, 0, ?, ?)");
        TInsert tierMeldung(db, "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, "
                                "Ausklassen, KaefigNrSa, KaefigNrSo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        TInsert link(db, "INSERT INTO TiermeldungAusklassen (AusKlasseID, TierMeldungID) VALUES (?, ?)");
        // These two counters run on across all shows because they supply primary keys, whereas the
        // cage counters restart with each show.
        int registrations = 0;
        int meldungen = 0;
        for (int s = 1; ok && s <= Shows; ++s) {
            // Show 1 is the newest and biggest; two shows a year, going back twenty years.
            const int year = 2027 - (s - 1) / 10;
            // Ten consecutive shows share a year, one in each month from January to October: show
            // 1 falls on 2027-01-11, show 10 on 2027-10-20 and show 11 on 2026-01-21. Show 200
            // lands in 2008. Days stay within 10 to 27, so each date exists.
            const QString datum = QStringLiteral("%1-%2-%3 00:00:00")
                                      .arg(year)
                                      .arg(1 + (s - 1) % 10, 2, 10, QLatin1Char('0'))
                                      .arg(10 + s % 18);
            // Show 1 takes 3000 and the other 199 share 97000, which is 487 each with 87 left
            // over. Show 2 absorbs the remainder and gets 574, so the targets add up to exactly
            // 100000.
            const int target = s == 1 ? Biggest : (Registrations - Biggest) / (Shows - 1) + (s == 2 ? (Registrations - Biggest) % (Shows - 1) : 0);
            // The title counts the other way from the key: show 1 is called the 200th and show 200
            // the 1st.
            ok = ausstellung.Int(1, s)
                     .Text(2, QStringLiteral("%1. Rassekatzen-Ausstellung der Schöneberger Katzenfreunde").arg(Shows + 1 - s))
                     .Text(3, Pick(random, Orte))
                     .Text(4, datum)
                     .Step();
            int done = 0;
            int kaefigSa = 0;
            int kaefigSo = 0;
            // Every exhibitor at most once per show: a random start, walked with a step prime to their number.
            int a = random.bounded(Exhibitors);
            while (ok && done < target) {
                // 7919 shares no factor with 15000, so the walk meets every exhibitor before it
                // returns to one; from 10000 it goes to 2919. Changing Exhibitors to a multiple of
                // 7919 would break this. Here a is zero-based, hence the a + 1 when it is stored.
                a = (a + 7919) % Exhibitors;
                // At most two, because each exhibitor owns just two cats; a higher limit would
                // register cats of the next exhibitor.
                const int count = qMin(1 + random.bounded(2), target - done);
                const int m = ++meldungen;
                ok = meldung.Int(1, m)
                         .Int(2, a + 1)
                         .Int(3, s)
                         .Int(4, count)
                         .Text(5, QStringLiteral("%1.50").arg(count * 45))
                         .Text(6, datum)
                         .Step();
                for (int c = 0; ok && c < count; ++c) {
                    const int id = ++registrations;
                    const bool samstag = random.bounded(10) != 0;
                    const bool sonntag = !samstag || random.bounded(10) != 0;
                    QStringList klassen;
                    const int first = 1 + random.bounded(40);
                    const int classCount = 1 + random.bounded(3);
                    for (int k = 0; k < classCount; ++k)
                        klassen << QStringLiteral("Klasse %1 – Prüfung").arg((first + k * 7 - 1) % 40 + 1);
                    // With a = 99 this picks cats 199 and 200, the pair created for exhibitor 100
                    // above.
                    ok = tierMeldung.Int(1, id)
                             .Int(2, a * 2 + c + 1)
                             .Int(3, m)
                             .Text(4, samstag ? QStringLiteral("J") : QStringLiteral("N"))
                             .Text(5, sonntag ? QStringLiteral("J") : QStringLiteral("N"))
                             .Text(6, klassen.join(QStringLiteral(", ")))
                             .Text(7, samstag ? QString::number(++kaefigSa) : QString())
                             .Text(8, sonntag ? QString::number(++kaefigSo) : QString())
                             .Step();
                    for (int k = 0; ok && k < classCount; ++k)
                        ok = link.Int(1, (first + k * 7 - 1) % 40 + 1).Int(2, id).Step();
                }
                done += count;
            }
        }
        if (!ok && error.isEmpty())
            error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ok = ok && Exec(db, "COMMIT", error);
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}
