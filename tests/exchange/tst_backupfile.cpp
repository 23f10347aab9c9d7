// Backup files without windows: the value forms, the file layout, a
// backup of the demonstration database restored into an emptied copy, and
// restores that fail, are cancelled or are refused, which must leave the
// database exactly as it was. Real SQLite files throughout.

#include "exchangetestsupport.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/zradotable.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Drives the backup code over real SQLite files and judges it by what it leaves behind. Most tests
// copy the demonstration into a fresh folder, change the copy past the program, open it with
// TFileConnection and run a backup or restore with a TRecordingObserver. The observer's errors,
// notices and progress show which way the work ended, and a dump taken before and after shows
// whether any value moved. A connection is closed before its file is dumped again. The notices
// here are compared whole, so a changed wording fails the tests.
const QString Erfolgreich = QStringLiteral("Datenimport erfolgreich!");
// Belongs to a restore that had begun to run and was then stopped or failed. A file refused
// beforehand gives an error and no notice at all.
const QString ImportAbgebrochen = QStringLiteral(
    "Datenimport abgebrochen!\r\nFühren Sie einen neuen Datenimport durch, \r\nbevor Sie mit dem Programm arbeiten!");
// The same notice covers a cancelled backup and one that met a value it cannot write; only the
// error list tells the two apart.
const QString SicherungAbgebrochen = QStringLiteral("Die Datensicherung wurde abgebrochen!");

/** A connection of its own to a SQLite file, as the program opens a file database. */
struct TFileConnection
{
    // Connects at once. Connect takes no arguments, so type, file name and the silent flag have to
    // be set before it. A failure only shows in Ok, which has to be asked before DB is used.
    explicit TFileConnection(const QString &path)
    {
        DB.Typ = 1;
        DB.FileName = path;
        DB.Silent = true;
        Ok = DB.Connect();
    }
    TZrADOTable DB;
    bool Ok = false;
};

// Opened without the Text flag, so that \r\n arrives as the two bytes the file holds. A file that
// cannot be opened gives the same empty array as an empty one.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any earlier content, which lets a test rewrite a backup in place. Line ends are written
// as given, and a write that takes fewer bytes than asked counts as failed.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

/** backup with rows added before its end line, whose row count grows by added. */
QByteArray WithRowsAdded(const QByteArray &backup, const QByteArray &rows, int added)
{
    // The last occurrence is taken, so that the same words inside a stored text would not be
    // mistaken for the end line. Without an end line the result is empty.
    const qsizetype endLine = backup.lastIndexOf("-- Ende der Mivo-Sicherung: ");
    if (endLine < 0)
        return {};
    // Reads both numbers from the end line. With added = 1, "7 Tabellen, 400 Zeilen" becomes "7
    // Tabellen, 401 Zeilen".
    const QRegularExpression counts(QStringLiteral("(\\d+) Tabellen, (\\d+) Zeilen"));
    const QRegularExpressionMatch match = counts.match(QString::fromUtf8(backup.mid(endLine)));
    // The table count is kept, so the added rows must belong to a table already in the backup. If
    // the row count did not grow with them, the restore would refuse the file as altered and the
    // added rows would not run.
    return backup.left(endLine) + rows +
           QStringLiteral("-- Ende der Mivo-Sicherung: %1 Tabellen, %2 Zeilen\r\n")
               .arg(match.captured(1))
               .arg(match.captured(2).toInt() + added)
               .toUtf8();
}

// Hidden files are listed too, so that a temporary file left under a dotted name also fails a
// comparison. Only names are returned, and subfolders are left out.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestBackupFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void valueForms_data();
    void valueForms();
    void twoTableFileLayout();
    void storedValuesAreWrittenAsTheirValuesRead();
    void ownBackupOfTextsInDateColumnsRestores();
    void demoDatabaseRestoredIntoEmptiedCopy();
    void backupReadsInsideOneTransaction();
    void backupThatStopsLeavesNoFile_data();
    void backupThatStopsLeavesNoFile();
    void restoreThatStopsLeavesDatabaseAsItWas_data();
    void restoreThatStopsLeavesDatabaseAsItWas();
    void refusedFileRunsNothing_data();
    void refusedFileRunsNothing();
    void fileThatEndsEarlyRunsNothing_data();
    void fileThatEndsEarlyRunsNothing();
    void oldFilesAreConverted_data();
    void oldFilesAreConverted();
    void fileReadInBlocksDecodesAsAWhole_data();
    void fileReadInBlocksDecodesAsAWhole();
    void boundValuesAreStoredAsTheirLiterals_data();
    void boundValuesAreStoredAsTheirLiterals();
    void emptyFileRestoresNothing();
    void batchesHoldWholeStatements();

private:
    /** A fresh copy of the demonstration database in the test's folder. */
    QString DemoCopy(const QString &name);
    /** The backup of the database at path, written into the test's folder. */
    QString BackupOf(const QString &path);
    /**
     * Restores file into the database at path on a connection of its own, which must succeed without an error;
     * notices receives what the restore noted. Check QTest::currentTestFailed() after it.
     */
    void RestoreWithoutErrors(const QString &path, const QString &file, QStringList *notices = nullptr);

    // Held by pointer because init() replaces it for each run; destroying the old QTemporaryDir
    // removes its folder with all files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the untouched demonstration. It outlives the single test because it lies outside
    // m_dir.
    QString m_demo;
};

// Gives each run an empty folder and builds the demonstration when it is not there yet. If a check
// fails here, Qt Test skips the test function that was to follow.
void TestBackupFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Creating the demonstration starts another program, so it is done once and the file is copied
    // from then on.
    if (m_demo.isEmpty() || !QFile::exists(m_demo)) {
        // Static, so that the folder lasts until the program ends. A plain local would delete the
        // database on leaving this block, and m_demo would name a file that is gone.
        static QTemporaryDir demoDir;
        m_demo = demoDir.filePath(QStringLiteral("demo.db"));
        if (!QFile::exists(m_demo))
            QVERIFY(CreateDemoDatabase(m_demo));
    }
}

// QFile::copy does not overwrite, so a test that needs two copies must give them different names,
// as "quelle.db" and "ziel.db".
QString TestBackupFile::DemoCopy(const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile::copy(m_demo, path);
    return path;
}

