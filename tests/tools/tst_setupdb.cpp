/*
 * Starts the built mivo-setupdb program as a separate process and checks what a user would see:
 * the exit code, the printed text and the database file left behind. The helper run() launches the
 * tool and folds crashes and timeouts into -1, while dump() turns a query result into plain
 * strings that can be compared directly. Tests that create files do so in a temporary folder of
 * their own, so they don't depend on each other's results. The tests expect 0 for success, 1 for a
 * refused or failed setup and 2 for wrong arguments.
 */
#include "tests/data/testdatabase.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <unistd.h>

/** The tool mivo-setupdb, run as the user runs it. */
class TestSetupDb : public QObject
{
    Q_OBJECT
private slots:
    void createsEmptyDatabase();
    void refusesToOverwrite();
    void failureLeavesNoFile();
    void rejectsBadArguments();
    void connectRefusesWhatItCannotSetUp();
    void demoDataHasTheExpectedShow();
    void demoDataIsTheSameEveryRun();

private:
    // Returns the tool's exit code, or -1 if it did not start, crashed or ran too long. With
    // unprivileged set, a test started by root runs the tool under an ordinary user id.
    int run(const QStringList &args, QString *output = nullptr, bool unprivileged = false);
    static QStringList dump(TZrADOTable &db, const QString &sql);
};

int TestSetupDb::run(const QStringList &args, QString *output, bool unprivileged)
{
    QProcess process;
    // For any other user the folder permissions already apply, so the tool is started directly. In
    // the setpriv call its own options must precede the tool's path, and --clear-groups drops the
    // groups inherited from root.
    if (unprivileged && ::geteuid() == 0) {
        // Root ignores folder permissions: run the tool as an ordinary user instead.
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), QStringLiteral(MIVO_SETUPDB)} +
                          args);
    } else {
        process.start(QStringLiteral(MIVO_SETUPDB), args);
    }
    // This is also false when the program could not be started. The caller's output string is left
    // untouched then, and -1 matches none of the expected codes.
    if (!process.waitForFinished(120000))
        return -1;
    // Standard error is appended after all of standard output, not in order of time. A test that
    // expects the text to start with "Fehler:" therefore also proves that standard output was
    // empty.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // After a crash exitCode() has no meaning, so it is read only for a normal exit.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Gives one string per row with the fields joined by "|", so seven counts become
// "2|14|36|100|48|134|150". A failed query yields the error text as its single row, which makes
// the comparison fail with the reason visible.
QStringList TestSetupDb::dump(TZrADOTable &db, const QString &sql)
{
    QStringList rows;
    auto rs = db.OpenSQL(sql);
    if (!rs)
        return {db.LastError};
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->Fields().Count(); ++i)
            values << (rs->Fields().Item(i).IsNull() ? QStringLiteral("NULL") : rs->Fields().Item(i).AsString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

void TestSetupDb::createsEmptyDatabase()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("leer.db"));
    QString output;
    QCOMPARE(run({file}, &output), 0);
    QVERIFY(output.contains(QStringLiteral("wurde angelegt")));
    // The database must be the only file there, with no working file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"leer.db"});
    TZrADOTable db;
    db.Typ = 1;
    db.FileName = file;
    QVERIFY(db.Connect());
    QCOMPARE(dump(db, QStringLiteral("SELECT count(*) FROM sys.objects where type_desc='USER_TABLE'")),
             QStringList{"7"});
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    QCOMPARE(dump(db, QStringLiteral("SELECT (SELECT count(*) FROM Aussteller) + (SELECT count(*) FROM Tiere)")),
             QStringList{"0"});
}

void TestSetupDb::refusesToOverwrite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("da.db"));
    QFile existing(file);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    // The content is deliberately not a database, so any write by the tool would show in the
    // comparison below.
    existing.write("nicht anfassen");
    existing.close();
    QString output;
    QCOMPARE(run({file, QStringLiteral("--demo")}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("existiert bereits und wird nicht überschrieben")), qPrintable(output));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("nicht anfassen"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"da.db"});
}

