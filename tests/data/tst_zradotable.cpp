/*
 * Checks a database connection object from its settings to its transactions, and runs against
 * either a file database or a server, as TTestDatabase decides. Most tests set the public fields
 * of a TZrADOTable, call one action and compare its result, its LastError and the messages that a
 * TRecordingNotifier caught. The settings tests also pass the fields through an INI file, where
 * the two secret values are stored protected by a key file that all tests of the run share. Tests
 * that move this key file away therefore depend on initTestCase having redirected the home folder
 * first.
 */
#include "base/inifile.h"
#include "base/notifier.h"
#include "base/secretstore.h"
#include "data/odbcdatabase.h"
#include "data/transaction.h"
#include "testdatabase.h"

#include <QProcess>
#include <QScopeGuard>
#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>
#include <QTest>

/** The connection object: connection data, settings file, error reporting, transactions. */
class TestZrADOTable : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the private slots in the order declared here, with initTestCase before the
    // rest. A slot ending in _data is not a test of its own: it fills the table of rows for the
    // slot of the same name, which then runs once per row.
    void initTestCase();
    void connectionStringAndDescription_data();
    void connectionStringAndDescription();
    void resetAndAssign();
    void iniRoundTripProtectsSecrets();
    void iniReadsOldPlainValuesAndAnyCase();
    void missingKeyKeepsTheStoredSecrets();
    void keyFileIsTheUsersAlone();
    void iniMissingFileGivesDefaults();
    void connectFailures_data();
    void connectFailures();
    void connectNeverCreatesAFile();
    void sqlServerWithoutDriver();
    void statementErrors_data();
    void statementErrors();
    void closedConnectionFails();
    void passwordsAreScrubbedFromDriverTexts();
    void errorTextsNeverShowTheConnectionsPasswords();
    void transactionRollsBackUnlessCommitted();
    void transactionMisuseIsReported();
    void disconnectRollsBackOpenTransaction();
    void readSnapshotSeesOneState();
    void serverRestartIsOvercomeByTheNextAction();
    void parametersStoreWhatLiteralsStore();
    void parameterFailuresKeepTheStatementUsable();
};

// When a check fails here, Qt Test runs none of the test functions, so no test can touch a key
// file outside the temporary folder.
void TestZrADOTable::initTestCase()
{
    // The key file of the protected values goes to a test folder of this run alone: tests here take it away.
    static QTemporaryDir home;
    // The folder object is static so that it outlives this function; as a plain local it would
    // delete the folder on return, before the first test used it.
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(SecretStore::KeyFilePath().startsWith(home.path()));
}

// The odbc column matters only for kind 0. The other kinds take their values from fields that the
// test sets the same for each row, so the expected texts show which fields a kind uses.
void TestZrADOTable::connectionStringAndDescription_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("odbc");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("description");

    QTest::newRow("ODBC with DSN and UID: the UID is not shown") << 0 << "DSN=Mivo;UID=kasse"
                                                                 << "Provider=MSDASQL;DSN=Mivo;UID=kasse"
                                                                 << "ODBC:\tDSN=Mivo\r\n\t";
    // A semicolon inside double quotes does not end the value, so the path C:\a;b.db comes out
    // whole, with its quotes.
    QTest::newRow("ODBC quoted DATABASE value keeps its semicolon")
        << 0 << "Driver={SQLite3};DATABASE=\"C:\\a;b.db\";UID=x"
        << "Provider=MSDASQL;Driver={SQLite3};DATABASE=\"C:\\a;b.db\";UID=x"
        << "ODBC:\tDriver={SQLite3}\r\n\tDATABASE=\"C:\\a;b.db\"\r\n\t";
    // The first "SERVER=" in the text stands inside the value of Description, so the line shows
    // "fake", up to the next semicolon. The later SERVER=real is not looked at.
    QTest::newRow("ODBC plain text search: first occurrence wins, also inside another value")
        << 0 << "Driver=X;Description=SERVER=fake;SERVER=real"
        << "Provider=MSDASQL;Driver=X;Description=SERVER=fake;SERVER=real"
        << "ODBC:\tDriver=X\r\n\tSERVER=fake\r\n\t";
    // The text has database, server, dsn; the description lists dsn, server, database. The keys
    // are found in lower case too and keep their spelling from the text.
    QTest::newRow("ODBC keys in fixed order, any case") << 0 << "database=db;server=srv;dsn=d"
                                                        << "Provider=MSDASQL;database=db;server=srv;dsn=d"
                                                        << "ODBC:\tdsn=d\r\n\tserver=srv\r\n\tdatabase=db\r\n\t";
    // Here the plain search must leave out the value of PWD: otherwise "DATABASE=Geheim!42" would
    // be found inside it and part of the password would be shown.
    QTest::newRow("ODBC key inside a password value is not shown") << 0 << "DSN=a;PWD=xDATABASE=Geheim!42"
                                                                   << "Provider=MSDASQL;DSN=a;PWD=xDATABASE=Geheim!42"
                                                                   << "ODBC:\tDSN=a\r\n\t";
    QTest::newRow("ODBC without known keys") << 0 << ""
                                             << "Provider=MSDASQL;"
                                             << "ODBC:\t";
    QTest::newRow("file") << 1 << ""
                          << "Provider=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=/daten/mivo.db"
                          << "MS-JET:\tFile=/daten/mivo.db";
    QTest::newRow("SQL Server")
        << 2 << ""
        << "PROVIDER=MSDASQL;Driver={SQL SERVER};Server=srv01;DATABASE=Katzen;UID=kasse;PWD=Geheim!42"
        << "SQL-Server:\tsrv01\r\nDatenbank:\tKatzen\r\nUsername:\tkasse";
    // The same fields serve different keys per kind: SQLServer becomes Data Source here but Server
    // for kind 2, and only this kind uses initialcatalog.
    QTest::newRow("iSeries")
        << 3 << ""
        << "Provider=IBMDA400;Data Source=srv01;Protection Level=NONE;Catalog Library List=LIB1 LIB2;User "
           "ID=kasse;Password=Geheim!42"
        << "Server:\tsrv01\r\nAusgangskatalog:\tLIB1 LIB2\r\nUsername:\tkasse";
    // Both -1 (nothing chosen) and a number outside the known kinds give an empty connection
    // string and the same text for the user.
    QTest::newRow("none chosen") << -1 << ""
                                 << ""
                                 << "noch nicht festgelegt !";
    QTest::newRow("unknown kind") << 7 << ""
                                  << ""
                                  << "noch nicht festgelegt !";
}

