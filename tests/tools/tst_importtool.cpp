// mivo-import: its arguments, its line per row and its exit codes, run in-process on real database files.

#include "data/zradotable.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"
#include "tests/support/toolrun.h"
#include "tools/import/importtool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The returned TRun keeps the exit code, standard output and standard error apart, so a test can
// tell a report from an error message.
TRun RunTool(const QStringList &arguments)
{
    return RunToolInProcess<TImportTool>(arguments);
}

const QString Entries = QStringLiteral(MIVO_TEST_DATA_DIR "/exchange/meldungen-utf8.csv");

} // namespace

class TestImportTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and once per data row, so no test sees rows
    // that another one imported. Each starts with show 7 and three classes, and with no exhibitors
    // or cats.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_db = m_dir.filePath(QStringLiteral("mivo.db"));
        // The folder lives as long as the test object and the name stays the same, so the previous
        // test's database has to go first. The result is ignored because the first time there is
        // no file yet.
        QFile::remove(m_db);
        QString error;
        QVERIFY2(CreateSchemaDatabase(m_db, true, error), qPrintable(error));
        QVERIFY(ConnectSchemaDatabase(m_db));
        // The tests rely on these values: show 7 exists while 8 does not, and "Jugend" is a known
        // class while "Supreme" is not.
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("INSERT INTO Ausstellungen (AusstellungID, Bez, Datum) VALUES (7, 'Herbstschau', "
                           "'2026-10-03 00:00:00');"
                           "INSERT INTO AusKlassen (Bez, MeldebogenSpalte, MeldebogenZeile) VALUES ('Jugend', 1, 1), "
                           "('Offene Klasse', 1, 2), ('Champion', 1, 3)")));
        DisconnectSchemaDatabase();
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << "Die Angabe --db fehlt.";
        QTest::newRow("no show") << QStringList{"--db", "x.db", "--file", "a.csv"} << "Die Angabe --show fehlt.";
        QTest::newRow("no file") << QStringList{"--db", "x.db", "--show", "7"} << "Die Angabe --file fehlt.";
        // Neither --db nor --file is given here, yet the complaint is about the number: a bad
        // value is reported before missing options are.
        QTest::newRow("show no number") << QStringList{"--show", "sieben"}
                                        << "\"sieben\" ist keine Ausstellungsnummer.";
        QTest::newRow("unknown option") << QStringList{"--db", "x.db", "--ja", "1"} << "Unbekannte Angabe: \"--ja\"";
        // Nothing is missing in this row, so the clash of --db and --connect is its one fault.
        QTest::newRow("file and server") << QStringList{"--db", "a", "--connect", "DSN=x", "--show", "1", "--file", "f"}
                                         << "Bitte nur eine der Angaben --db und --connect.";
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, 2);
        // Only the start of the usage text is compared, so its details can change without touching
        // this test.
        QVERIFY2(run.Err.startsWith(message + QLatin1Char('\n') + QStringLiteral("Aufruf: mivo-import")),
                 qPrintable(run.Err));
        QVERIFY(run.Out.isEmpty());
    }

    void badFileOrShowWritesNothing()
    {
        const QString empty = m_dir.filePath(QStringLiteral("leer.csv"));
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Input that is unusable as a whole gives the same exit code as bad arguments. Comparing
        // all of Err also shows that no usage text follows here.
        TRun run = RunTool({"--db", m_db, "--show", "7", "--file", empty});
        QCOMPARE(run.ExitCode, 2);
        QCOMPARE(run.Err, QStringLiteral("Die Datei ist leer.\n"));

        // The entries file is good this time, so only the show number can cause the refusal.
        run = RunTool({"--db", m_db, "--show", "8", "--file", Entries});
        QCOMPARE(run.ExitCode, 2);
        QCOMPARE(run.Err, QStringLiteral("TAusStellung #8 nicht gefunden!\n"));
        QVERIFY(ConnectSchemaDatabase(m_db));
        // The condition 1=1 counts the whole table, and one check after both runs covers them
        // both.
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Aussteller"), QStringLiteral("1=1")), 0);
        DisconnectSchemaDatabase();
    }

    void takesTheFileOnceAndThenFindsItThere()
    {
        const QStringList arguments{"--db", m_db, "--show", "7", "--file", Entries};
        // The dry run must leave the tables empty, because the real run after it expects to find
        // everything new. It reports the same decisions with "würde" and prints no summary line.
        TRun run = RunTool(arguments + QStringList{"--dry-run"});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out, QStringLiteral("Zeile 2: Anna Müller, Minka: würde eingelesen: Aussteller neu, Katze neu, "
                                         "Meldung neu\n"
                                         "Zeile 3: Jörg Weiß, Öskar: würde eingelesen: Aussteller neu, Katze neu, "
                                         "Meldung neu\n"
                                         "Zeile 5: Anna Müller, Moritz: würde eingelesen: Aussteller neu, Katze neu, "
                                         "zur Meldung hinzugefügt\n"));
        QVERIFY(ConnectSchemaDatabase(m_db));
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Tiere"), QStringLiteral("1=1")), 0);
        DisconnectSchemaDatabase();

        run = RunTool(arguments);
        QCOMPARE(run.ExitCode, 0);
        QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
        // Row 5 says "Aussteller neu" again although row 2 already named Anna Müller, but the
        // totals count her once: Müller and Weiß make 2 exhibitors. Moritz joins an entry that is
        // itself new, so there are 2 new entries and 0 supplemented ones.
        QCOMPARE(run.Out, QStringLiteral("Zeile 2: Anna Müller, Minka: eingelesen: Aussteller neu, Katze neu, "
                                         "Meldung neu\n"
                                         "Zeile 3: Jörg Weiß, Öskar: eingelesen: Aussteller neu, Katze neu, "
                                         "Meldung neu\n"
                                         "Zeile 5: Anna Müller, Moritz: eingelesen: Aussteller neu, Katze neu, "
                                         "zur Meldung hinzugefügt\n"
                                         "Eingelesen: 3 Katzen, 2 neue Aussteller, 3 neue Katzen, 2 neue Meldungen, "
                                         "0 ergänzte Meldungen.\n"));

        // Importing the same file again is no error: cats already entered are skipped and the exit
        // code stays 0.
        run = RunTool(arguments);
        QCOMPARE(run.ExitCode, 0);
        QVERIFY2(run.Out.startsWith(QStringLiteral("Zeile 2: Anna Müller, Minka: Katze bereits gemeldet "
                                                   "(übersprungen)\n")),
                 qPrintable(run.Out));
        QVERIFY(run.Out.endsWith(QStringLiteral("Eingelesen: 0 Katzen, 0 neue Aussteller, 0 neue Katzen, 0 neue "
                                                "Meldungen, 0 ergänzte Meldungen.\n")));
        QVERIFY(ConnectSchemaDatabase(m_db));
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("TierMeldungen"), QStringLiteral("1=1")), 3);
        DisconnectSchemaDatabase();
    }

    void rowsInDoubtAreLeft()
    {
        const QString path = m_dir.filePath(QStringLiteral("zweifel.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Anrede;Nachname;Katze;Geschlecht;Geburtsdatum;Klasse\n"
                   "Frau;Meier;Mimi;W;01.01.2020;Jugend\n"
                   "Frau;Huber;Max;M;01.01.2020;Supreme\n");
        file.close();
        const TRun run = RunTool({"--db", m_db, "--show", "7", "--file", path});
        // A skipped row turns the exit code to 1, but the good row before it is still imported.
        QCOMPARE(run.ExitCode, 1);
        QCOMPARE(run.Out.section(QLatin1Char('\n'), 0, 1),
                 QStringLiteral("Zeile 2: Meier, Mimi: eingelesen: Aussteller neu, Katze neu, Meldung neu\n"
                                "Zeile 3: Huber, Max: übersprungen: Fehler: Klasse \"Supreme\" unbekannt"));
    }

private:
    QTemporaryDir m_dir;
    QString m_db;
};

QTEST_GUILESS_MAIN(TestImportTool)
#include "tst_importtool.moc"
