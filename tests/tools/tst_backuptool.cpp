// mivo-backup: its arguments, its messages and exit codes, and a backup
// restored with it, run in-process on real database files.

#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "tests/support/toolrun.h"
#include "tools/backup/backuptool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the backup tool inside the test process and checks its exit code and its two output streams
// against fixed German texts. Every test that starts the tool passes its arguments through this
// one helper and reads ExitCode, Out and Err from the result. One demo database, made once in
// initTestCase, is shared by failures, lockedDatabase and backupAndRestore. Qt Test calls the
// slots in declaration order, so the restore, which replaces the data, comes after the tests that
// expect the database as it was set up.
TRun RunTool(const QStringList &arguments)
{
    return RunToolInProcess<TBackupTool>(arguments);
}

} // namespace

class TestBackupTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip all the test functions, so none of
        // them runs without a directory or a database.
        QVERIFY(m_dir.isValid());
        m_db = m_dir.filePath(QStringLiteral("mivo.db"));
        // The setup program runs as a process of its own. QProcess::execute returns a negative
        // value when a program cannot start or crashes, so comparing with 0 covers these cases
        // too.
        QCOMPARE(QProcess::execute(QStringLiteral(MIVO_SETUPDB), {m_db, QStringLiteral("--demo")}), 0);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Several rows hold more than one fault and so fix which is reported first: here --out and
        // --restore are missing as well, yet the message names --db.
        QTest::newRow("nothing") << QStringList{} << "Die Angabe --db fehlt.";
        QTest::newRow("neither out nor restore")
            << QStringList{"--db", "x.db"} << "Geben Sie entweder --out oder --restore an.";
        QTest::newRow("both out and restore") << QStringList{"--db", "x.db", "--out", ".", "--restore", "a.mvx"}
                                              << "Geben Sie entweder --out oder --restore an.";
        // This row also lacks --out and --restore; the unknown name must be reported before that.
        QTest::newRow("unknown option") << QStringList{"--db", "x.db", "--ja", "1"} << "Unbekannte Angabe: \"--ja\"";
        QTest::newRow("value missing") << QStringList{"--out"} << "Zur Angabe --out fehlt der Wert.";
        QTest::newRow("option twice") << QStringList{"--db", "a", "--db", "b"} << "Die Angabe --db steht mehrfach da.";
        QTest::newRow("file and server") << QStringList{"--db", "a", "--connect", "DSN=x", "--out", "."}
                                         << "Bitte nur eine der Angaben --db und --connect.";
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, int(TBackupTool::BadArguments));
        // Including the line feed makes the message the whole first line, so extra words after it
        // would fail. The usage text may follow.
        QVERIFY2(run.Err.startsWith(message + QLatin1Char('\n')), qPrintable(run.Err));
        QVERIFY(run.Err.contains(QLatin1String("Aufruf: mivo-backup")));
        QVERIFY(run.Out.isEmpty());
    }

    void passwordFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("expected");
        // A semicolon ends a value in an ODBC connection string, so the password a;b has to be put
        // in braces to stay in one piece.
        QTest::newRow("added") << "Driver={SQLite3};Database=x.db" << "Driver={SQLite3};Database=x.db;PWD={a;b}";
        // The semicolon already at the end serves as the separator; a second one would fail the
        // comparison.
        QTest::newRow("after a closing semicolon") << "DSN=x;" << "DSN=x;PWD={a;b}";
        // The keyword is spelled Pwd here and PWD in the added text, so the search for an existing
        // password must ignore case.
        QTest::newRow("a password of the text wins") << "DSN=x;Pwd=own" << "DSN=x;Pwd=own";
    }

    void passwordFromTheEnvironment()
    {
        // The tools take the server password from MIVO_PASSWORD, so it need not stand on the command line.
        QFETCH(QString, connect);
        QFETCH(QString, expected);
        qputenv("MIVO_PASSWORD", "a;b");
        QCOMPARE(WithPasswordFromEnvironment(connect), expected);
        qunsetenv("MIVO_PASSWORD");
        // With the variable gone, the connection text must come back unchanged, without an empty
        // PWD entry.
        QCOMPARE(WithPasswordFromEnvironment(connect), connect);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // DB in these rows is a placeholder that failures() replaces with the path of the demo
        // database.
        QTest::newRow("no database") << QStringList{"--db", "/gibt/es/nicht.db", "--out", "."}
                                     << "Die Datenbankdatei \"/gibt/es/nicht.db\" gibt es nicht.";
        QTest::newRow("no folder") << QStringList{"--db", "DB", "--out", "/gibt/es/nicht"}
                                   << "Den Ordner \"/gibt/es/nicht\" gibt es nicht.";
        QTest::newRow("no backup file") << QStringList{"--db", "DB", "--restore", "/gibt/es/nicht.mvx"}
                                        << "Error opening /gibt/es/nicht.mvx\n";
        // (The server run of tools/test-postgres.sh backs a real PostgreSQL database up and restores it.)
        QTest::newRow("server unreachable") << QStringList{"--connect", "DSN=gibt_es_nicht;PWD=Geheim42", "--out", "."}
                                            << "Beim Herstellen einer Verbindung zur Datenbank";
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The replacement is case-sensitive and works inside every argument: --db stays as it is,
        // but a new row with a capital DB elsewhere would be altered too.
        arguments.replaceInStrings(QStringLiteral("DB"), m_db);
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, int(TBackupTool::Failed));
        QVERIFY2(run.Err.startsWith(message), qPrintable(run.Err));
        QVERIFY(!run.Err.contains(QLatin1Char('\r')));
        QVERIFY(!run.Err.contains(QLatin1String("Geheim42")));
    }

    // A database file another program keeps locked: after a few seconds the tool says so and fails.
    void lockedDatabase()
    {
        TZrADOTable other;
        other.Typ = 1;
        other.FileName = m_db;
        other.Silent = true;
        QVERIFY(other.Connect());
        // EXCLUSIVE takes the lock at once, whereas a plain BEGIN in SQLite locks nothing until
        // the first statement that needs it.
        QVERIFY2(other.execSQL(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(other.LastError));
        const QString folder = m_dir.filePath(QStringLiteral("gesperrt"));
        QVERIFY(QDir().mkpath(folder));
        const TRun run = RunTool({"--db", m_db, "--out", folder});
        // Released before the checks, because a failing QCOMPARE leaves the function at once and
        // the lock should not depend on its result.
        other.execSQL(QStringLiteral("ROLLBACK"));
        QCOMPARE(run.ExitCode, int(TBackupTool::Failed));
        QVERIFY2(run.Err.contains(QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.")),
                 qPrintable(run.Err));
        // A failed backup must not leave a partial file in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    void backupAndRestore()
    {
        const QString folder = m_dir.filePath(QStringLiteral("sicherung"));
        QVERIFY(QDir().mkpath(folder));
        const TRun backup = RunTool({"--db", m_db, "--out", folder});
        QCOMPARE(backup.ExitCode, int(TBackupTool::Ok));
        // The output ends in a line feed; without SkipEmptyParts the empty piece after it would
        // count as a third line.
        const QStringList lines = backup.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt!"));
        // Only the start of the file name is compared. The printed path itself is then used for
        // the restore and for the cut copy.
        QVERIFY(lines[1].startsWith(folder + QStringLiteral("/Mivo Sicherung ")));
        QVERIFY(QFile::exists(lines[1]));
        QVERIFY(backup.Err.isEmpty()); // no progress line off a terminal

        // The command is the decision: no question, the file replaces the data.
        const TRun restore = RunTool({"--db", m_db, "--restore", lines[1]});
        QCOMPARE(restore.ExitCode, int(TBackupTool::Ok));
        QCOMPARE(restore.Out, QStringLiteral("Datenimport erfolgreich!\n"));

        // A file the backup does not write is refused with the reason; the tool fails.
        QFile bad(m_dir.filePath(QStringLiteral("fremd.mvx")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("DROP TABLE Tiere;\r\n");
        bad.close();
        const TRun refused = RunTool({"--db", m_db, "--restore", bad.fileName()});
        QCOMPARE(refused.ExitCode, int(TBackupTool::Failed));
        QVERIFY2(refused.Err.contains(QStringLiteral("die Datenbank bleibt unverändert.\nZeile 1: ")),
                 qPrintable(refused.Err));

        // A copy of the backup cut at a line end (a half-copied stick) is refused before anything runs.
        QFile whole(lines[1]);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(m_dir.filePath(QStringLiteral("halb.mvx")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The search starts in the middle and the + 2 keeps the line end found. With 1000 bytes
        // and a line end at 520, the first 522 are written, so the last line is complete and only
        // the missing rest gives the file away.
        cut.write(bytes.left(bytes.indexOf("\r\n", bytes.size() / 2) + 2));
        cut.close();
        const TRun early = RunTool({"--db", m_db, "--restore", cut.fileName()});
        QCOMPARE(early.ExitCode, int(TBackupTool::Failed));
        QVERIFY2(early.Err.contains(QStringLiteral("die Datenbank bleibt unverändert.\nDie Datei endet vorzeitig")),
                 qPrintable(early.Err));
        // Both success messages, of backup and of restore, contain this word.
        QVERIFY(!early.Out.contains(QStringLiteral("erfolgreich")));
    }

private:
    QTemporaryDir m_dir;
    QString m_db;
};

QTEST_GUILESS_MAIN(TestBackupTool)
#include "tst_backuptool.moc"