// Fills every field whatever the kind, so that a value of another kind slipping into the result
// makes the comparison fail.
void TestZrADOTable::connectionStringAndDescription()
{
    QFETCH(int, typ);
    QFETCH(QString, odbc);
    QFETCH(QString, connection);
    QFETCH(QString, description);
    TZrADOTable db;
    db.Typ = typ;
    db.ODBCdata = odbc;
    db.FileName = QStringLiteral("/daten/mivo.db");
    db.SQLServer = QStringLiteral("srv01");
    db.SQLDataBase = QStringLiteral("Katzen");
    db.SQLusername = QStringLiteral("kasse");
    db.SQLpassword = QStringLiteral("Geheim!42");
    db.initialcatalog = QStringLiteral("LIB1 LIB2");
    QCOMPARE(db.ConnectionString(), connection);
    QCOMPARE(db.Description(), description);
    // Holds for each row, although the connection strings of kinds 2 and 3 do contain the
    // password: only the description is meant for display.
    QVERIFY(!db.Description().contains(QStringLiteral("Geheim")));
}

// Follows one set of settings through Assign in both directions and then Reset. Assign copies the
// settings and Silent but not the open connection; Reset closes the connection and clears only
// part of the fields.
void TestZrADOTable::resetAndAssign()
{
    TTestDatabase test;
    TZrADOTable &db = test.DB;
    if (!test.OnServer()) // on the server the connect text is the connection
        db.ODBCdata = QStringLiteral("DSN=x");
    db.SQLServer = QStringLiteral("srv");
    db.SQLpassword = QStringLiteral("pw");

    TZrADOTable copy;
    copy.Assign(db);
    // Kind 0 (ODBC text) is the test connection on a server, kind 1 (file) otherwise.
    QCOMPARE(copy.Typ, test.OnServer() ? 0 : 1);
    QCOMPARE(copy.FileName, test.FileName);
    QCOMPARE(copy.ODBCdata, test.OnServer() ? db.ODBCdata : QStringLiteral("DSN=x"));
    QCOMPARE(copy.SQLpassword, QStringLiteral("pw"));
    // A new object is not silent, so a true value here was carried over by Assign.
    QVERIFY(copy.Silent);
    QVERIFY(!copy.Connected());
    // The copied settings alone are enough to open a second connection while the first one is
    // still open.
    QVERIFY(copy.Connect());

    db.Assign(copy); // closes the target
    QVERIFY(!db.Connected());

    // Assign closes only its target; the source it copied from stays connected.
    QVERIFY(copy.Connected());
    copy.Reset();
    QVERIFY(!copy.Connected());
    QCOMPARE(copy.Typ, -1);
    QVERIFY(copy.ODBCdata.isEmpty());
    QVERIFY(copy.FileName.isEmpty());
    // The server fields survive a Reset, which puts back only the kind, the ODBC text and the file
    // name. A caller that needs the password gone has to clear it as well.
    QCOMPARE(copy.SQLServer, QStringLiteral("srv"));
    QCOMPARE(copy.SQLpassword, QStringLiteral("pw"));
}

