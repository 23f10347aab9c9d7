// The pre-show check on planted shows: each fault found and named, a clean
// show clean, errors as errors; the command and the printed report agree.

#include "data/zradotable.h"
#include "documents/pruefbericht.h"
#include "print/plxprint.h"
#include "records/ausstellung.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    m_path = m_dir.filePath(QStringLiteral("pruef.db"));
    QString error;
    QVERIFY2(CreateSchemaDatabase(m_path, true, error), qPrintable(error));
    QVERIFY(ConnectSchemaDatabase(m_path));
    // Show 10 holds one of every fault, show 20 is clean. Keys of each table lie in their own range.
    exec("INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES (10, 'Herbstschau', 'Köln', {d "
         "'2026-10-03'})");
    exec("INSERT INTO Ausstellungen (AusstellungID, Bez, Ort, Datum) VALUES (20, 'Winterschau', 'Bonn', {d "
         "'2026-12-05'})");
    exec("INSERT INTO AusKlassen (AusKlasseID, Bez, active) VALUES (300, 'Offene Klasse', 'J')");
    exec("INSERT INTO AusKlassen (AusKlasseID, Bez, active) VALUES (301, 'Alte Klasse', 'N')");
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(400, 'Anna', 'Müller', 'Hauptstr. 1', '50667', 'Köln')");
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(401, 'Sean', 'O''Brien', '', '53111', 'Bonn')");
    exec("INSERT INTO Aussteller (AusstellerID, Vorname, Nachname, Strasse, PLZ, Ort) VALUES "
         "(402, 'Lea', 'Ohnekatz', 'Weg 2', '50667', 'Köln')");
    const char *cats[][2] = {{"500", "Minka"}, {"501", "Felix"},     {"502", "Tiger"},
                             {"503", "Luna"},  {"504", "Ohnedatum"}, {"505", "Ruhig"}};
    for (const auto &cat : cats)
        exec(QStringLiteral("INSERT INTO Tiere (TierID, TierName, Geburtsdatum) VALUES (%1, '%2', {d '2024-05-01'})")
                 .arg(QLatin1String(cat[0]), QLatin1String(cat[1])));
    exec("UPDATE Tiere SET Geburtsdatum = NULL WHERE TierID = 504");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (600, 400, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (601, 401, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (602, 402, 10)");
    exec("INSERT INTO Meldungen (MeldungID, AusStellerID, AusStellungID) VALUES (603, 400, 20)");
    // Minka and Felix share cage 7 on Saturday (Felix is on Sunday in 7 alone); Tiger has no class; Luna is entered
    // for neither day; Ohnedatum has no birth date; Ruhig is in an inactive class.
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(700, 500, 600, 'J', 'N', '7', '7')");
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(701, 501, 601, 'J', 'J', '7', '8')");
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(702, 502, 600, 'J', 'J', '9', '9')");
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(703, 503, 600, 'N', 'N', '', '')");
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(704, 504, 601, 'J', 'J', '10', '10')");
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(705, 505, 600, 'J', 'J', '11', '11')");
    for (const int tm : {700, 701, 703, 704})
        exec(QStringLiteral("INSERT INTO TiermeldungAusklassen (AusKlasseID, TierMeldungID) VALUES (300, %1)").arg(tm));
    exec("INSERT INTO TiermeldungAusklassen (AusKlasseID, TierMeldungID) VALUES (301, 705)");
    // The clean show: one complete cat registration.
    exec(
        "INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, KaefigNrSa, KaefigNrSo) VALUES "
        "(710, 500, 603, 'J', 'J', '1', '1')");
    exec("INSERT INTO TiermeldungAusklassen (AusKlasseID, TierMeldungID) VALUES (300, 710)");
}

void TestCheck::cleanupTestCase()
{
    DisconnectSchemaDatabase();
}

void TestCheck::exec(const QString &sql)
{
    QVERIFY2(Optionen.DB().execSQL(sql), qPrintable(Optionen.DB().LastError));
}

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
    const QStringList expected = {
        QStringLiteral("Katze „Minka“ (Müller, Anna): Käfig-Nr. 7 am Samstag doppelt vergeben (auch: Katze „Felix“ "
                       "(O'Brien, Sean)) – in der Meldung die Käfignummer für Samstag ändern"),
        QStringLiteral("Katze „Felix“ (O'Brien, Sean): Käfig-Nr. 7 am Samstag doppelt vergeben (auch: Katze „Minka“ "
                       "(Müller, Anna)) – in der Meldung die Käfignummer für Samstag ändern"),
        QStringLiteral("Katze „Tiger“ (Müller, Anna): keine Ausstellungsklasse angekreuzt – in der Meldung des "
                       "Ausstellers bei der Katze eine Klasse ankreuzen"),
        QStringLiteral("Katze „Luna“ (Müller, Anna): weder für Samstag noch für Sonntag gemeldet – in der Meldung bei "
                       "der Katze einen Tag ankreuzen oder die Katze aus der Meldung entfernen"),
        QStringLiteral("Katze „Ohnedatum“ (O'Brien, Sean): kein Geburtsdatum (Urkunde und Meldebestätigung lassen sich "
                       "so nicht drucken) – bei der Katze das Geburtsdatum eintragen"),
        QStringLiteral("Katze „Ruhig“ (Müller, Anna): gemeldet in der Klasse „Alte Klasse“, die nicht mehr aktiv ist – "
                       "in der Meldung eine aktive Klasse ankreuzen oder die Klasse unter Extras/Ausstellungsklassen "
                       "wieder aktivieren"),
        QStringLiteral("Aussteller O'Brien, Sean: Anschrift unvollständig (es fehlt: Straße) – in der Meldung mit "
                       "„Aussteller korrigieren“ die Anschrift ergänzen"),
        QStringLiteral("Meldung von Ohnekatz, Lea: Meldung ohne Katzen – Katzen in die Meldung eintragen oder die "
                       "Meldung löschen"),
    };
    QCOMPARE(lines, expected);
}

