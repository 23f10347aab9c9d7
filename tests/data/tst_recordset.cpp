#include "base/notifier.h"
#include "base/textfunctions.h"
#include "testdatabase.h"

#include <QTest>

/** Result sets: values and their conversions, navigation, Find, Requery. */
class TestRecordset : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void conversions_data();
    void conversions();
    void nullFailsEveryConversion_data();
    void nullFailsEveryConversion();
    void badTextConversionsFail();
    void storedDateTexts_data();
    void storedDateTexts();
    void columnTypes_data();
    void columnTypes();
    void fieldsByNameAndIndex();
    void navigationAndCount();
    void find_data();
    void find();
    void findRejectsBadCriteria();
    void requeryReadsAgain();
    void requeryAfterTheConnectionIsGone();
    void readerGivesWhatTheResultSetGives_data();
    void readerGivesWhatTheResultSetGives();
    void readerStopsAtAFault();

private:
    // Returns null when the query fails, after writing the database's error to the test log;
    // callers check the pointer before using it.
    std::unique_ptr<TRecordset> open(const QString &sql);
    // Exists from initTestCase() to cleanupTestCase(). Result sets opened on it are locals of the
    // slots and are gone before it is.
    std::unique_ptr<TTestDatabase> m_db;
};

void TestRecordset::initTestCase()
{
    m_db = std::make_unique<TTestDatabase>();
    // Keys count from 1 in the order of insertion: Anna 1, Gina 2, Bernd 3, Carla 4. Later slots
    // use these numbers as keys and as row positions, so new rows belong at the end and change the
    // expected counts. Gina's Tel is NULL while Anna's is empty, which keeps the two cases apart.
    m_db->exec(
        QStringLiteral("INSERT INTO Aussteller (Vorname,Nachname,Ort,Tel) VALUES ('Anna','Müller','Dresden','');"
                       "INSERT INTO Aussteller (Vorname,Nachname,Ort,Tel) VALUES ('Gina','D''Angelo','Bonn',NULL);"
                       "INSERT INTO Aussteller (Vorname,Nachname,Ort,Tel) VALUES ('Bernd','Mustermann','München','17');"
                       "INSERT INTO Aussteller (Vorname,Nachname,Ort,Tel) VALUES ('Carla','Muster','Köln','1,5');"
                       "INSERT INTO Ausstellungen (Bez,Ort,Datum) VALUES ('Herbstschau','Dresden',{d '2009-10-03'});"
                       "INSERT INTO Ausstellungen (Bez,Ort,Datum) VALUES ('Frühjahr','Köln',{d '2010-04-17'});"
                       "INSERT INTO Meldungen (AusStellerID,AusStellungID,EinzelKaefige,Preis,Angelegtam) "
                       "VALUES (1,1,2,12.5,{ts '2009-09-01 14:30:05'});"
                       "INSERT INTO Meldungen (AusStellerID,AusStellungID,EinzelKaefige,Preis) VALUES (2,1,1,20);"));
}

void TestRecordset::cleanupTestCase()
{
    // DB is the last member of TTestDatabase and is destroyed first, so the connection closes
    // before the database is removed.
    m_db.reset();
}

std::unique_ptr<TRecordset> TestRecordset::open(const QString &sql)
{
    auto rs = m_db->DB.OpenSQL(sql);
    if (!rs)
        qWarning("%s", qPrintable(m_db->DB.LastError));
    return rs;
}

void TestRecordset::conversions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    // A negative number means that the row has no numeric value to compare; conversions() then
    // checks the text alone.
    QTest::addColumn<double>("number");

    QTest::newRow("integer") << "select EinzelKaefige from Meldungen where MeldungID=1"
                             << "2" << 2.0;
    QTest::newRow("decimal with comma") << "select Preis from Meldungen where MeldungID=1"
                                        << "12,5" << 12.5;
    QTest::newRow("whole decimal") << "select Preis from Meldungen where MeldungID=2"
                                   << "20" << 20.0;
    QTest::newRow("text number") << "select Tel from Aussteller where Vorname='Bernd'"
                                 << "17" << 17.0;
    QTest::newRow("text with decimal comma") << "select Tel from Aussteller where Vorname='Carla'"
                                             << "1,5" << 1.5;
    // A time of midnight is left out of the text, which makes it 10 characters long; conversions()
    // uses that length.
    QTest::newRow("date at midnight without time") << "select Datum from Ausstellungen where AusstellungID=1"
                                                   << "03.10.2009" << -1.0;
    QTest::newRow("date-time") << "select Angelegtam from Meldungen where MeldungID=1"
                               << "01.09.2009 14:30:05" << -1.0;
    QTest::newRow("empty text is not NULL") << "select Tel from Aussteller where Vorname='Anna'"
                                            << "" << -1.0;
    QTest::newRow("apostrophe") << "select Nachname from Aussteller where Vorname='Gina'"
                                << "D'Angelo" << -1.0;
}