// Saves all fields, looks at the raw file, then loads them into a fresh object. The raw look is
// needed because a round trip alone would also succeed with unprotected values.
void TestZrADOTable::iniRoundTripProtectsSecrets()
{
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("MIVO.INI")));
    // An entry of another section, written first, to show at the end that saving the connection
    // leaves the rest of the file alone.
    QVERIFY(ini.WriteString(QStringLiteral("Printer"), QStringLiteral("default"), QStringLiteral("PDF")));

    TZrADOTable db;
    db.Typ = 2;
    db.ODBCdata = QStringLiteral("DSN=Mivo;PWD=OdbcGeheim");
    db.FileName = QStringLiteral("/daten/mivo.db");
    db.SQLServer = QStringLiteral("srv01");
    db.SQLDataBase = QStringLiteral("Katzen");
    db.SQLusername = QStringLiteral("kasse");
    // Contains ";" and "=", which have a meaning in INI files and connection strings, so a value
    // cut at either of them would be noticed.
    db.SQLpassword = QStringLiteral("Kennwort;mit=Zeichen");
    db.initialcatalog = QStringLiteral("LIB1");
    QVERIFY(db.SaveToIni(ini, QStringLiteral("DataBase")));

    // Fixes the set of keys and also their order in the section. The extra parentheses keep the
    // commas of the list from being taken as macro arguments.
    QCOMPARE(ini.ReadSection(QStringLiteral("DataBase")),
             (QStringList{"ODBCdata", "Typ", "FileName", "SQLServer", "SQLpassword", "SQLDataBase", "SQLusername",
                          "initialcatalog"}));
    QFile file(ini.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // "Geheim" is part of the ODBC text and "Kennwort" part of the SQL password, so these two
    // checks cover both protected values.
    QVERIFY(!text.contains(QStringLiteral("Geheim")));
    QVERIFY(!text.contains(QStringLiteral("Kennwort")));
    QVERIFY(ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("SQLpassword")).startsWith(SecretStore::Marker));
    QVERIFY(ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("ODBCdata")).startsWith(SecretStore::Marker));
    QCOMPARE(ini.ReadString(QStringLiteral("Printer"), QStringLiteral("Default")), QStringLiteral("PDF"));

    TZrADOTable loaded;
    // Saved as "DataBase" and read as "database": section names are matched without regard to
    // case, as is the key Default above.
    loaded.LoadFromIni(ini, QStringLiteral("database"));
    QCOMPARE(loaded.Typ, 2);
    QCOMPARE(loaded.ODBCdata, db.ODBCdata);
    QCOMPARE(loaded.FileName, db.FileName);
    QCOMPARE(loaded.SQLServer, db.SQLServer);
    QCOMPARE(loaded.SQLDataBase, db.SQLDataBase);
    QCOMPARE(loaded.SQLusername, db.SQLusername);
    QCOMPARE(loaded.SQLpassword, db.SQLpassword);
    QCOMPARE(loaded.initialcatalog, db.initialcatalog);
}

// Covers a value that is stored but cannot be read. The object must remember the stored text, hand
// it on through Assign and write it back on saving, or an unrelated change of settings would wipe
// both secrets.
void TestZrADOTable::missingKeyKeepsTheStoredSecrets()
{
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("MIVO.INI")));
    TZrADOTable db;
    db.Silent = true;
    db.Typ = 0;
    db.ODBCdata = QStringLiteral("DSN=Mivo;PWD=OdbcGeheim");
    db.SQLpassword = QStringLiteral("Kennwort");
    QVERIFY(db.SaveToIni(ini, QStringLiteral("DataBase")));
    // The stored forms are kept for comparison, because later saves must put back exactly these
    // texts and not a newly protected empty value.
    const QString storedOdbc = ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("ODBCdata"));
    const QString storedPassword = ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("SQLpassword"));

    // The key goes away (another user account, a copied settings file): the values cannot be read, and the
    // settings saved meanwhile (the settings dialog's OK) keep them as stored.
    const QString keyFile = SecretStore::KeyFilePath();
    // QFile::rename does not overwrite an existing target, so a leftover of the same name has to
    // go before the key is moved.
    const QString keptKey = keyFile + QStringLiteral(".weg");
    QFile::remove(keptKey);
    QVERIFY(QFile::rename(keyFile, keptKey));
    const auto keyBack = qScopeGuard([&] {
        QFile::remove(keyFile);
        QFile::rename(keptKey, keyFile);
    });
    TZrADOTable loaded;
    TRecordingNotifier notifier;
    loaded.LoadFromIni(ini, QStringLiteral("DataBase"));
    QCOMPARE(loaded.ODBCdata, QString());
    // One message for each unreadable value: the ODBC text and the SQL password.
    QCOMPARE(notifier.Messages.size(), 2);
    QVERIFY2(notifier.Messages.first().contains(QStringLiteral("Es gibt keinen Schlüssel \"%1\".").arg(keyFile)),
             qPrintable(notifier.Messages.first()));
    QVERIFY(notifier.Messages.first().contains(QStringLiteral("Der gespeicherte Wert bleibt erhalten.")));
    TZrADOTable copy; // as the settings dialog works on a copy
    copy.Assign(loaded);
    copy.SQLServer = QStringLiteral("anders");
    QVERIFY(copy.SaveToIni(ini, QStringLiteral("DataBase")));
    // The copy has empty secrets and a changed server, yet its save leaves both stored texts as
    // they were.
    QCOMPARE(ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("ODBCdata")), storedOdbc);
    QCOMPARE(ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("SQLpassword")), storedPassword);

    // With the key back, the values read again; a value entered anew replaces the kept one.
    QFile::remove(keyFile);
    // Needs the target name to be free, hence the removal just before, in case a key was made
    // meanwhile.
    QVERIFY(QFile::rename(keptKey, keyFile));
    TZrADOTable again;
    again.LoadFromIni(ini, QStringLiteral("DataBase"));
    QCOMPARE(again.ODBCdata, db.ODBCdata);
    QCOMPARE(again.SQLpassword, db.SQLpassword);
    // This object still cannot show the password it failed to load. Only the ODBC text is entered
    // anew, so the save replaces that one and writes the stored password back, which the reload
    // then reads.
    loaded.ODBCdata = QStringLiteral("DSN=Neu");
    QVERIFY(loaded.SaveToIni(ini, QStringLiteral("DataBase")));
    again.LoadFromIni(ini, QStringLiteral("DataBase"));
    QCOMPARE(again.ODBCdata, QStringLiteral("DSN=Neu"));
    QCOMPARE(again.SQLpassword, db.SQLpassword);
}

