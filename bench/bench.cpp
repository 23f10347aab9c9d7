// mivo-bench: what the office waits for on a big show, each side by side with
// the fastest way the same libraries do the same work. Prints one line per
// pair, "ratio NAME PROGRAM_S BASELINE_S RATIO", and "memory PEAK_MB".
//
//   mivo-bench --db BIG.db --templates DIR [benchmark options]
//   mivo-bench --make-show BIG.db --schema schema/sqlite.sql --cats 3000
//   mivo-bench --make-club CLUB.db --schema schema/sqlite.sql   (twenty years: 200 shows, 100,000 registrations)
//   mivo-bench --db CLUB.db --templates DIR --label 20y --benchmark_filter='grid|backup|restore'
//   mivo-bench --connect ODBC-TEXT --restore-into DATABASE --db BIG.db --templates DIR --label pg
//       (the server: the big show is restored into the connected PostgreSQL database first; the baselines run
//        psql and pg_dump, which take the server, user and password from PGHOST, PGPORT, PGUSER, PGPASSWORD and
//        PGDATABASE; the connection takes the password from MIVO_PASSWORD)
//
// Run through tools/bench.sh, which builds in Release and makes the show.

#include "bigshow.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "data/givendatabase.h"
#include "data/sqldialect.h"
#include "data/sqlitedatabase.h"
#include "data/zradotable.h"
#include "dialogs/dialogparts.h"
#include "dialogs/fausstellerwahl.h"
#include "dialogs/fpreview.h"
#include "dialogs/ftierwahl.h"
#include "documents/katalogprintdata.h"
#include "documents/pruefbericht.h"
#include "exchange/backupfile.h"
#include "print/plxprint.h"
#include "records/aussteller.h"
#include "records/ausstellung.h"
#include "records/listen.h"
#include "records/optionen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

QString BigDb;
QString Templates;
QString Self;
/** The connect text of a PostgreSQL database the pairs run on (empty: the file BigDb). */
QString Connect;
/** The server database, with the schema, that the restore baseline reads its dump into. */
QString RestoreInto;
/** The server's baselines write their dumps here. */
QString ServerDump;
/** Appended to each pair's name in the result lines ("grid@20y"), for runs on another database. */
QString Label;

/** Seconds per iteration of each benchmark, by name. */
std::map<std::string, double> Seconds;

class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                Seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

/** The program's windows of the in-process benchmarks; freed before the application object. */
std::unique_ptr<TProgramWindows> windows;

/** The program's windows on the big show, made once for every in-process benchmark. */
TProgramWindows &Windows()
{
    if (!windows) {
        windows = std::make_unique<TProgramWindows>();
        windows->Create();
        QString error;
        if (!ConnectGivenDatabase(Optionen.DB(), Connect.isEmpty() ? BigDb : QString(), Connect, error))
            qFatal("cannot open %s: %s", qPrintable(Connect.isEmpty() ? BigDb : Connect), qPrintable(error));
        Optionen.SetVorlagenPfad(Templates);
    }
    return *windows;
}

void GridProgram(benchmark::State &state)
{
    Windows();
    for (auto _ : state) {
        Windows().Main().OpenAusstellung(1);
        benchmark::DoNotOptimize(&Windows().Main());
    }
}

/** Reads every row of each query (SQL Server dialect) through the SQLite C API into plain strings. */
void BaselineRows(benchmark::State &state, const QStringList &queries)
{
    std::vector<QByteArray> sqls;
    for (const QString &query : queries)
        sqls.push_back(TSqlDialect::Rewrite(query, TSqlBackend::SQLite).toUtf8());
    // With the program's settings of its connection: no lock around each call (one thread) and a cache of 16 MB.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(BigDb.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    TSQLiteDatabase::RegisterFunctions(db);
    for (auto _ : state) {
        for (const QByteArray &sql : sqls) {
            std::vector<std::vector<std::string>> rows;
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                qFatal("%s", sqlite3_errmsg(db));
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::vector<std::string> row;
                row.reserve(size_t(columns));
                for (int c = 0; c < columns; ++c) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                    row.emplace_back(text ? text : "");
                }
                rows.push_back(std::move(row));
            }
            sqlite3_finalize(stmt);
            benchmark::DoNotOptimize(rows);
        }
    }
    sqlite3_close(db);
}

