#include "data/sqldialect.h"
#include "data/sqlitedatabase.h"
#include "testdatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

/** The SQL Server dialect rewritten for SQLite and PostgreSQL, and run on a real SQLite file. */
class TestSqlDialect : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test and cleanupTestCase once after the last. A
    // slot ending in _data is not a test itself but runs before its namesake to fill the table
    // that QFETCH reads.
    void initTestCase();
    void cleanupTestCase();
    void rewritesForSqlite_data();
    void rewritesForSqlite();
    void rewritesForPostgres_data();
    void rewritesForPostgres();
    void leavesSqlServerAlone();
    void runsOnDatabase_data();
    void runsOnDatabase();
    void systemQueriesRun_data();
    void systemQueriesRun();
    void restoresBackupBatchWithIdentityInsert();
    void serialKeysAreIdentityColumns();
    void germanCollationOrder();
    void germanCollationFollowsItsRules();
    void splitsStatementsOutsideLiterals();
    void numberColumnsMatchTheSchema();

private:
    void fill(TTestDatabase &db);
    // Read-only queries share one filled database; tests that write make their own.
    std::unique_ptr<TTestDatabase> m_filled;
};

// The query tests rely on the keys this first fill hands out, so nothing may be inserted into the
// shared database before it.
void TestSqlDialect::initTestCase()
{
    m_filled = std::make_unique<TTestDatabase>();
    fill(*m_filled);
}

void TestSqlDialect::cleanupTestCase()
{
    // Releases the database here, while the test run is still going, instead of in the destructor
    // of the test object.
    m_filled.reset();
}