// Moves the whole key folder aside so that Protect has to create folder and key itself, then
// checks the permission bits of both.
void TestZrADOTable::keyFileIsTheUsersAlone()
{
    // A new key in a new folder, made while the process lets everything be readable by all (umask 0).
    const QString keyFile = SecretStore::KeyFilePath();
    const QString folder = QFileInfo(keyFile).absolutePath();
    const QString keptFolder = folder + QStringLiteral(".weg");
    QDir(keptFolder).removeRecursively();
    // Passes when there is no folder yet, or when the existing one could be moved away.
    QVERIFY(!QFileInfo::exists(folder) || QDir().rename(folder, keptFolder));
    // Runs on each way out, including a failed check. It removes the folder made here first, as
    // the rename back needs the name free.
    const auto folderBack = qScopeGuard([&] {
        QDir(folder).removeRecursively();
        if (QFileInfo::exists(keptFolder))
            QDir().rename(keptFolder, folder);
    });
    // The umask belongs to the whole process, so it is put back straight after the one call,
    // before a check can leave the function.
    const mode_t mask = ::umask(0);
    const QString value = SecretStore::Protect(QStringLiteral("geheim"));
    ::umask(mask);
    QVERIFY(value.startsWith(SecretStore::Marker));
    struct stat state{};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &state), 0);
    // st_mode also holds the file type; "& 0777" keeps only the permissions. A regular file with
    // 0100600 gives 0600: read and write for the owner, nothing for others.
    QCOMPARE(state.st_mode & 0777, mode_t(0600));
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &state), 0);
    QCOMPARE(state.st_mode & 0777, mode_t(0700));
    // Hidden files are listed too, so a temporary file left behind while writing the key would
    // show up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"secret.key"});
    // Compared with a filled optional: a failed Unprotect, which gives an empty one, does not
    // match.
    QCOMPARE(SecretStore::Unprotect(value), std::optional<QString>(QStringLiteral("geheim")));
}

// Values without the marker are taken as they stand, so a file with plain values still loads, and
// the first save turns them into protected ones.
void TestZrADOTable::iniReadsOldPlainValuesAndAnyCase()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("MIVO.INI"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[database]\r\nTYP=1\r\nfilename=/alt/mivo.db\r\nsqlPASSWORD=AltesKennwort\r\nodbcDATA=DSN=Alt\r\n");
    file.close();

    TIniFile ini(name);
    TZrADOTable db;
    db.LoadFromIni(ini, QStringLiteral("DataBase"));
    QCOMPARE(db.Typ, 1);
    QCOMPARE(db.FileName, QStringLiteral("/alt/mivo.db"));
    QCOMPARE(db.SQLpassword, QStringLiteral("AltesKennwort"));
    QCOMPARE(db.ODBCdata, QStringLiteral("DSN=Alt"));

    // The next save keeps the keys where they are and protects the old plain values.
    QVERIFY(db.SaveToIni(ini, QStringLiteral("DataBase")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(QStringLiteral("AltesKennwort")));
    QVERIFY(!text.contains(QStringLiteral("DSN=Alt")));
    // The key keeps the odd spelling it had in the file, which shows that the existing line was
    // changed and no second one was added under the usual name.
    QVERIFY(text.contains(QStringLiteral("sqlPASSWORD=") + SecretStore::Marker));
    TZrADOTable again;
    again.LoadFromIni(ini, QStringLiteral("DataBase"));
    QCOMPARE(again.SQLpassword, QStringLiteral("AltesKennwort"));
}

// Loading from a missing file is not an error. Every field checked here is overwritten, so the
// earlier "vorher" is gone, and the kind becomes 0, not the -1 that Reset sets.
void TestZrADOTable::iniMissingFileGivesDefaults()
{
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("FEHLT.INI")));
    TZrADOTable db;
    db.SQLServer = QStringLiteral("vorher");
    db.LoadFromIni(ini, QStringLiteral("DataBase"));
    QCOMPARE(db.Typ, 0);
    QVERIFY(db.ODBCdata.isEmpty());
    QVERIFY(db.SQLServer.isEmpty());
    QVERIFY(db.SQLpassword.isEmpty());
}

