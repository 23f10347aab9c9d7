// Registrations with their cat registrations and class links, saved and
// loaded through a real database: a SQLite file, or the PostgreSQL test server.
#include "base/notifier.h"
#include "base/textfunctions.h"
#include "data/zradotable.h"
#include "records/ausklasse.h"
#include "records/ausstellung.h"
#include "records/meldung.h"
#include "testdatabase.h"
#include "tests/support/timezonescope.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {

// A show, an exhibitor, three cats and three classes, all saved.
struct TShowFixture
{
    // The keys stay -1 until Create has saved the records.
    int Show = -1;
    int Aussteller = -1;
    // Keys in the order Minka, Moritz, O'Malley; the tests address the cats by these indexes.
    QList<int> Cats;
    QList<int> Classes; // Kitten, Jugend, Champion

    // Needs an open TTestDatabase, because the records are saved through the program's connection.
    // It stops with false at the first record that cannot be saved.
    bool Create()
    {
        TAusStellung show;
        show.SetValue(QStringLiteral("Bez"), QStringLiteral("Herbstschau"));
        show.SetValue(QStringLiteral("Datum"), QStringLiteral("03.10.2009"));
        TAusSteller aussteller;
        aussteller.SetValue(QStringLiteral("Vorname"), QStringLiteral("Anna"));
        aussteller.SetValue(QStringLiteral("Nachname"), QStringLiteral("Müller"));
        if (!show.Save() || !aussteller.Save())
            return false;
        Show = show.ID;
        Aussteller = aussteller.ID;
        // The apostrophe in O'Malley has to survive quoting on save; threeCatsSavedAndLoadedBack
        // reads the name back.
        const QStringList names{QStringLiteral("Minka"), QStringLiteral("Moritz"), QStringLiteral("O'Malley")};
        for (const QString &name : names) {
            TTier tier;
            tier.SetValue(QStringLiteral("TierName"), name);
            tier.SetValue(QStringLiteral("Geburtsdatum"), QStringLiteral("01.02.2009"));
            if (!tier.Save())
                return false;
            Cats << tier.ID;
        }
        const QStringList classes{QStringLiteral("Kitten"), QStringLiteral("Jugend"), QStringLiteral("Champion")};
        for (int i = 0; i < classes.size(); ++i) {
            TAusKlasse klasse;
            klasse.SetValue(QStringLiteral("Bez"), classes.at(i));
            klasse.SetValue(QStringLiteral("MeldebogenSpalte"), QStringLiteral("1"));
            // The classes get column 1 and rows 1 to 3, so the sorted class list has the same
            // order as Classes.
            klasse.SetValue(QStringLiteral("MeldebogenZeile"), QString::number(i + 1));
            if (!klasse.Save())
                return false;
            Classes << klasse.ID;
        }
        // The global list must be filled again for each database, since cat registrations take the
        // class names for their text from it. Without it the text would show keys such as "#999".
        return Optionen.AusKlassen().Load();
    }
};

// Builds a cat registration that refers to the exhibitor object inside meldung, so it belongs into
// that registration and must not outlive it. The result is null when the cat cannot be loaded.
std::unique_ptr<TTierMeldung> NewCat(TMeldung &meldung, int tierId, const QList<int> &klassen, const QString &kaefig)
{
    auto tm = std::make_unique<TTierMeldung>(&meldung.Aussteller());
    // A negative key skips the loading and leaves a cat without key, which the tests use to make a
    // save fail.
    if (tierId >= 0 && !tm->Tier().Load(tierId))
        return nullptr;
    tm->Klassen = klassen;
    tm->SetValue(QStringLiteral("KaefigNrSa"), kaefig);
    tm->SetValue(QStringLiteral("KaefigNrSo"), kaefig);
    return tm;
}

/** Rows of TTestDatabase::Dump without the registrations' time of the last change, which every save sets. */
QStringList WithoutChangeTime(QStringList rows)
{
    // A dumped row reads "Meldungen:" followed by the values joined with "|". Sections 0 to 5 and
    // those from 7 on are kept, so the value with index 6 drops out. This depends on the column
    // order of the table. Rows of "TierMeldungen:" do not begin with the prefix and stay whole.
    for (QString &row : rows)
        if (row.startsWith(QStringLiteral("Meldungen:")))
            row = row.section(QLatin1Char('|'), 0, 5) + QLatin1Char('|') + row.section(QLatin1Char('|'), 7);
    return rows;
}

/** A trigger that makes every delete on table fail with message. */
bool BlockDeletes(TTestDatabase &db, const QString &table, const QString &message)
{
    // A SQLite trigger can raise the error in its own body, while PostgreSQL needs a function for
    // the trigger to call, created first. The message stands between single quotes and must
    // contain no apostrophe; in RAISE EXCEPTION a percent sign would be read as a placeholder. The
    // trigger disappears with the test's database.
    if (!db.OnServer())
        return db.Exec(
            QStringLiteral("CREATE TRIGGER Gesperrt BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                .arg(table, message));
    return db.Exec(
        QStringLiteral("CREATE FUNCTION gesperrt() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "RAISE EXCEPTION '%2'; END; $body$;\n"
                       "CREATE TRIGGER Gesperrt BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION gesperrt()")
            .arg(table, message));
}

// Saves a registration of the fixture's exhibitor with three cats: the first
// in Kitten and Jugend, the second in no class, the third in Champion.
int SaveThreeCats(const TShowFixture &f, QString &error)
{
    // Returns the key of the registration, or -1 with the reason in error. On a database where the
    // pair has no registration yet, LadeFuer prepares a new one.
    TMeldung meldung;
    if (!meldung.LadeFuer(f.Aussteller, f.Show)) {
        error = meldung.LastError;
        return -1;
    }
    // The order of the list becomes the order of the keys and so the order after loading. The cage
    // numbers 10, 9, 11 are not ascending, so a list sorted by cage would be noticed.
    meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[0], {f.Classes[0], f.Classes[1]}, QStringLiteral("10")));
    meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[1], {}, QStringLiteral("9")));
    meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[2], {f.Classes[2]}, QStringLiteral("11")));
    meldung.SetValue(QStringLiteral("EinzelKaefige"), QStringLiteral("2"));
    // The price is set with a point, as the dialog writes it; read back from the database it is
    // "45,5".
    meldung.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
    if (!meldung.Save()) {
        error = meldung.LastError;
        return -1;
    }
    return meldung.ID;
}

} // namespace

