// mivo-bench: what the office waits for on a big show, each side by side with
// the fastest way the same libraries do the same work. Prints one line per
// pair, "ratio NAME PROGRAM_S BASELINE_S RATIO", and "memory PEAK_MB".
//
//   mivo-bench --db BIG.db --templates DIR [benchmark options]
//   mivo-bench --make-show BIG.db --schema schema/sqlite.sql --cats 3000
//
// Run through tools/bench.sh, which builds in Release and makes the show.

#include "bigshow.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/fonts.h"
#include "data/sqldialect.h"
#include "data/sqlitedatabase.h"
#include "data/zradotable.h"
#include "records/optionen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

QString BigDb;
QString Templates;
QString Self;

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
        TZrADOTable &db = Optionen.DB();
        db.Typ = 1;
        db.FileName = BigDb;
        db.Silent = true;
        if (!db.Connect())
            qFatal("cannot open %s: %s", qPrintable(BigDb), qPrintable(db.LastError));
        Optionen.SetVorlagenPfad(Templates);
    }
    return *windows;
}

void GridProgram(benchmark::State &state)
{
    Windows();
    for (auto _ : state) {
        Fmain->OpenAusstellung(1);
        benchmark::DoNotOptimize(Fmain);
    }
}

void GridBaseline(benchmark::State &state)
{
    Windows();
    const QByteArray sql = TSqlDialect::Rewrite(Fmain->OverviewSQL(), TSqlBackend::SQLite).toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(BigDb.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    TSQLiteDatabase::RegisterFunctions(db);
    for (auto _ : state) {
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
    sqlite3_close(db);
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
    TProgramWindows windows;
    windows.Create();
    QObject::connect(Fmain, &TFmain::Gestartet, &app, [&] {
        if (mode == QLatin1String("memory"))
            printf("%.1f\n", PeakMegabytes());
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    windows.Start();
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
    const QString child = Option(args, QStringLiteral("--child"));
    BigDb = Option(args, QStringLiteral("--db"));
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

    benchmark::RegisterBenchmark("grid/program", GridProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("grid/baseline", GridBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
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

    for (const char *name : {"grid", "catalogue", "backup", "restore", "startup"}) {
        const auto program = Seconds.find(std::string(name) + "/program");
        const auto baseline = Seconds.find(std::string(name) + "/baseline");
        if (program == Seconds.end() || baseline == Seconds.end())
            continue;
        printf("ratio %s %.4f %.4f %.2f\n", name, program->second, baseline->second,
               program->second / baseline->second);
    }
    QProcess memory;
    memory.start(Self, {QStringLiteral("--child"), QStringLiteral("memory"), QStringLiteral("--db"), BigDb,
                        QStringLiteral("--templates"), Templates});
    memory.waitForFinished(120000);
    printf("memory %s\n", memory.readAllStandardOutput().trimmed().constData());
    return 0;
}