// A "%1" in a reason stands for the full path of the file, which only the test knows, as each row
// gets its own temporary folder.
void TestZrADOTable::connectFailures_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no kind chosen") << -1 << ""
                                    << "Es ist noch keine Datenbank festgelegt.";
    QTest::newRow("iSeries") << 3 << ""
                             << "Die Datenbankart IBM iSeries (IBMDA400) wird auf diesem System nicht unterstützt.";
    QTest::newRow("ODBC without connect text") << 0 << ""
                                               << "Es sind keine ODBC-Verbindungsdaten festgelegt.";
    QTest::newRow("missing file") << 1 << "fehlt.db"
                                  << "Die Datenbankdatei '%1' wurde nicht gefunden.";
    QTest::newRow("file is no database") << 1 << "text.db"
                                         << "Die Datei '%1' ist keine gültige Datenbank: ";
}

// Each failure must return false, leave the object closed, set LastError and report that same text
// exactly once.
void TestZrADOTable::connectFailures()
{
    QFETCH(int, typ);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Exists for each row but is used only by the "file is no database" one: a file that can be
    // opened and has content, yet is not a database.
    QFile text(dir.filePath(QStringLiteral("text.db")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();

    TRecordingNotifier notifier;
    TZrADOTable db;
    db.Typ = typ;
    if (!fileName.isEmpty())
        db.FileName = dir.filePath(fileName);
    QVERIFY(!db.Connect());
    QVERIFY(!db.Connected());
    // arg is called only where the placeholder exists, since Qt warns about an argument without
    // one.
    const QString expected =
        QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: ") +
        (reason.contains(QStringLiteral("%1")) ? reason.arg(db.FileName) : reason);
    // Only the beginning is compared, because after the invalid file's reason the text goes on
    // with the driver's own words.
    QVERIFY2(db.LastError.startsWith(expected), qPrintable(db.LastError));
    QCOMPARE(notifier.Messages, QStringList{db.LastError});
    // value(0) gives a default for an empty list, where indexing would stop the program.
    QCOMPARE(notifier.Kinds.value(0), TMessageKind::Fehler);
}

// SQLite by default creates a missing database file on opening, so a mistyped path would give an
// empty database. Connect must fail and leave nothing on disk.
void TestZrADOTable::connectNeverCreatesAFile()
{
    QTemporaryDir dir;
    TZrADOTable db;
    db.Silent = true;
    db.Typ = 1;
    db.FileName = dir.filePath(QStringLiteral("neu.db"));
    QVERIFY(!db.Connect());
    QVERIFY(!QFile::exists(db.FileName));
}

// The missing driver has to be named as the cause. This can only be seen on a machine without one,
// so the test is skipped elsewhere.
void TestZrADOTable::sqlServerWithoutDriver()
{
    if (!TOdbcDatabase::SqlServerDriver().isEmpty())
        QSKIP("a SQL Server ODBC driver is installed here");
    TZrADOTable db;
    db.Silent = true;
    db.Typ = 2;
    db.SQLServer = QStringLiteral("srv01");
    db.SQLpassword = QStringLiteral("Geheim!42");
    QVERIFY(!db.Connect());
    QCOMPARE(db.LastError, QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: "
                                          "Es ist kein ODBC-Treiber für SQL Server installiert (zum Beispiel FreeTDS "
                                          "aus dem Paket tdsodbc)."));
}

// Crosses the two settings, giving four rows: each kind of statement once with messages and once
// silent.
void TestZrADOTable::statementErrors_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("query");
    QTest::newRow("execSQL shown") << false << false;
    QTest::newRow("execSQL silent") << true << false;
    QTest::newRow("OpenSQL shown") << false << true;
    QTest::newRow("OpenSQL silent") << true << true;
}

// Silent suppresses only the message: LastError is set either way, with a prefix naming the call,
// the driver's reason and, last, the statement.
void TestZrADOTable::statementErrors()
{
    QFETCH(bool, silent);
    QFETCH(bool, query);
    TTestDatabase test;
    test.DB.Silent = silent;
    TRecordingNotifier notifier;
    const QString sql = QStringLiteral("Select Nix from Nirgends where a='O''Neill'");
    if (query)
        QVERIFY(!test.DB.OpenSQL(sql));
    else
        QVERIFY(!test.DB.execSQL(sql));
    const QString prefix = query ? QStringLiteral("OpenSQL fehlgeschlagen! Grund:\r\n")
                                 : QStringLiteral("execSQL fehlgeschlagen! Grund:\r\n");
    QVERIFY2(test.DB.LastError.startsWith(prefix), qPrintable(test.DB.LastError));
    // PostgreSQL folds unquoted names to lower case, hence "nirgends"; SQLite reports the name as
    // written.
    QVERIFY2(test.DB.LastError.contains(test.OnServer() ? QStringLiteral("relation \"nirgends\" does not exist")
                                                        : QStringLiteral("no such table: Nirgends")),
             qPrintable(test.DB.LastError));
    QVERIFY(test.DB.LastError.endsWith(QStringLiteral("\r\n") + sql));
    QCOMPARE(notifier.Messages, silent ? QStringList() : QStringList{test.DB.LastError});
    QVERIFY(test.DB.Connected()); // a failed statement leaves the connection usable
    QVERIFY(test.DB.execSQL(QStringLiteral("DELETE FROM Tiere")));
}