// Returns an empty string if the database cannot be opened or the backup fails, so callers check
// the result before they read the file.
QString TestBackupFile::BackupOf(const QString &path)
{
    TFileConnection connection(path);
    if (!connection.Ok)
        return {};
    TRecordingObserver observer;
    // Each source gets a folder of its own: "original.db" is backed up into "sicherung-original".
    const QString folder = m_dir->filePath(QStringLiteral("sicherung-") + QFileInfo(path).baseName());
    QDir().mkpath(folder);
    QString written;
    // The file name contains the time of the backup, so the path cannot be worked out beforehand
    // and is taken from the call.
    if (!TBackupFile(connection.DB, observer).Backup(folder, &written))
        return {};
    return written;
}

void TestBackupFile::RestoreWithoutErrors(const QString &path, const QString &file, QStringList *notices)
{
    TFileConnection connection(path);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    QVERIFY(TBackupFile(connection.DB, observer).Restore(file));
    QCOMPARE(observer.Errors, QStringList());
    if (notices)
        *notices = observer.Notices;
    connection.DB.Disconnect();
}

void TestBackupFile::valueForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("literal"); // empty: the value cannot be written

    using namespace AdoType;
    QTest::newRow("NULL of any type") << QVariant() << adVarChar << "NULL";
    QTest::newRow("column without type") << QVariant(5) << adEmpty << "NULL";
    QTest::newRow("integer beyond 32 bits")
        << QVariant(qlonglong(9007199254740993LL)) << adBigInt << "9007199254740993";
    QTest::newRow("negative integer") << QVariant(qlonglong(-1)) << adInteger << "-1";
    QTest::newRow("twelve and a half") << QVariant(12.5) << adDouble << "12.5";
    QTest::newRow("shortest exact form") << QVariant(0.1 + 0.2) << adDouble << "0.30000000000000004";
    QTest::newRow("large value in exponent form") << QVariant(1e20) << adDouble << "1E20";
    QTest::newRow("small value in exponent form") << QVariant(1.5e-6) << adNumeric << "1.5E-6";
    QTest::newRow("15 digits before the point") << QVariant(123456789012345.0) << adDouble << "123456789012345";
    QTest::newRow("16 digits before the point") << QVariant(1234567890123456.0) << adDouble << "1.234567890123456E15";
    QTest::newRow("smallest fixed value") << QVariant(0.00001) << adDouble << "0.00001";
    QTest::newRow("negative fraction") << QVariant(-2.5) << adCurrency << "-2.5";
    QTest::newRow("whole number in a decimal column") << QVariant(qlonglong(45)) << adNumeric << "45";
    QTest::newRow("exact decimal delivered as text") << QVariant(QStringLiteral("45.50")) << adNumeric << "45.50";
    QTest::newRow("decimal text with exponent") << QVariant(QStringLiteral("-1.5E-6")) << adNumeric << "-1.5E-6";
    QTest::newRow("decimal text ending in a point") << QVariant(QStringLiteral("5.")) << adNumeric << "5.";
    QTest::newRow("decimal comma quoted") << QVariant(QStringLiteral("4,5")) << adNumeric << "'4,5'";
    QTest::newRow("lone point quoted") << QVariant(QStringLiteral(".")) << adNumeric << "'.'";
    QTest::newRow("exponent without digits quoted") << QVariant(QStringLiteral("1e")) << adNumeric << "'1e'";
    QTest::newRow("infinite value") << QVariant(std::numeric_limits<double>::infinity()) << adDouble << "";
    QTest::newRow("undefined value") << QVariant(std::nan("")) << adDouble << "";
    QTest::newRow("date at midnight") << QVariant(QDateTime(QDate(2010, 9, 26), QTime(0, 0))) << adDBTimeStamp
                                      << "{d '2010-09-26'}";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2010, 9, 26), QTime(14, 30))) << adDate
                                   << "{ts '2010-09-26 14:30:00'}";
    // The hour summer time skips, as a stored wall-clock value holds it.
    QTest::newRow("milliseconds kept") << QVariant(WandUhrZeit(QDate(2026, 3, 29), QTime(2, 30, 5, 7))) << adDate
                                       << "{ts '2026-03-29 02:30:05.007'}";
    QTest::newRow("early year in four digits")
        << QVariant(QDateTime(QDate(812, 1, 2), QTime(0, 0))) << adDate << "{d '0812-01-02'}";
    QTest::newRow("invalid date") << QVariant(QDateTime()) << adDate << "";
    QTest::newRow("apostrophe") << QVariant(QStringLiteral("O'Neill")) << adVarChar << "'O''Neill'";
    QTest::newRow("line breaks kept") << QVariant(QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3")) << adLongVarChar
                                      << "'Zeile 1\r\nZeile 2\nZeile 3'";
    QTest::newRow("umlauts") << QVariant(QStringLiteral("Größe")) << adVarWChar << "'Größe'";
    QTest::newRow("beyond Latin-1 as Unicode literal") << QVariant(QStringLiteral("Łódź")) << adVarWChar << "N'Łódź'";
    QTest::newRow("number in a text column") << QVariant(qlonglong(1234)) << adVarChar << "'1234'";
    QTest::newRow("Boolean true") << QVariant(true) << adBoolean << "1";
    QTest::newRow("Boolean false") << QVariant(false) << adBoolean << "0";
    QTest::newRow("binary column") << QVariant(QByteArray("x")) << adLongVarBinary << "";
}

// An empty expected literal stands for a refusal. The written text is compared only after success,
// so its content after a refusal is left open.
void TestBackupFile::valueForms()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, literal);
    QString written;
    const bool ok = TBackupFile::FormatValue(value, type, written);
    QCOMPARE(ok, !literal.isEmpty());
    if (ok)
        QCOMPARE(written, literal);
}