void GridBaselineServer(benchmark::State &state);
void BackupBaselineServer(benchmark::State &state);
void RestoreBaselineServer(benchmark::State &state);

void GridBaseline(benchmark::State &state)
{
    if (!Connect.isEmpty())
        return GridBaselineServer(state);
    Windows();
    BaselineRows(state, {Windows().Main().OverviewSQL()});
}

/** The exhibitor search as the office types it: "Mü" as the surname, no place. */
const QString Gesucht = QStringLiteral("Mü");

void SearchExhibitorProgram(benchmark::State &state)
{
    Windows();
    Windows().AusstellerWahl().ENachname->setText(Gesucht);
    Windows().AusstellerWahl().Eort->clear();
    for (auto _ : state)
        Windows().AusstellerWahl().BtnSuchClick();
}

void SearchExhibitorBaseline(benchmark::State &state)
{
    Windows();
    // The statement of the selection window.
    BaselineRows(state, {AusstellerSucheSQL(Gesucht, QString())});
}

/** The exhibitor whose cats the cat search is opened for. */
TAusSteller &Ausgewaehlter()
{
    static TAusSteller aussteller;
    if (aussteller.ID <= 0 && !aussteller.Load(1))
        qFatal("exhibitor 1: %s", qPrintable(aussteller.LastError));
    return aussteller;
}

void SearchCatProgram(benchmark::State &state)
{
    Windows();
    Windows().TierWahl().Aussteller = &Ausgewaehlter();
    Windows().TierWahl().ShowKey = 1;
    Windows().TierWahl().ETiername->clear();
    Windows().TierWahl().cbAusStelleronly->setChecked(false);
    for (auto _ : state)
        Windows().TierWahl().Suche();
}

void SearchCatBaseline(benchmark::State &state)
{
    Windows();
    // The statement of the selection window with "Nur Katzen von ..." unticked and no name typed.
    BaselineRows(state, {TierSucheSQL(Ausgewaehlter().ID, 1, QString(), false)});
}

void CheckProgram(benchmark::State &state)
{
    Windows();
    for (auto _ : state) {
        TPruefung pruefung(Optionen.DB());
        if (!pruefung.Run(1))
            qFatal("check: %s", qPrintable(pruefung.LastError));
        benchmark::DoNotOptimize(pruefung.Befunde);
    }
}

void CheckBaseline(benchmark::State &state)
{
    Windows();
    BaselineRows(state, TPruefung::Queries(1));
}

