/*
 * Checks TZrADOTable over ODBC: the native layer makes a schema database, which is then opened
 * again through the SQLite driver and queried. The Fixture struct holds the shared setup; a slot
 * builds its own, calls Connect() and runs execSQL() or OpenSQL() on it, so no data passes from
 * one slot to the next. If initTestCase() cannot connect, Qt Test runs none of the other slots.
 * Failures are read from LastError and, with Silent off, from a TRecordingNotifier.
 */
#include "base/notifier.h"
#include "data/transaction.h"
#include "testdatabase.h"

#include <QTest>

namespace {
// The name under which the package libsqliteodbc registers its driver with unixODBC.
const QString SqliteOdbcDriver = QStringLiteral("{SQLite3}");
} // namespace

/**
 * The ODBC path (kinds 0 and 2) on a real driver: Debian's SQLite ODBC driver,
 * reached through unixODBC with a DSN-less connect text.
 */
class TestOdbc : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these slots in the order of declaration; a slot ending in _data fills the
    // table for the slot of the same name, which then runs once per row.
    void initTestCase();
    void connectsAndKnowsTheBackEnd();
    void runsTheDialectThroughTheDriver_data();
    void runsTheDialectThroughTheDriver();
    void valuesAndTypes();
    void restoreBatchRunsStatementByStatement();
    void errorsCarryTheDriverText();
    void connectErrorNeverShowsThePassword();
    void transactionRollsBack();

private:
    /** A schema database (made by the native layer) opened a second time through ODBC. */
    struct Fixture
    {
        // Declared before odbc and so destroyed after it: the ODBC connection closes before the
        // database goes away.
        TTestDatabase file;
        TZrADOTable odbc;
        Fixture()
        {
            // The native connection is closed first, so that it does not stay open on the file
            // beside the ODBC one.
            file.DB.Disconnect();
            // Keeps error messages away from the notifier; errorsCarryTheDriverText() switches
            // this off again to receive them.
            odbc.Silent = true;
            odbc.Typ = 0;
            odbc.ODBCdata = QStringLiteral("Driver=%1;Database=%2").arg(SqliteOdbcDriver, file.FileName);
        }
    };
};

void TestOdbc::initTestCase()
{
    // A missing driver fails the suite rather than skipping it.
    Fixture f;
    QVERIFY2(f.odbc.Connect(),
             qPrintable(QStringLiteral("the ODBC driver SQLite3 (package libsqliteodbc) is not registered: ") +
                        f.odbc.LastError));
}

void TestOdbc::connectsAndKnowsTheBackEnd()
{
    Fixture f;
    QVERIFY2(f.odbc.Connect(), qPrintable(f.odbc.LastError));
    QVERIFY(f.odbc.Connected());
    // Kind 0 also serves the PostgreSQL server, so the back end has to follow from the opened
    // connection, not from Typ.
    QCOMPARE(f.odbc.Backend(), TSqlBackend::SQLite);
    f.odbc.Disconnect();
    QVERIFY(!f.odbc.Connected());
    QCOMPARE(f.odbc.Backend(), TSqlBackend::None);
}

void TestOdbc::runsTheDialectThroughTheDriver_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("TOP") << "SELECT TOP 1 Nachname FROM Aussteller ORDER BY AusstellerID DESC"
                         << QStringList{"D'Angelo"};
    // Empty text and NULL have to stay apart: the first row keeps its empty text, the second gets
    // '-'.
    QTest::newRow("isnull") << "SELECT isnull(Tel,'-') FROM Aussteller ORDER BY AusstellerID" << QStringList{"", "-"};
    QTest::newRow("text + without own functions")
        << "SELECT PLZ + ' ' + Ort FROM Aussteller ORDER BY AusstellerID" << QStringList{"01234 Dresden", "53111 Bonn"};
    QTest::newRow("convert 104") << "SELECT convert(varchar(14),Geburtsdatum,104) FROM Tiere"
                                 << QStringList{"03.10.2009"};
    QTest::newRow("date escape") << "SELECT TierName FROM Tiere WHERE Geburtsdatum={d '2009-10-03'}"
                                 << QStringList{"Ödipus"};
    QTest::newRow("catalog") << "SELECT is_identity FROM sys.columns C  inner join sys.objects O on "
                                "C.object_id=O.object_id  where is_identity=1 AND O.name='Tiere'"
                             << QStringList{"1"};
}

void TestOdbc::runsTheDialectThroughTheDriver()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    Fixture f;
    QVERIFY(f.odbc.Connect());
    // One call carries three statements. The order of the first two fixes the keys that the ORDER
    // BY clauses in the data rows rely on.
    QVERIFY2(f.odbc.execSQL(QStringLiteral(
                 "INSERT INTO Aussteller (Nachname,PLZ,Ort,Tel) VALUES ('Müller','01234','Dresden','');"
                 "INSERT INTO Aussteller (Nachname,PLZ,Ort,Tel) VALUES ('D''Angelo','53111','Bonn',NULL);"
                 "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Ödipus',{d '2009-10-03'})")),
             qPrintable(f.odbc.LastError));
    auto rs = f.odbc.OpenSQL(sql);
    QVERIFY2(rs, qPrintable(f.odbc.LastError));
    QStringList values;
    // AsString() throws on NULL, so a data row must not select a NULL value.
    for (; !rs->Eof(); rs->MoveNext())
        values << rs->Fields().Item(0).AsString();
    QCOMPARE(values, expected);
}