void TestBackupFile::twoTableFileLayout()
{
    const QString path = m_dir->filePath(QStringLiteral("zwei.db"));
    QVERIFY(ExecSqlite(
        path, QStringLiteral("CREATE TABLE Katzen (KatzeID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(20), "
                             "Gewicht REAL, Geboren DATETIME);"
                             "CREATE TABLE Notizen (Text VARCHAR(50));"
                             "INSERT INTO Katzen VALUES (3, 'O''Neill', 4.25, '2010-09-26 00:00:00');"
                             "INSERT INTO Katzen VALUES (7, 'Müller''s Mia', NULL, '2010-09-26 14:30:00');")));
    TFileConnection connection(path);
    QVERIFY2(connection.Ok, qPrintable(connection.DB.LastError));
    TRecordingObserver observer;
    const QString folder = m_dir->filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(folder));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QString written;
    QVERIFY(TBackupFile(connection.DB, observer).Backup(folder, &written));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    QCOMPARE(observer.Errors, QStringList());
    QCOMPARE(observer.Notices, QStringList{"Die Datensicherung wurde erfolgreich durchgeführt!"});
    const QRegularExpression name(
        QStringLiteral("^Mivo Sicherung (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d_\\d\\d_\\d\\d)\\.mvx$"));
    const auto match = name.match(QFileInfo(written).fileName());
    QVERIFY2(match.hasMatch(), qPrintable(written));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("dd.MM.yyyy HH_mm_ss"));
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);
    QCOMPARE(FilesIn(folder), QStringList{QFileInfo(written).fileName()});
    // The backup holds every exhibitor's address: its owner's alone, whatever the umask.
    QCOMPARE(QFileInfo(written).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    QCOMPARE(ReadFile(written),
             QByteArray("-- Mivo-Sicherung\r\n"
                        "DELETE FROM Katzen;\r\n"
                        "SET IDENTITY_INSERT Katzen ON;\r\n"
                        "INSERT INTO Katzen (KatzeID,Name,Gewicht,Geboren) VALUES (3,'O''Neill',4.25,{d "
                        "'2010-09-26'});\r\n"
                        "INSERT INTO Katzen (KatzeID,Name,Gewicht,Geboren) VALUES (7,'M\xC3\xBCller''s "
                        "Mia',NULL,{ts '2010-09-26 14:30:00'});\r\n"
                        "SET IDENTITY_INSERT Katzen OFF;\r\n"
                        "\r\n"
                        "\r\n"
                        "DELETE FROM Notizen;\r\n"
                        "\r\n"
                        "\r\n"
                        "-- Ende der Mivo-Sicherung: 2 Tabellen, 2 Zeilen\r\n"));
    // Progress: the table list, then for each table its reading points and its end.
    QCOMPARE(observer.Progress.first(), 1.0 / 3);
    QCOMPARE(observer.Progress.last(), 1.0);
}

void TestBackupFile::storedValuesAreWrittenAsTheirValuesRead()
{
    // The rows are written straight from what the file stores; each literal must be the one the value,
    // read as a result set reads it, gives through FormatValue. Stored values of every kind a column
    // may hold, whatever its declared type; a column that declares no type is typed by all its values.
    const QString path = m_dir->filePath(QStringLiteral("werte.db"));
    QVERIFY(ExecSqlite(
        path, QStringLiteral("CREATE TABLE Werte (Nr INTEGER, Name VARCHAR(20), Preis NUMERIC(10,2), Tag DATETIME, "
                             "Ja BIT, Gewicht REAL);"
                             "INSERT INTO Werte VALUES (1, 'O''Neill''', 12.5, '2010-09-26 00:00:00', 1, 4.25);"
                             "INSERT INTO Werte VALUES (-9007199254740993, 'Łódź', 20, '2010-09-26', 0, 1e20);"
                             "INSERT INTO Werte VALUES ('zwölf', 'Größe', '4,5', '2010-02-30', 2, NULL);"
                             "INSERT INTO Werte VALUES (NULL, NULL, NULL, 20100926, NULL, 0.1);"
                             "INSERT INTO Werte VALUES (3.0, CAST(X'4D75C3FF' AS TEXT), '', '0812-01-02 23:59:59', "
                             "'J', '');"
                             "INSERT INTO Werte VALUES (4, '王 ''x''', 'abc', '2026-03-29 02:30:00.500', -1, 3);"
                             "INSERT INTO Werte VALUES (5, '', 1.5e-6, '26.09.2010', 1, -0.0);"
                             "CREATE TABLE Frei (Wert, Nr INTEGER);"
                             "INSERT INTO Frei VALUES (7, 1); INSERT INTO Frei VALUES ('sieben', 2);")));
    TFileConnection connection(path);
    QVERIFY2(connection.Ok, qPrintable(connection.DB.LastError));
    const auto inserts = [&](const QString &table, const QString &columns) {
        auto rs = connection.DB.OpenSQL(QStringLiteral("Select * From ") + table);
        QByteArray lines;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList literals;
            for (int c = 0; c < rs->Fields().Count(); ++c) {
                const TField field = rs->Fields().Item(c);
                QString literal;
                if (!TBackupFile::FormatValue(field.Value(), field.Type(), literal))
                    literal = QStringLiteral("<nicht zu sichern>");
                literals << literal;
            }
            lines += (QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, columns) +
                      literals.join(QLatin1Char(',')) + QStringLiteral(");\r\n"))
                         .toUtf8();
        }
        return lines;
    };
    const QByteArray werte = inserts(QStringLiteral("Werte"), QStringLiteral("Nr,Name,Preis,Tag,Ja,Gewicht"));
    const QByteArray frei = inserts(QStringLiteral("Frei"), QStringLiteral("Wert,Nr"));
    QVERIFY(frei.contains("VALUES ('7',1)"));
    connection.DB.Disconnect();
    const QString file = BackupOf(path);
    QVERIFY(!file.isEmpty());
    const QByteArray written = ReadFile(file);
    for (const QByteArray &expected : {werte, frei}) {
        const qsizetype from = written.indexOf(expected.left(17));
        QVERIFY(from > 0);
        QCOMPARE(written.mid(from, expected.size()), expected);
        QVERIFY(!written.mid(from + expected.size()).startsWith(expected.left(17)));
    }
}

void TestBackupFile::ownBackupOfTextsInDateColumnsRestores()
{
    // A date column may hold a text no date can be read from (an empty one, a day that does not exist).
    // The backup writes it as it stands; its restore must put it back, not refuse the whole file.
    const QString original = DemoCopy(QStringLiteral("texte.db"));
    QVERIFY(ExecSqlite(original, QStringLiteral("UPDATE Ausstellungen SET Datum = '2009-02-30' WHERE AusstellungID = 1;"
                                                "UPDATE Tiere SET Geburtsdatum = '' WHERE TierID = 3;"
                                                "UPDATE Tiere SET Geburtsdatum = 'unbekannt' WHERE TierID = 4;")));
    const QString file = BackupOf(original);
    QVERIFY(!file.isEmpty());
    QVERIFY(ReadFile(file).contains("'2009-02-30'"));
    const QString copy = m_dir->filePath(QStringLiteral("texte-kopie.db"));
    QVERIFY(QFile::copy(m_demo, copy));
    RestoreWithoutErrors(copy, file);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(DumpDatabase(copy), DumpDatabase(original));
}