/** Loads, paginates and draws every catalogue page at the preview's resolution, shrunk as the preview shows it. */
int DrawCatalogue(QList<QPair<QRect, QString>> *boxes, QSize *pageSize)
{
    TAusStellung ausstellung;
    if (!ausstellung.Load(1))
        qFatal("show 1: %s", qPrintable(ausstellung.LastError));
    TKatalogPrintData data(&ausstellung, 0);
    if (!data.Load())
        qFatal("catalogue: %s", qPrintable(data.ErrorText));
    TPlxPrint document(&data, 2.5);
    if (!document.LoadTemplate(Templates + QStringLiteral("/KATALOG.PLX")))
        qFatal("%s", qPrintable(document.ErrorText));
    document.SetResolution(96 / 2.54, 96 / 2.54);
    document.PaginateOnScratchImage();
    document.DrawnTextBoxes = boxes;
    for (int page = 1; page <= document.PageCount; ++page) {
        const QImage image = document.RenderPageImage(page);
        if (pageSize)
            *pageSize = image.size();
        benchmark::DoNotOptimize(image.scaled(image.size() / 2.5, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return document.PageCount;
}

void CatalogueProgram(benchmark::State &state)
{
    Windows();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawCatalogue(nullptr, nullptr));
}

void CatalogueBaseline(benchmark::State &state)
{
    Windows();
    // The same text boxes, as the program drew them, drawn straight with QPainter page by page.
    QList<QPair<QRect, QString>> boxes;
    QSize pageSize;
    const int pages = DrawCatalogue(&boxes, &pageSize);
    const qsizetype perPage = boxes.size() / qMax(1, pages) + 1;
    QFont font(QStringLiteral("Arial"));
    for (auto _ : state) {
        for (qsizetype first = 0; first < boxes.size(); first += perPage) {
            QImage image(pageSize, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            for (qsizetype i = first; i < qMin(boxes.size(), first + perPage); ++i) {
                font.setPixelSize(qMax(8, qMin(40, boxes[i].first.height() * 3 / 4)));
                painter.setFont(font);
                painter.drawText(boxes[i].first, Qt::TextWordWrap, boxes[i].second);
            }
            painter.end();
            benchmark::DoNotOptimize(image.scaled(image.size() / 2.5, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
}

/** A backup that shows nothing and never stops. */
class TQuietObserver : public TBackupObserver
{
public:
    bool SetProgress(double) override { return true; }
    void Fehler(const QString &text) override { qFatal("%s", qPrintable(text)); }
    void Hinweis(const QString &) override {}
};

QString BackupFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

/** The newest backup file in the folder. */
QString LatestBackup()
{
    const QFileInfoList files = QDir(BackupFolder()).entryInfoList({QStringLiteral("*.mvx")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.first().filePath();
}

void BackupProgram(benchmark::State &state)
{
    Windows();
    TQuietObserver observer;
    QString written;
    for (auto _ : state) {
        // The file of the last round goes first, as the baseline writes over its one dump: a folder filling
        // with files of 70 MB would time the disk's backlog, not the backup.
        state.PauseTiming();
        if (!written.isEmpty())
            QFile::remove(written);
        state.ResumeTiming();
        TBackupFile backup(Optionen.DB(), observer);
        if (!backup.Backup(BackupFolder(), &written))
            qFatal("backup failed");
    }
}

void BackupBaseline(benchmark::State &state)
{
    if (!Connect.isEmpty())
        return BackupBaselineServer(state);
    const QString dump = BackupFolder() + QStringLiteral("/dump.sql");
    for (auto _ : state) {
        QProcess sqlite;
        sqlite.setStandardOutputFile(dump);
        sqlite.start(QStringLiteral("sqlite3"), {BigDb, QStringLiteral(".dump")});
        if (!sqlite.waitForFinished(120000) || sqlite.exitCode() != 0)
            qFatal("sqlite3 .dump failed");
        // Flushed to disk, as the program flushes its backup before it reports it done.
        QFile file(dump);
        if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
            qFatal("fsync of the dump failed");
    }
}

void RestoreProgram(benchmark::State &state)
{
    Windows();
    TQuietObserver observer;
    if (LatestBackup().isEmpty()) {
        TBackupFile backup(Optionen.DB(), observer);
        backup.Backup(BackupFolder());
    }
    const QString file = LatestBackup();
    for (auto _ : state) {
        TBackupFile restore(Optionen.DB(), observer);
        if (!restore.Restore(file))
            qFatal("restore failed");
    }
}

void RestoreBaseline(benchmark::State &state)
{
    if (!Connect.isEmpty())
        return RestoreBaselineServer(state);
    // The same rows read by sqlite3 from its own dump, in one transaction, into an empty file.
    const QString dump = BackupFolder() + QStringLiteral("/dump.sql");
    if (!QFile::exists(dump)) {
        QProcess sqlite;
        sqlite.setStandardOutputFile(dump);
        sqlite.start(QStringLiteral("sqlite3"), {BigDb, QStringLiteral(".dump")});
        sqlite.waitForFinished(120000);
    }
    const QString target = BackupFolder() + QStringLiteral("/restored.db");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        QProcess sqlite;
        sqlite.setStandardInputFile(dump);
        sqlite.start(QStringLiteral("sqlite3"), {target});
        if (!sqlite.waitForFinished(120000) || sqlite.exitCode() != 0)
            qFatal("sqlite3 restore failed");
    }
}

/** Runs a tool of the server (psql, pg_dump) to its end; its output goes to output (or nowhere). */
void RunServerTool(const QString &program, const QStringList &arguments, const QString &output = QString())
{
    QProcess tool;
    tool.setStandardOutputFile(output.isEmpty() ? QProcess::nullDevice() : output);
    tool.start(program, arguments);
    if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), tool.readAllStandardError().constData());
}

void GridBaselineServer(benchmark::State &state)
{
    Windows();
    // The same statement as the program sends it, read by psql to its end.
    const QString sql =
        TSqlDialect::Rewrite(Windows().Main().OverviewSQL(), TSqlDialect::TTarget{TSqlBackend::PostgreSQL, false});
    for (auto _ : state)
        RunServerTool(QStringLiteral("psql"),
                      {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                       QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql});
}

void BackupBaselineServer(benchmark::State &state)
{
    for (auto _ : state) {
        RunServerTool(QStringLiteral("pg_dump"), {QStringLiteral("--data-only"), QStringLiteral("-f"), ServerDump});
        // Flushed to disk, as the program flushes its backup before it reports it done.
        QFile file(ServerDump);
        if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
            qFatal("fsync of the dump failed");
    }
}

void RestoreBaselineServer(benchmark::State &state)
{
    // The same rows read by psql from pg_dump's dump, in one transaction, into the emptied tables of another database.
    if (!QFile::exists(ServerDump))
        RunServerTool(QStringLiteral("pg_dump"), {QStringLiteral("--data-only"), QStringLiteral("-f"), ServerDump});
    const QString empty = QStringLiteral(
        "DO $$ BEGIN EXECUTE (SELECT 'TRUNCATE ' || string_agg(format('%I.%I', schemaname, tablename), ',') "
        "FROM pg_tables WHERE schemaname = 'public'); END $$");
    for (auto _ : state) {
        state.PauseTiming();
        RunServerTool(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                               QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), RestoreInto,
                                               QStringLiteral("-c"), empty});
        state.ResumeTiming();
        RunServerTool(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-1"),
                                               QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                               QStringLiteral("-d"), RestoreInto, QStringLiteral("-f"), ServerDump});
    }
}

/** Fills the server database with the big show through the program's own backup and restore. */
void FillServer()
{
    TQuietObserver observer;
    QTemporaryDir folder;
    QString error;
    TZrADOTable &db = Optionen.DB();
    if (!ConnectGivenDatabase(db, BigDb, QString(), error))
        qFatal("%s", qPrintable(error));
    QString written;
    if (!TBackupFile(db, observer).Backup(folder.path(), &written))
        qFatal("backup of %s failed", qPrintable(BigDb));
    if (!ConnectGivenDatabase(db, QString(), Connect, error))
        qFatal("%s", qPrintable(error));
    if (!TBackupFile(db, observer).Restore(written))
        qFatal("restore into the server failed");
    db.Disconnect();
}

/** Runs this program in a child mode and returns its wall time in seconds. */
double RunChild(const QString &mode)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(Self, {QStringLiteral("--child"), mode, QStringLiteral("--db"), BigDb, QStringLiteral("--templates"),
                       Templates});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        qFatal("child %s failed: %s", qPrintable(mode), child.readAllStandardError().constData());
    return double(timer.nsecsElapsed()) / 1e9;
}

void StartupProgram(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(RunChild(QStringLiteral("startup")));
}

void StartupBaseline(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(RunChild(QStringLiteral("bare")));
}

/** Peak resident memory of this process in MB (VmHWM). */
double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

/** The child modes: the program's start-up to the main window shown, or a bare Qt window. */
int Child(const QString &mode, int argc, char **argv)
{
    QApplication app(argc, argv);
    if (mode == QLatin1String("bare")) {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }
    // A settings file of its own that opens the big show, as the office's would.
    const QString ini = QDir::tempPath() + QStringLiteral("/mivo-bench-%1.INI").arg(QCoreApplication::applicationPid());
    {
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QStringLiteral(
                       "[DataBase]\r\nTyp=1\r\nFileName=%1\r\n[Ausstellung]\r\nLetzte=1\r\n[Vorlagen]\r\nPfad=%2\r\n")
                       .arg(BigDb, Templates)
                       .toUtf8());
    }
    Optionen.SetIniFileNameOverride(ini);
    RegisterFontSubstitutions();
    TProgramWindows programWindows;
    programWindows.Create();
    QObject::connect(&programWindows.Main(), &TFmain::Gestartet, &app, [&] {
        if (mode == QLatin1String("memory")) {
            // The big show is open; now the catalogue in the preview, then the peak is read.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (programWindows.Preview().isVisible()) {
                    printf("%.1f\n", PeakMegabytes());
                    programWindows.Preview().close();
                }
            });
            poll.start(100);
            TAusStellung ausstellung;
            if (!ausstellung.Load(1))
                qFatal("show 1: %s", qPrintable(ausstellung.LastError));
            programWindows.Preview().ShowPreview(
                QStringLiteral("KATALOG.PLX"), std::make_unique<TKatalogPrintData>(&ausstellung, 0), Optionen.Drucker);
        }
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    programWindows.Start();
    const int result = QApplication::exec();
    QFile::remove(ini);
    return result;
}