void TestRecordset::conversions()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(double, number);
    auto rs = open(sql);
    QVERIFY(rs);
    QVERIFY(!rs->Eof());
    const TField field = rs->Fields().Item(0);
    QVERIFY(!field.IsNull());
    QCOMPARE(field.AsString(), text);
    if (number >= 0) {
        QCOMPARE(field.AsFloat(), number);
        // AsInteger() is compared for whole numbers only: 2.0 survives the round trip through int,
        // while 12.5 becomes 12 and is skipped.
        if (number == double(int(number)))
            QCOMPARE(field.AsInteger(), int(number));
    }
    // DatumZeitText() writes the time even at midnight, so a text of 10 characters such as
    // 03.10.2009 gets 00:00:00 added before the comparison; a longer one is compared as it stands.
    if (AdoType::IsDateType(field.Type()))
        QCOMPARE(DatumZeitText(field.AsDateTime()), text.size() == 10 ? text + QStringLiteral(" 00:00:00") : text);
}

void TestRecordset::storedDateTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("date and time") << "2009-09-01 14:30:05"
                                   << "01.09.2009 14:30:05";
    QTest::newRow("date only") << "2009-10-03"
                               << "03.10.2009";
    QTest::newRow("hour skipped by summer time") << "2026-03-29 02:30:00"
                                                 << "29.03.2026 02:30:00";
    QTest::newRow("hour twice at winter time") << "2026-10-25 02:30:00"
                                               << "25.10.2026 02:30:00";
    QTest::newRow("with milliseconds") << "2009-09-01 14:30:05.250"
                                       << "01.09.2009 14:30:05";
    QTest::newRow("with T") << "2009-09-01T14:30:05"
                            << "01.09.2009 14:30:05";
    QTest::newRow("German form") << "03.10.2009"
                                 << "03.10.2009";
    QTest::newRow("blanks around") << " 2009-10-03 "
                                   << "03.10.2009";
    QTest::newRow("no such day stays text") << "2009-02-30"
                                            << "2009-02-30";
    QTest::newRow("no such hour stays text") << "2009-10-03 24:00:00"
                                             << "2009-10-03 24:00:00";
    QTest::newRow("letters for the year stay text") << "abcd-10-03"
                                                    << "abcd-10-03";
}

void TestRecordset::storedDateTexts()
{
    // How the file back end reads the texts a date column may hold.
    if (m_db->OnServer())
        QSKIP("The server keeps dates in a type of its own");
    QFETCH(QString, stored);
    QFETCH(QString, text);
    // The DELETE comes first because a failed check returns before the clean-up at the end, and
    // the next data row would then meet key 99 again. The stored text is put between the quotes as
    // it is, so a data row with an apostrophe would have to double it.
    m_db->exec(QStringLiteral("DELETE FROM Ausstellungen WHERE AusstellungID=99;"
                              "INSERT INTO Ausstellungen (AusstellungID,Bez,Ort,Datum) VALUES (99,'x','y','%1')")
                   .arg(stored));
    auto rs = open(QStringLiteral("select Datum from Ausstellungen where AusstellungID=99"));
    QVERIFY(rs);
    QCOMPARE(rs->Fields().Item(0).AsString(), text);
    // Leaves the two exhibitions from initTestCase() for the slots that follow.
    m_db->exec(QStringLiteral("DELETE FROM Ausstellungen WHERE AusstellungID=99"));
}