// The object was never connected. Each call must fail with the usual prefix and statement text,
// without opening a connection by itself.
void TestZrADOTable::closedConnectionFails()
{
    TRecordingNotifier notifier;
    TZrADOTable db;
    db.Silent = true;
    QVERIFY(!db.execSQL(QStringLiteral("DELETE FROM Tiere")));
    QCOMPARE(db.LastError, QStringLiteral("execSQL fehlgeschlagen! Grund:\r\nDie Verbindung zur Datenbank ist nicht "
                                          "geöffnet.\r\nDELETE FROM Tiere"));
    QVERIFY(!db.OpenSQL(QStringLiteral("SELECT 1")));
    QCOMPARE(db.LastError, QStringLiteral("OpenSQL fehlgeschlagen! Grund:\r\nDie Verbindung zur Datenbank ist nicht "
                                          "geöffnet.\r\nSELECT 1"));
    QVERIFY(!db.OpenSQLReadOnly(QStringLiteral("SELECT 1")));
    QVERIFY(notifier.Messages.isEmpty());
}

// Passwords are found in two ways: as the value after a password key, and as a known password from
// the second argument wherever it stands in the text.
void TestZrADOTable::passwordsAreScrubbedFromDriverTexts()
{
    QCOMPARE(TOdbcDatabase::ScrubPasswords(QStringLiteral("[08001] login failed: DSN=x;UID=u;PWD=Geheim;Server=s"), {}),
             QStringLiteral("[08001] login failed: DSN=x;UID=u;PWD=***;Server=s"));
    // Inside braces "}}" stands for one "}", so the value {a;b}}c} ends at the last brace. Neither
    // the semicolon nor the double brace cuts it short, and ";x" is kept.
    QCOMPARE(TOdbcDatabase::ScrubPasswords(QStringLiteral("Password = {a;b}}c};x"), {}),
             QStringLiteral("Password = ***;x"));
    QCOMPARE(TOdbcDatabase::ScrubPasswords(QStringLiteral("user kasse with Geheim!42 refused"),
                                           {QStringLiteral("Geheim!42")}),
             QStringLiteral("user kasse with *** refused"));
    // A password with ";" in it, echoed without its braces, goes whole, not cut at the ";".
    QCOMPARE(TOdbcDatabase::ScrubPasswords(QStringLiteral("login failed: PWD=Geheim'Pa55;{x};UID=u"),
                                           {QStringLiteral("Geheim'Pa55;{x}")}),
             QStringLiteral("login failed: PWD=***;UID=u"));
}

// The passwords are set after the connection was opened, so the texts are cleaned by the values
// the fields hold when the error occurs.
void TestZrADOTable::errorTextsNeverShowTheConnectionsPasswords()
{
    TTestDatabase test;
    TRecordingNotifier notifier;
    test.DB.Silent = false;
    // In braces the closing brace is doubled, so the text stands for the password Geheim'Pa55;{x}.
    // The error quotes this plain form, so it has to be unwrapped before it can be found.
    test.DB.ODBCdata = QStringLiteral("DSN=kasse;PWD={Geheim'Pa55;{x}}}");
    test.DB.SQLpassword = QStringLiteral("Zweites!Wort");
    // A statement whose error quotes both passwords back.
    QVERIFY(!test.DB.execSQL(QStringLiteral("SELECT * FROM \"Geheim'Pa55;{x}\", \"Zweites!Wort\"")));
    QVERIFY(!test.DB.OpenSQL(QStringLiteral("SELECT * FROM \"Geheim'Pa55;{x}\"")));
    QCOMPARE(notifier.Messages.size(), 2);
    for (const QString &text : notifier.Messages) {
        QVERIFY2(!text.contains(QStringLiteral("Geheim")) && !text.contains(QStringLiteral("Zweites")),
                 qPrintable(text));
        // The stars show that the password really was in the driver's text and was replaced;
        // without this check an error that never quoted it would pass too.
        QVERIFY(text.contains(QStringLiteral("***")));
    }
    QCOMPARE(test.DB.LastError, notifier.Messages.last());
}

// The inner blocks matter: the TTransaction object ends with its block, and its destructor rolls
// back whatever was not committed.
void TestZrADOTable::transactionRollsBackUnlessCommitted()
{
    TTestDatabase test;
    {
        TTransaction trans(test.DB);
        QVERIFY(trans.Active());
        QVERIFY(test.DB.InTransaction());
        test.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Verworfen')"));
    }
    QVERIFY(!test.DB.InTransaction());
    QCOMPARE(test.column(QStringLiteral("select count(*) from Tiere")), QStringList{"0"});
    {
        TTransaction trans(test.DB);
        test.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Behalten')"));
        QVERIFY(trans.Commit());
        // After Commit the object is no longer active, so leaving the block does not undo the row,
        // as the last query shows.
        QVERIFY(!trans.Active());
    }
    QCOMPARE(test.column(QStringLiteral("select TierName from Tiere")), QStringList{"Behalten"});
}

