// The pre-show check on planted shows: each fault found and named, a clean
// show clean, errors as errors; the command and the printed report agree.

#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/pruefbericht.h"
#include "print/plxprint.h"
#include "records/ausstellung.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Builds a database with planted faults and compares what the check reports in three places: the
// TPruefung object called directly, the output of the separate mivo-check process, and the data
// behind the printed report. findsEachPlantedFault pins the lines from findings() to literal text;
// the command and report tests then use findings() as their reference. Setup, direct checks and
// report work in this process through the shared Optionen object, while runCheck hands the path of
// the same database file to the command. Everything rests on the three shows that initTestCase
// inserts.
class TestCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void findsEachPlantedFault();
    void cleanShowIsClean();
    void commandPrintsFindingsAndExitStatus();
    void commandErrors_data();
    void commandErrors();
    void reportPrintsThroughItsTemplate();

private:
    int runCheck(const QStringList &args, QString *output = nullptr, QString *errors = nullptr);
    void exec(const QString &sql);
    QStringList findings(int show);

    QTemporaryDir m_dir;
    QString m_path;
};

void TestCheck::initTestCase()
{
    // The database has to be a real file, because the command opens it by path from another
    // process.
    m_path = m_dir.filePath(QStringLiteral("pruef.db"));
    QString error;
    QVERIFY2(CreateSchemaDatabase(m_path, true, error), qPrintable(error));
    QVERIFY(ConnectSchemaDatabase(m_path));
    // A database from before one registration per exhibitor and show was enforced: no unique index keeps the
    // second registration of one exhibitor out.
    const std::unique_ptr<TRecordset> indexes = Optionen.DB().OpenSQLReadOnly(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Meldungen' AND sql LIKE '%UNIQUE%'"));
    QVERIFY(indexes);
    // The names are collected first, since dropping an index inside the loop would change
    // sqlite_master while it is being read.
    QStringList unique;
    for (; !indexes->Eof(); indexes->MoveNext())
        unique << indexes->Fields().Item(0).AsString();
    for (const QString &index : unique)
        exec(QStringLiteral("DROP INDEX \"%1\"").arg(index));

    // Show 10 holds one of every fault, each once (on each day where the day matters), show 20 is clean and
    // show 30 holds a single fault. Keys of each table lie in their own range.
    exec("INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES (10, 'Herbstschau', 'Köln', {d "
         "'2026-10-03'})");
    exec("INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES (20, 'Winterschau', 'Bonn', {d "
         "'2026-12-05'})");
    exec("INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES (30, 'Frühjahrsschau', 'Bonn', {d "
         "'2027-03-06'})");
    exec("INSERT INTO AusKlassen (AusKlasseID, Bez, active) VALUES (300, 'Offene Klasse', 'J')");
    // Class 301 is switched off and belongs to the cat Ruhig; class 302 below has no state and
    // belongs to Nullklasse. Both must be reported as no longer active.
    exec("INSERT INTO AusKlassen (AusKlasseID, Bez, active) VALUES (301, 'Alte Klasse', 'N')");
    // A restored old database can hold a class without a state.
    exec("INSERT INTO AusKlassen (AusKlasseID, Bez, active) VALUES (302, 'Klasse ohne Status', NULL)");
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(400, 'Anna', 'Müller', 'Hauptstr. 1', '50667', 'Köln')");
    // The doubled quote is SQL for the single one in O'Brien. The empty street is the planted
    // fault behind the line about the incomplete address.
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(401, 'Sean', 'O''Brien', '', '53111', 'Bonn')");
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(402, 'Lea', 'Ohnekatz', 'Weg 2', '50667', 'Köln')");
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(403, 'Paul', 'Zweimal', 'Gasse 3', '50667', 'Köln')");
    // Registrations 600 and 601 hold most cats of show 10, so that each shared cage lies between
    // two exhibitors. 602 stays without cats on purpose. 604 and 605 both belong to exhibitor 403,
    // which is possible only after the unique index is dropped. 603 is the clean show 20, and 606
    // is show 30.
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (600, 400, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (601, 401, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (602, 402, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (603, 400, 20)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (604, 403, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (605, 403, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (606, 400, 30)");

    struct TKatze
    {
        // Key of the entry of one cat in one registration, different in every row. The key of the
        // cat itself, tier, may repeat: 500 is entered in all three shows.
        int tierMeldung;
        int tier;
        const char *name;
        int meldung;
        const char *samstag;
        const char *sonntag;
        // Cage numbers are text, since the cases include letters and blanks such as "10a" and "
        // 6".
        const char *kaefigSa;
        const char *kaefigSo;
        int klasse; // 0: none
    };
    // Each cat carries one fault at most; the cage numbers of the other day are all different.
    const TKatze katzen[] = {
        // Saturday: cage 7 twice; Minka's Sunday cage 1 does not count, she is not shown on Sunday.
        {700, 500, "Minka", 600, "J", "N", "7", "1", 300},
        {701, 501, "Felix", 601, "J", "J", "7", "8", 300},
        {702, 502, "Tiger", 600, "J", "J", "9", "9", 0},
        {703, 503, "Luna", 600, "N", "N", "", "", 300},
        {704, 504, "Ohnedatum", 601, "J", "J", "30", "30", 300},
        {705, 505, "Ruhig", 600, "J", "J", "11", "11", 301},
        {706, 506, "Nullklasse", 600, "J", "J", "12", "12", 302},
        // Saturday: "10a" and "10A" are one cage, and so are "13 " and "13".
        {707, 507, "Klein", 600, "J", "J", "10a", "20", 300},
        {708, 508, "Gross", 601, "J", "J", "10A", "21", 300},
        {709, 509, "Blank", 600, "J", "J", "13 ", "22", 300},
        {710, 510, "Dreizehn", 601, "J", "J", "13", "23", 300},
        // Sunday: cage 1 twice, "5b" and "5B", " 6" and "6".
        {711, 511, "Sonne", 600, "J", "J", "14", "1", 300},
        {712, 512, "Mond", 601, "J", "J", "15", "1", 300},
        {713, 513, "Stern", 600, "J", "J", "16", "5b", 300},
        {714, 514, "Komet", 601, "J", "J", "17", "5B", 300},
        {715, 515, "Wolke", 600, "J", "J", "18", " 6", 300},
        {716, 516, "Regen", 601, "J", "J", "19", "6", 300},
        // Entered for one day without a cage number for it; the other day's empty number does not count.
        {717, 517, "Ohnesa", 600, "J", "N", "", "", 300},
        {718, 518, "Ohneso", 600, "N", "J", "", "", 300},
        // The same cat in both of Zweimal's registrations.
        {719, 519, "Doppelt", 604, "J", "J", "24", "24", 300},
        {720, 519, "Doppelt", 605, "J", "J", "25", "25", 300},
        // The clean show, and the show with one fault.
        {730, 500, "Minka", 603, "J", "J", "1", "1", 300},
        {731, 500, "Minka", 606, "J", "J", "1", "", 300},
    };
    // Cats 500 and 519 occur in several rows but may be inserted into Tiere only once; a second
    // insert would repeat the key.
    QSet<int> tiere;
    for (const TKatze &katze : katzen) {
        if (!tiere.contains(katze.tier)) {
            tiere.insert(katze.tier);
            // The birth date stands without quotes in the statement so that it can be NULL, as for
            // cat 504, or an ODBC date literal. The number fills %1 first, then the call with two
            // texts fills %2 and %3 in one pass.
            exec(QStringLiteral("INSERT INTO Tiere (TierID, TierName, Geburtsdatum) VALUES (%1, '%2', %3)")
                     .arg(katze.tier)
                     .arg(QLatin1String(katze.name),
                          katze.tier == 504 ? QStringLiteral("NULL") : QStringLiteral("{d '2024-05-01'}")));
        }
        // The four texts go in with a single call, so a percent sign in one of them could not be
        // taken for a placeholder. An empty cage number is stored as an empty text, not as NULL.
        exec(
            QStringLiteral("INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, "
                           "KaefigNrSo) VALUES (%1, %2, %3, '%4', '%5', '%6', '%7')")
                .arg(katze.tierMeldung)
                .arg(katze.tier)
                .arg(katze.meldung)
                .arg(QLatin1String(katze.samstag), QLatin1String(katze.sonntag), QLatin1String(katze.kaefigSa),
                     QLatin1String(katze.kaefigSo)));
        // Tiger, with class 0, gets no row here and must be reported as having no class ticked.
        if (katze.klasse != 0)
            exec(QStringLiteral("INSERT INTO TiermeldungAusklassen (AusKlasseID, TierMeldungID) VALUES (%1, %2)")
                     .arg(katze.klasse)
                     .arg(katze.tierMeldung));
    }
}

void TestCheck::cleanupTestCase()
{
    // The connection is closed before the temporary directory is removed along with the test
    // object; on Windows an open file could not be deleted.
    DisconnectSchemaDatabase();
}

// The statement runs as written, so callers double any quotes inside values. A failure marks the
// running test as failed, but QVERIFY2 returns only from this helper and the caller continues with
// its next statement.
void TestCheck::exec(const QString &sql)
{
    QVERIFY2(Optionen.DB().execSQL(sql), qPrintable(Optionen.DB().LastError));
}

// Returns one line per finding in the order the check produced them. A run that fails gives a
// single line beginning with <error>, so it can never look like a clean show, and the reason
// appears in the failed comparison.
QStringList TestCheck::findings(int show)
{
    TPruefung pruefung(Optionen.DB());
    if (!pruefung.Run(show))
        return {QStringLiteral("<error> ") + pruefung.LastError};
    QStringList lines;
    for (const TPruefBefund &befund : pruefung.Befunde)
        lines << befund.Zeile();
    return lines;
}

void TestCheck::findsEachPlantedFault()
{
    const QStringList lines = findings(10);
    // This text comes from the code under test, so the comparison of the lines cannot notice a
    // change in its wording. The loop at the end checks the words that matter.
    const QString ohneGeburtsdatum = TPruefBefund::OhneGeburtsdatumText();
    // The order counts as well: Saturday's cages, Sunday's cages, the other faults of cats, then
    // exhibitors and registrations. A shared cage gives one line, not two, with the second cat in
    // brackets. Its own spelling is added only if it differs by more than blanks: Gross is shown
    // with „10A“ beside 10a, but "13 " and "13" appear simply as 13.
    const QStringList expected = {
        QStringLiteral("Katze „Blank“ (Müller, Anna): Käfig-Nr. 13 am Samstag doppelt vergeben (auch: Katze "
                       "„Dreizehn“ (O'Brien, Sean)) – in der Meldung die Käfignummer für Samstag ändern"),
        QStringLiteral("Katze „Klein“ (Müller, Anna): Käfig-Nr. 10a am Samstag doppelt vergeben (auch: Katze „Gross“ "
                       "(O'Brien, Sean) mit „10A“) – in der Meldung die Käfignummer für Samstag ändern"),
        QStringLiteral("Katze „Minka“ (Müller, Anna): Käfig-Nr. 7 am Samstag doppelt vergeben (auch: Katze „Felix“ "
                       "(O'Brien, Sean)) – in der Meldung die Käfignummer für Samstag ändern"),
        QStringLiteral("Katze „Ohnesa“ (Müller, Anna): für Samstag gemeldet, aber ohne Käfig-Nr. (im Katalog stünde "
                       "sie ohne Nummer) – in der Meldung die Käfignummer für Samstag eintragen"),
        QStringLiteral("Katze „Sonne“ (Müller, Anna): Käfig-Nr. 1 am Sonntag doppelt vergeben (auch: Katze „Mond“ "
                       "(O'Brien, Sean)) – in der Meldung die Käfignummer für Sonntag ändern"),
        QStringLiteral("Katze „Stern“ (Müller, Anna): Käfig-Nr. 5b am Sonntag doppelt vergeben (auch: Katze „Komet“ "
                       "(O'Brien, Sean) mit „5B“) – in der Meldung die Käfignummer für Sonntag ändern"),
        QStringLiteral("Katze „Wolke“ (Müller, Anna): Käfig-Nr. 6 am Sonntag doppelt vergeben (auch: Katze „Regen“ "
                       "(O'Brien, Sean)) – in der Meldung die Käfignummer für Sonntag ändern"),
        QStringLiteral("Katze „Ohneso“ (Müller, Anna): für Sonntag gemeldet, aber ohne Käfig-Nr. (im Katalog stünde "
                       "sie ohne Nummer) – in der Meldung die Käfignummer für Sonntag eintragen"),
        QStringLiteral("Katze „Doppelt“ (Zweimal, Paul): 2-mal in dieser Ausstellung gemeldet (in den Meldungen von: "
                       "Zweimal, Paul; Zweimal, Paul) – die Katze aus allen Meldungen bis auf eine entfernen"),
        QStringLiteral("Katze „Tiger“ (Müller, Anna): keine Ausstellungsklasse angekreuzt – in der Meldung des "
                       "Ausstellers bei der Katze eine Klasse ankreuzen"),
        QStringLiteral("Katze „Luna“ (Müller, Anna): weder für Samstag noch für Sonntag gemeldet – in der Meldung bei "
                       "der Katze einen Tag ankreuzen oder die Katze aus der Meldung entfernen"),
        QStringLiteral("Katze „Ohnedatum“ (O'Brien, Sean): ") + ohneGeburtsdatum +
            QStringLiteral(" – bei der Katze das Geburtsdatum eintragen"),
        QStringLiteral("Katze „Nullklasse“ (Müller, Anna): gemeldet in der Klasse „Klasse ohne Status“, die nicht mehr "
                       "aktiv ist – in der Meldung eine aktive Klasse ankreuzen oder die Klasse unter "
                       "Extras/Ausstellungsklassen wieder aktivieren"),
        QStringLiteral("Katze „Ruhig“ (Müller, Anna): gemeldet in der Klasse „Alte Klasse“, die nicht mehr aktiv ist – "
                       "in der Meldung eine aktive Klasse ankreuzen oder die Klasse unter Extras/Ausstellungsklassen "
                       "wieder aktivieren"),
        QStringLiteral("Aussteller O'Brien, Sean: Anschrift unvollständig (es fehlt: Straße) – in der Meldung mit "
                       "„Aussteller korrigieren“ die Anschrift ergänzen"),
        QStringLiteral("Aussteller Zweimal, Paul: 2 Meldungen in dieser Ausstellung (Gebühren und Meldebestätigungen "
                       "doppelt) – die Katzen in eine der Meldungen übernehmen und die übrigen löschen"),
        QStringLiteral("Meldung von Ohnekatz, Lea: Meldung ohne Katzen – Katzen in die Meldung eintragen oder die "
                       "Meldung löschen"),
    };
    QCOMPARE(lines, expected);
    // The text names every document a missing birth date stops.
    for (const char *dokument : {"Katalog", "Urkunde", "Meldebestätigung", "Einlasskontrolle", "alle Meldebest"})
        QVERIFY2(ohneGeburtsdatum.contains(QString::fromUtf8(dokument)), dokument);
}

void TestCheck::cleanShowIsClean()
{
    // Minka and her cage 1 also occur in show 10, where cage 1 is taken twice on Sunday. An empty
    // result therefore also shows that the check keeps the shows apart.
    QCOMPARE(findings(20), QStringList());
}

// Returns the exit code of the command, or -1 if it did not start, crashed or ran longer than 60
// seconds. None of the tests expects -1, so these cases cannot pass for a result. Either text
// pointer may be null if the caller does not need that stream.
int TestCheck::runCheck(const QStringList &args, QString *output, QString *errors)
{
    QProcess process;
    process.start(QStringLiteral(MIVO_CHECK), args);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestCheck::commandPrintsFindingsAndExitStatus()
{
    QString output;
    QString errors;
    // The exit codes expected in this file are 0 for no findings, 1 for findings and 2 for an
    // error.
    QCOMPARE(
        runCheck({QStringLiteral("--db"), m_path, QStringLiteral("--show"), QStringLiteral("10")}, &output, &errors),
        1);
    // Standard output carries nothing but the findings, one per line, and the summary goes to the
    // error stream. That is why the split output can be compared directly with the list.
    QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), findings(10));
    // A fault added to show 10 changes this number, the expected list in findsEachPlantedFault and
    // the count in the report test together.
    QCOMPARE(errors, QStringLiteral("Prüfbericht: 17 Befunde.\n"));
    QCOMPARE(
        runCheck({QStringLiteral("--db"), m_path, QStringLiteral("--show"), QStringLiteral("30")}, &output, &errors),
        1);
    QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), findings(30));
    // Show 30 exists for the singular form of the summary. Its one fault is Minka's empty cage
    // number for Sunday.
    QCOMPARE(findings(30).size(), 1);
    QCOMPARE(errors, QStringLiteral("Prüfbericht: 1 Befund.\n"));
    QCOMPARE(
        runCheck({QStringLiteral("--db"), m_path, QStringLiteral("--show"), QStringLiteral("20")}, &output, &errors),
        0);
    QCOMPARE(output, QString());
    // The summary is written even when nothing is found, while standard output stays empty.
    QCOMPARE(errors, QStringLiteral("Prüfbericht: keine Befunde.\n"));
}

void TestCheck::commandErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // @DB@ is replaced in commandErrors() by the path of the test database.
    QTest::newRow("no show") << QStringList{QStringLiteral("--db"), QStringLiteral("@DB@")}
                             << QStringLiteral("Aufruf: mivo-check");
    // The value begins with a digit, so the row fails if only the leading number is read instead
    // of the whole text being checked.
    QTest::newRow("show not a number") << QStringList{QStringLiteral("--db"), QStringLiteral("@DB@"),
                                                      QStringLiteral("--show"), QStringLiteral("1 or 1=1")}
                                       << QStringLiteral("--show erwartet");
    QTest::newRow("missing file") << QStringList{QStringLiteral("--db"), QStringLiteral("/nicht/da.db"),
                                                 QStringLiteral("--show"), QStringLiteral("10")}
                                  << QStringLiteral("gibt es nicht");
    // A well-formed number without a matching show must end as an error and not as a show without
    // findings.
    QTest::newRow("unknown show") << QStringList{QStringLiteral("--db"), QStringLiteral("@DB@"),
                                                 QStringLiteral("--show"), QStringLiteral("99")}
                                  << QStringLiteral("TAusStellung");
}

void TestCheck::commandErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    args.replaceInStrings(QStringLiteral("@DB@"), m_path);
    QString errors;
    // Code 2 keeps a check that could not run apart from one that found faults.
    QCOMPARE(runCheck(args, nullptr, &errors), 2);
    QVERIFY2(errors.contains(message), qPrintable(errors));
}

void TestCheck::reportPrintsThroughItsTemplate()
{
    // Declared before data, which is given its address, so it is destroyed after it.
    TAusStellung ausstellung;
    QVERIFY(ausstellung.Load(10));
    TPruefPrintData data(&ausstellung);
    QVERIFY2(data.Load(), qPrintable(data.ErrorText));
    // The report must hold one row for each finding that the direct check returns.
    QCOMPARE(int(data.Rows.size()), findings(10).size());
    // The path points into the source tree, so the test uses the templates kept with the code and
    // needs no installed copy. The setting belongs to the shared Optionen object and would outlast
    // this function.
    Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));
    TPlxPrint document(&data, 1.0);
    QVERIFY2(document.LoadTemplate(QStringLiteral(MIVO_SOURCE_DIR "/templates/PRUEF.PLX")),
             qPrintable(document.ErrorText));
    // 96 dots per inch divided by 2.54 gives about 37.8 dots per centimetre, for both directions.
    document.SetResolution(96 / 2.54, 96 / 2.54);
    QVERIFY(document.PaginateOnScratchImage());
    QVERIFY(document.PageCount >= 1);
    QString anzahl;
    // The field arrives as text, hence the comparison with "17" and not with a number. It must
    // agree with the total the command prints for show 10.
    QVERIFY(data.FieldValue(QStringLiteral("Anzahl"), anzahl));
    QCOMPARE(anzahl, QStringLiteral("17"));
    Optionen.SetVorlagenPfad(QString());
}

int main(int argc, char *argv[])
{
    // The report test lays out text on an image, and Qt needs a QGuiApplication for fonts; a
    // QCoreApplication would not be enough.
    QGuiApplication app(argc, argv);
    TestCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_check.moc"