void TestRecordset::nullFailsEveryConversion_data()
{
    QTest::addColumn<int>("conversion");
    // The numbers select the case in nullFailsEveryConversion(); 4 is handled by its default
    // branch.
    QTest::newRow("AsString") << 0;
    QTest::newRow("AsInteger") << 1;
    QTest::newRow("AsFloat") << 2;
    QTest::newRow("AsBoolean") << 3;
    QTest::newRow("AsDateTime") << 4;
}

void TestRecordset::nullFailsEveryConversion()
{
    QFETCH(int, conversion);
    auto rs = open(QStringLiteral("select Tel, Nachname from Aussteller where Vorname='Gina'"));
    QVERIFY(rs);
    const TField field = rs->Fields().Item(QStringLiteral("tel"));
    QVERIFY(field.IsNull());
    // Value() may be read on a NULL field and gives a null value; the typed conversions below
    // throw instead.
    QVERIFY(field.Value().isNull());
    try {
        switch (conversion) {
        case 0:
            field.AsString();
            break;
        case 1:
            field.AsInteger();
            break;
        case 2:
            field.AsFloat();
            break;
        case 3:
            field.AsBoolean();
            break;
        default:
            field.AsDateTime();
            break;
        }
        // Reached only if the conversion returned normally.
        QFAIL("NULL was converted");
    } catch (const EDatabaseError &e) {
        // The name as the server reports it: PostgreSQL folds unquoted names to lower case.
        QVERIFY2(e.Message().contains(QStringLiteral("'Tel'"), Qt::CaseInsensitive), qPrintable(e.Message()));
        QVERIFY(e.Message().contains(QStringLiteral("NULL")));
    }
}

void TestRecordset::badTextConversionsFail()
{
    auto rs = open(QStringLiteral("select Nachname, Ort from Aussteller where Vorname='Anna'"));
    QVERIFY(rs);
    // Müller is neither a number, a date nor a truth value; each conversion has to throw rather
    // than return 0 or false.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(0).AsInteger());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(0).AsFloat());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(0).AsDateTime());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(0).AsBoolean());
    // The INSERT does not mention active, so this reads the value the schema supplies.
    auto flag = open(QStringLiteral("select active from Aussteller where Vorname='Anna'"));
    QVERIFY(flag);
    QCOMPARE(flag->Fields().Item(0).AsBoolean(), true);
}

void TestRecordset::columnTypes_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("type");
    QTest::newRow("identity key") << "AusstellungID" << AdoType::adInteger;
    QTest::newRow("varchar") << "Bez" << AdoType::adVarChar;
    QTest::newRow("date") << "Datum" << AdoType::adDBTimeStamp;
    // The alias must not hide the column's date type.
    QTest::newRow("date under an alias") << "Datum AS Tag" << AdoType::adDBTimeStamp;
    // An expression is no table column, yet it has to report a type that suits its result.
    QTest::newRow("integer expression") << "isnull(AusstellungID,-1)" << AdoType::adInteger;
    QTest::newRow("text expression") << "Bez + ' ' + Ort" << AdoType::adVarChar;
    QTest::newRow("count") << "count(*)" << AdoType::adInteger;
}

void TestRecordset::columnTypes()
{
    QFETCH(QString, expression);
    QFETCH(int, type);
    auto rs = open(QStringLiteral("select ") + expression + QStringLiteral(" from Ausstellungen"));
    QVERIFY(rs);
    // Only the column types are read from this cross join, so it does not matter whether it
    // returns a row.
    auto flags = open(QStringLiteral("select active, Preis from AusKlassen, Meldungen"));
    QVERIFY(flags);
    if (m_db->OnServer()) {
        // psqlODBC (Unicode) reports every text as a wide character column, and count(*) as bigint.
        if (AdoType::IsTextType(type))
            QVERIFY(AdoType::IsTextType(rs->Fields().Item(0).Type()));
        else if (AdoType::IsIntegerType(type))
            QVERIFY(AdoType::IsIntegerType(rs->Fields().Item(0).Type()));
        else
            QCOMPARE(rs->Fields().Item(0).Type(), type);
        QVERIFY(AdoType::IsTextType(flags->Fields().Item(0).Type()));
    } else {
        QCOMPARE(rs->Fields().Item(0).Type(), type);
        QCOMPARE(flags->Fields().Item(0).Type(), AdoType::adChar);
    }
    QCOMPARE(flags->Fields().Item(1).Type(), AdoType::adNumeric);
}