void TestBackupFile::demoDatabaseRestoredIntoEmptiedCopy()
{
    const QString original = DemoCopy(QStringLiteral("original.db"));
    // Values the demonstration lacks: line breaks, NULLs, an exact floating value, Unicode, an empty text.
    QVERIFY(ExecSqlite(original,
                       QStringLiteral("UPDATE Tiere SET Vater = 'Zeile 1' || char(13,10) || 'Zeile 2' || char(10) || "
                                      "'Ende; mit '';''', Mutter = NULL, Geburtsdatum = NULL WHERE TierID = 5;"
                                      "UPDATE Meldungen SET Preis = 0.1 + 0.2 WHERE MeldungID = 3;"
                                      "UPDATE Aussteller SET Ort = 'Łódź', Tel = '' WHERE AusstellerID = 2;"
                                      "DELETE FROM Tiere WHERE TierID = 100;" // the key counter stays beyond the keys
                                      "CREATE TABLE sysdiagrams (name VARCHAR(10));")));
    const QString file = BackupOf(original);
    QVERIFY(!file.isEmpty());
    QVERIFY(!ReadFile(file).contains("sysdiagrams"));

    const QString copy = m_dir->filePath(QStringLiteral("kopie.db"));
    QVERIFY(QFile::copy(original, copy));
    QVERIFY(ExecSqlite(copy,
                       QStringLiteral("DELETE FROM Ausstellungen; DELETE FROM AusKlassen; DELETE FROM "
                                      "Aussteller; DELETE FROM Tiere; DELETE FROM Meldungen; DELETE FROM "
                                      "TierMeldungen; DELETE FROM TiermeldungAusklassen;"
                                      "CREATE TABLE Extra (Wert VARCHAR(10)); INSERT INTO Extra VALUES ('bleibt');")));
    QStringList notices;
    RestoreWithoutErrors(copy, file, &notices);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(notices, QStringList{Erfolgreich});

    const QStringList expected = DumpDatabase(original);
    QVERIFY(expected.size() > 400);
    QCOMPARE(DumpDatabase(copy, {QStringLiteral("Extra")}), expected);
    QCOMPARE(DumpDatabase(copy).filter(QStringLiteral("Extra|")), QStringList{"Extra|text:bleibt"});
    QVERIFY(expected.contains(QStringLiteral("sqlite_sequence|text:Tiere|int:100")));
}

void TestBackupFile::backupReadsInsideOneTransaction()
{
    // Rows another desk saves while the backup runs come in whole or not at all: every table is read in one
    // transaction (on the server a read-only snapshot, see tst_zradotable and tools/loadtest.sh).
    TFileConnection connection(DemoCopy(QStringLiteral("demo.db")));
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    QList<bool> inTransaction;
    // The observer is asked in the middle of the backup, which makes it a probe for the state of
    // the connection. Returning false lets the backup go on.
    observer.Stop = [&](double) {
        inTransaction << connection.DB.InTransaction();
        return false;
    };
    QString written;
    QVERIFY(TBackupFile(connection.DB, observer).Backup(m_dir->path(), &written));
    // The demonstration has seven tables; with the table list that makes at least eight reports.
    // Fewer would mean that some table was read without being sampled.
    QVERIFY(inTransaction.size() > 7);
    // A list of equal length filled with true, so a single report outside the transaction fails
    // the test.
    QCOMPARE(inTransaction, QList<bool>(inTransaction.size(), true));
    QVERIFY(!connection.DB.InTransaction());
}

void TestBackupFile::backupThatStopsLeavesNoFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<double>("stopAt"); // progress at which the user cancels; 2 for never
    QTest::addColumn<QStringList>("errors");

    // Seven tables and the table list make eight steps. The second table runs from 2/8 to 3/8, so
    // the first report of 0.3 or more falls there.
    QTest::newRow("cancel while a table is read") << QString() << 0.3 << QStringList();
    // By now all rows have been read. The last report must still be able to stop the backup before
    // a file is left in the folder.
    QTest::newRow("cancel after the last table") << QString() << 1.0 << QStringList();
    // The limit of 2 lies beyond the highest progress of 1.0, so here the BLOB column alone stops
    // the backup. The error names that column.
    QTest::newRow("column of a type a backup cannot write")
        << "CREATE TABLE Bilder (Bild BLOB); INSERT INTO Bilder VALUES (x'00ff');" << 2.0
        << QStringList{"Unbekannter Typ für Feld Bild"};
}

void TestBackupFile::backupThatStopsLeavesNoFile()
{
    QFETCH(QString, setup);
    QFETCH(double, stopAt);
    QFETCH(QStringList, errors);
    const QString path = DemoCopy(QStringLiteral("demo.db"));
    if (!setup.isEmpty())
        QVERIFY(ExecSqlite(path, setup));
    TFileConnection connection(path);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    // Mirrors a user who cancels at the first report that reaches stopAt; with 2 it answers false
    // throughout.
    observer.Stop = [stopAt](double fraction) { return fraction >= stopAt; };
    const QString folder = m_dir->filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!TBackupFile(connection.DB, observer).Backup(folder));
    QCOMPARE(observer.Errors, errors);
    QCOMPARE(observer.Notices, QStringList{SicherungAbgebrochen});
    // Neither a finished nor a partial file may remain, hidden ones included.
    QCOMPARE(FilesIn(folder), QStringList());
}

void TestBackupFile::restoreThatStopsLeavesDatabaseAsItWas_data()
{
    QTest::addColumn<QByteArray>("appended"); // added to a complete backup of the demonstration
    QTest::addColumn<double>("stopAt");
    QTest::addColumn<QString>("error");

    // The added row reuses key 1 of AusKlassen, which the backup has just inserted. It stands at
    // the end of the file, so almost everything has run by the time it fails and has to be undone.
    QTest::newRow("a batch fails after most of the file ran")
        << QByteArray("INSERT INTO AusKlassen (AusKlasseID,Bez) VALUES (1,'doppelt');\r\n") << 2.0
        << "execSQL fehlgeschlagen! Grund:";
    QTest::newRow("cancel part-way") << QByteArray() << 0.5 << QString();
    // A cancel at the last report still has to undo everything, so the restore may not commit
    // before that report has been answered.
    QTest::newRow("cancel at the very end") << QByteArray() << 1.0 << QString();
}