void TestSqlDialect::rewritesForSqlite_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    QTest::newRow("TOP n becomes LIMIT n at the end")
        << "SELECT TOP 1 TierID FROM Tiere WHERE bez='x' order by TierID DESC "
        << "SELECT TierID FROM Tiere WHERE bez='x' order by TierID DESC LIMIT 1 ";
    QTest::newRow("TOP in sub-queries, with parentheses")
        << "select * from (select top (3) a from b) x where exists (select top 1 * from c)"
        << "select * from (select a from b LIMIT 3) x where exists (select * from c LIMIT 1)";
    QTest::newRow("isnull becomes ifnull with the German collation")
        << "Select isnull(Tiere.Tiername,'noch keine Katze') Tiername from Tiere"
        << "Select ifnull(Tiere.Tiername,'noch keine Katze') COLLATE NOCASE Tiername from Tiere";
    QTest::newRow("convert style 104") << "Select convert(varchar(14),Tiere.Geburtsdatum,104) K from Tiere"
                                       << "Select strftime('%d.%m.%Y', Tiere.Geburtsdatum) K from Tiere";
    QTest::newRow("convert style 104 cut to the length") << "Select convert(varchar(5),Datum,104) from x"
                                                         << "Select substr(strftime('%d.%m.%Y', Datum), 1, 5) from x";
    QTest::newRow("+ between columns and text")
        << "Select Aussteller.PLZ +' '+Aussteller.Ort AusstellerOrt from Aussteller"
        << "Select (mivo_add(mivo_add(Aussteller.PLZ, ' '), Aussteller.Ort)) AusstellerOrt from Aussteller";
    QTest::newRow("+ between number literals stays addition") << "Select 1 + 2, -1+x*2 from t"
                                                              << "Select (1 + 2), (mivo_add(-1, x*2)) from t";
    QTest::newRow("+ between text literals concatenates") << "Select 'a' + 'b'"
                                                          << "Select ('a' || 'b')";
    QTest::newRow("+ inside and around CASE")
        << "Select CASE WHEN a=1 THEN b + 'x' ELSE 'y' END + c from t"
        << "Select (mivo_add(CASE WHEN a=1 THEN (mivo_add(b, 'x')) ELSE 'y' END, c)) from t";
    QTest::newRow("- is left alone") << "Select a - 1 from t"
                                     << "Select a - 1 from t";
    QTest::newRow("date escape {d}") << "INSERT INTO t VALUES ({d '2009-10-03'})"
                                     << "INSERT INTO t VALUES ('2009-10-03 00:00:00')";
    QTest::newRow("date-time escape {ts}") << "Select * from t where d={ts '2009-10-03 14:30:05'}"
                                           << "Select * from t where d='2009-10-03 14:30:05'";
    QTest::newRow("date escapes that are no stored date")
        << "VALUES ({d '2010-02-30'}, {d '0000-01-01'}, {ts '2010-09-26 24:00:00'}, {ts '2010-09-26 14:30:05.5'}, "
           "{ts '2010-09-26'}, {d ' 2010-09-26 '})"
        << "VALUES ('2010-02-30', '0000-01-01', '2010-09-26 00:00:00', '2010-09-26 14:30:05', '2010-09-26 00:00:00', "
           "'2010-09-26 00:00:00')";
    QTest::newRow("SET IDENTITY_INSERT is dropped") << "DELETE FROM T;\r\nSET IDENTITY_INSERT T ON;\r\nINSERT INTO T "
                                                       "(A) VALUES (1);\r\nSET IDENTITY_INSERT T OFF;\r\n"
                                                    << "DELETE FROM T;\r\n\r\nINSERT INTO T (A) VALUES (1);\r\n\r\n";
    QTest::newRow("sys.objects")
        << "SELECT Name FROM sys.objects where type_desc='USER_TABLE'"
        << "SELECT Name FROM (SELECT name COLLATE NOCASE AS name, name AS object_id, "
           "'USER_TABLE' AS type_desc, 'U' AS type, 1 AS schema_id, 0 AS is_ms_shipped FROM sqlite_master WHERE "
           "type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' LIMIT -1) sys_objects where type_desc='USER_TABLE'";
    QTest::newRow("SCHEMA_ID() of the default schema") << "SELECT 1 WHERE schema_id=SCHEMA_ID ( ) AND x='SCHEMA_ID()'"
                                                       << "SELECT 1 WHERE schema_id=1 AND x='SCHEMA_ID()'";
    QTest::newRow("[names] and N'' literals") << "Select [Tier Name] from t where a=N'x'"
                                              << "Select \"Tier Name\" from t where a='x'";
    QTest::newRow("string literals are never touched")
        << "INSERT INTO t VALUES ('TOP 1 isnull(a,b) + convert(varchar(5),x,104) {d ''2009-01-01''} sys.objects "
           "SET IDENTITY_INSERT t ON', 'O''Neill + Müller')"
        << "INSERT INTO t VALUES ('TOP 1 isnull(a,b) + convert(varchar(5),x,104) {d ''2009-01-01''} sys.objects "
           "SET IDENTITY_INSERT t ON', 'O''Neill + Müller')";
    QTest::newRow("comments are kept") << "Select a -- isnull(b,c)\nfrom t"
                                       << "Select a -- isnull(b,c)\nfrom t";
    // Side by side, rewritten neighbours must not run into one literal or one name.
    QTest::newRow("literal beside a national literal") << "Select 'a'N'b'" << "Select 'a' 'b'";
    QTest::newRow("two national literals") << "Select N''N''" << "Select '' ''";
    QTest::newRow("bracketed names side by side") << "Select [a][b], \"c\"[d], [e]\"f\"" << "Select \"a\" \"b\", \"c\" \"d\", \"e\" \"f\"";
    QTest::newRow("convert of something that is no type is kept")
        << "Select convert(varchar(', '), x)" << "Select convert(varchar(', '), x)";
    QTest::newRow("date escape beside a literal")
        << "Select {d '2009-10-03'}'x', 'y'{ts '2009-10-03 14:30:05'}"
        << "Select '2009-10-03 00:00:00' 'x', 'y' '2009-10-03 14:30:05'";
    QTest::newRow("collation beside a dollar quote, a word and a literal")
        << "Select isnull(a,'')$$x$$, isnull(b,c)d, isnull(e,f)'g'"
        << "Select ifnull(a,'') COLLATE NOCASE $$x$$, ifnull(b,c) COLLATE NOCASE d, ifnull(e,f) COLLATE NOCASE 'g'";
    QTest::newRow("LIMIT beside the next word")
        << "SELECT TOP 1 x FROM t WHERE a='b'UNION SELECT 2" << "SELECT x FROM t WHERE a='b' LIMIT 1 UNION SELECT 2";
}

void TestSqlDialect::rewritesForSqlite()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // The comparison is exact, blanks and line breaks included, and needs no database.
    QCOMPARE(TSqlDialect::Rewrite(sql, TSqlBackend::SQLite), expected);
}

// Only the places where PostgreSQL takes another path than SQLite, or where the shared path must
// hold as well, have a row here.
void TestSqlDialect::rewritesForPostgres_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Unlike the SQLite form, coalesce gets no COLLATE behind it.
    QTest::newRow("isnull") << "Select isnull(a,'-') from t"
                            << "Select coalesce(a,'-') from t";
    QTest::newRow("convert 104") << "Select convert(varchar(14),Tiere.Geburtsdatum,104) from Tiere"
                                 << "Select to_char(Tiere.Geburtsdatum, 'DD.MM.YYYY') from Tiere";
    // For PostgreSQL the choice between || and + falls while rewriting, by the column names, not
    // at run time as with mivo_add. PLZ and Ort are text, so || joins them, grouped from the left.
    QTest::newRow("+ judged by the schema: text columns")
        << "Select Aussteller.PLZ +' '+Aussteller.Ort from Aussteller"
        << "Select (((Aussteller.PLZ) || ' ') || (Aussteller.Ort)) from Aussteller";
    // The same operator stays an addition here because both names are number columns;
    // numberColumnsMatchTheSchema checks that knowledge against the schema.
    QTest::newRow("+ judged by the schema: number columns") << "Select EinzelKaefige + DoppelKaefige from Meldungen"
                                                            << "Select (EinzelKaefige + DoppelKaefige) from Meldungen";
    QTest::newRow("LIKE ignores case") << "Select a from t where Nachname like 'mül%'"
                                       << "Select a from t where Nachname ILIKE 'mül%'";
    QTest::newRow("TOP") << "SELECT TOP 1 a FROM t"
                         << "SELECT a FROM t LIMIT 1";
    // Only ON vanishes without a trace. OFF becomes a DO block that moves the key sequence, which
    // splitsStatementsOutsideLiterals looks at.
    QTest::newRow("IDENTITY_INSERT ON dropped") << "SET IDENTITY_INSERT Tiere ON;"
                                                << "";
}

