// Print data sources: rows loaded from SQL through the real connection on a
// SQLite file, lookups by name, row and page navigation.

#include "base/notifier.h"
#include "data/zradotable.h"
#include "plxtestsupport.h"
#include "records/optionen.h"

#include <QTest>

namespace {
/** A data source that loads one SQL text. */
class TSqlPrintData : public TPrintData
{
public:
    // The text is taken by value and moved into m_sql, so a temporary passed by a test is not
    // copied again.
    explicit TSqlPrintData(QString sql) : TPrintData(QStringLiteral("Liste"), true, false), m_sql(std::move(sql)) {}
    bool Load() override { return LoadFromSql(m_sql); }
    void AfterLoad() override { ++AfterLoadCalls; }
    // Counts the calls of the AfterLoad hook: one after a successful load, none after an SQL error
    // or a NULL in a column.
    int AfterLoadCalls = 0;

private:
    QString m_sql;
};
} // namespace

// WriteOnly creates the file or cuts an existing one to zero bytes. The local QFile closes when
// the function returns, so the database driver finds the file closed.
bool CreateEmptyFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

class TestPrintData : public QObject
{
    Q_OBJECT

private:
    // Removes the directory with its database files when the test object is destroyed, which is
    // after cleanupTestCase has disconnected.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TZrADOTable &db = Optionen.DB();
        db.Reset();
        // Kind 1 is a SQLite file; FileName names it.
        db.Typ = 1;
        db.FileName = m_dir.filePath(QStringLiteral("druck.db"));
        QVERIFY(CreateEmptyFile(db.FileName)); // an empty file is an empty SQLite database
        // SQL errors then stay in LastError and raise no message, which
        // aSqlErrorLeavesNoRowsAndTheConnectionsText checks.
        db.Silent = true;
        QVERIFY2(db.Connect(), qPrintable(db.LastError));
        QVERIFY(db.execSQL(QStringLiteral("CREATE TABLE Katzen (ID integer, Name varchar(40), Gewicht float, "
                                          "Farbe varchar(40))")));
        QVERIFY(db.execSQL(QStringLiteral("INSERT INTO Katzen VALUES (1, 'Mieze', 4.5, 'schwarz')")));
        // Felix has an empty text and Tiger a NULL as Farbe, because loading treats them
        // differently: the first gives an empty value, the second ends the load with an exception.
        QVERIFY(db.execSQL(QStringLiteral("INSERT INTO Katzen VALUES (2, 'Felix', 5.25, '')")));
        QVERIFY(db.execSQL(QStringLiteral("INSERT INTO Katzen VALUES (3, 'Tiger', 6, NULL)")));
    }
    // Optionen.DB() is the program's global connection, so it is closed and its settings are put
    // back, Silent included.
    void cleanupTestCase()
    {
        TZrADOTable &db = Optionen.DB();
        db.Disconnect();
        db.Reset();
        db.Silent = false;
    }

    // Five columns are selected but four values arrive: "Vorname" and "vorname" both become
    // VORNAME and share one value. ID < 3 keeps out Tiger, whose NULL would stop the load.
    void loadsRowsWithUpperCaseNamesAndTexts()
    {
        TSqlPrintData data(QStringLiteral("SELECT ID, Name AS Vorname, Gewicht, Farbe, Name AS vorname "
                                          "FROM Katzen WHERE ID < 3 ORDER BY ID"));
        QVERIFY(data.Load());
        QCOMPARE(data.AfterLoadCalls, 1);
        QCOMPARE(data.Rows.size(), size_t(2));
        const TPlxDataRow &first = *data.Rows.at(0);
        // A second column of the same name writes into the value of the first.
        QCOMPARE(first.Values.size(), size_t(4));
        QCOMPARE(first.Values.at(0)->Name, QStringLiteral("ID"));
        QCOMPARE(first.Values.at(1)->Name, QStringLiteral("VORNAME"));
        QCOMPARE(first.Values.at(1)->Text, QStringLiteral("Mieze"));
        QCOMPARE(first.Values.at(2)->Text, QStringLiteral("4,5")); // decimal comma
        QCOMPARE(first.Values.at(3)->Text, QStringLiteral("schwarz"));
        QCOMPARE(data.Rows.at(1)->Values.at(3)->Text, QString()); // empty text, not NULL
        // Loading leaves the page at 0; page numbers as SeekPage expects them are set afterwards.
        QCOMPARE(first.Page, 0);
    }

    void anEmptyResultIsNoError()
    {
        TSqlPrintData data(QStringLiteral("SELECT Name FROM Katzen WHERE ID > 99"));
        QVERIFY(data.Load());
        QVERIFY(data.Rows.empty());
        QVERIFY(data.Eof());
    }

    // This database has no table Hunde, so opening the statement fails. Load answers false here
    // and does not throw, unlike the NULL case below.
    void aSqlErrorLeavesNoRowsAndTheConnectionsText()
    {
        TRecordingNotifier notifier;
        TSqlPrintData data(QStringLiteral("SELECT Name FROM Hunde"));
        QVERIFY(!data.Load());
        QVERIFY(data.Rows.empty());
        QVERIFY2(data.ErrorText.startsWith(QStringLiteral("OpenSQL fehlgeschlagen! Grund:")),
                 qPrintable(data.ErrorText));
        QCOMPARE(data.ErrorText, Optionen.DB().LastError);
        QCOMPARE(data.AfterLoadCalls, 0);
        QVERIFY(notifier.Messages.isEmpty()); // the connection is silent; the preview shows the text
    }

    // ORDER BY ID puts the NULL of Tiger in the third row, so exactly Mieze and Felix are read
    // before the exception.
    void aNullColumnStopsTheLoading()
    {
        TSqlPrintData data(QStringLiteral("SELECT Name, Farbe FROM Katzen ORDER BY ID"));
        QString message;
        try {
            data.Load();
            // QFAIL leaves the test function, so the checks below the catch run only after an
            // EDatabaseError was caught.
            QFAIL("no conversion error");
        } catch (const EDatabaseError &error) {
            message = error.Message();
        }
        QVERIFY2(message.contains(QStringLiteral("Farbe")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("NULL")));
        QCOMPARE(data.AfterLoadCalls, 0);
        // The rows before the NULL were read; the half-read row is not kept.
        QCOMPARE(data.Rows.size(), size_t(2));
    }

    // Hunde exists in andere.db and not in the shared database, so a load through the default
    // connection would fail here.
    void aGivenConnectionIsUsed()
    {
        TZrADOTable other;
        other.Typ = 1;
        other.FileName = m_dir.filePath(QStringLiteral("andere.db"));
        QVERIFY(CreateEmptyFile(other.FileName));
        other.Silent = true;
        QVERIFY(other.Connect());
        QVERIFY(other.execSQL(QStringLiteral("CREATE TABLE Hunde (Name varchar(20))")));
        QVERIFY(other.execSQL(QStringLiteral("INSERT INTO Hunde VALUES ('Bello')")));
        TSqlPrintData data(QStringLiteral("SELECT Name FROM Hunde"));
        // The data source gets a pointer to a local object. It is declared before data and
        // therefore outlives it.
        data.SetConnection(&other);
        QVERIFY2(data.Load(), qPrintable(data.ErrorText));
        QCOMPARE(data.Rows.at(0)->ValueByName(QStringLiteral("name")).Text, QStringLiteral("Bello"));
    }

    // The test adds two rows, so current 2 stands past the last one. When found is false, text is
    // the message that FieldValue leaves in the value.
    void fieldValue_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("column as aliased") << 0 << "Vorname" << true << "Anna";
        QTest::newRow("column lower case") << 0 << "vorname" << true << "Anna";
        QTest::newRow("column upper case") << 1 << "VORNAME" << true << "Bernd";
        QTest::newRow("umlaut name") << 0 << "Straße" << true << "Weg 1";
        // The row has a column Nachname with the text "Spalte", but the computed value of the same
        // name wins.
        QTest::newRow("computed before column") << 0 << "Nachname" << true << "berechnet";
        QTest::newRow("computed past the last row") << 2 << "titel" << true << "Katalog";
        QTest::newRow("unknown column") << 0 << "Vornahme" << false << "Unknown Field \"Vornahme\"";
        // Without a current row the message begins with "EOF or", since the name may well exist in
        // the other rows.
        QTest::newRow("column past the last row") << 2 << "vorname" << false << "EOF or unknown Field \"vorname\"";
    }
    void fieldValue()
    {
        QFETCH(int, current);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, text);
        TTestPrintData data;
        // AddRow takes names and texts in turn: Vorname is Anna, Nachname is Spalte, Straße is Weg
        // 1.
        data.AddRow({QStringLiteral("Vorname"), QStringLiteral("Anna"), QStringLiteral("Nachname"),
                     QStringLiteral("Spalte"), QStringLiteral("Straße"), QStringLiteral("Weg 1")});
        data.AddRow({QStringLiteral("Vorname"), QStringLiteral("Bernd")});
        // The keys are upper case while the lookups ask for "Nachname" and "titel", so the name
        // must be upper-cased before the search.
        data.Computed.insert(QStringLiteral("NACHNAME"), QStringLiteral("berechnet"));
        data.Computed.insert(QStringLiteral("TITEL"), QStringLiteral("Katalog"));
        data.Current = current;
        // The old text shows that FieldValue overwrites the value in the failing cases too.
        QString value = QStringLiteral("alt");
        QCOMPARE(data.FieldValue(name, value), found);
        QCOMPARE(value, text);
    }

    // ValueByName returns a reference to the value and appends an empty one, with its name
    // upper-cased, when the row has none. HasValue is the way to ask without relying on that.
    void valueByNameAppendsAMissingValue()
    {
        TPlxDataRow row;
        row.ValueByName(QStringLiteral("KaefigNr")).Text = QStringLiteral("10a");
        QVERIFY(row.HasValue(QStringLiteral("kaefignr")));
        QVERIFY(!row.HasValue(QStringLiteral("Klasse")));
        TPlxDataValue &added = row.ValueByName(QStringLiteral("Klasse"));
        QCOMPARE(added.Name, QStringLiteral("KLASSE"));
        QVERIFY(added.Text.isEmpty());
        QCOMPARE(row.Values.size(), size_t(2));
        // Only a to z are upper-cased: "ä" and "Ä" are different names.
        row.ValueByName(QStringLiteral("ä")).Text = QStringLiteral("klein");
        QVERIFY(!row.HasValue(QStringLiteral("Ä")));
    }

    void nameEqualsAgreesWithUpperCasing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("upperName");
        QTest::newRow("same") << "KATZENAME"
                              << "KATZENAME";
        QTest::newRow("mixed case") << "KatzeName"
                                    << "KATZENAME";
        QTest::newRow("shorter") << "KatzeNam"
                                 << "KATZENAME";
        QTest::newRow("longer") << "KatzeNamen"
                                << "KATZENAME";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("empty against a name") << ""
                                              << "SEITE";
        QTest::newRow("umlaut stays") << "Straße"
                                      << "STRAßE";
        QTest::newRow("small umlaut is no capital") << "ä"
                                                    << "Ä";
        QTest::newRow("next to a and z") << "`{"
                                         << "@[";
        QTest::newRow("upper name in lower case") << "SEITE"
                                                  << "seite";
    }
    void nameEqualsAgreesWithUpperCasing()
    {
        QFETCH(QString, name);
        QFETCH(QString, upperName);
        QCOMPARE(PlxNameEquals(name, upperName), PlxUpperName(name) == upperName);
    }

    // With the pages 1, 1, 2, 2, 3 the first rows of the pages are 0, 2 and 4. Page 4 does not
    // exist and leads to 5, the position behind the last row; -1 leads to row 0.
    void seekPageAndNavigation_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("current");
        QTest::newRow("first row") << -1 << 0;
        QTest::newRow("page 1") << 1 << 0;
        QTest::newRow("page 2") << 2 << 2;
        QTest::newRow("page 3") << 3 << 4;
        QTest::newRow("past the end") << 4 << 5;
    }
    void seekPageAndNavigation()
    {
        QFETCH(int, page);
        QFETCH(int, current);
        TTestPrintData data;
        data.AddNumberedRows(5);
        const int pages[] = {1, 1, 2, 2, 3};
        for (int i = 0; i < 5; ++i)
            data.Rows.at(size_t(i))->Page = pages[i];
        data.SeekPage(page);
        QCOMPARE(data.Current, current);
        QCOMPARE(data.HasRow(), current < 5);
        QCOMPARE(data.Eof(), current >= 5);
        data.Next();
        // From row 4 Next goes to 5, and from 5 it stays there: min(5 + 1, 5) = 5.
        QCOMPARE(data.Current, std::min(current + 1, 5)); // Next stops at the end
    }
};

// Q_OBJECT is used in a source file here, so the moc output has to be included at the end of it.
QTEST_MAIN(TestPrintData)
#include "tst_printdata.moc"