void TestOdbc::valuesAndTypes()
{
    Fixture f;
    QVERIFY(f.odbc.Connect());
    QVERIFY(f.odbc.execSQL(QStringLiteral("INSERT INTO Meldungen (AusStellerID,Preis,Angelegtam) VALUES "
                                          "(7,12.5,{ts '2009-09-01 14:30:05'})")));
    auto rs = f.odbc.OpenSQL(QStringLiteral("select MeldungID, AusStellerID, Preis, Angelegtam, LetzteAenderung, "
                                            "MeldeBestaetigungdruck, 'Text' as Wort, NULL as Nichts from Meldungen"));
    QVERIFY2(rs, qPrintable(f.odbc.LastError));
    QCOMPARE(rs->RecordCount(), 1);
    QCOMPARE(rs->Fields().Item(QStringLiteral("ausstellerid")).AsInteger(), 7);
    QVERIFY(AdoType::IsIntegerType(rs->Fields().Item(0).Type()));
    QCOMPARE(rs->Fields().Item(2).AsString(), QStringLiteral("12,5"));
    QCOMPARE(rs->Fields().Item(3).Type(), AdoType::adDBTimeStamp);
    QCOMPARE(rs->Fields().Item(3).AsString(), QStringLiteral("01.09.2009 14:30:05"));
    // The INSERT leaves this column out, so its value comes from the schema; at midnight the text
    // has no time part.
    QCOMPARE(rs->Fields().Item(4).AsString(), QStringLiteral("01.01.1900"));
    QCOMPARE(rs->Fields().Item(QStringLiteral("Wort")).AsString(), QStringLiteral("Text"));
    QVERIFY(rs->Fields().Item(QStringLiteral("Nichts")).IsNull());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(QStringLiteral("Nichts")).AsString());
}

void TestOdbc::restoreBatchRunsStatementByStatement()
{
    Fixture f;
    QVERIFY(f.odbc.Connect());
    // The keys 5 and 9 are given explicitly for an identity column. Two rows with a maximum of 9
    // show that they were kept; numbering from 1 would give a maximum of 2.
    QVERIFY2(f.odbc.execSQL(QStringLiteral(
                 "DELETE FROM Tiere;\r\nSET IDENTITY_INSERT Tiere ON;\r\nINSERT INTO Tiere (TierID,TierName) VALUES "
                 "(5,'Fünf');\r\nINSERT INTO Tiere (TierID,TierName) VALUES (9,'Neun');\r\nSET IDENTITY_INSERT Tiere "
                 "OFF;\r\n\r\n")),
             qPrintable(f.odbc.LastError));
    auto rs = f.odbc.OpenSQL(QStringLiteral("select count(*), max(TierID) from Tiere"));
    QVERIFY(rs);
    QCOMPARE(rs->Fields().Item(0).AsInteger(), 2);
    QCOMPARE(rs->Fields().Item(1).AsInteger(), 9);
}

void TestOdbc::errorsCarryTheDriverText()
{
    Fixture f;
    QVERIFY(f.odbc.Connect());
    TRecordingNotifier notifier;
    f.odbc.Silent = false;
    QVERIFY(!f.odbc.execSQL(QStringLiteral("INSERT INTO Nirgends VALUES (1)")));
    // The message has three parts: a fixed heading, the driver's text starting with '[', and the
    // failed statement on the last line.
    QVERIFY(f.odbc.LastError.startsWith(QStringLiteral("execSQL fehlgeschlagen! Grund:\r\n[")));
    QVERIFY2(f.odbc.LastError.contains(QStringLiteral("Nirgends")), qPrintable(f.odbc.LastError));
    QVERIFY(f.odbc.LastError.endsWith(QStringLiteral("\r\nINSERT INTO Nirgends VALUES (1)")));
    QCOMPARE(notifier.Messages, QStringList{f.odbc.LastError});
}

void TestOdbc::connectErrorNeverShowsThePassword()
{
    TRecordingNotifier notifier;
    TZrADOTable db;
    // Silent is not set here, so the failure also reaches the notifier, and the password has to be
    // absent from both texts.
    db.Typ = 0;
    db.ODBCdata = QStringLiteral("Driver=/nicht/da/libfehlt.so;Database=x.db;UID=kasse;PWD=Geheim123");
    QVERIFY(!db.Connect());
    QVERIFY2(db.LastError.startsWith(
                 QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: [")),
             qPrintable(db.LastError));
    QVERIFY(!db.LastError.contains(QStringLiteral("Geheim123")));
    QCOMPARE(notifier.Messages.size(), 1);
    QVERIFY(!notifier.Messages.first().contains(QStringLiteral("Geheim123")));
}

void TestOdbc::transactionRollsBack()
{
    Fixture f;
    QVERIFY(f.odbc.Connect());
    {
        // Without Commit() the destructor rolls back at the end of the block. The block also ends
        // this transaction before the next one begins on the same connection.
        TTransaction trans(f.odbc);
        QVERIFY(trans.Active());
        QVERIFY(f.odbc.execSQL(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Weg')")));
    }
    {
        TTransaction trans(f.odbc);
        QVERIFY(f.odbc.execSQL(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Bleibt')")));
        QVERIFY(trans.Commit());
    }
    auto rs = f.odbc.OpenSQL(QStringLiteral("select TierName from Tiere"));
    QVERIFY(rs);
    QCOMPARE(rs->RecordCount(), 1);
    QCOMPARE(rs->Fields().Item(0).AsString(), QStringLiteral("Bleibt"));
}

QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