void TestSqlDialect::rewritesForPostgres()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(TSqlDialect::Rewrite(sql, TSqlBackend::PostgreSQL), expected);
}

void TestSqlDialect::leavesSqlServerAlone()
{
    // Only the text literals change, to N'...', so that letters beyond the
    // database's code page survive; date escapes and N'...' stay as they are.
    const QString sql = QStringLiteral("SELECT TOP 1 isnull(a,b) + ' ' FROM sys.objects WHERE d={d '2009-10-03'} "
                                       "and t = { ts '2009-10-03 10:00:00'} and n=N'x' -- 'kein Text'\n"
                                       "and name='Dvořák''s' and x=\"quoted\"");
    // The N goes once before 'Dvořák''s', whose doubled quote is part of the text. Quotes inside
    // the -- comment and the double-quoted name are no text literals and get none.
    QCOMPARE(TSqlDialect::Rewrite(sql, TSqlBackend::SqlServer),
             QStringLiteral("SELECT TOP 1 isnull(a,b) + N' ' FROM sys.objects WHERE d={d '2009-10-03'} "
                            "and t = { ts '2009-10-03 10:00:00'} and n=N'x' -- 'kein Text'\n"
                            "and name=N'Dvořák''s' and x=\"quoted\""));
}

// Expects empty tables, because the rows refer to each other by generated keys counted from 1.
// Adding or reordering inserts shifts these keys and breaks expected values in the tests below.
void TestSqlDialect::fill(TTestDatabase &db)
{
    // Anna (1) has registration 1 with both cats, Ödipus in cage 10a and Zorro in cage 9. Bernd
    // (2) has registration 2 without a cat, which gives outer joins a NULL to replace. Gina has no
    // PLZ, and mayer is written small for the tests of NULL and of sorting.
    db.exec(QStringLiteral(
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Anna','Müller','01234','Dresden');"
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Bernd','Muster','80331','München');"
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Carla','Mai','50667','Köln');"
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Dora','Zander','20095','Hamburg');"
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Emil','Abel','10115','Berlin');"
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Fritz','mayer','04109','Leipzig');"
        "INSERT INTO Aussteller (Vorname,Nachname,PLZ,Ort) VALUES ('Gina','D''Angelo',NULL,'Bonn');"
        "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Ödipus',{d '2009-10-03'});"
        "INSERT INTO Tiere (TierName,Geburtsdatum) VALUES ('Zorro',{ts '2012-02-29 14:30:00'});"
        "INSERT INTO Meldungen (AusStellerID,AusStellungID,EinzelKaefige,DoppelKaefige,Preis) VALUES (1,1,1,2,12.5);"
        "INSERT INTO Meldungen (AusStellerID,AusStellungID,EinzelKaefige,DoppelKaefige,Preis) VALUES (2,1,0,1,20);"
        "INSERT INTO TierMeldungen (TierID,MeldungID,KaefigNrSa,KaefigNrSo,Ausklassen) VALUES (1,1,'10a','',"
        "'Offene Klasse');"
        "INSERT INTO TierMeldungen (TierID,MeldungID,KaefigNrSa,KaefigNrSo,Sonntag) VALUES (2,1,'9','9','N');"
        "INSERT INTO AusKlassen (Bez,MeldebogenSpalte,MeldebogenZeile) VALUES ('Offene Klasse',1,1);"
        "INSERT INTO TierMeldungAusklassen(AUSKLASSEID,TierMeldungID) VALUES(1,1);"));
}