void TestRecordset::fieldsByNameAndIndex()
{
    auto rs = open(QStringLiteral("select Vorname, Nachname AS Familienname from Aussteller order by AusstellerID"));
    QVERIFY(rs);
    QCOMPARE(rs->Fields().Count(), 2);
    // As the server reports it: PostgreSQL folds unquoted aliases to lower case.
    QCOMPARE(rs->Fields().Item(1).Name(),
             m_db->OnServer() ? QStringLiteral("familienname") : QStringLiteral("Familienname"));
    QCOMPARE(rs->Fields().Item(QStringLiteral("FAMILIENNAME")).AsString(), QStringLiteral("Müller"));
    QCOMPARE(rs->Fields().Item(QStringLiteral("vorname")).Index(), 0);
    try {
        // The column was renamed in the query, so its name in the table is no longer found.
        rs->Fields().Item(QStringLiteral("Nachname"));
        QFAIL("unknown column accepted");
    } catch (const EDatabaseError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Spalte 'Nachname' nicht gefunden"));
    }
    // Two columns allow the indexes 0 and 1; the first index past the end and a negative one both
    // throw.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(2));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Fields().Item(-1));
}

void TestRecordset::navigationAndCount()
{
    // No slot adds animals to the shared database, which is why Tiere can serve as the empty
    // table.
    auto empty = open(QStringLiteral("select * from Tiere"));
    QVERIFY(empty);
    QVERIFY(empty->Eof());
    QCOMPARE(empty->RecordCount(), 0);
    // The columns are known even without a row, but reading a value needs a current row and throws
    // here.
    QCOMPARE(empty->Fields().Count(), 13);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, empty->Fields().Item(0).Value());

    auto rs = m_db->DB.OpenSQLReadOnly(QStringLiteral("select AusstellerID from Aussteller order by AusstellerID"));
    QVERIFY(rs);
    QCOMPARE(rs->RecordCount(), 4);
    QCOMPARE(rs->AbsolutePosition(), 1);
    int rows = 0;
    // The keys run from 1 without gaps, so the counter is also the expected key: 1, 2, 3, 4.
    for (; !rs->Eof(); rs->MoveNext())
        QCOMPARE(rs->Fields().Item(0).AsInteger(), ++rows);
    QCOMPARE(rows, 4);
    rs->MoveNext(); // harmless at the end
    QVERIFY(rs->Eof());
    rs->MoveFirst();
    QCOMPARE(rs->Fields().Item(0).AsInteger(), 1);
    // A closed result set answers like an empty one, and closing it a second time does no harm.
    rs->Close();
    QVERIFY(rs->Eof());
    QCOMPARE(rs->RecordCount(), 0);
    rs->Close();
}

void TestRecordset::find_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<int>("start");
    // A positive value is the row where Find() has to stop. The value -3 is the position reported
    // once the search has run past the last row.
    QTest::addColumn<int>("position");

    // Mustermann in row 3 comes before Muster in row 4, so the first match is 3.
    QTest::newRow("like prefix without case") << "Nachname like 'mUST%'" << 1 << 3;
    QTest::newRow("like with umlaut") << "Nachname like 'mü%'" << 1 << 1;
    QTest::newRow("like with doubled apostrophe") << "Nachname like 'D''A%'" << 1 << 2;
    // The current row takes part in the search: starting on row 4, Muster is found without moving.
    QTest::newRow("searches from the current row") << "Nachname like 'Must%'" << 4 << 4;
    QTest::newRow("number") << "AusstellerID=3" << 1 << 3;
    QTest::newRow("quoted date") << "Datum='03.10.2009'" << 1 << 1;
    QTest::newRow("none found") << "AusstellerID=99" << 1 << -3;
    // Key 1 lies before the starting row 2, and the search does not wrap round to the beginning.
    QTest::newRow("not found after the current row") << "AusstellerID=1" << 2 << -3;
}

void TestRecordset::find()
{
    QFETCH(QString, criteria);
    QFETCH(int, start);
    QFETCH(int, position);
    // The join pairs equal key numbers just to put a date beside the names: rows 1 and 2 get one,
    // rows 3 and 4 have NULL. The sort order makes each position equal to its key.
    auto rs = open(QStringLiteral("select Aussteller.AusstellerID, Nachname, Datum from Aussteller left join "
                                  "Ausstellungen on AusstellungID=AusstellerID order by Aussteller.AusstellerID"));
    QVERIFY(rs);
    rs->SetAbsolutePosition(start);
    QCOMPARE(rs->Find(criteria), position > 0);
    QCOMPARE(rs->AbsolutePosition(), position);
    QCOMPARE(rs->Eof(), position < 0);
}