// Each test opens a fresh database and fills it with TShowFixture, so keys and row counts start
// anew. Many tests compare a Dump from before an operation with one from after it, which also
// catches changes in tables they do not name.
class TestMeldung : public QObject
{
    Q_OBJECT

private slots:
    // LadeFuer looks for the registration of an exhibitor in a show. When there is none it fills
    // the object with defaults and the two foreign keys, leaves ID at -1 and writes nothing; the
    // first Save inserts the row and sets ID.
    void ladeFuerPreparesANewRegistration()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());

        TMeldung meldung;
        QVERIFY2(meldung.LadeFuer(f.Aussteller, f.Show), qPrintable(meldung.LastError));
        QCOMPARE(meldung.ID, -1);
        QCOMPARE(meldung.GetValue(QStringLiteral("AusStellerID")), QString::number(f.Aussteller));
        QCOMPARE(meldung.GetValue(QStringLiteral("AusStellungID")), QString::number(f.Show));
        QCOMPARE(meldung.GetValue(QStringLiteral("EinzelKaefige")), QStringLiteral("0"));
        QCOMPARE(meldung.GetValue(QStringLiteral("LetzteAenderung")), QStringLiteral("01.01.1900"));
        QCOMPARE(meldung.Aussteller().ID, f.Aussteller);
        QCOMPARE(meldung.Aussteller().VollerName(), QStringLiteral("Anna Müller"));
        QVERIFY(meldung.TierMeldungen.empty());

        // Saving it inserts the registration.
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        QVERIFY(meldung.ID > 0);
        QCOMPARE(db.Count(QStringLiteral("Meldungen")), 1);
        QCOMPARE(db.Value(QStringLiteral("Select AusstellerID from Meldungen")), QString::number(f.Aussteller));
    }

    // The fixture is not created, so the table of exhibitors is empty. The missing exhibitor is
    // what gets reported, although show 1 does not exist either.
    void ladeFuerUnknownExhibitorFails()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TMeldung meldung;
        QVERIFY(!meldung.LadeFuer(77, 1));
        QCOMPARE(meldung.LastError, QStringLiteral("TAusSteller #77 nicht gefunden!"));
    }

    // Checks the stored rows first and then the loaded objects, so that a mistake made in the same
    // way by saving and loading does not cancel itself out.
    void threeCatsSavedAndLoadedBack()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));

        QCOMPARE(db.Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=%1").arg(id)), 3);
        // Two links of the first cat, none of the second and one of the third.
        QCOMPARE(db.Count(QStringLiteral("TiermeldungAusklassen")), 3);
        // Besides the links, each cat row holds the class names as a text. Save has to write both,
        // or they contradict each other.
        QCOMPARE(db.Value(QStringLiteral("Select Ausklassen from TierMeldungen where TierID=%1").arg(f.Cats[0])),
                 QStringLiteral("Kitten, Jugend"));
        QCOMPARE(db.Value(QStringLiteral("Select Ausklassen from TierMeldungen where TierID=%1").arg(f.Cats[1])),
                 QStringLiteral(" - keine - "));
        QCOMPARE(db.Value(QStringLiteral("Select Preis from Meldungen")), QStringLiteral("45,5"));

        // The existing registration of the pair is found and loaded with everything it owns.
        TMeldung loaded;
        QVERIFY2(loaded.LadeFuer(f.Aussteller, f.Show), qPrintable(loaded.LastError));
        QCOMPARE(loaded.ID, id);
        QCOMPARE(loaded.GetValue(QStringLiteral("EinzelKaefige")), QStringLiteral("2"));
        QCOMPARE(loaded.Aussteller().ID, f.Aussteller);
        QCOMPARE(int(loaded.TierMeldungen.size()), 3);
        // The expected values follow the order in which SaveThreeCats added the cats.
        const QList<QList<int>> klassen{{f.Classes[0], f.Classes[1]}, {}, {f.Classes[2]}};
        const QStringList kaefige{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("11")};
        for (int i = 0; i < 3; ++i) {
            TTierMeldung &tm = loaded.Items(i);
            QCOMPARE(tm.Tier().ID, f.Cats[i]);
            QCOMPARE(tm.TierID(), f.Cats[i]);
            QCOMPARE(tm.MeldungID(), id);
            QCOMPARE(tm.Klassen, klassen[i]);
            QCOMPARE(tm.GetValue(QStringLiteral("KaefigNrSa")), kaefige[i]);
            QCOMPARE(tm.GetValue(QStringLiteral("Samstag")), QStringLiteral("J"));
            // This compares addresses: the loaded cat registrations refer to the exhibitor object
            // of their registration and not to a copy of it.
            QCOMPARE(tm.Aussteller(), &loaded.Aussteller());
        }
        QCOMPARE(loaded.Items(2).Tier().GetValue(QStringLiteral("TierName")), QStringLiteral("O'Malley"));

        // Saving it unchanged (the dialog writes the price with a point) writes no second copy;
        // only the time of the last change moves on.
        loaded.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        // Taken after the price was set, as setting a value changes the object and not the
        // database.
        const QStringList before = db.Dump();
        QVERIFY2(loaded.Save(), qPrintable(loaded.LastError));
        QCOMPARE(WithoutChangeTime(db.Dump()), WithoutChangeTime(before));
        // The texts are converted before comparing, because with the day in front they would not
        // sort by time.
        QVERIFY(TextZuDatumZeit(loaded.GetValue(QStringLiteral("LetzteAenderung"))) >
                TextZuDatumZeit(QStringLiteral("01.01.2020 00:00:00")));
    }

    // The fee comes back from the database as "147,5"; saving the registration
    // again without the dialog touching it must still write a number.
    void feeSurvivesLoadAndSaveAndIsRoundedToTheCent()
    {
        // 147.545 is rounded to 147.55 on saving. The loaded object then holds "147,55" with a
        // comma, and the second Save has to understand this text, since nothing but the cage count
        // is set in between.
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        TMeldung meldung;
        QVERIFY(meldung.LadeFuer(f.Aussteller, f.Show));
        meldung.SetValue(QStringLiteral("Preis"), QStringLiteral("147.545"));
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        QVERIFY(meldung.ID > 0);
        QCOMPARE(db.Value(QStringLiteral("Select Preis from Meldungen")), QStringLiteral("147,55"));

        TMeldung loaded;
        QVERIFY2(loaded.LadeFuer(f.Aussteller, f.Show), qPrintable(loaded.LastError));
        QCOMPARE(loaded.GetValue(QStringLiteral("Preis")), QStringLiteral("147,55"));
        loaded.SetValue(QStringLiteral("EinzelKaefige"), QStringLiteral("3"));
        QVERIFY2(loaded.Save(), qPrintable(loaded.LastError));
        // A comma taken for the end of the number would leave 147 here.
        QCOMPARE(db.Value(QStringLiteral("Select Preis from Meldungen")), QStringLiteral("147,55"));
        QCOMPARE(db.Value(QStringLiteral("Select EinzelKaefige from Meldungen")), QStringLiteral("3"));
    }

    // The input may have a decimal comma or a point; the result has a point and two decimals,
    // ready for an SQL statement.
    void aufCentGerundet_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma, one decimal") << "147,5"
                                            << "147.50";
        // As a double, 1.005 is slightly less than 1.005, so simple rounding to two decimals would
        // give 1.00.
        QTest::newRow("half cent up") << "1.005"
                                      << "1.01";
        // Halves are rounded away from zero: -2.345 becomes -2.35 and not -2.34.
        QTest::newRow("negative half cent") << "-2,345"
                                            << "-2.35";
        QTest::newRow("whole") << "25"
                               << "25.00";
        // A text that is no number comes back unchanged, so the function does not turn a typing
        // error into an amount of zero.
        QTest::newRow("no number stays") << "viel"
                                         << "viel";
        // Qt reads "inf" as a valid double, so a successful conversion alone does not prove that
        // there is an amount to round.
        QTest::newRow("infinity stays") << "inf"
                                        << "inf";
    }

    void aufCentGerundet()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        QCOMPARE(AufCentGerundet(amount), expected);
    }

    // Stored times are wall-clock values: a registration created in the hour
    // that summer time skips opens, saves unchanged and deletes.
    void registrationFromTheSkippedHourOpensSavesAndDeletes()
    {
        // In Berlin the clocks go from 02:00 to 03:00 on 29 March 2026, so 02:30 does not exist
        // that day; on 25 October 2026 it occurs twice. The scope is declared first and so ends
        // last, after the database is closed.
        const TTimeZoneScope berlin("Europe/Berlin");
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        // The row is inserted by SQL because Save would put the current time into LetzteAenderung.
        // The braces are the ODBC notation for timestamps and dates.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO Meldungen (AusStellerID,AusStellungID,EinzelKaefige,DoppelKaefige,"
                                       "Preis,LetzteAenderung,Angelegtam,MeldeBestaetigungdruck) VALUES (%1,%2,1,0,"
                                       "12.5,{ts '2026-03-29 02:30:00'},{ts '2026-10-25 02:30:00'},{d '1901-01-01'})")
                            .arg(f.Aussteller)
                            .arg(f.Show)));
        QCOMPARE(db.Value(QStringLiteral("Select LetzteAenderung from Meldungen")),
                 QStringLiteral("29.03.2026 02:30:00"));
        TMeldung meldung;
        QVERIFY2(meldung.LadeFuer(f.Aussteller, f.Show), qPrintable(meldung.LastError));
        // A conversion through local time could move 02:30 by an hour or give no valid time at
        // all.
        QCOMPARE(meldung.GetValue(QStringLiteral("LetzteAenderung")), QStringLiteral("29.03.2026 02:30:00"));
        QCOMPARE(meldung.GetValue(QStringLiteral("Angelegtam")), QStringLiteral("25.10.2026 02:30:00"));
        const QStringList before = db.Dump();
        // A save first has to recognise the stored change time as the one it loaded; a shifted
        // time could make the row look changed by somebody else.
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        QCOMPARE(WithoutChangeTime(db.Dump()), WithoutChangeTime(before));
        QVERIFY2(meldung.Delete(meldung.ID), qPrintable(meldung.LastError));
        QCOMPARE(db.Count(QStringLiteral("Meldungen")), 0);
    }

    // Before the removal there are three links: two of cat 0, none of cat 1, one of cat 2.
    // Removing cat 0 leaves 1, removing cat 1 leaves 3.
    void removedCatLeavesNoRowAndNoLinks_data()
    {
        QTest::addColumn<QList<int>>("remove");
        QTest::addColumn<int>("catsLeft");
        QTest::addColumn<int>("linksLeft");
        QTest::newRow("cat with two classes") << QList<int>{0} << 2 << 1;
        QTest::newRow("cat without classes") << QList<int>{1} << 2 << 3;
        // The indexes go downwards, because each erase moves the later cats forward; with 0, 1, 2
        // the second step would already hit the wrong cat.
        QTest::newRow("all cats") << QList<int>{2, 1, 0} << 0 << 0;
    }
    // Erasing a cat from the list touches only the object. The next Save compares the database
    // with the list and deletes the rows, with their links, that are no longer in it.
    void removedCatLeavesNoRowAndNoLinks()
    {
        QFETCH(QList<int>, remove);
        QFETCH(int, catsLeft);
        QFETCH(int, linksLeft);
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));

        TMeldung meldung;
        QVERIFY2(meldung.Load(id), qPrintable(meldung.LastError));
        QList<int> removedKeys;
        for (const int index : remove) {
            // The key is noted first, since erase destroys the cat registration that the list
            // owns.
            removedKeys << meldung.Items(index).ID;
            meldung.TierMeldungen.erase(meldung.TierMeldungen.begin() + index);
        }
        meldung.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));

        QCOMPARE(db.Count(QStringLiteral("TierMeldungen")), catsLeft);
        QCOMPARE(db.Count(QStringLiteral("TiermeldungAusklassen")), linksLeft);
        // The total alone could be right with the wrong links left over, so the links of each
        // removed key are counted too.
        for (const int key : removedKeys)
            QCOMPARE(db.Count(QStringLiteral("TiermeldungAusklassen"), QStringLiteral("TierMeldungID=%1").arg(key)), 0);
        // The cats themselves are records of their own and stay; what goes is their registration.
        QCOMPARE(db.Count(QStringLiteral("Tiere")), 3);
        QCOMPARE(db.Count(QStringLiteral("Meldungen")), 1);
    }

    // The first cat changes from Kitten and Jugend to Champion. Save must replace the old links,
    // not add to them: one link remains, and the class text of the row follows.
    void classesChangedOnSaveRewriteTheLinks()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));

        TMeldung meldung;
        QVERIFY(meldung.Load(id));
        // The reference stays valid through Save, as the list holds pointers and is not changed
        // here; first.ID names the same row afterwards.
        TTierMeldung &first = meldung.Items(0);
        first.Klassen = {f.Classes[2]};
        meldung.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        QCOMPARE(db.Count(QStringLiteral("TiermeldungAusklassen"), QStringLiteral("TierMeldungID=%1").arg(first.ID)),
                 1);
        QCOMPARE(db.Value(QStringLiteral("Select Ausklassen from TierMeldungen where TierMeldungID=%1").arg(first.ID)),
                 QStringLiteral("Champion"));
    }

    // A new registration must vanish completely after the failure, and an existing one must keep
    // its old values, its erased cat and that cat's links.
    void failedSaveLeavesDatabaseAsBefore_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new registration") << false;
        QTest::newRow("existing registration") << true;
    }
    // The cat without key stands between cats that could be saved, so Save has already passed
    // valid ones when it fails. What was written until then must be rolled back.
    void failedSaveLeavesDatabaseAsBefore()
    {
        QFETCH(bool, existing);
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        int id = -1;
        if (existing) {
            QString error;
            id = SaveThreeCats(f, error);
            QVERIFY2(id > 0, qPrintable(error));
        }

        TMeldung meldung;
        QVERIFY(meldung.LadeFuer(f.Aussteller, f.Show));
        if (existing)
            meldung.TierMeldungen.erase(meldung.TierMeldungen.begin()); // would delete a row and its links
        else
            meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[0], {f.Classes[0]}, QStringLiteral("1")));
        meldung.TierMeldungen.push_back(NewCat(meldung, -1, {f.Classes[1]}, QStringLiteral("2"))); // no key
        meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[2], {}, QStringLiteral("3")));
        meldung.SetValue(QStringLiteral("EinzelKaefige"), QStringLiteral("5"));
        meldung.SetValue(QStringLiteral("Preis"), QStringLiteral("10"));
        // Cats that are not stored yet have the key -1. Save may assign keys while it runs, so
        // they are compared again after the failure.
        QList<int> keysBefore;
        for (const auto &tm : meldung.TierMeldungen)
            keysBefore << tm->ID;

        const QStringList before = db.Dump();
        QVERIFY(!meldung.Save());
        QCOMPARE(meldung.LastError, QStringLiteral("Tier fehlt"));
        QCOMPARE(db.Dump(), before);
        // The objects name no rows that were rolled back.
        QCOMPARE(meldung.ID, id);
        // A key left over from the rolled back save would make the next Save update a row that
        // does not exist.
        QList<int> keysAfter;
        for (const auto &tm : meldung.TierMeldungen)
            keysAfter << tm->ID;
        QCOMPARE(keysAfter, keysBefore);

        // Once the cat has its key the same object saves completely.
        meldung.Items(int(meldung.TierMeldungen.size()) - 2).Tier().Load(f.Cats[1]);
        // The keyless cat was added last but one, hence the index size() - 2 above. The retry also
        // shows that the failed save left no transaction open.
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        QCOMPARE(db.Count(QStringLiteral("Meldungen")), 1);
        // Existing: three cats, one erased, two added gives 4. New: one cat plus two gives 3.
        QCOMPARE(db.Count(QStringLiteral("TierMeldungen")), existing ? 4 : 3);
    }

    // The server stops while a registration save waits before its commit: the save fails and says so, and once
    // the server runs again the database is as it was. tools/test-postgres.sh gives the commands that stop its
    // server (as soon as a statement waits in pg_sleep) and start it again.
    void serverStoppedBeforeTheCommitLosesNothing()
    {
        // Both variables hold shell commands. Without them the test is skipped, so it does not run
        // on a SQLite file.
        const QString stop = qEnvironmentVariable("MIVO_TEST_SERVER_STOP");
        const QString start = qEnvironmentVariable("MIVO_TEST_SERVER_START");
        if (stop.isEmpty() || start.isEmpty())
            QSKIP("needs the test server of tools/test-postgres.sh, which can be stopped");
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        QVERIFY(db.OnServer());
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        QVERIFY2(SaveThreeCats(f, error) > 0, qPrintable(error));
        // The new class links of the save wait on the server, where the stop finds them.
        QVERIFY(db.Exec(QStringLiteral(
            "CREATE FUNCTION warten() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN PERFORM pg_sleep(300); "
            "RETURN NULL; END; $body$;\n"
            "CREATE TRIGGER Warten AFTER INSERT ON TiermeldungAusklassen FOR EACH STATEMENT EXECUTE FUNCTION "
            "warten()")));
        // Taken after the trigger exists and before the save, so it shows the state that must be
        // found after the restart.
        const QStringList before = db.Dump();

        TMeldung meldung;
        QVERIFY(meldung.LadeFuer(f.Aussteller, f.Show));
        // The changed classes make Save insert a link, which fires the waiting trigger inside the
        // open transaction. Without this change no statement would wait and the server would not
        // be stopped in the middle.
        meldung.Items(0).Klassen = {f.Classes[2]};
        meldung.SetValue(QStringLiteral("EinzelKaefige"), QStringLiteral("7"));
        // Declared outside the block, because the result is checked after the guard has started
        // the server again. It begins as true, so only a Save that really failed passes the check.
        bool saved = true;
        {
            // The server runs again afterwards, whatever happens here, for the other tests.
            const auto restart = qScopeGuard([&] {
                // execute waits until the start command has ended, so the reconnect below does not
                // begin before that. The guard also runs when a QVERIFY leaves the function early.
                QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), start});
            });
            // The stop command must run beside this thread, which is blocked in Save;
            // startDetached returns at once, whereas execute would wait for the command.
            QVERIFY(QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), stop}));
            saved = meldung.Save();
        }
        QVERIFY(!saved);
        QVERIFY2(meldung.LastError.contains(QStringLiteral(
                     "execSQL fehlgeschlagen! Grund:\r\nDie Verbindung zum Datenbankserver ist unterbrochen.\r\n")),
                 qPrintable(meldung.LastError));
        // The old connection was lost with the server, so the database can be read again only
        // after a new Connect.
        QVERIFY2(Optionen.DB().Connect(), qPrintable(Optionen.DB().LastError));
        // PostgreSQL discards a transaction that was not committed when the server stopped, so
        // neither the new link nor the cage count 7 may be found.
        QCOMPARE(db.Dump(), before);
    }

    // The delete of the erased cats comes late in Save, when the registration and the remaining
    // cats are already written. Its failure has to undo those writes too.
    void failedFinalDeleteIsShownAndRolledBack()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));
        QVERIFY(BlockDeletes(db, QStringLiteral("TierMeldungen"), QStringLiteral("Katzen gesperrt")));

        TMeldung meldung;
        QVERIFY(meldung.Load(id));
        // The trigger fires per deleted row, so a cat must be missing from the list; otherwise the
        // delete would find no row and succeed.
        meldung.TierMeldungen.erase(meldung.TierMeldungen.begin());
        meldung.SetValue(QStringLiteral("EinzelKaefige"), QStringLiteral("3"));
        meldung.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        const QStringList before = db.Dump();
        // Created just before Save, so the one message it counts comes from there.
        TRecordingNotifier notifier;
        QVERIFY(!meldung.Save());
        QCOMPARE(notifier.Messages.size(), 1);
        QCOMPARE(notifier.Kinds.first(), TMessageKind::Fehler);
        QVERIFY2(notifier.Messages.first().startsWith(QStringLiteral("execSQL fehlgeschlagen! Grund:\r\n")),
                 qPrintable(notifier.Messages.first()));
        QVERIFY(notifier.Messages.first().contains(QStringLiteral("Katzen gesperrt")));
        // The statement deletes the cats of this registration except those still in the list.
        // After the erase, Items(0) and Items(1) are the former second and third cat.
        QVERIFY(notifier.Messages.first().endsWith(
            QStringLiteral("\r\nDELETE FROM Tiermeldungen WHERE MeldungID=%1 and not (TiermeldungID=%2 or "
                           "TiermeldungID=%3)")
                .arg(id)
                .arg(meldung.Items(0).ID)
                .arg(meldung.Items(1).ID)));
        // The new cage count 3 was part of the same transaction and is gone as well.
        QCOMPARE(db.Dump(), before);
    }

    // Delete removes the registration with what it owns, its cat registrations and their links.
    // The cats and the exhibitor are shared with other registrations and stay.
    void deleteRemovesRegistrationCatsAndLinks()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));

        TMeldung meldung;
        QVERIFY(meldung.Load(id));
        QVERIFY2(meldung.Delete(meldung.ID), qPrintable(meldung.LastError));
        QCOMPARE(db.Count(QStringLiteral("Meldungen")), 0);
        QCOMPARE(db.Count(QStringLiteral("TierMeldungen")), 0);
        QCOMPARE(db.Count(QStringLiteral("TiermeldungAusklassen")), 0);
        QCOMPARE(db.Count(QStringLiteral("Tiere")), 3);
        QCOMPARE(db.Count(QStringLiteral("Aussteller")), 1);
    }

    // The block sits on the links, which hang below the cat registrations. An error that deep must
    // still stop the whole Delete and be reported upwards.
    void failedDeleteLeavesEverything()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));
        QVERIFY(BlockDeletes(db, QStringLiteral("TiermeldungAusklassen"), QStringLiteral("Klassen gesperrt")));

        TMeldung meldung;
        QVERIFY(meldung.Load(id));
        const QStringList before = db.Dump();
        QVERIFY(!meldung.Delete(meldung.ID));
        // The prefix names the class in which the error arose, here the cat registration and not
        // TMeldung.
        QVERIFY2(meldung.LastError.startsWith(QStringLiteral("TTierMeldung: execSQL fehlgeschlagen! Grund:\r\n")),
                 qPrintable(meldung.LastError));
        QCOMPARE(db.Dump(), before);
        // The object keeps its key because its row still exists; Delete can be tried again with
        // it.
        QCOMPARE(meldung.ID, id);
    }

    // A registration is saved only if the stored one is still as it was when loaded. Otherwise the
    // later desk would bring back removed cats and old values without noticing.
    void secondDeskCannotOverwriteAFirstDesksSave()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));
        // Not handed to either registration object; it reads the result from outside, and so sees
        // only what was really committed.
        TZrADOTable otherDesk;
        QVERIFY2(db.ConnectOther(otherDesk), qPrintable(otherDesk.LastError));

        // Both desks open the registration; the first saves one cat fewer and more cages.
        TMeldung first;
        // Both objects are loaded before the first save, so the second holds a copy that is about
        // to become stale.
        TMeldung second;
        QVERIFY(first.Load(id));
        QVERIFY(second.Load(id));
        // The registration dialog writes the price with a point.
        first.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        second.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        // Takes out the third cat, so that the two desks differ in the list as well as in a field.
        first.TierMeldungen.pop_back();
        first.SetValue(QStringLiteral("EinzelKaefige"), QStringLiteral("5"));
        QVERIFY2(first.Save(), qPrintable(first.LastError));
        const QStringList afterFirst = db.Dump();

        // The second desk's save is refused and changes nothing.
        second.SetValue(QStringLiteral("DoppelKaefige"), QStringLiteral("3"));
        // The added cat is new as well. If Save wrote it before noticing the conflict, the dump
        // would show an extra row in Tiere.
        second.TierMeldungen.push_back(NewCat(second, -1, {f.Classes[0]}, QStringLiteral("12")));
        second.TierMeldungen.back()->Tier().SetValue(QStringLiteral("TierName"), QStringLiteral("Neu"));
        second.TierMeldungen.back()->Tier().SetValue(QStringLiteral("Geburtsdatum"), QStringLiteral("01.01.2010"));
        QVERIFY(!second.Save());
        QCOMPARE(
            second.LastError,
            QStringLiteral("TMeldung: Die Meldung wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
                           "gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen Sie die Meldung neu."));
        QCOMPARE(db.Dump(), afterFirst);

        // The other connection sees the first desk's save.
        auto rs = otherDesk.OpenSQL(QStringLiteral("select EinzelKaefige, DoppelKaefige, (select count(*) from "
                                                   "TierMeldungen t where t.MeldungID=m.MeldungID) from Meldungen m "
                                                   "where MeldungID=") +
                                    QString::number(id));
        // OpenSQL returns null on an error, so rs is tested before it is used.
        QVERIFY2(rs && !rs->Eof(), qPrintable(otherDesk.LastError));
        // Five single cages from the first desk, no double cages since the 3 of the second desk
        // was refused, and two cats.
        QCOMPARE(rs->Fields().Item(0).AsInteger(), 5);
        QCOMPARE(rs->Fields().Item(1).AsInteger(), 0);
        QCOMPARE(rs->Fields().Item(2).AsInteger(), 2);
        // An open result can keep a read lock on a SQLite file and so hold up the next save on the
        // other connection.
        rs->Close();

        // Opened anew, the second desk saves on top of the first desk's data; a failed save can be retried.
        QVERIFY(second.Load(id));
        QCOMPARE(second.TierMeldungen.size(), std::size_t(2));
        second.SetValue(QStringLiteral("Preis"), QStringLiteral("45.50"));
        second.SetValue(QStringLiteral("DoppelKaefige"), QStringLiteral("3"));
        QVERIFY2(second.Save(), qPrintable(second.LastError));
        // The second Save in a row tests that the object takes over the change time it has just
        // written; otherwise it would take its own save for that of another desk.
        QVERIFY2(second.Save(), qPrintable(second.LastError));
        // 5 single cages of the first desk plus 3 double cages of the second: neither save has
        // lost the other's value.
        QCOMPARE(db.Value(QStringLiteral("select EinzelKaefige + DoppelKaefige from Meldungen where MeldungID=") +
                          QString::number(id)),
                 QStringLiteral("8"));
        QVERIFY(!first.Save()); // the first desk's copy is now the stale one
    }

    // The lookup must use both exhibitor and show. By exhibitor alone it would find the earlier
    // registration with the lower key.
    void ladeFuerFindsTheRegistrationOfThisShow()
    {
        // The exhibitor is entered in an earlier show (lower keys) and in this one, with other cats.
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int earlier = SaveThreeCats(f, error);
        QVERIFY2(earlier > 0, qPrintable(error));
        TAusStellung show;
        show.SetValue(QStringLiteral("Bez"), QStringLiteral("Frühjahrsschau"));
        show.SetValue(QStringLiteral("Datum"), QStringLiteral("10.04.2010"));
        QVERIFY(show.Save());
        TMeldung meldung;
        QVERIFY(meldung.LadeFuer(f.Aussteller, show.ID));
        QCOMPARE(meldung.ID, -1);
        meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[1], {}, QStringLiteral("77")));
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        const int later = meldung.ID;
        // Makes sure the keys have the order on which the test rests.
        QVERIFY(later > earlier);

        TMeldung found;
        QVERIFY2(found.LadeFuer(f.Aussteller, show.ID), qPrintable(found.LastError));
        QCOMPARE(found.ID, later);
        QCOMPARE(found.GetValue(QStringLiteral("AusStellungID")), QString::number(show.ID));
        QCOMPARE(int(found.TierMeldungen.size()), 1);
        QCOMPARE(found.Items(0).GetValue(QStringLiteral("KaefigNrSa")), QStringLiteral("77"));
        // The same object is loaded again, so its one cat must be replaced by the three of the
        // earlier show; adding them would give four.
        QVERIFY2(found.LadeFuer(f.Aussteller, f.Show), qPrintable(found.LastError));
        QCOMPARE(found.ID, earlier);
        QCOMPARE(int(found.TierMeldungen.size()), 3);

        // In a third show the exhibitor has none yet: a new one is prepared.
        TAusStellung third;
        third.SetValue(QStringLiteral("Datum"), QStringLiteral("02.10.2010"));
        QVERIFY(third.Save());
        // The object still holds three cats and a key. Both must be cleared for the new
        // registration, or Save would overwrite the earlier one.
        QVERIFY2(found.LadeFuer(f.Aussteller, third.ID), qPrintable(found.LastError));
        QCOMPARE(found.ID, -1);
        QVERIFY(found.TierMeldungen.empty());
        QCOMPARE(found.GetValue(QStringLiteral("AusStellungID")), QString::number(third.ID));
    }

    // An exhibitor can have one registration per show. Save checks this itself to give a readable
    // reason, and a unique index in the database enforces it as well.
    void secondRegistrationOfAnExhibitorInAShowIsRefused()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        // The text begins with the full name of the exhibitor the registration would belong to,
        // also in the second case, where it was Becker's before.
        const QString refused = QStringLiteral("TMeldung: Anna Müller ist in dieser Ausstellung bereits gemeldet. Eine "
                                               "zweite Meldung ist nicht möglich; bitte ändern Sie die vorhandene "
                                               "Meldung.");

        // Two desks find no registration of the exhibitor and each prepare one; the first saves.
        TMeldung first;
        TMeldung second;
        // Both calls come before the first save, so each object is new with ID -1 and neither
        // knows of the other.
        QVERIFY(first.LadeFuer(f.Aussteller, f.Show));
        QVERIFY(second.LadeFuer(f.Aussteller, f.Show));
        first.TierMeldungen.push_back(NewCat(first, f.Cats[0], {f.Classes[0]}, QStringLiteral("1")));
        second.TierMeldungen.push_back(NewCat(second, f.Cats[1], {f.Classes[1]}, QStringLiteral("2")));
        QVERIFY2(first.Save(), qPrintable(first.LastError));
        const QStringList afterFirst = db.Dump();
        QVERIFY(!second.Save());
        QCOMPARE(second.LastError, refused);
        QCOMPARE(second.ID, -1);
        QCOMPARE(db.Dump(), afterFirst);

        // Another exhibitor's registration cannot be moved onto the same exhibitor either.
        TAusSteller other;
        other.SetValue(QStringLiteral("Nachname"), QStringLiteral("Becker"));
        QVERIFY(other.Save());
        TMeldung becker;
        QVERIFY(becker.LadeFuer(other.ID, f.Show));
        QVERIFY2(becker.Save(), qPrintable(becker.LastError));
        int found = 0;
        // The result says whether the lookup worked; found receives the key of another
        // registration of that exhibitor in the same show, or -1. Becker's own registration does
        // not count as another one, hence the -1 in the second call.
        QVERIFY(becker.AndereMeldung(f.Aussteller, found));
        QCOMPARE(found, first.ID);
        QVERIFY(becker.AndereMeldung(other.ID, found));
        QCOMPARE(found, -1);
        // Loading another exhibitor into the registration is how it is moved; the row is to change
        // only on Save.
        QVERIFY(becker.Aussteller().Load(f.Aussteller));
        QVERIFY(!becker.Save());
        QCOMPARE(becker.LastError, refused);
        // The refused save has left Becker's row with Becker.
        QCOMPARE(db.Count(QStringLiteral("Meldungen"), QStringLiteral("AusStellerID=%1").arg(other.ID)), 1);

        // The database itself holds one registration per exhibitor and show.
        QVERIFY(!db.Exec(QStringLiteral("INSERT INTO Meldungen (AusStellerID, AusStellungID) VALUES (%1, %2)")
                             .arg(f.Aussteller)
                             .arg(f.Show)));
        // The rejected insert added no second row.
        QCOMPARE(db.Count(QStringLiteral("Meldungen"), QStringLiteral("AusStellerID=%1").arg(f.Aussteller)), 1);
    }

    void databaseWithTwoRegistrationsOfOnePairStillOpens()
    {
        // Written before the database kept one registration per pair: both rows open, the older one is found.
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        // The schema creates this unique index. Without dropping it the second insert of the same
        // pair would fail.
        QVERIFY(db.Exec(QStringLiteral("DROP INDEX Meldungen_AusstellerAusstellung")));
        // The cage counts 1 and 2 tell the two rows apart after loading.
        for (int i = 0; i < 2; ++i)
            QVERIFY(db.Exec(QStringLiteral("INSERT INTO Meldungen (AusStellerID, AusStellungID, EinzelKaefige) "
                                           "VALUES (%1, %2, %3)")
                                .arg(f.Aussteller)
                                .arg(f.Show)
                                .arg(i + 1)));
        // Keys ascend, so the smallest one belongs to the row that was inserted first.
        const int older = db.Value(QStringLiteral("Select min(MeldungID) from Meldungen")).toInt();
        TMeldung meldung;
        QVERIFY2(meldung.LadeFuer(f.Aussteller, f.Show), qPrintable(meldung.LastError));
        QCOMPARE(meldung.ID, older);
        QCOMPARE(meldung.GetValue(QStringLiteral("EinzelKaefige")), QStringLiteral("1"));
        // Saving one of them is refused while the other exists, and says why.
        QVERIFY(!meldung.Save());
        QVERIFY2(meldung.LastError.contains(QStringLiteral("bereits gemeldet")), qPrintable(meldung.LastError));
    }

    // Between opening and saving a registration the show can disappear. Save therefore checks it
    // again, as otherwise a registration would be stored for a show that no longer exists.
    void registrationIntoADeletedShowIsRefused()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        TMeldung meldung;
        QVERIFY(meldung.LadeFuer(f.Aussteller, f.Show));
        meldung.TierMeldungen.push_back(NewCat(meldung, f.Cats[0], {f.Classes[0]}, QStringLiteral("1")));

        // Another desk deletes the show, which has no registration yet.
        TAusStellung show;
        // Deletes the show only if no registration is stored for it. The one prepared above exists
        // in memory alone and does not prevent it.
        QVERIFY2(show.LoescheOhneMeldungen(f.Show), qPrintable(show.LastError));
        QCOMPARE(db.Count(QStringLiteral("Ausstellungen")), 0);

        QVERIFY(!meldung.Save());
        QCOMPARE(meldung.LastError, QStringLiteral("TMeldung: Die Ausstellung wurde inzwischen an einem anderen "
                                                   "Arbeitsplatz gelöscht. Die Meldung wurde nicht gespeichert."));
        // Neither the registration nor its cat may keep a key, because no row was stored for them.
        QCOMPARE(meldung.ID, -1);
        QCOMPARE(meldung.Items(0).ID, -1);
        QCOMPARE(db.Count(QStringLiteral("Meldungen")), 0);
        QCOMPARE(db.Count(QStringLiteral("TierMeldungen")), 0);
        QCOMPARE(db.Count(QStringLiteral("TiermeldungAusklassen")), 0);
    }

    // The counterpart to registrationIntoADeletedShowIsRefused: here the registration comes first.
    // The count made before the question to the user is out of date by the time of the answer, so
    // the delete has to count again itself.
    void showDeleteCountsTheRegistrationsAgain()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        TZrADOTable otherDesk;
        QVERIFY2(db.ConnectOther(otherDesk), qPrintable(otherDesk.LastError));

        // The list window found no registration and asks "Wirklich löschen?"; meanwhile another desk saves one.
        QCOMPARE(db.Count(QStringLiteral("Meldungen"), QStringLiteral("AusstellungID=%1").arg(f.Show)), 0);
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));
        const QStringList before = db.Dump();

        TAusStellung show;
        QVERIFY(!show.LoescheOhneMeldungen(f.Show));
        QCOMPARE(show.LastError, QStringLiteral("TAusStellung: Für die Ausstellung wurde inzwischen an einem anderen "
                                                "Arbeitsplatz eine Meldung gespeichert. Die Ausstellung wurde nicht "
                                                "gelöscht."));
        QCOMPARE(db.Dump(), before);
        // The connection is usable afterwards: the transaction was ended.
        QVERIFY(!Optionen.DB().InTransaction());
        // The other connection still finds the show, so the refusal was not just an effect inside
        // the first connection.
        auto rs = otherDesk.OpenSQL(QStringLiteral("select count(*) from Ausstellungen"));
        QVERIFY2(rs && !rs->Eof(), qPrintable(otherDesk.LastError));
        QCOMPARE(rs->Fields().Item(0).AsInteger(), 1);
        // Closed before the deletes below, which an open read on a SQLite file could hold up.
        rs->Close();

        // Once its registration is gone, the show can be deleted.
        TMeldung meldung;
        QVERIFY(meldung.Load(id));
        // With the only registration removed, the same call that was refused before must now
        // succeed, on the same object.
        QVERIFY(meldung.Delete(id));
        QVERIFY2(show.LoescheOhneMeldungen(f.Show), qPrintable(show.LastError));
        QCOMPARE(db.Count(QStringLiteral("Ausstellungen")), 0);
    }

    // Loading has to sort the cats by key. The dialog and the tests address them by index, so a
    // changed order would exchange cats between two loads.
    void catsComeInKeyOrderAfterAnotherDeskChangedOne()
    {
        // A server returns rows in the order it finds them; a changed row may move to the end.
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));
        TZrADOTable otherDesk;
        QVERIFY2(db.ConnectOther(otherDesk), qPrintable(otherDesk.LastError));
        // The smallest key belongs to the first cat. It stays a text, since it is only put into
        // the statement below.
        const QString first =
            db.Value(QStringLiteral("Select min(TierMeldungID) from TierMeldungen where MeldungID=%1").arg(id));
        // In PostgreSQL an update writes a new version of the row, possibly at another place in
        // the table. Repeating it three times gives the first cat several chances to come back
        // behind the others.
        for (int round = 0; round < 3; ++round) {
            QVERIFY2(otherDesk.execSQL(QStringLiteral("UPDATE TierMeldungen SET KaefigNrSo='%1' WHERE "
                                                      "TierMeldungID=%2")
                                           .arg(round)
                                           .arg(first)),
                     qPrintable(otherDesk.LastError));
            TMeldung meldung;
            QVERIFY(meldung.Load(id));
            QCOMPARE(int(meldung.TierMeldungen.size()), 3);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(meldung.Items(i).Tier().ID, f.Cats[i]);
        }
    }

    void catRegistrationWithoutCatCannotBeLoaded()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        TMeldung meldung;
        QVERIFY(meldung.LadeFuer(f.Aussteller, f.Show));
        QVERIFY(meldung.Save());
        // Inserted by SQL, because Save refuses a cat registration without a cat; -1 is the key of
        // an unsaved record.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO TierMeldungen (TierID, MeldungID, Samstag, Sonntag, Ausklassen, "
                                       "KaefigNrSa, KaefigNrSo) VALUES (-1, %1, 'J', 'J', '', '', '')")
                            .arg(meldung.ID)));
        TMeldung loaded;
        // One unusable cat makes the whole load fail with an empty list. A registration loaded
        // without that cat would delete its row on the next save.
        QVERIFY(!loaded.Load(meldung.ID));
        QCOMPARE(loaded.LastError, QStringLiteral("Ungültiges Tier!"));
        QVERIFY(loaded.TierMeldungen.empty());
    }

    // The cat is checked before the registration, so with both missing the first message is about
    // the cat. The cat registration stands alone here and therefore has no MeldungID.
    void catRegistrationNeedsBothKeys()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        TAusSteller aussteller;
        TTierMeldung tm(&aussteller);
        QVERIFY(!tm.Save());
        QCOMPARE(tm.LastError, QStringLiteral("Tier fehlt"));
        QVERIFY(tm.Tier().Load(f.Cats[0]));
        QVERIFY(!tm.Save());
        QCOMPARE(tm.LastError, QStringLiteral("Meldung fehlt"));
        QCOMPARE(db.Count(QStringLiteral("TierMeldungen")), 0);
    }

    // The text follows the order of Klassen and not that of the sheet: {1, 0} gives "Jugend,
    // Kitten". A key without a class appears as "#" with its number, so it is not lost from sight.
    void klassenText_data()
    {
        QTest::addColumn<QList<int>>("indexes"); // into the fixture's classes; -1 names a key not in the list
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QList<int>{} << " - keine - ";
        QTest::newRow("order of Klassen") << QList<int>{1, 0} << "Jugend, Kitten";
        QTest::newRow("unknown key") << QList<int>{2, -1} << "Champion, #999";
    }
    void klassenText()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QString, expected);
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        // No exhibitor is needed, as the text depends on Klassen and the global class list alone.
        TTierMeldung tm(nullptr);
        for (const int index : indexes)
            tm.Klassen << (index < 0 ? 999 : f.Classes[index]);
        QCOMPARE(tm.KlassenText(), expected);
    }

    // Runs through the ways in which owned objects are replaced or cleared. A leak or a double
    // delete would not fail a comparison here but shows up under a memory checker.
    void clearFreesOwnedObjects()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TShowFixture f;
        QVERIFY(f.Create());
        QString error;
        const int id = SaveThreeCats(f, error);
        QVERIFY2(id > 0, qPrintable(error));
        TMeldung meldung;
        QVERIFY(meldung.Load(id));
        // The new cat passes into the ownership of the registration and takes the place of the
        // loaded one, so references to the old cat are no longer valid.
        meldung.Items(0).SetTier(std::make_unique<TTier>());
        QCOMPARE(meldung.Items(0).Tier().ID, -1);
        // Clears one cat registration in place: it stays in the list, but without classes and with
        // an empty cat.
        meldung.Items(1).Clear();
        QVERIFY(meldung.Items(1).Klassen.isEmpty());
        QCOMPARE(meldung.Items(1).Tier().ID, -1);
        // The key -1 is no error: Load answers true and leaves an empty registration, with no
        // cats, an exhibitor without key and "-1" as the foreign key.
        QVERIFY(meldung.Load(-1));
        QVERIFY(meldung.TierMeldungen.empty());
        QCOMPARE(meldung.Aussteller().ID, -1);
        QCOMPARE(meldung.GetValue(QStringLiteral("AusStellerID")), QStringLiteral("-1"));
    }
};

// The records need no window, so a QCoreApplication is enough, also on a machine without a
// display.
QTEST_GUILESS_MAIN(TestMeldung)
#include "tst_meldung.moc"