void TestSqlDialect::runsOnDatabase_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");

    // The table holds seven exhibitors, so a lost LIMIT would show as five names too many.
    QTest::newRow("TOP") << "SELECT TOP 2 Nachname FROM Aussteller ORDER BY Nachname"
                         << QStringList{"Abel", "D'Angelo"};
    // Registration 2 has no cat and yields the replacement text. The order n, ö, z needs the
    // German collation: by character codes Zorro would come first and Ödipus last.
    QTest::newRow("isnull over an outer join, sorted by its alias")
        << "Select isnull(Tiere.Tiername,'noch keine Katze') Tiername from (Meldungen left join TierMeldungen on "
           "TierMeldungen.MeldungID=Meldungen.MeldungID) left join Tiere on Tiere.TierID=TierMeldungen.TierID "
           "order by Tiername ASC"
        << QStringList{"noch keine Katze", "Ödipus", "Zorro"};
    // Zorro's value carries the time 14:30:00, which style 104 leaves out.
    QTest::newRow("convert 104 of a date and of a date-time")
        << "Select convert(varchar(14),Geburtsdatum,104) from Tiere order by TierID"
        << QStringList{"03.10.2009", "29.02.2012"};
    // Added as numbers, 01234 would lose its zero, so the result shows that the values were joined
    // as text.
    QTest::newRow("+ joins text columns, keeping leading zeros")
        << "Select Aussteller.PLZ +' '+Aussteller.Ort AusstellerOrt from Aussteller where Nachname='Müller'"
        << QStringList{"01234 Dresden"};
    // Registration 1 has 1 and 2 cages, registration 2 has 0 and 1. Joined as text they would give
    // 12 and 01 instead of 3 and 1.
    QTest::newRow("+ adds number columns")
        << "Select EinzelKaefige + DoppelKaefige from Meldungen order by MeldungID" << QStringList{"3", "1"};
    // Gina's PLZ is NULL, and one NULL operand makes the whole chain NULL although Ort is set.
    QTest::newRow("+ with NULL gives NULL")
        << "Select PLZ + ' ' + Ort from Aussteller where Vorname='Gina'" << QStringList{"<NULL>"};
    QTest::newRow("LIKE ignores case, umlauts included")
        << "Select Nachname from Aussteller where Nachname like 'mül%'" << QStringList{"Müller"};
    // SQLite's built-in NOCASE folds only the ASCII letters; matching Ü with ü takes the German
    // collation in its place.
    QTest::newRow("= ignores case, umlauts included")
        << "Select Vorname from Aussteller where Nachname='MÜLLER'" << QStringList{"Anna"};
    QTest::newRow("{d} and {ts} of the same day are equal")
        << "Select TierName from Tiere where Geburtsdatum={ts '2009-10-03 00:00:00'}" << QStringList{"Ödipus"};
    QTest::newRow("dates sort as dates") << "Select TierName from Tiere where Geburtsdatum > {d '2010-01-01'}"
                                         << QStringList{"Zorro"};
    // PostgreSQL keeps the names folded to lower case (and sorts them under the C collation).
    QTest::newRow("sys.objects lists the user tables")
        << "SELECT Name FROM sys.objects where type_desc='USER_TABLE' order by Name"
        << (TestServerConnectText().isEmpty() ? QStringList{"AusKlassen", "Aussteller", "Ausstellungen", "Meldungen",
                                                            "Tiere", "TiermeldungAusklassen", "TierMeldungen"}
                                              : QStringList{"ausklassen", "aussteller", "ausstellungen", "meldungen",
                                                            "tiere", "tiermeldungausklassen", "tiermeldungen"});
    // The table is created as TiermeldungAusklassen, so the name in capitals is found only if the
    // catalogue's name compares without case.
    QTest::newRow("identity query, name in other capitalisation")
        << "SELECT is_identity FROM sys.columns C  inner join sys.objects O on C.object_id=O.object_id  where "
           "is_identity=1 AND O.name='TIERMELDUNGAUSKLASSEN'"
        << QStringList{"1"};
    // Without case, TiermeldungAusklassen sorts before TierMeldungen because a comes before e
    // after the common "tiermeldung".
    QTest::newRow("the backup's table list: default schema, no diagram table")
        << "SELECT Name FROM sys.objects where type_desc='USER_TABLE' AND schema_id=SCHEMA_ID() AND is_ms_shipped=0 "
           "AND Name<>'sysdiagrams' AND Name LIKE 'Tier%' order by Name"
        << QStringList{"Tiere", "TiermeldungAusklassen", "TierMeldungen"};
    QTest::newRow("identifiers in other capitalisation")
        << "select count(*) from TIERMELDUNGEN where kaefignrsa='10A'" << QStringList{"1"};
}

void TestSqlDialect::runsOnDatabase()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    // The row is picked by the start of its tag, so renaming it in runsOnDatabase_data means
    // changing the text here too. The same goes for the next condition.
    if (m_filled->OnServer() && QByteArray(QTest::currentDataTag()).startsWith("identity query, name in other"))
        QSKIP("catalogue names on PostgreSQL are the folded lower-case names and compare exactly");
    // QFETCH made a local copy of the list, so changing the names here leaves the data table as it
    // is.
    if (m_filled->OnServer() && QByteArray(QTest::currentDataTag()).startsWith("the backup's table list")) {
        // PostgreSQL's catalogue holds the names folded to lower case.
        for (QString &name : expected)
            name = name.toLower();
    }
    QCOMPARE(m_filled->column(sql), expected);
}