void TestRecordset::findRejectsBadCriteria()
{
    auto rs = open(QStringLiteral("select AusstellerID, Nachname from Aussteller"));
    QVERIFY(rs);
    // An unknown column, an unknown operator and a text compared with a number column throw, so a
    // faulty criterion cannot pass for a search without a match.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Find(QStringLiteral("Gibtsnicht=1")));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Find(QStringLiteral("Nachname ~ 'x'")));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, rs->Find(QStringLiteral("AusstellerID=abc")));
}

void TestRecordset::requeryReadsAgain()
{
    TTestDatabase test;
    test.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Mia')"));
    auto rs = test.DB.OpenSQL(QStringLiteral("select TierName from Tiere order by TierID"));
    QVERIFY(rs);
    rs->MoveNext();
    QVERIFY(rs->Eof());
    test.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Max')"));
    // The row inserted meanwhile is not seen: the result set keeps its count of 1 until Requery()
    // runs the statement again and returns to the first row.
    QCOMPARE(rs->RecordCount(), 1);
    QVERIFY(rs->Requery());
    QCOMPARE(rs->RecordCount(), 2);
    QCOMPARE(rs->AbsolutePosition(), 1);
    QCOMPARE(rs->Fields().Item(0).AsString(), QStringLiteral("Mia"));
}

void TestRecordset::requeryAfterTheConnectionIsGone()
{
    TRecordingNotifier notifier;
    // Declared outside the block so that the result set outlives the database and connection it
    // came from.
    std::unique_ptr<TRecordset> rs;
    {
        TTestDatabase test;
        rs = test.DB.OpenSQL(QStringLiteral("select TierName from Tiere"));
        QVERIFY(rs);
        test.DB.Disconnect();
        // With the connection closed but its object still there, Requery() returns false, puts the
        // reason and the statement into LastError and leaves the result set at its end.
        QVERIFY(!rs->Requery());
        QCOMPARE(test.DB.LastError, QStringLiteral("OpenSQL fehlgeschlagen! Grund:\r\nDie Verbindung zur Datenbank ist "
                                                   "nicht geöffnet.\r\nselect TierName from Tiere"));
        QVERIFY(rs->Eof());
    }
    // The connection object no longer exists: the result set only fails.
    QVERIFY(!rs->Requery());
    // Neither failed Requery() sends a message to the notifier; the caller learns of the failure
    // from the return value.
    QVERIFY(notifier.Messages.isEmpty());
}

void TestRecordset::readerGivesWhatTheResultSetGives_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("shows: stored dates of every form") << "select * from Ausstellungen order by AusstellungID";
    QTest::newRow("registrations: numbers, decimals, date-times, NULLs")
        << "select * from Meldungen order by MeldungID";
    QTest::newRow("exhibitors: texts, apostrophes, flags, NULLs") << "select * from Aussteller order by AusstellerID";
    QTest::newRow("computed columns") << "select isnull(Tel,'-') Tel, AusstellerID + 0 Nummer, Nachname + ', ' + "
                                         "Vorname Name from Aussteller order by 2";
    QTest::newRow("computed column of texts and numbers")
        << "select isnull(Tel, AusstellerID) Gemischt from Aussteller order by AusstellerID";
}