// Transactions do not nest. Commit and rollback without an open one fail with a message, and so
// does a second begin.
void TestZrADOTable::transactionMisuseIsReported()
{
    TTestDatabase test;
    QVERIFY(!test.DB.CommitTrans());
    QCOMPARE(test.DB.LastError,
             QStringLiteral("CommitTrans fehlgeschlagen! Grund:\r\nEs ist keine Transaktion geöffnet."));
    QVERIFY(!test.DB.RollbackTrans());
    QVERIFY(test.DB.LastError.startsWith(QStringLiteral("RollbackTrans fehlgeschlagen! Grund:\r\n")));
    QVERIFY(test.DB.BeginTrans());
    QVERIFY(!test.DB.BeginTrans());
    QCOMPARE(test.DB.LastError,
             QStringLiteral("BeginTrans fehlgeschlagen! Grund:\r\nEs ist bereits eine Transaktion geöffnet."));
    // Succeeds because the refused second BeginTrans left the first transaction open.
    QVERIFY(test.DB.RollbackTrans());

    // On a closed connection the object simply stays inactive and Commit returns false, so a
    // caller has to look at one of the two.
    TZrADOTable closed;
    closed.Silent = true;
    TTransaction trans(closed);
    QVERIFY(!trans.Active());
    QVERIFY(!trans.Commit());
}

// Uses BeginTrans directly, without a TTransaction, so that only Disconnect can end the
// transaction. The row is counted on a new connection.
void TestZrADOTable::disconnectRollsBackOpenTransaction()
{
    TTestDatabase test;
    QVERIFY(test.DB.BeginTrans());
    test.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Offen')"));
    test.DB.Disconnect();
    QVERIFY(!test.DB.InTransaction());
    QVERIFY(test.DB.Connect());
    QCOMPARE(test.column(QStringLiteral("select count(*) from Tiere")), QStringList{"0"});
}

// Both databases must show the reader one unchanged state, but they get there differently: the
// server lets the other desk write and hides it, while SQLite refuses the write.
void TestZrADOTable::readSnapshotSeesOneState()
{
    TTestDatabase test;
    TZrADOTable other; // a second desk
    QVERIFY2(test.ConnectOther(other), qPrintable(other.LastError));
    const QString count = QStringLiteral("select count(*) from Tiere");
    const QString insert = QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Neu')");
    QVERIFY(test.DB.BeginReadSnapshot());
    QVERIFY(test.DB.InTransaction());
    // Read once before the other desk tries to save, so that the same count afterwards shows the
    // state was held.
    QCOMPARE(test.column(count), QStringList{"0"});
    if (test.OnServer()) {
        // The other desk saves; the snapshot goes on seeing the state of its start, and writes nothing itself.
        QVERIFY2(other.execSQL(insert), qPrintable(other.LastError));
        QCOMPARE(test.column(count), QStringList{"0"});
        QCOMPARE(test.column(QStringLiteral("SELECT current_setting('transaction_isolation')")),
                 QStringList{"repeatable read"});
        // The snapshot is read-only on the server, so even the desk's own insert is refused.
        QVERIFY(!test.DB.execSQL(insert));
        QVERIFY2(test.DB.LastError.contains(QStringLiteral("read-only transaction")), qPrintable(test.DB.LastError));
    } else {
        // SQLite: the read lock keeps the other desk's save out until the snapshot ends.
        QVERIFY(!other.execSQL(insert));
        QVERIFY2(other.LastError.contains(QStringLiteral("von einem anderen Programm benutzt")),
                 qPrintable(other.LastError));
        QCOMPARE(test.column(count), QStringList{"0"});
    }
    QVERIFY(test.DB.RollbackTrans());
    // With the snapshot over, the server shows the other desk's saved row, so the count is 1. On
    // SQLite that insert was refused, so it stays 0.
    QCOMPARE(test.column(count), QStringList{test.OnServer() ? "1" : "0"});
    // Afterwards an ordinary transaction writes again.
    QVERIFY(test.DB.BeginTrans());
    test.exec(insert);
    QVERIFY(test.DB.CommitTrans());
}