// The expected first row is written with its values joined by |, so an empty value shows as two
// bars in a row or a bar at the end.
void TestSqlDialect::systemQueriesRun_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("firstRow");

    // These are inner joins, so a registration without a cat drops out. The text starts with
    // blanks so that it can follow a column list directly.
    const QString joins = QStringLiteral(
        "  from ((Aussteller  inner Join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID)  inner Join "
        "TierMeldungen on Tiermeldungen.MeldungID=Meldungen.MeldungID)  inner Join Tiere on "
        "Tiermeldungen.TierID=Tiere.TierID ");
    // The filling sets neither Samstag nor Sonntag for Ödipus, yet J is expected and not the ? of
    // isnull: both columns must hold J without being set.
    QTest::newRow("main window overview, sorted by name")
        << " Select Aussteller.vorname Vorname,Aussteller.Nachname Nachname,Aussteller.AusstellerID, "
           "Meldungen.Meldebestaetigungdruck meldedruck,  Meldungen.MeldungID MeldungID,  "
           "isnull(Tiermeldungen.TiermeldungID,-1) TiermeldungID,  isnull(TierMeldungen.Samstag,'?') Samstag,  "
           "isnull(Tiermeldungen.Sonntag,'?') Sonntag,  isnull(Tiermeldungen.KaefigNrSa,'-') KaefigNrSa,  "
           "isnull(Tiermeldungen.KaefigNrSo,'-') KaefigNrSo,  isnull(Tiermeldungen.Ausklassen,'-') Ausklassen,  "
           "isnull(Tiere.Tiername,'noch keine Katze') Tiername, isnull(Tiere.Rasse,'-') Tierrasse, "
           "isnull(Tiere.Titel,'') Titel from (( Meldungen inner join Aussteller on "
           "Meldungen.AusstellerID=Aussteller.AusstellerID)  left join Tiermeldungen on "
           "Tiermeldungen.MeldungID=Meldungen.MeldungID)  left join Tiere on Tiere.TierID=TierMeldungen.TierID  "
           "WHERE Meldungen.AusstellungID=1 ORDER BY Nachname  ASC,Vorname ASC"
        << "Anna|Müller|1|01.01.1901|1|1|J|J|10a||Offene Klasse|Ödipus||";
    // As text 10a comes before 9, because 1 is less than 9; as numbers it would be the other way
    // round.
    QTest::newRow("main window overview, cage numbers sort as text")
        << " Select isnull(Tiermeldungen.KaefigNrSa,'-') KaefigNrSa from Meldungen left join Tiermeldungen on "
           "Tiermeldungen.MeldungID=Meldungen.MeldungID WHERE Meldungen.MeldungID=1 ORDER BY KaefigNrSa  ASC"
        << "10a";
    // Zorro is entered with Sonntag N, so only Ödipus remains. His Sunday cage number is empty,
    // hence the bar at the end.
    QTest::newRow("catalogue for Sunday")
        << "Select Aussteller.Vorname Vorname,Aussteller.Nachname Nachname, Aussteller.Strasse Ausstellerstrasse, "
           "Aussteller.Anrede AusstellerAnrede, Aussteller.PLZ +' '+Aussteller.Ort AusstellerOrt, Tiere.Tiername "
           "KatzeName, Tiere.Titel KatzeTitel, convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum, "
           "Tiermeldungen.KaefigNrSo KaefigNr " +
               joins + " where  Tiermeldungen.Sonntag='J'  and Meldungen.AusstellungId=1 ORDER BY KaefigNr"
        << "Anna|Müller|||01234 Dresden|Ödipus||03.10.2009|";
    QTest::newRow("certificate classes")
        << "Select Ausklassen.Bez from Ausklassen inner Join TiermeldungAusklassen on "
           "Ausklassen.AusKlasseId=TiermeldungAusklassen.AusKlasseID where TiermeldungAusklassen.TiermeldungId=1 "
        << "Offene Klasse";
    // Sorted downwards as text, cage 9 stands before 10a, so Zorro comes first. The fee stored as
    // 12.5 is read by AsString with a decimal comma.
    QTest::newRow("confirmation with fee")
        << "Select Tiere.Tiername KatzeName, convert(varchar(14),Tiere.Geburtsdatum,104) KatzeGeburtsdatum, "
           "Tiermeldungen.KaefigNrSa KaefigNrSa, Meldungen.Preis Preis" +
               joins + " where Aussteller.AusstellerID=1 and Meldungen.AusstellungId=1 order by KaefigNrSa DESC"
        << "Zorro|29.02.2012|9|12,5";
    // Several rows may hold the same values; sorting the keys downwards and taking one gives the
    // row added last.
    QTest::newRow("record object finds its new row again")
        << "SELECT TOP 1 TierID FROM Tiere WHERE TierName='Ödipus' AND Geburtsdatum={d '2009-10-03'} order by "
           "TierID DESC "
        << "1";
}