void TestBackupFile::restoreThatStopsLeavesDatabaseAsItWas()
{
    QFETCH(QByteArray, appended);
    QFETCH(double, stopAt);
    QFETCH(QString, error);
    // The file holds the demonstration; the database differs from it in every table.
    const QString file = BackupOf(DemoCopy(QStringLiteral("quelle.db")));
    QVERIFY(!file.isEmpty());
    // The file is read completely before WriteFile empties it. An added row goes through
    // WithRowsAdded, so the file passes the check of its end line and fails only while it runs.
    QVERIFY(WriteFile(file, appended.isEmpty() ? ReadFile(file) : WithRowsAdded(ReadFile(file), appended, 1)));
    const QString target = DemoCopy(QStringLiteral("ziel.db"));
    // One text changed, rows removed and one animal added, which also moves the key counter. Had
    // the restore kept even part of its work, the dumps would differ.
    QVERIFY(ExecSqlite(target, QStringLiteral("UPDATE Ausstellungen SET Bez = Bez || ' (geändert)';"
                                              "DELETE FROM TiermeldungAusklassen WHERE TierMeldungID > 100;"
                                              "INSERT INTO Tiere (TierName) VALUES ('Neu');")));
    const QStringList before = DumpDatabase(target);

    TFileConnection connection(target);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    observer.Stop = [stopAt](double fraction) { return fraction >= stopAt; };
    QVERIFY(!TBackupFile(connection.DB, observer).Restore(file));
    if (error.isEmpty()) {
        QCOMPARE(observer.Errors, QStringList());
    } else {
        QCOMPARE(observer.Errors.size(), 1);
        QVERIFY2(observer.Errors.first().startsWith(error), qPrintable(observer.Errors.first()));
        // The failing batch follows the reason: whole statements, cut nowhere.
        QVERIFY(observer.Errors.first().endsWith(QStringLiteral("VALUES (1,'doppelt');")));
    }
    QCOMPARE(observer.Notices, QStringList{ImportAbgebrochen});
    // A transaction left open would hold the file locked and take in whatever the program does
    // next.
    QVERIFY(!connection.DB.InTransaction());
    // The connection is usable afterwards, and the database is as before.
    QVERIFY(connection.DB.execSQL(QStringLiteral("SELECT 1")));
    connection.DB.Disconnect();
    QCOMPARE(DumpDatabase(target), before);
}

void TestBackupFile::refusedFileRunsNothing_data()
{
    QTest::addColumn<QString>("file"); // follows a first line "DELETE FROM Ausstellungen;"
    QTest::addColumn<QString>("reason");

    const QString other = QStringLiteral("Diese Anweisung schreibt keine Datensicherung:\r\n");
    QTest::newRow("DROP TABLE") << "DROP TABLE Tiere;"
                                << "Zeile 2: " + other + "DROP TABLE Tiere";
    QTest::newRow("UPDATE after a good statement") << "DELETE FROM Tiere;\r\nUPDATE Tiere SET TierName='x';"
                                                   << "Zeile 3: " + other + "UPDATE Tiere SET TierName='x'";
    QTest::newRow("line count across a text with line breaks")
        << "INSERT INTO Tiere (TierName) VALUES ('a;\r\nb');\r\n\r\nSELECT * FROM Tiere;"
        << "Zeile 5: " + other + "SELECT * FROM Tiere";
    // Only a DELETE for the whole table is accepted, the form in which a backup writes it.
    QTest::newRow("DELETE with a condition") << "DELETE FROM Tiere WHERE TierID=1;"
                                             << "Zeile 2: " + other + "DELETE FROM Tiere WHERE TierID=1";
    QTest::newRow("sub-query as a value") << "INSERT INTO Tiere (TierID) VALUES ((SELECT max(TierID) FROM Tiere));"
                                          << "Zeile 2: " + other;
    QTest::newRow("function call as a value") << "INSERT INTO Tiere (TierName) VALUES (lower('X'));"
                                              << "Zeile 2: " + other;
    // The line reported is that on which the refused statement begins, here the same as that of
    // the good one before it.
    QTest::newRow("second statement on the same line")
        << "INSERT INTO Tiere (TierName) VALUES ('a'); DELETE FROM Tiere WHERE 1=1;"
        << "Zeile 2: " + other;
    QTest::newRow("values missing") << "INSERT INTO Tiere (TierID,TierName) VALUES (1);"
                                    << "Zeile 2: Die Anweisung nennt 2 Spalten, aber 1 Werte.";
    QTest::newRow("unknown table") << "DELETE FROM Hunde;"
                                   << "Zeile 2: Die Tabelle Hunde gibt es in der Datenbank nicht.";
    // The table does exist in the file, as DumpDatabase shows, but it is reported as absent, so a
    // backup cannot reach the key counters.
    QTest::newRow("the database's own bookkeeping")
        << "DELETE FROM sqlite_sequence;"
        << "Zeile 2: Die Tabelle sqlite_sequence gibt es in der Datenbank nicht.";
    QTest::newRow("unknown column") << "INSERT INTO Tiere (Farbe) VALUES ('rot');"
                                    << "Zeile 2: Die Tabelle Tiere hat keine Spalte Farbe.";
    // SQLite would store any text in a DATETIME column, so the database raises no error here and
    // the check has to come before the file runs.
    QTest::newRow("text that is no date")
        << "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Mia','gestern');"
        << "Zeile 2: Der Wert 'gestern' für die Datumsspalte Tiere.Geburtsdatum ist kein lesbares Datum.";
    // The form is right, but the day does not exist; matching a pattern of digits would not be
    // enough.
    QTest::newRow("impossible date") << "INSERT INTO Tiere (Geburtsdatum) VALUES ('31.02.2010');"
                                     << "Zeile 2: Der Wert '31.02.2010' für die Datumsspalte Tiere.Geburtsdatum";
    // Rows that begin as the row before them did are checked as thoroughly as the first.
    const QString first =
        QStringLiteral("INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Mia',{d '2010-02-01'});\r\n");
    QTest::newRow("same beginning, a value too many")
        << first + "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Max',NULL,1);"
        << "Zeile 3: Die Anweisung nennt 2 Spalten, aber 3 Werte.";
    QTest::newRow("same beginning, text that is no date")
        << first + "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Max','gestern');"
        << "Zeile 3: Der Wert 'gestern' für die Datumsspalte Tiere.Geburtsdatum ist kein lesbares Datum.";
    QTest::newRow("same beginning, a call as a value")
        << first + "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES (lower('X'),NULL);"
        << "Zeile 3: " + other + "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES (lower('X'),NULL)";
    // No semicolon stands before the second DELETE, so both belong to one statement. What follows
    // the closing bracket has to be examined too, or it would run along with the row.
    QTest::newRow("same beginning, another statement after the values")
        << first + "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Max',NULL) DELETE FROM Tiere;"
        << "Zeile 3: " + other;
    // The column list agrees with the row before up to Geburtsdatum and then goes on. Agreement of
    // the beginning alone must not spare the check of Farbe.
    QTest::newRow("a further column after the same names")
        << first + "INSERT INTO Tiere (TierName,Geburtsdatum,Farbe) VALUES ('Max',NULL,'rot');"
        << "Zeile 3: Die Tabelle Tiere hat keine Spalte Farbe.";
    // An impossible date in braces is refused as a foreign statement, not with the message for
    // unreadable dates that quoted text gets.
    QTest::newRow("impossible date escape") << "INSERT INTO Tiere (Geburtsdatum) VALUES ({d '2010-02-31'});"
                                            << "Zeile 2: " + other;
}