QString Option(QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return QString();
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const QString makeShow = Option(args, QStringLiteral("--make-show"));
    if (!makeShow.isEmpty()) {
        QString error;
        const int cats = Option(args, QStringLiteral("--cats")).toInt();
        if (!MakeBigShow(makeShow, Option(args, QStringLiteral("--schema")), cats > 0 ? cats : 3000, error)) {
            fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    const QString makeClub = Option(args, QStringLiteral("--make-club"));
    if (!makeClub.isEmpty()) {
        QString error;
        if (!MakeClubYears(makeClub, Option(args, QStringLiteral("--schema")), error)) {
            fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    Label = Option(args, QStringLiteral("--label"));
    const bool memoryToo = !args.removeAll(QStringLiteral("--no-memory"));
    const QString child = Option(args, QStringLiteral("--child"));
    BigDb = Option(args, QStringLiteral("--db"));
    Connect = Option(args, QStringLiteral("--connect"));
    RestoreInto = Option(args, QStringLiteral("--restore-into"));
    Templates = Option(args, QStringLiteral("--templates"));
    if (BigDb.isEmpty() || Templates.isEmpty()) {
        fprintf(stderr, "Aufruf: mivo-bench --db DATEI --templates ORDNER [Optionen von Google Benchmark]\n");
        return 2;
    }
    if (!child.isEmpty())
        return Child(child, argc, argv);

    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    Self = QCoreApplication::applicationFilePath();
    QTemporaryDir serverFolder;
    if (!Connect.isEmpty()) {
        if (RestoreInto.isEmpty()) {
            fprintf(stderr, "Zur Angabe --connect gehört --restore-into DATENBANK.\n");
            return 2;
        }
        ServerDump = serverFolder.path() + QStringLiteral("/dump.sql");
        FillServer();
    }
    benchmark::RegisterBenchmark("grid/program", GridProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("grid/baseline", GridBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("catalogue/program", CatalogueProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("catalogue/baseline", CatalogueBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("search-exhibitor/program", SearchExhibitorProgram)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("search-exhibitor/baseline", SearchExhibitorBaseline)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("search-cat/program", SearchCatProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("search-cat/baseline", SearchCatBaseline)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("check/program", CheckProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("check/baseline", CheckBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("backup/program", BackupProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("backup/baseline", BackupBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("restore/program", RestoreProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("restore/baseline", RestoreBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("startup/program", StartupProgram)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("startup/baseline", StartupBaseline)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);

    std::vector<char *> benchArgs;
    std::vector<QByteArray> storage;
    for (const QString &arg : args)
        storage.push_back(arg.toLocal8Bit());
    for (QByteArray &arg : storage)
        benchArgs.push_back(arg.data());
    int benchArgc = int(benchArgs.size());
    benchmark::Initialize(&benchArgc, benchArgs.data());
    TRatioReporter reporter;
    // The table of every run goes to standard error; standard output keeps the result lines.
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    windows.reset();
    Optionen.DB().Disconnect();

    for (const char *name :
         {"grid", "search-exhibitor", "search-cat", "check", "catalogue", "backup", "restore", "startup"}) {
        const auto program = Seconds.find(std::string(name) + "/program");
        const auto baseline = Seconds.find(std::string(name) + "/baseline");
        if (program == Seconds.end() || baseline == Seconds.end())
            continue;
        printf("ratio %s%s %.4f %.4f %.2f\n", name, Label.isEmpty() ? "" : qPrintable(QLatin1Char('@') + Label),
               program->second, baseline->second, program->second / baseline->second);
    }
    if (!Connect.isEmpty() || !memoryToo)
        return 0;
    QProcess memory;
    memory.start(Self, {QStringLiteral("--child"), QStringLiteral("memory"), QStringLiteral("--db"), BigDb,
                        QStringLiteral("--templates"), Templates});
    memory.waitForFinished(120000);
    printf("memory%s %s\n", Label.isEmpty() ? "" : qPrintable(QLatin1Char('@') + Label),
           memory.readAllStandardOutput().trimmed().constData());
    return 0;
}