void TestSqlDialect::systemQueriesRun()
{
    QFETCH(QString, sql);
    QFETCH(QString, firstRow);
    auto rs = m_filled->DB.OpenSQL(sql);
    // A failed query gives no record set, and the test then stops with the database's own message.
    // An empty result fails at the next check, so rows.first() below has a row.
    QVERIFY2(rs, qPrintable(m_filled->DB.LastError));
    QVERIFY(!rs->Eof());
    // Rows that tie on the sort columns may come in any order: the expected row is among the first ties.
    const int sortColumns = firstRow.startsWith(QStringLiteral("Anna|Müller|")) ? 2 : 0;
    QStringList rows;
    // Collects the first row and those that tie with it. With sortColumns 0 it stops after one
    // row. With 2, the overview keeps both of Anna Müller's rows, one for each cat, and stops at
    // Bernd Muster.
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->Fields().Count(); ++i)
            values << rs->Fields().Item(i).AsString();
        if (!rows.isEmpty() && (sortColumns == 0 ||
                                values.mid(0, sortColumns) != rows.first().split(QLatin1Char('|')).mid(0, sortColumns)))
            break;
        rows << values.join(QLatin1Char('|'));
    }
    // A single row must match exactly. Among several ties it is enough that one matches; if none
    // does, the comparison fails and shows the first.
    if (rows.size() == 1 || !rows.contains(firstRow))
        QCOMPARE(rows.first(), firstRow);
}

// Uses a database of its own, since it empties Tiere and would spoil the shared rows.
void TestSqlDialect::restoresBackupBatchWithIdentityInsert()
{
    TTestDatabase db;
    fill(db);
    // A batch as the restore sends it: several statements, CR LF, identity switches, date escapes.
    db.exec(QStringLiteral("DELETE FROM Tiere;\r\nSET IDENTITY_INSERT Tiere ON;\r\n"
                           "INSERT INTO Tiere (TierID,TierName,Geburtsdatum) VALUES (7,'O''Malley',{ts "
                           "'2015-05-01 00:00:00'});\r\nSET IDENTITY_INSERT Tiere OFF;\r\n\r\n"));
    // A length of 10 just fits the whole date. Only the restored row may be left, with its doubled
    // quote read back as one.
    QCOMPARE(db.column(QStringLiteral("Select TierName + ' ' + convert(varchar(10),Geburtsdatum,104) from Tiere")),
             QStringList{"O'Malley 01.05.2015"});
    // The next generated key continues after the restored one.
    db.exec(QStringLiteral("INSERT INTO Tiere (TierName) VALUES ('Neu')"));
    // The highest key is the restored 7, so 8 follows. On PostgreSQL an explicit key does not
    // advance the sequence, so this needs the block written for IDENTITY_INSERT OFF.
    QCOMPARE(db.column(QStringLiteral("Select TierID from Tiere where TierName='Neu'")), QStringList{"8"});
}

void TestSqlDialect::serialKeysAreIdentityColumns()
{
    // An older server schema generates its keys with serial columns.
    TTestDatabase db;
    db.exec(db.OnServer() ? QStringLiteral("CREATE TABLE Alt (AltID serial PRIMARY KEY, Bez varchar(20))")
                          : QStringLiteral("CREATE TABLE Alt (AltID INTEGER PRIMARY KEY, Bez TEXT)"));
    // Small letters suit both databases: PostgreSQL folded Alt to alt when creating it, and
    // SQLite's catalogue name compares without case.
    QCOMPARE(db.column(QStringLiteral("SELECT is_identity FROM sys.columns C  inner join sys.objects O on "
                                      "C.object_id=O.object_id  where is_identity=1 AND O.name='alt'")),
             QStringList{"1"});
    // The semicolon in 'a;b' belongs to the text and must not end the INSERT.
    db.exec(QStringLiteral("DELETE FROM Alt;\r\nSET IDENTITY_INSERT Alt ON;\r\nINSERT INTO Alt (AltID,Bez) VALUES "
                           "(5,'a;b');\r\nSET IDENTITY_INSERT Alt OFF;\r\n\r\n"));
    db.exec(QStringLiteral("INSERT INTO Alt (Bez) VALUES ('Neu')"));
    // The table was empty before, so a sequence left untouched would have given the new row key 1
    // instead of 6.
    QCOMPARE(db.column(QStringLiteral("Select AltID from Alt order by AltID")), (QStringList{"5", "6"}));
}