void TestBackupFile::refusedFileRunsNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const QString path = DemoCopy(QStringLiteral("demo.db"));
    const QStringList before = DumpDatabase(path);
    const QString backup = m_dir->filePath(QStringLiteral("fremd.mvx"));
    // A good statement first: nothing of the file may run when a later one is refused.
    QVERIFY(WriteFile(backup, ("DELETE FROM Ausstellungen;\r\n" + file).toUtf8()));

    TFileConnection connection(path);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    QVERIFY(!TBackupFile(connection.DB, observer).Restore(backup));
    QCOMPARE(observer.Errors.size(), 1);
    const QString expectedStart =
        QStringLiteral("Die Datei %1 wird nicht eingespielt, die Datenbank bleibt unverändert.\r\n").arg(backup) +
        reason;
    QVERIFY2(observer.Errors.first().startsWith(expectedStart), qPrintable(observer.Errors.first()));
    QCOMPARE(observer.Notices, QStringList());
    // The whole file is checked before the first progress report. Even an empty file that is
    // accepted reports 0.1, so an empty list shows that the run had not begun.
    QCOMPARE(observer.Progress, QList<double>());
    connection.DB.Disconnect();
    QCOMPARE(DumpDatabase(path), before);
}

void TestBackupFile::fileThatEndsEarlyRunsNothing_data()
{
    // Where the demonstration's backup is cut: "before:" or "after:" the first occurrence of a text, "lastbefore:"
    // before the last one; "rows" takes the rows of the registrations out and keeps the end line.
    QTest::addColumn<QString>("cut");
    QTest::addColumn<bool>("own"); // a file of this program, or one of the earlier program (no head line)
    QTest::addColumn<QString>("reason");

    const QString early = QStringLiteral("Die Datei endet vorzeitig, sie ist unvollständig (zum Beispiel nicht ganz "
                                         "kopiert): ");
    QTest::newRow("cut at a line end inside a table")
        << "before:INSERT INTO Meldungen" << true
        << early + "ihr fehlt die Schlusszeile, mit der jede Datensicherung von Mivo endet.";
    QTest::newRow("cut after a whole table")
        << "before:DELETE FROM TierMeldungen" << true << early + "ihr fehlt die Schlusszeile";
    QTest::newRow("rows missing before a kept end line")
        << "rows" << true << "Die Datei ist unvollständig oder verändert: ihre Schlusszeile nennt 7 Tabellen und";
    QTest::newRow("old file cut inside a table with keys")
        << "before:INSERT INTO Meldungen" << false
        << early + "für die Tabelle Meldungen fehlt \"SET IDENTITY_INSERT Meldungen OFF;\".";
    QTest::newRow("old file cut after a DELETE")
        << "after:DELETE FROM TiermeldungAusklassen;\r\n"
        << false << early + "nach \"DELETE FROM TiermeldungAusklassen;\" fehlen";
    QTest::newRow("old file cut inside a statement") << "after:INSERT INTO Meldungen (" << false << "Zeile ";
    QTest::newRow("old file cut before its last semicolon")
        << "lastbefore:;\r\n\r\n\r\n"
        << false << early + "die letzte Anweisung endet nicht mit \";\".";
}

void TestBackupFile::fileThatEndsEarlyRunsNothing()
{
    QFETCH(QString, cut);
    QFETCH(bool, own);
    QFETCH(QString, reason);
    const QString file = BackupOf(DemoCopy(QStringLiteral("quelle.db")));
    QVERIFY(!file.isEmpty());
    QString text = QString::fromUtf8(ReadFile(file));
    QVERIFY(text.startsWith(QStringLiteral("-- Mivo-Sicherung\r\n")));
    QVERIFY(text.endsWith(QStringLiteral(" Zeilen\r\n")));
    // Dropping the head line makes the file pass as one of the earlier program.
    if (!own)
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    if (cut == u"rows") {
        const qsizetype first = text.indexOf(QStringLiteral("INSERT INTO Meldungen"));
        // Takes out everything from the first registration up to its OFF line, so the statements
        // stay well formed. Both positions are found before anything is removed.
        text.remove(first, text.indexOf(QStringLiteral("SET IDENTITY_INSERT Meldungen OFF"), first) - first);
    } else {
        const QString where = cut.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon, so the text searched for may contain colons itself.
        const QString part = cut.section(QLatin1Char(':'), 1);
        const qsizetype at = where == u"lastbefore" ? text.lastIndexOf(part) : text.indexOf(part);
        // Catches a text that was not found (-1) and a cut at 0, which would leave an empty file
        // that restores successfully.
        QVERIFY(at > 0);
        // "after" keeps the text searched for and cuts behind it; the other two cut in front of
        // it.
        text.truncate(where == u"after" ? at + part.size() : at);
    }
    const QString path = DemoCopy(QStringLiteral("ziel.db"));
    // The backup holds the same data as the copy. Without this change a restore that did run would
    // put back equal rows and the dump would not show it.
    QVERIFY(ExecSqlite(path, QStringLiteral("UPDATE Aussteller SET Nachname = 'Vor dem Einspielen';")));
    const QStringList before = DumpDatabase(path);
    const QString backup = m_dir->filePath(QStringLiteral("kurz.mvx"));
    QVERIFY(WriteFile(backup, text.toUtf8()));

    TFileConnection connection(path);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    QVERIFY(!TBackupFile(connection.DB, observer).Restore(backup));
    QCOMPARE(observer.Errors.size(), 1);
    const QString expectedStart =
        QStringLiteral("Die Datei %1 wird nicht eingespielt, die Datenbank bleibt unverändert.\r\n").arg(backup) +
        reason;
    QVERIFY2(observer.Errors.first().startsWith(expectedStart), qPrintable(observer.Errors.first()));
    QCOMPARE(observer.Progress, QList<double>());
    connection.DB.Disconnect();
    QCOMPARE(DumpDatabase(path), before);
}

