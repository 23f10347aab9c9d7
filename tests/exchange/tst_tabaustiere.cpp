// The exhibited-cats workbook: written from a real database file and read
// back the way a spreadsheet program reads it (openpyxl of Debian's
// python3-openpyxl), and handed to the spreadsheet program.

#include "base/notifier.h"
#include "exchange/tabaustiere.h"
#include "records/ausstellung.h"
#include "tests/support/windowtestsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace {

const QString NichtGestartet =
    QStringLiteral("Excel konnte nicht gestartet werden, eventuell ist es gar nicht installiert!");

/** The first sheet of the workbook as openpyxl reads it (see readxlsx.py). */
QJsonObject ReadWorkbook(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(MIVO_SOURCE_DIR "/tests/exchange/readxlsx.py"), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

/** The values of the sheet, row by row, empty cells as "". */
QList<QStringList> Values(const QJsonObject &sheet)
{
    QList<QStringList> rows;
    for (const QJsonValue &row : sheet.value(QStringLiteral("rows")).toArray()) {
        QStringList values;
        for (const QJsonValue &cell : row.toArray())
            values << cell.toObject().value(QStringLiteral("value")).toString();
        rows << values;
    }
    return rows;
}

/** Sets PATH for the duration of a test and puts it back. */
class TPathOverride
{
public:
    explicit TPathOverride(const QString &path) : m_old(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~TPathOverride() { qputenv("PATH", m_old); }
    TPathOverride(const TPathOverride &) = delete;
    TPathOverride &operator=(const TPathOverride &) = delete;

private:
    QByteArray m_old;
};

/** Sets the process's umask for the duration of a test and puts it back. */
class TUmask
{
public:
    explicit TUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~TUmask() { ::umask(m_old); }
    TUmask(const TUmask &) = delete;
    TUmask &operator=(const TUmask &) = delete;

private:
    mode_t m_old;
};

/** The owner, group and others bits of the file's permissions. */
QFileDevice::Permissions ModeOf(const QString &path)
{
    return QFileInfo(path).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

} // namespace

class TestTabAusTiere : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableOfAShow();
    void showWithoutRegistrations();
    void queryFailure();
    void exportOpensANewDocumentInCalc();
    void spreadsheetProgramThatDoesNotComeUp_data();
    void spreadsheetProgramThatDoesNotComeUp();
    void exportWithoutSpreadsheetProgram();

private:
    /** Checks formatting of every cell: heading row grey and bold, thin automatic borders as the ranges give them. */
    void CheckFormatting(const QJsonObject &sheet);

    std::unique_ptr<TWindowTestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_cacheHome;
};

void TestTabAusTiere::init()
{
    m_db = std::make_unique<TWindowTestDatabase>();
    QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
    // Sex codes of every kind, a colour, and a cat without a code.
    QVERIFY(m_db->Exec(QStringLiteral("UPDATE Tiere SET Geschlecht='w', FellFarbe='schwarz' WHERE TierName='Luna'")));
    QVERIFY(m_db->Exec(QStringLiteral("UPDATE Tiere SET Geschlecht='X' WHERE TierName='Bella'")));
    QVERIFY(m_db->Exec(QStringLiteral("UPDATE Tiere SET Geschlecht=NULL WHERE TierName='Zorro'")));
    m_dir = std::make_unique<QTemporaryDir>();
    m_cacheHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", m_dir->filePath(QStringLiteral("cache")).toLocal8Bit());
}

void TestTabAusTiere::cleanup()
{
    if (m_cacheHome.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", m_cacheHome);
    m_db.reset();
    m_dir.reset();
}

void TestTabAusTiere::CheckFormatting(const QJsonObject &sheet)
{
    const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray cells = rows.at(r).toArray();
        QCOMPARE(cells.size(), 9);
        for (int c = 0; c < 9; ++c) {
            const QJsonObject cell = cells.at(c).toObject();
            const QString where = QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 1);
            auto edge = [&cell](const char *name) {
                const QJsonObject b = cell.value(QLatin1String(name)).toObject();
                if (!b.value(QStringLiteral("auto")).toBool())
                    return QStringLiteral("coloured");
                return b.value(QStringLiteral("style")).toString();
            };
            const bool heading = r == 0;
            const bool last = c == 8;
            QVERIFY2(cell.value(QStringLiteral("bold")).toBool() == heading, qPrintable(where));
            QCOMPARE(cell.value(QStringLiteral("fill")).toString(), heading ? QStringLiteral("solid") : QString());
            QCOMPARE(cell.value(QStringLiteral("fillColor")).toString(),
                     heading ? QStringLiteral("FFC0C0C0") : QString());
            QCOMPARE(cell.value(QStringLiteral("align")).toString(), QStringLiteral("left"));
            QCOMPARE(edge("left"), QStringLiteral("thin"));
            QCOMPARE(edge("bottom"), QStringLiteral("thin"));
            QCOMPARE(edge("top"), heading ? QStringLiteral("thin") : QString());
            QCOMPARE(edge("right"), last ? QStringLiteral("thin") : QString());
            // Texts stay texts: a cage number "10" is no number.
            if (!cell.value(QStringLiteral("value")).toString().isEmpty())
                QCOMPARE(cell.value(QStringLiteral("type")).toString(), QStringLiteral("s"));
        }
    }
}