void TestCheck::cleanShowIsClean()
{
    QCOMPARE(findings(20), QStringList());
}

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
    QCOMPARE(runCheck({QStringLiteral("--db"), m_path, QStringLiteral("--show"), QStringLiteral("10")}, &output), 1);
    QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), findings(10));
    QCOMPARE(runCheck({QStringLiteral("--db"), m_path, QStringLiteral("--show"), QStringLiteral("20")}, &output), 0);
    QCOMPARE(output, QString());
}

void TestCheck::commandErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no show") << QStringList{QStringLiteral("--db"), QStringLiteral("@DB@")}
                             << QStringLiteral("Aufruf: mivo-check");
    QTest::newRow("show not a number") << QStringList{QStringLiteral("--db"), QStringLiteral("@DB@"),
                                                      QStringLiteral("--show"), QStringLiteral("1 or 1=1")}
                                       << QStringLiteral("--show erwartet");
    QTest::newRow("missing file") << QStringList{QStringLiteral("--db"), QStringLiteral("/nicht/da.db"),
                                                 QStringLiteral("--show"), QStringLiteral("10")}
                                  << QStringLiteral("gibt es nicht");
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
    QCOMPARE(runCheck(args, nullptr, &errors), 2);
    QVERIFY2(errors.contains(message), qPrintable(errors));
}

void TestCheck::reportPrintsThroughItsTemplate()
{
    TAusStellung ausstellung;
    QVERIFY(ausstellung.Load(10));
    TPruefPrintData data(&ausstellung);
    QVERIFY2(data.Load(), qPrintable(data.ErrorText));
    QCOMPARE(int(data.Rows.size()), findings(10).size());
    Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));
    TPlxPrint document(&data, 1.0);
    QVERIFY2(document.LoadTemplate(QStringLiteral(MIVO_SOURCE_DIR "/templates/PRUEF.PLX")),
             qPrintable(document.ErrorText));
    document.SetResolution(96 / 2.54, 96 / 2.54);
    QVERIFY(document.PaginateOnScratchImage());
    QVERIFY(document.PageCount >= 1);
    QString anzahl;
    QVERIFY(data.FieldValue(QStringLiteral("Anzahl"), anzahl));
    QCOMPARE(anzahl, QStringLiteral("8"));
    Optionen.SetVorlagenPfad(QString());
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_check.moc"