// The server restarts while a desk is idle: its next query reads on a new connection, with one line saying so.
// tools/test-postgres.sh gives the commands that stop its server (as soon as a statement waits in pg_sleep) and
// start it again.
void TestZrADOTable::serverRestartIsOvercomeByTheNextAction()
{
    const QString stop = qEnvironmentVariable("MIVO_TEST_SERVER_STOP");
    const QString start = qEnvironmentVariable("MIVO_TEST_SERVER_START");
    if (stop.isEmpty() || start.isEmpty())
        QSKIP("needs the test server of tools/test-postgres.sh, which can be stopped");
    TTestDatabase test;
    test.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Vorher')"));
    TZrADOTable other; // the statement the stop waits for runs there
    QVERIFY(test.ConnectOther(other));
    {
        // Starts the server again when the block ends, also after a failed check. execute waits
        // for the command to finish, so the queries below come after the start.
        const auto restart = qScopeGuard([&] {
            QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), start});
        });
        // Must not wait: the stop command acts only once a statement is sleeping on the server,
        // and that statement is sent by the next line.
        QVERIFY(QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), stop}));
        // Returns false when the stopping server breaks off the statement. The 300 seconds are
        // only the upper limit should the stop not come.
        QVERIFY(!other.execSQL(QStringLiteral("SELECT pg_sleep(300)")));
    }
    TRecordingNotifier notifier;
    // The row was saved before the stop and must still be there. The query itself succeeds, as the
    // reconnect happens within it.
    QCOMPARE(test.column(QStringLiteral("select TierName from Tiere")), QStringList{"Vorher"});
    QCOMPARE(notifier.Messages,
             QStringList{"Die Verbindung zur Datenbank war unterbrochen und ist wiederhergestellt."});
    // The statement that was under way failed; the desk's next transaction runs on a new connection.
    QVERIFY2(other.BeginTrans(), qPrintable(other.LastError));
    QVERIFY2(other.execSQL(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Danach')")), qPrintable(other.LastError));
    QVERIFY(other.CommitTrans());
    QCOMPARE(test.column(QStringLiteral("select TierName from Tiere order by TierID")),
             (QStringList{"Vorher", "Danach"}));
    // The notifier was created after the broken sleep, so that error is not counted. The two
    // messages are one reconnect for each connection.
    QCOMPARE(notifier.Messages.size(), 2);
}

// Row 1 is written with literals, rows 2 and 3 with parameters. Reading all three back and
// comparing them column by column shows whether a bound value is stored differently from a written
// one.
void TestZrADOTable::parametersStoreWhatLiteralsStore()
{
    TTestDatabase test;
    test.exec(QStringLiteral("CREATE TABLE P (k INTEGER, n INTEGER, i BIGINT, r FLOAT, t VARCHAR(100), z VARCHAR(20))"));
    test.exec(QStringLiteral("INSERT INTO P (k, n, i, r, t, z) VALUES (1, NULL, -9007199254740993, 0.1, 'Jörg''s "
                             "Kätzchen\r\nZeile', 12)"));
    const QString sql = QStringLiteral("INSERT INTO P (k, n, i, r, t, z) VALUES (?, ?, ?, ?, ?, ?)");
    // The same text twice: the second run binds to the statement the first one prepared.
    for (const qlonglong key : {2, 3}) {
        // -9007199254740993 is -(2^53 + 1), which a double cannot hold: passed through one it
        // would end in 992. The empty QVariant stands for NULL, and the number 12 goes into a text
        // column, as in the literal row.
        QVERIFY2(test.DB.execParams(sql, {key, QVariant(), qlonglong(-9007199254740993LL), 0.1,
                                          QStringLiteral("Jörg's Kätzchen\r\nZeile"), qlonglong(12)}),
                 qPrintable(test.DB.LastError));
        QCOMPARE(test.DB.RowsAffected(), 1);
    }
    // The key is used for the order only and is not selected, since it differs in each row.
    auto rs = test.DB.OpenSQL(QStringLiteral("select n, i, r, t, z from P order by k"));
    QVERIFY(rs);
    QList<QVariantList> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        QVariantList row;
        for (int c = 0; c < rs->Fields().Count(); ++c)
            row << rs->Fields().Item(c).Value();
        rows << row;
    }
    QCOMPARE(rows.size(), 3);
    for (int c = 0; c < rows[0].size(); ++c) {
        for (int r = 1; r < 3; ++r) {
            // The types are compared first, because QVariant can treat numbers of different types
            // as equal.
            QCOMPARE(rows[r][c].typeId(), rows[0][c].typeId());
            QCOMPARE(rows[r][c], rows[0][c]);
        }
    }
    // Checks against the text itself, as the comparison above would also pass if all rows were
    // garbled alike. Index 3 is column t in the select list n, i, r, t, z.
    QCOMPARE(rows[1][3].toString(), QStringLiteral("Jörg's Kätzchen\r\nZeile"));
}

// The same statement text is run again after a duplicate key, a NULL in a NOT NULL column and a
// failure of another statement. None of them may spoil it for the next run.
void TestZrADOTable::parameterFailuresKeepTheStatementUsable()
{
    TTestDatabase test;
    test.exec(QStringLiteral("CREATE TABLE U (k INTEGER PRIMARY KEY, v VARCHAR(20) NOT NULL)"));
    const QString sql = QStringLiteral("INSERT INTO U (k, v) VALUES (?, ?)");
    QVERIFY(test.DB.execParams(sql, {qlonglong(1), QStringLiteral("eins")}));
    QVERIFY(!test.DB.execParams(sql, {qlonglong(1), QStringLiteral("doppelt")}));
    QVERIFY(test.DB.LastError.startsWith(QStringLiteral("execSQL fehlgeschlagen! Grund:\r\n")));
    // The text ends with the statement and its question marks, not with the bound values.
    QVERIFY(test.DB.LastError.endsWith(sql));
    QVERIFY(!test.DB.execParams(sql, {qlonglong(2), QVariant()}));
    QVERIFY(!test.DB.execParams(QStringLiteral("INSERT INTO Fehlt (k) VALUES (?)"), {qlonglong(1)}));
    // Key 2 is still free, because the insert with the NULL value stored nothing.
    QVERIFY(test.DB.execParams(sql, {qlonglong(2), QStringLiteral("zwei")}));
    QCOMPARE(test.column(QStringLiteral("select v from U order by k")), (QStringList{"eins", "zwei"}));
}

QTEST_GUILESS_MAIN(TestZrADOTable)
#include "tst_zradotable.moc"