void TestBackupFile::fileReadInBlocksDecodesAsAWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("DELETE FROM Tiere;\r\n");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "DELETE FROM Tiere;");
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF'x'");
    QTest::newRow("byte-order mark inside a text") << QByteArray("'a\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                 "b'");
    QTest::newRow("characters of two, three and four bytes")
        << QByteArray("'M\xC3\xBCller \xE2\x80\x93 \xF0\x9F\x98\xBA'");
    QTest::newRow("Windows-1252") << QByteArray("'M\xFC"
                                                "ller \x96 Gr\xF6\xDF"
                                                "e'");
    QTest::newRow("UTF-8 cut in its last character") << QByteArray("'M\xC3\xBCller\xE2\x80");
    QTest::newRow("stray continuation byte") << QByteArray("'ab\x80\x80\x80\x80"
                                                           "cd'");
}

void TestBackupFile::fileReadInBlocksDecodesAsAWhole()
{
    QFETCH(QByteArray, bytes);
    for (const qsizetype blockSize : {1, 2, 3, 4, 5, 7, 1 << 20}) {
        QBuffer file(&bytes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text;
        QVERIFY(TBackupFile::ReadText(file, text, blockSize));
        QCOMPARE(text, TBackupFile::DecodeText(bytes));
    }
}

void TestBackupFile::oldFilesAreConverted_data()
{
    QTest::addColumn<bool>("windows1252");
    QTest::newRow("UTF-8") << false;
    QTest::newRow("Windows-1252 of the old office computer") << true;
}

void TestBackupFile::oldFilesAreConverted()
{
    QFETCH(bool, windows1252);
    // As the old program wrote them: regional dates, Booleans as True/False, the code page of the machine.
    const QString text = QStringLiteral("DELETE FROM Ausstellungen;\r\n"
                                        "SET IDENTITY_INSERT Ausstellungen ON;\r\n"
                                        "INSERT INTO Ausstellungen (AusstellungID,Bez,Ort,Datum) VALUES (7,'Schau in "
                                        "Fürth – 2010','Fürth','26.09.2010');\r\n"
                                        "INSERT INTO Ausstellungen (AusstellungID,Bez,Ort,Datum) VALUES "
                                        "(8,'Nachtschau','Köln','26.09.2010 14:30:00');\r\n"
                                        "SET IDENTITY_INSERT Ausstellungen OFF;\r\n"
                                        "\r\n\r\n"
                                        "DELETE FROM AusKlassen;\r\n"
                                        "INSERT INTO AusKlassen (AusKlasseID,Bez,MeldebogenSpalte,MeldebogenZeile) "
                                        "VALUES (1,'Offene Klasse',True,False);\r\n"
                                        "\r\n\r\n");
    QByteArray bytes = text.toUtf8();
    if (windows1252) {
        bytes = text.toLatin1();
        bytes.replace('?', "\x96"); // the en dash, which Latin-1 lacks
    }
    const QString file = m_dir->filePath(QStringLiteral("alt.mvx"));
    QVERIFY(WriteFile(file, bytes));
    const QString path = DemoCopy(QStringLiteral("demo.db"));
    RestoreWithoutErrors(path, file);
    if (QTest::currentTestFailed())
        return;
    const QStringList dump = DumpDatabase(path);
    auto rowsOf = [&dump](const QString &table) {
        QStringList rows;
        for (const QString &line : dump)
            if (line.startsWith(table + QLatin1Char('|')))
                rows << line;
        return rows;
    };
    QCOMPARE(rowsOf(QStringLiteral("Ausstellungen")),
             (QStringList{"Ausstellungen|int:7|text:Schau in Fürth – 2010|text:Fürth|text:2010-09-26 00:00:00",
                          "Ausstellungen|int:8|text:Nachtschau|text:Köln|text:2010-09-26 14:30:00"}));
    QCOMPARE(rowsOf(QStringLiteral("AusKlassen")),
             (QStringList{"AusKlassen|int:1|text:Offene Klasse|text:J|int:1|int:0"}));
}

void TestBackupFile::boundValuesAreStoredAsTheirLiterals_data()
{
    QTest::addColumn<QString>("insert");

    // The day of entry is given: left to its default, the clock, the two databases could differ by a second.
    const QString meldung =
        QStringLiteral("INSERT INTO Meldungen (MeldungID,Angelegtam,AusStellerID,AusStellungID,"
                       "EinzelKaefige,Preis,LetzteAenderung) VALUES (1,{ts '2026-09-01 10:00:00'},%1)");
    QTest::newRow("exact decimal") << meldung.arg("7,1,0,45.50,NULL");
    QTest::newRow("64-bit edges") << meldung.arg("9223372036854775807,-9223372036854775808,-009223372036854775808,0,"
                                                 "NULL");
    QTest::newRow("integer beyond 64 bits") << meldung.arg("7,1,18446744073709551616,-0.0,NULL");
    QTest::newRow("signs apart from their numbers") << meldung.arg("- 5,+ 3,-0,- 2.5,NULL");
    QTest::newRow("exponents") << meldung.arg("7,1,1E3,1.5E-6,NULL");
    QTest::newRow("number beyond a double") << meldung.arg("7,1,0,1e999,NULL");
    QTest::newRow("Booleans of the old program") << meldung.arg("7,1,True,False,NULL");
    QTest::newRow("date escape with milliseconds") << meldung.arg("7,1,0,0,{ts '2026-03-29 02:30:05.007'}");
    QTest::newRow("date escape spelled apart") << meldung.arg("7,1,0,0,{ D  '2010-09-26' }");
    QTest::newRow("date at midnight") << meldung.arg("7,1,0,0,{d '2010-09-26'}");
    QTest::newRow("regional date") << meldung.arg("7,1,0,0,'26.09.2010 14:30'");
    QTest::newRow("texts") << QStringLiteral("INSERT INTO Tiere (TierID,TierName,Titel,Rasse,Chipnummer) VALUES "
                                             "(1,N'Łódź','O''Neill','','01234')");
    QTest::newRow("text with line breaks and a semicolon")
        << QStringLiteral("INSERT INTO Tiere (TierID,TierName) VALUES (1,'a;\r\nb -- c')");
}

void TestBackupFile::boundValuesAreStoredAsTheirLiterals()
{
    QFETCH(QString, insert);
    // The restore binds the values it read; the same statement run as text must leave the same stored values.
    const QString table = insert.section(QLatin1Char(' '), 2, 2);
    const QString file = m_dir->filePath(QStringLiteral("werte.mvx"));
    QVERIFY(WriteFile(file, (QStringLiteral("DELETE FROM %1;\r\n%2;\r\n\r\n\r\n").arg(table, insert)).toUtf8()));

    const QString bound = DemoCopy(QStringLiteral("gebunden.db"));
    RestoreWithoutErrors(bound, file);
    if (QTest::currentTestFailed())
        return;

    const QString asText = DemoCopy(QStringLiteral("text.db"));
    TFileConnection text(asText);
    QVERIFY(text.Ok);
    TRecordingObserver observer;
    QStringList statements;
    QString error;
    QVERIFY2(TBackupFile(text.DB, observer).CheckStatements(QString::fromUtf8(ReadFile(file)), statements, error),
             qPrintable(error));
    for (const QString &statement : std::as_const(statements))
        QVERIFY2(text.DB.execSQL(statement), qPrintable(text.DB.LastError));
    text.DB.Disconnect();

    QCOMPARE(DumpDatabase(bound), DumpDatabase(asText));
}

// An empty file holds no statement that could be cut short, so it counts as complete and the
// restore reports success without touching a row.
void TestBackupFile::emptyFileRestoresNothing()
{
    const QString path = DemoCopy(QStringLiteral("demo.db"));
    const QStringList before = DumpDatabase(path);
    const QString file = m_dir->filePath(QStringLiteral("leer.mvx"));
    QVERIFY(WriteFile(file, QByteArray()));
    TFileConnection connection(path);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    QVERIFY(TBackupFile(connection.DB, observer).Restore(file));
    QCOMPARE(observer.Notices, QStringList{Erfolgreich});
    // The first value comes before any statement runs and the second at the end; with no batches
    // there is nothing between them.
    QCOMPARE(observer.Progress, (QList<double>{0.1, 1.0}));

    // A file that cannot be read is reported as the system says and changes nothing.
    observer.Notices.clear();
    const QString missing = m_dir->filePath(QStringLiteral("fehlt.mvx"));
    QVERIFY(!TBackupFile(connection.DB, observer).Restore(missing));
    // The error list was not cleared, so a count of one also proves that the empty file caused no
    // error.
    QCOMPARE(observer.Errors.size(), 1);
    QVERIFY(observer.Errors.first().startsWith(QStringLiteral("Error opening ") + missing + QStringLiteral("\r\n")));
    QCOMPARE(observer.Notices, QStringList());
    connection.DB.Disconnect();
    QCOMPARE(DumpDatabase(path), before);
}

void TestBackupFile::batchesHoldWholeStatements()
{
    // With 1100 characters of text this statement is past the limit of 1023 on its own.
    const QString longInsert =
        QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('%1')").arg(QString(1100, QLatin1Char('x')));
    // The text contains a semicolon followed by a line break, exactly what ends a statement in a
    // file, so a careless split would cut it in two.
    const QString shortInsert = QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('a;\r\nb')");
    // A first statement over 1023 characters runs alone; short ones fill a batch until it exceeds 1023.
    QStringList statements{longInsert};
    // Thirty are more than one batch takes: 22 go into the second batch and 8 remain for the
    // third.
    for (int i = 0; i < 30; ++i)
        statements << shortInsert;
    const QStringList batches = TBackupFile::Batches(statements);
    QCOMPARE(batches.first(), longInsert + QLatin1Char(';'));
    const QString one = shortInsert + QLatin1Char(';'); // 46 characters, 48 with the line end
    // 21 statements with their 20 line ends come to 21 * 46 + 40 = 1006 characters, not yet over
    // 1023. The 22nd brings the batch to 1054 and closes it.
    QCOMPARE(batches.at(1), QStringList(22, one).join(QStringLiteral("\r\n")));
    QVERIFY(batches.at(1).size() > 1023);
    // Joined again, the batches give all statements in their order, each with one semicolon; none
    // is lost, doubled or cut.
    QCOMPARE(batches.join(QStringLiteral("\r\n")), QStringList(statements).join(QStringLiteral(";\r\n")) + ';');

    // The statements of a file are found where they end, never inside a text.
    const QString path = DemoCopy(QStringLiteral("demo.db"));
    TFileConnection connection(path);
    QVERIFY(connection.Ok);
    TRecordingObserver observer;
    QStringList checked;
    QString error;
    // The check looks up tables and columns in the database, so it needs the connection. It
    // returns each statement in one standard form: "delete   from tiere ;" becomes "DELETE FROM
    // Tiere" and the space after a comma goes. The -- inside the quoted text stays text and starts
    // no comment.
    QVERIFY(TBackupFile(connection.DB, observer)
                .CheckStatements(QStringLiteral("INSERT INTO Tiere (TierName,Titel) VALUES ('a;\r\nb', N'-- c');\r\n"
                                                "\r\ndelete   from tiere ;"),
                                 checked, error));
    QCOMPARE(checked,
             (QStringList{"INSERT INTO Tiere (TierName,Titel) VALUES ('a;\r\nb',N'-- c')", "DELETE FROM Tiere"}));
}

// Runs on QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestBackupFile)
#include "tst_backupfile.moc"