void TestRecordset::readerGivesWhatTheResultSetGives()
{
    // Values the file back end may hold besides the usual ones: a show date of each form a date column
    // may hold (integers among them), a key beyond 32 bits' reach in a text, text beyond Latin-1.
    static bool filled = false;
    if (!filled) {
        filled = true;
        m_db->exec(QStringLiteral("INSERT INTO Aussteller (Vorname,Nachname,Ort,Tel) VALUES "
                                  "('Li','王','Łódź','99999999999'), (NULL,'Ohne Vorname','',' 7 ')"));
        if (!m_db->OnServer()) {
            const QStringList dates{QStringLiteral("'2026-03-29 02:30:00'"),
                                    QStringLiteral("'2009-02-30'"),
                                    QStringLiteral("'2009-10-03 24:00:00'"),
                                    QStringLiteral("'03.10.2009'"),
                                    QStringLiteral("'2009-09-01 14:30:05.250'"),
                                    QStringLiteral("20091003"),
                                    QStringLiteral("'0812-01-02'"),
                                    QStringLiteral("NULL"),
                                    QStringLiteral("''")};
            for (const QString &date : dates)
                m_db->exec(QStringLiteral("INSERT INTO Ausstellungen (Bez,Ort,Datum) VALUES ('x','y',%1)").arg(date));
        }
    }
    QFETCH(QString, sql);
    if (m_db->OnServer() && sql.contains(QLatin1String("Gemischt")))
        QSKIP("The server gives a column one type");
    auto rs = open(sql);
    QVERIFY(rs);
    std::unique_ptr<TRowReader> reader = m_db->DB.OpenReader(sql);
    QVERIFY(reader);
    QCOMPARE(reader->Columns().size(), rs->Fields().Count());
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++rows) {
        QVERIFY(reader->Next());
        for (int c = 0; c < rs->Fields().Count(); ++c) {
            const TField field = rs->Fields().Item(c);
            const QString where = QStringLiteral("row %1, column %2").arg(rows).arg(field.Name());
            QVERIFY2(reader->IsNull(c) == field.IsNull(), qPrintable(where));
            if (field.IsNull()) {
                QCOMPARE(reader->Text(c), QString());
                QCOMPARE(reader->Integer(c, -7), -7);
                continue;
            }
            QVERIFY2(reader->Text(c) == field.AsString(), qPrintable(where + QStringLiteral(": ") + reader->Text(c)));
            // A computed column is typed row by row, the result set's by all of its rows.
            if (reader->Columns().at(c).Type != AdoType::adEmpty) {
                QCOMPARE(reader->Columns().at(c).Type, field.Type());
                QVERIFY2(reader->Value(c) == field.Value(), qPrintable(where));
            }
            try {
                const int number = field.AsInteger();
                QVERIFY2(reader->Integer(c) == number, qPrintable(where));
            } catch (const EDatabaseError &e) {
                QVERIFY_THROWS_EXCEPTION(EDatabaseError, reader->Integer(c));
            }
            QString date;
            const bool isDate = field.Value().typeId() == QMetaType::QDateTime;
            QVERIFY2(reader->AppendDate(c, date) == isDate, qPrintable(where));
            QCOMPARE(date, isDate ? DatumText(field.AsDateTime()) : QString());
        }
    }
    QVERIFY(!reader->Next());
    QVERIFY(!reader->Failed());
    QVERIFY(rows > 0);
}

void TestRecordset::readerStopsAtAFault()
{
    // Before a row and after the last one there is no value to read; a query that fails while it is
    // read says so through Failed, and the connection reports it as it reports a failed query.
    std::unique_ptr<TRowReader> reader = m_db->DB.OpenReader(QStringLiteral("select AusstellerID from Aussteller"));
    QVERIFY(reader);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, reader->Text(0));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, reader->Column(QStringLiteral("Nachname")));
    while (reader->Next()) {
    }
    QVERIFY(!reader->Failed());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, reader->Text(0));

    m_db->DB.Silent = true;
    QVERIFY(!m_db->DB.OpenReader(QStringLiteral("select Unbekannt from Aussteller")));
    QVERIFY(m_db->DB.LastError.startsWith(QStringLiteral("OpenSQL fehlgeschlagen! Grund:")));
    if (!m_db->OnServer()) {
        // An integer overflow of sum() fails only when the rows are summed.
        reader = m_db->DB.OpenReader(QStringLiteral("select sum(x) from (select 9223372036854775807 x union all "
                                                    "select 1)"));
        QVERIFY(reader);
        QVERIFY(!reader->Next());
        QVERIFY(reader->Failed());
        QVERIFY(!m_db->DB.ReportReadError(*reader));
        QVERIFY2(m_db->DB.LastError.startsWith(QStringLiteral("OpenSQL fehlgeschlagen! Grund:\r\ninteger overflow")),
                 qPrintable(m_db->DB.LastError));
    }
    m_db->DB.Silent = false;
}

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