void TestSetupDb::failureLeavesNoFile()
{
    QTemporaryDir dir;
    QString output;
    QCOMPARE(run({dir.filePath(QStringLiteral("fehlt/neu.db"))}, &output), 1);
    // The parent folder "fehlt" does not exist, and the tool is expected to report that rather
    // than create it.
    QVERIFY2(output.startsWith(QStringLiteral("Fehler: Der Ordner")), qPrintable(output));

    // A folder the tool may read but not write to.
    const QFileDevice::Permissions readable =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // A temporary folder is open to its owner only. Others need read and execute rights here so
    // that the tool, running under another user id, can reach the locked folder inside; the owner
    // keeps write access for the mkdir that follows.
    QVERIFY(QFile::setPermissions(dir.path(), readable | QFile::WriteOwner));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gesperrt")));
    const QString locked = dir.filePath(QStringLiteral("gesperrt"));
    QVERIFY(QFile::setPermissions(locked, readable));
    const int rc = run({locked + QStringLiteral("/neu.db"), QStringLiteral("--demo")}, &output, true);
    // Write access comes back before the checks, because a failing check leaves the function at
    // once and a leftover file could then not be removed with the temporary folder.
    QFile::setPermissions(locked, readable | QFile::WriteOwner);
    QCOMPARE(rc, 1);
    QVERIFY2(output.startsWith(QStringLiteral("Fehler: Im Ordner")), qPrintable(output));
    // Hidden files are listed too, so a leftover with a dot name would also be found.
    QVERIFY(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestSetupDb::rejectsBadArguments()
{
    QString output;
    QCOMPARE(run({}, &output), 2);
    QVERIFY(output.startsWith(QStringLiteral("Aufruf: mivo-setupdb DATEI [--demo]")));
    QCOMPARE(run({QStringLiteral("a.db"), QStringLiteral("b.db")}), 2);
    // A file name and --connect exclude each other, as both name the target database.
    QCOMPARE(run({QStringLiteral("a.db"), QStringLiteral("--connect"), QStringLiteral("DSN=x")}), 2);
}

void TestSetupDb::connectRefusesWhatItCannotSetUp()
{
    // (The server run of tools/test-postgres.sh loads a real PostgreSQL database.)
    QTemporaryDir dir;
    QString output;
    // The data source does not exist, so connecting must fail. The password is in the connection
    // text to check that the error message does not repeat it.
    QCOMPARE(run({QStringLiteral("--connect"), QStringLiteral("DSN=gibt_es_nicht;PWD=Geheim42")}, &output), 1);
    QVERIFY2(output.startsWith(QStringLiteral("Fehler: Beim Herstellen einer Verbindung zur Datenbank")),
             qPrintable(output));
    QVERIFY(!output.contains(QStringLiteral("Geheim42")));
    // The driver path is fixed to one Linux layout. Where it is missing, only the rest of this
    // test is skipped; the checks above have already run.
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    if (!QFileInfo::exists(driver))
        QSKIP("the SQLite ODBC driver is not installed");
    const QString file = dir.filePath(QStringLiteral("leer.db"));
    QCOMPARE(run({file}), 0);
    // The two-argument arg() fills both places in one pass, so a percent sign in a path is not
    // taken for a placeholder.
    QCOMPARE(run({QStringLiteral("--connect"), QStringLiteral("Driver=%1;Database=%2").arg(driver, file)}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("kein Mivo-Datenbankschema")), qPrintable(output));
}

void TestSetupDb::demoDataHasTheExpectedShow()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    QString output;
    QCOMPARE(run({file, QStringLiteral("--demo")}, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("2 Ausstellungen, 15 Klassen, 36 Aussteller, 100 Katzen, 48 Meldungen, "
                                            "134 gemeldete Katzen, 150 Klassenzuordnungen")),
             qPrintable(output));
    TZrADOTable db;
    db.Typ = 1;
    db.FileName = file;
    QVERIFY(db.Connect());
    // The order of the columns sets the order of the numbers compared below. Only classes with
    // active='J' are counted, which gives 14 where the tool's message speaks of 15.
    const QString counts = QStringLiteral(
        "SELECT (SELECT count(*) FROM Ausstellungen), (SELECT count(*) FROM AusKlassen where active='J'), "
        "(SELECT count(*) FROM Aussteller), (SELECT count(*) FROM Tiere), (SELECT count(*) FROM Meldungen), "
        "(SELECT count(*) FROM TierMeldungen), (SELECT count(*) FROM TiermeldungAusklassen)");
    QCOMPARE(dump(db, counts), QStringList{"2|14|36|100|48|134|150"});

    // One show ahead of today, one in the past; dates read back as dates.
    auto shows = db.OpenSQL(QStringLiteral("select Datum from Ausstellungen order by Datum"));
    QVERIFY(shows);
    // The column has to arrive as a timestamp, not as text, for the date checks that follow.
    QCOMPARE(shows->Fields().Item(0).Type(), AdoType::adDBTimeStamp);
    QVERIFY(shows->Fields().Item(0).AsDateTime().date() < QDate::currentDate());
    shows->MoveNext();
    // The dates are checked against today, so the test does not age. "Later than 27 days ahead"
    // means at least 28: on 1 June the show must be on 29 June or later.
    QVERIFY(shows->Fields().Item(0).AsDateTime().date() > QDate::currentDate().addDays(27));
    QCOMPARE(shows->Fields().Item(0).AsDateTime().date().dayOfWeek(), int(Qt::Saturday));

    // The doubled quote is SQL's escape for one apostrophe, so this looks for a surname starting
    // with D'A.
    QCOMPARE(dump(db, QStringLiteral("select count(*) from Aussteller where Nachname like 'D''A%'")), QStringList{"1"});
    // The lower-case pattern must still find "Müller", so LIKE has to ignore case and the umlaut
    // has to survive storage.
    QCOMPARE(dump(db, QStringLiteral("select Nachname from Aussteller where Nachname like 'mü%'")),
             QStringList{"Müller"});
    QStringList sexes = dump(db, QStringLiteral("select Geschlecht from Tiere"));
    sexes.removeDuplicates();
    sexes.sort();
    // Both steps above respect case, so "M" and "m" remain separate values and the capitals sort
    // first.
    QCOMPARE(sexes, (QStringList{"M", "W", "X", "m", "w"}));
    const QStringList cages = dump(db, QStringLiteral("select KaefigNrSa from TierMeldungen"));
    QVERIFY(cages.contains(QStringLiteral("10a")));
    QVERIFY(cages.contains(QStringLiteral("20B")));
    QVERIFY(cages.contains(QStringLiteral("A1")));
    QCOMPARE(dump(db, QStringLiteral("select count(*) from TierMeldungen where Sonntag='N' and KaefigNrSo<>''")),
             QStringList{"0"});
    // Without such rows the check above would pass with nothing to look at. An error text from
    // dump() converts to 0 and fails here as well.
    QVERIFY(dump(db, QStringLiteral("select count(*) from TierMeldungen where Sonntag='N'")).value(0).toInt() > 0);
    // Every cat registration's class text matches its class links.
    QCOMPARE(dump(db, QStringLiteral("select count(*) from TierMeldungen t where Ausklassen=' - keine - ' and exists "
                                     "(select * from TiermeldungAusklassen k where k.TierMeldungID=t.TierMeldungID)")),
             QStringList{"0"});
    // Fees are decimal amounts.
    QCOMPARE(dump(db, QStringLiteral("select TOP 1 Preis from Meldungen where Preis > 0 order by MeldungID")),
             QStringList{"147,5"});
}

void TestSetupDb::demoDataIsTheSameEveryRun()
{
    QTemporaryDir dir;
    QStringList first;
    for (const QString &name : {QStringLiteral("a.db"), QStringLiteral("b.db")}) {
        const QString file = dir.filePath(name);
        // The option stands before the file name here and after it in the other tests, so both
        // orders are covered.
        QCOMPARE(run({QStringLiteral("--demo"), file}), 0);
        TZrADOTable db;
        db.Typ = 1;
        db.FileName = file;
        QVERIFY(db.Connect());
        // Without an order by, the database could return equal data in a different sequence and
        // the comparison would fail for no reason.
        QStringList rows = dump(db, QStringLiteral("select * from Tiere order by TierID"));
        rows += dump(db, QStringLiteral("select * from Aussteller order by AusstellerID"));
        rows += dump(db, QStringLiteral("select * from TierMeldungen order by TierMeldungID"));
        // The first pass only stores its rows; the second compares its own with them.
        if (first.isEmpty())
            first = rows;
        else
            QCOMPARE(rows, first);
    }
}

QTEST_GUILESS_MAIN(TestSetupDb)
#include "tst_setupdb.moc"