void TestTabAusTiere::tableOfAShow()
{
    // Müller's second cat, inserted after Luna, sorts before her: the order comes from the names, not the keys.
    QVERIFY(m_db->Exec(QStringLiteral("UPDATE Tiere SET TierName='Amy' WHERE TierName='Max'")));
    TAusStellung show;
    QVERIFY(show.Load(1));
    const QString path = m_dir->filePath(QStringLiteral("tiere.xlsx"));
    TTabAusTiere tabelle(&show);
    {
        // A table in a shared folder is for the others too: the umask decides, as for any other program's file.
        TUmask umask(027);
        QVERIFY2(tabelle.WriteFile(path), qPrintable(tabelle.LastError));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tiere.xlsx"});
    QCOMPARE(ModeOf(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    const QJsonObject sheet = ReadWorkbook(path);
    QCOMPARE(sheet.value(QStringLiteral("sheets")).toArray(), QJsonArray{"Tabelle1"});
    const double widths[] = {12, 14, 20, 8, 8, 16, 15, 14, 30};
    const QJsonObject stored = sheet.value(QStringLiteral("widths")).toObject();
    for (int c = 0; c < 9; ++c) {
        // The file holds the width in characters plus the cell padding, as the spreadsheet programs write it.
        const double width = stored.value(QString(QChar('A' + c))).toDouble();
        QVERIFY2(width >= widths[c] && width < widths[c] + 1, qPrintable(QString::number(width)));
    }

    QList<QStringList> rows = Values(sheet);
    QCOMPARE(rows.value(0), (QStringList{"Katze", "Rasse", "Aussteller", "KfNr. Sa", "KfNr. So", "Farbe", "Geschlecht",
                                         "Klasse", "Titel"}));
    // Luna is entered in two classes, whose lines follow in the server's order.
    if (rows.size() > 4 && rows[3].value(7) > rows[4].value(7))
        rows.swapItemsAt(3, 4);
    const QList<QStringList> expected{
        {"noch keine Katze", "-", "Becker, Bernd", "-", "-", "", "", "", ""},
        {"Amy", "Maine Coon", "Müller, Anna", "2", "2", "", "männlich", "Offene Klasse", ""},
        {"Luna", "Perser", "Müller, Anna", "10", "10", "schwarz", "weiblich (Kastrat)", "Jugendklasse", "CH"},
        {"Luna", "Perser", "Müller, Anna", "10", "10", "schwarz", "weiblich (Kastrat)", "Offene Klasse", "CH"},
        {"Zorro", "Kartäuser", "Özdemir, Ali", "1a", "1a", "", "", "Jugendklasse", ""},
        {"Bella", "Siam", "Zander", "9", "", "", "Wurf", "Champion", ""},
    };
    QCOMPARE(rows.mid(1), expected);
    CheckFormatting(sheet);
}

void TestTabAusTiere::showWithoutRegistrations()
{
    TAusStellung show;
    QVERIFY(show.Load(2));
    const QString path = m_dir->filePath(QStringLiteral("leer.xlsx"));
    TTabAusTiere tabelle(&show);
    QVERIFY2(tabelle.WriteFile(path), qPrintable(tabelle.LastError));
    const QJsonObject sheet = ReadWorkbook(path);
    QCOMPARE(sheet.value(QStringLiteral("maxRow")).toInt(), 1);
    QCOMPARE(Values(sheet).size(), 1);
    CheckFormatting(sheet);
}

void TestTabAusTiere::queryFailure()
{
    TAusStellung show;
    QVERIFY(show.Load(1));
    Optionen.DB().Disconnect();
    const QString path = m_dir->filePath(QStringLiteral("tiere.xlsx"));
    TTabAusTiere tabelle(&show);
    QVERIFY(!tabelle.WriteFile(path));
    QVERIFY2(tabelle.LastError.startsWith(QStringLiteral("DatenbankFehler: OpenSQL fehlgeschlagen!")),
             qPrintable(tabelle.LastError));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestTabAusTiere::exportOpensANewDocumentInCalc()
{
    // A stand-in for the spreadsheet program that notes how it was started.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString started = m_dir->filePath(QStringLiteral("gestartet.txt"));
    QFile script(bin + QStringLiteral("/localc"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\n").arg(started).toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TPathOverride path(bin);

    const QString folder = TTabAusTiere::ExportFolder();
    QVERIFY(folder.startsWith(m_dir->path()));
    QVERIFY(QDir().mkpath(folder));
    QFile old(folder + QStringLiteral("/Ausgestellte Tiere alt.xlsx"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    TRecordingNotifier messages;
    TAusStellung show;
    QVERIFY(show.Load(1));
    {
        TUmask umask(022);
        TTabAusTiere(&show).Export();
    }
    QTRY_VERIFY(QFile::exists(started));
    // The program ended well (it handed the workbook on): nothing to say.
    QTRY_COMPARE(TTabAusTiere::WatchedSpreadsheetStarts(), 0);
    QCOMPARE(messages.Messages, QStringList());
    QFile arguments(started);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    const QStringList given = QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(given.size(), 3);
    QCOMPARE(given.mid(0, 2), (QStringList{"--calc", "-n"}));
    // The earlier export's workbook is gone; the new one is kept for the program to read.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(given[2]).fileName()});
    QCOMPARE(QFileInfo(given[2]).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QCOMPARE(Values(ReadWorkbook(given[2])).size(), 7);
    QCOMPARE(ModeOf(given[2]),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    // A query that fails is reported.
    Optionen.DB().Disconnect();
    TTabAusTiere(&show).Export();
    QCOMPARE(messages.Messages.size(), 1);
    QVERIFY(messages.Messages.first().startsWith(QStringLiteral("DatenbankFehler: ")));
    QCOMPARE(messages.Kinds, QList<TMessageKind>{TMessageKind::Fehler});
}

void TestTabAusTiere::spreadsheetProgramThatDoesNotComeUp_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<QString>("script");
    // A LibreOffice without a window system ends at once with an error; one killed ends by its signal.
    QTest::newRow("table, error status") << true << QStringLiteral("echo 'no window system' >&2; exit 1");
    QTest::newRow("preview's document, killed") << false << QStringLiteral("kill -9 $$");
}

void TestTabAusTiere::spreadsheetProgramThatDoesNotComeUp()
{
    QFETCH(bool, table);
    QFETCH(QString, script);
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile program(bin + QStringLiteral("/localc"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(QStringLiteral("#!/bin/sh\n%1\n").arg(script).toUtf8());
    program.close();
    QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TPathOverride path(bin);

    TRecordingNotifier messages;
    TAusStellung show;
    QVERIFY(show.Load(1));
    if (table)
        TTabAusTiere(&show).Export();
    else
        QVERIFY(OpenInSpreadsheet(
            [](lxw_workbook *, lxw_worksheet *sheet) { worksheet_write_string(sheet, 0, 0, "Seite 1", nullptr); }));
    QTRY_COMPARE(TTabAusTiere::WatchedSpreadsheetStarts(), 0);
    QCOMPARE(messages.Messages, QStringList{NichtGestartet});
    QCOMPARE(messages.Kinds, QList<TMessageKind>{TMessageKind::Fehler});
    // The workbook nobody will read is gone, and so is the note of the exit status.
    QCOMPARE(QDir(TTabAusTiere::ExportFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestTabAusTiere::exportWithoutSpreadsheetProgram()
{
    TPathOverride path(m_dir->path());
    TRecordingNotifier messages;
    TAusStellung show;
    QVERIFY(show.Load(1));
    TTabAusTiere(&show).Export();
    QCOMPARE(messages.Messages, QStringList{NichtGestartet});
    QCOMPARE(messages.Kinds, QList<TMessageKind>{TMessageKind::Fehler});
    // Nothing is queried or written when there is no program to show it.
    QVERIFY(!QDir(TTabAusTiere::ExportFolder()).exists() ||
            QDir(TTabAusTiere::ExportFolder()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestTabAusTiere)
#include "tst_tabaustiere.moc"