void TestSqlDialect::germanCollationOrder()
{
    // By character codes mayer would come after Zander and Müller after Muster. Here ü counts as
    // u, so the l and the s decide between the last two.
    QCOMPARE(m_filled->column(QStringLiteral("Select Nachname from Aussteller order by Nachname")),
             (QStringList{"Abel", "D'Angelo", "Mai", "mayer", "Müller", "Muster", "Zander"}));
    // With ß read as ss both words have the same letters. The second comparison, which keeps ß
    // apart, must still tell them apart, or a search for one would find the other.
    QVERIFY(TSQLiteDatabase::CompareGerman(QStringLiteral("Straße"), QStringLiteral("STRASSE")) != 0);
    QVERIFY(TSQLiteDatabase::CompareGerman(QStringLiteral("Straße"), QStringLiteral("Strasse")) > 0);
    QCOMPARE(TSQLiteDatabase::CompareGerman(QStringLiteral("ÄRGER"), QStringLiteral("ärger")), 0);
    // The letters arger and arzt differ first at g and z, before the accent is looked at.
    QVERIFY(TSQLiteDatabase::CompareGerman(QStringLiteral("Ärger"), QStringLiteral("Arzt")) < 0);
}

namespace {

/** The German order spelled out: letters without accents and case, ß as ss; then case-folded composed text. */
int GermanOrderByRule(const QString &a, const QString &b)
{
    // The first key: form D splits ä into a and a combining mark, which is skipped as
    // Mark_NonSpacing. Both the small and the capital ß become ss, so Straße gives strasse.
    const auto primary = [](const QString &s) {
        QString key;
        for (const QChar c : s.normalized(QString::NormalizationForm_D)) {
            if (c.category() != QChar::Mark_NonSpacing)
                key += c == QChar(0x00DF) || c == QChar(0x1E9E) ? QStringLiteral("ss") : QString(c);
        }
        return key.toCaseFolded();
    };
    // The second key keeps accents but composes them first, so e followed by a combining accent
    // equals the single character é.
    const auto secondary = [](const QString &s) { return s.normalized(QString::NormalizationForm_C).toCaseFolded(); };
    const int first = primary(a).compare(primary(b));
    // The second key decides only when the first ties: Muller and Müller both give muller, and
    // then u before ü puts Muller first.
    return first != 0 ? first : secondary(a).compare(secondary(b));
}

// Two comparisons may return different amounts for the same order, so only -1, 0 or 1 is compared.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

void TestSqlDialect::germanCollationFollowsItsRules()
{
    // Random names from letters a show's lists hold, and some beyond: the quick ways of comparing agree with the rule.
    const QStringList letters = {"a", "A", "z", "Z", "ä", "Ä", "ö", "Ü", "ß", "ẞ", "ř", "Ř", "é", "ı", "ſ",
                                 "ǅ", "'", "-", " ", "_", "[", "e\u0301", "😺", "ﬀ", "Ω", "0"};
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    QStringList names;
    for (int i = 0; i < 400; ++i) {
        QString name;
        // The upper bound is excluded, giving one to five picks. A name can be longer in QChars,
        // since the e with its accent and the cat face take two each.
        const int length = random.bounded(1, 6);
        for (int k = 0; k < length; ++k)
            name += letters[random.bounded(int(letters.size()))];
        names << name;
    }
    for (int i = 0; i + 1 < names.size(); ++i) {
        // Taking every seventh partner checks 11571 of the 79800 pairs, which keeps the test short
        // while each name still meets many others.
        for (int j = i + 1; j < names.size(); j += 7) {
            // Two ASCII names have no accents and no ß, so Qt's comparison without case is the
            // expected order. Characters such as _ and [ lie between Z and a, and so come before
            // the folded letters.
            const bool ascii = std::all_of(names[i].begin(), names[i].end(), [](QChar c) { return c.unicode() < 0x80; }) &&
                               std::all_of(names[j].begin(), names[j].end(), [](QChar c) { return c.unicode() < 0x80; });
            const int expected = ascii ? names[i].compare(names[j], Qt::CaseInsensitive) : GermanOrderByRule(names[i], names[j]);
            if (Sign(TSQLiteDatabase::CompareGerman(names[i], names[j])) != Sign(expected))
                QFAIL(qPrintable(QStringLiteral("'%1' against '%2'").arg(names[i], names[j])));
        }
    }
    // The database's sort gives the same order.
    if (m_filled->OnServer())
        return;
    // A new database, because a table is created. The column's NOCASE makes ORDER BY use the
    // collation without naming it.
    TTestDatabase db;
    db.exec(QStringLiteral("CREATE TABLE Namen (N TEXT COLLATE NOCASE)"));
    QStringList rows;
    // The letters include the apostrophe, which has to be doubled inside an SQL literal.
    for (const QString &name : names)
        rows << QStringLiteral("('%1')").arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")));
    db.exec(QStringLiteral("INSERT INTO Namen VALUES ") + rows.join(QLatin1Char(',')));
    const QStringList sorted = db.column(QStringLiteral("SELECT N FROM Namen ORDER BY N"));
    QCOMPARE(sorted.size(), names.size());
    // Comparing neighbours is enough to check a sorted list. Names that compare as equal may stand
    // in either order, so only a result above 0 is a failure.
    for (int i = 0; i + 1 < sorted.size(); ++i)
        if (TSQLiteDatabase::CompareGerman(sorted[i], sorted[i + 1]) > 0)
            QFAIL(qPrintable(QStringLiteral("'%1' before '%2'").arg(sorted[i], sorted[i + 1])));
}

void TestSqlDialect::splitsStatementsOutsideLiterals()
{
    // The semicolon in 'a;b' does not split, the pieces come without surrounding line breaks, and
    // the piece holding only a comment gives no statement.
    QCOMPARE(TSqlDialect::SplitStatements(
                 QStringLiteral("DELETE FROM t;\r\nINSERT INTO t VALUES ('a;b');\r\n\r\n-- done\r\n;select 1")),
             (QStringList{"DELETE FROM t", "INSERT INTO t VALUES ('a;b')", "select 1"}));
    // The identity reset the dialect writes for PostgreSQL is one statement, its inner semicolons included.
    const QString reset =
        TSqlDialect::Rewrite(QStringLiteral("SET IDENTITY_INSERT Tiere OFF"), TSqlBackend::PostgreSQL);
    QVERIFY(reset.startsWith(QStringLiteral("DO $mivo$")));
    // The reset text brings its own closing semicolon, so the next statement can follow directly;
    // chopped(1) removes it because the pieces come without one.
    QCOMPARE(TSqlDialect::SplitStatements(QStringLiteral("DELETE FROM Tiere;") + reset + QStringLiteral("select 1")),
             (QStringList{"DELETE FROM Tiere", reset.chopped(1), "select 1"}));
    // A dollar quote ends only at its own tag, so the $$ inside $x$ ... $x$ and the semicolon
    // after it are plain text.
    QCOMPARE(TSqlDialect::SplitStatements(QStringLiteral("select $$a;b$$; select $x$ $$; $x$")),
             (QStringList{"select $$a;b$$", "select $x$ $$; $x$"}));
    // A block in dollar quotes is one statement, whatever semicolons it holds.
    QCOMPARE(TSqlDialect::SplitStatements(QStringLiteral("DO $mivo$ BEGIN PERFORM 1; PERFORM 2; END $mivo$;\r\n"
                                                         "SELECT $$a;b$$; SELECT 'x$y$;z'")),
             (QStringList{"DO $mivo$ BEGIN PERFORM 1; PERFORM 2; END $mivo$", "SELECT $$a;b$$", "SELECT 'x$y$;z'"}));
    // The block that moves a key sequence stays whole, and its quote cannot be closed by the restored text.
    const QStringList restored = TSqlDialect::SplitStatements(TSqlDialect::Rewrite(
        QStringLiteral("INSERT INTO t (a) VALUES ('$mivo$');\r\nSET IDENTITY_INSERT t OFF;"), TSqlBackend::PostgreSQL));
    // The two are the INSERT and the DO block that replaces IDENTITY_INSERT OFF.
    QCOMPARE(restored.size(), 2);
    // The inserted value already contains $mivo$, so the block takes the tag $mivo_$ instead.
    QVERIFY2(restored[1].startsWith(QStringLiteral("DO $mivo_$ ")) && restored[1].endsWith(QStringLiteral(" $mivo_$")),
             qPrintable(restored[1]));
}

void TestSqlDialect::numberColumnsMatchTheSchema()
{
    // Every column of the shipped schema: INTEGER and NUMERIC ones are numbers, texts are not.
    QFile schema(QStringLiteral(MIVO_SOURCE_DIR "/schema/sqlite.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly | QIODevice::Text));
    // Matches indented lines made of a name and one of these four types, in capitals. Lines such
    // as CREATE TABLE do not fit and are skipped.
    const QRegularExpression column(QStringLiteral("^\\s+(\\w+)\\s+(INTEGER|NUMERIC|VARCHAR|CHAR)\\b"));
    int checked = 0;
    while (!schema.atEnd()) {
        const QString line = QString::fromUtf8(schema.readLine());
        const QRegularExpressionMatch m = column.match(line);
        if (!m.hasMatch())
            continue;
        const bool number = m.captured(2) == QLatin1String("INTEGER") || m.captured(2) == QLatin1String("NUMERIC");
        // Rewriting + for PostgreSQL depends on this answer, so a schema column missing from the
        // dialect's knowledge is reported here by its name.
        QVERIFY2(TSqlDialect::IsNumberColumn(m.captured(1)) == number, qPrintable(m.captured(1)));
        ++checked;
    }
    // Guards against an empty pass: if the layout of the schema changed and the pattern matched
    // nothing, the loop alone would report success.
    QVERIFY(checked > 40);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
