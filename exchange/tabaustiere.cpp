#include "exchange/tabaustiere.h"

#include "base/filemodes.h"
#include "base/notifier.h"
#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <xlsxwriter.h>

namespace {

const QString NichtGestartet =
    QStringLiteral("Excel konnte nicht gestartet werden, eventuell ist es gar nicht installiert!");

/** How long the spreadsheet program has to come up, or to hand the workbook to one already running. */
constexpr int WatchMilliseconds = 30000;
/** Starts of the spreadsheet program still watched. */
int WatchedStarts = 0;

/**
 * Opens the workbook at path in the spreadsheet program as a new document.
 * A program that ends with an error within the watch time (a LibreOffice
 * without a window system, for one) has not come up: the workbook is
 * removed and the message is shown then. False when it cannot be started
 * at all (the message is shown).
 */
bool StartSpreadsheetProgram(const QString &program, const QString &path)
{
    // A shell between us and the program notes its exit status in a file beside the workbook (with its own
    // commands only: the PATH may lack the usual tools); the program stays detached, so that it outlives this one.
    // The names are passed as the shell's arguments, never as its text.
    const QString status = path + QStringLiteral(".status");
    const QStringList arguments{
        QStringLiteral("-c"), QStringLiteral("status=$1; shift; \"$@\"; echo $? > \"$status\""),
        QStringLiteral("mivo-tabelle"), status, program, QStringLiteral("--calc"),
        // "-n" makes a new, unsaved document from the file, so the user's edits never land in our cache file.
        QStringLiteral("-n"), path};
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), arguments)) {
        QFile::remove(path);
        Notify(TMessageKind::Fehler, NichtGestartet);
        return false;
    }
    ++WatchedStarts;
    auto *timer = new QTimer(QCoreApplication::instance());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->callOnTimeout([timer, started, status, path] {
        // The shell writes the status with one echo: a line without its end is still being written.
        QFile file(status);
        const QByteArray line = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        const bool ended = line.endsWith('\n');
        if (!ended && started->elapsed() < WatchMilliseconds)
            return;
        timer->stop();
        timer->deleteLater();
        --WatchedStarts;
        if (!ended)
            return; // still running: it has come up
        bool ok = false;
        const int exitCode = line.trimmed().toInt(&ok);
        QFile::remove(status);
        if (!ok || exitCode != 0) {
            QFile::remove(path);
            Notify(TMessageKind::Fehler, NichtGestartet);
        }
    });
    timer->start(200);
    return true;
}

/** One column of the sheet: heading, width in characters. */
struct TColumn
{
    const char *Heading;
    double Width;
};

const TColumn Columns[] = {
    {"Katze", 12}, {"Rasse", 14},      {"Aussteller", 20}, {"KfNr. Sa", 8}, {"KfNr. So", 8},
    {"Farbe", 16}, {"Geschlecht", 15}, {"Klasse", 14},     {"Titel", 30},
};
constexpr int ColumnCount = int(std::size(Columns));

/**
 * The cell formats. A spreadsheet program's borders belong to ranges, the
 * file's to cells: every cell gets the edges its ranges give it (all cells a
 * left edge, the heading row top and bottom, data rows bottom, the last
 * column a right edge). Border colours stay automatic.
 */
struct TFormats
{
    lxw_format *Heading;
    lxw_format *HeadingLast;
    lxw_format *Data;
    lxw_format *DataLast;

    explicit TFormats(lxw_workbook *workbook)
    {
        auto make = [workbook](bool heading, bool last) {
            lxw_format *f = workbook_add_format(workbook);
            format_set_align(f, LXW_ALIGN_LEFT);
            format_set_left(f, LXW_BORDER_THIN);
            format_set_bottom(f, LXW_BORDER_THIN);
            if (last)
                format_set_right(f, LXW_BORDER_THIN);
            if (heading) {
                format_set_top(f, LXW_BORDER_THIN);
                format_set_bold(f);
                // Colour 15 of the default palette, light grey.
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, 0xC0C0C0);
            }
            return f;
        };
        Heading = make(true, false);
        HeadingLast = make(true, true);
        Data = make(false, false);
        DataLast = make(false, true);
    }
};

/** Writes value as it came from the database: texts as texts (a cage number "12" stays text), NULL as an empty cell. */
lxw_error SetCell(lxw_worksheet *sheet, int row, int column, const QVariant &value, lxw_format *format)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value.toDouble(), format);
    default:
        break;
    }
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.isEmpty())
        return worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), format);
    return worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

QString Text(const TFields &fields, const char *name)
{
    const QVariant value = fields.Item(QLatin1String(name)).Value();
    return value.isNull() ? QString() : value.toString();
}

/** Fills the sheet from the rows of rs; the first libxlsxwriter error stops it. */
lxw_error FillSheet(lxw_workbook *workbook, lxw_worksheet *sheet, TRecordset &rs)
{
    const TFormats formats(workbook);
    lxw_error error = LXW_NO_ERROR;
    auto keep = [&error](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    for (int c = 0; c < ColumnCount; ++c)
        keep(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), Columns[c].Width, nullptr));
    for (int c = 0; c < ColumnCount; ++c)
        keep(SetCell(sheet, 0, c, QString::fromUtf8(Columns[c].Heading),
                     c == ColumnCount - 1 ? formats.HeadingLast : formats.Heading));

    const TFields &f = rs.Fields();
    int row = 0;
    for (; !rs.Eof() && error == LXW_NO_ERROR; rs.MoveNext()) {
        ++row;
        QString aussteller = Text(f, "Nachname");
        const QString vorname = Text(f, "Vorname");
        if (!vorname.isEmpty())
            aussteller += QStringLiteral(", ") + vorname;
        const QString code = Text(f, "Geschlecht");
        // "-" stands for a cat without a sex code; an unknown code leaves the cell empty too.
        const QString geschlecht = code == u"-" ? QString() : GeschlechtText(code);
        const QVariant cells[ColumnCount] = {
            f.Item(QStringLiteral("Tiername")).Value(),
            f.Item(QStringLiteral("TierRasse")).Value(),
            aussteller,
            f.Item(QStringLiteral("KaefigNrSa")).Value(),
            f.Item(QStringLiteral("KaefigNrSo")).Value(),
            f.Item(QStringLiteral("TierFarbe")).Value(),
            geschlecht,
            f.Item(QStringLiteral("Klasse")).Value(),
            f.Item(QStringLiteral("Titel")).Value(),
        };
        for (int c = 0; c < ColumnCount; ++c)
            keep(SetCell(sheet, row, c, cells[c], c == ColumnCount - 1 ? formats.DataLast : formats.Data));
    }
    return error;
}

} // namespace

TTabAusTiere::TTabAusTiere(TAusStellung *ausstellung) : m_ausstellung(ausstellung) {}

QString TTabAusTiere::SQL(int ausstellungID)
{
    return QStringLiteral(
               " Select Aussteller.vorname Vorname,Aussteller.Nachname Nachname,Aussteller.AusstellerID, "
               "Meldungen.Meldebestaetigungdruck meldedruck,  Meldungen.MeldungID MeldungID,  "
               "Tiermeldungen.TiermeldungID,  isnull(TierMeldungen.Samstag,'?') Samstag,  "
               "isnull(Tiermeldungen.Sonntag,'?') Sonntag,  isnull(Tiermeldungen.KaefigNrSa,'-') KaefigNrSa,  "
               "isnull(Tiermeldungen.KaefigNrSo,'-') KaefigNrSo,  isnull(Tiere.Tiername,'noch keine Katze') "
               "Tiername, isnull(Tiere.Rasse,'-') Tierrasse, isnull(Tiere.Titel,'') Titel, Ausklassen.Bez Klasse,  "
               "isnull(Tiere.Geschlecht,'-') Geschlecht,  isnull(Tiere.Fellfarbe,'') TierFarbe from (((( Meldungen "
               "inner join Aussteller on Meldungen.AusstellerID=Aussteller.AusstellerID)  left join Tiermeldungen on "
               "Tiermeldungen.MeldungID=Meldungen.MeldungID)  left join Tiere on Tiere.TierID=TierMeldungen.TierID)  "
               "left join TiermeldungAusklassen on "
               "Tiermeldungen.TiermeldungID=TiermeldungAusklassen.TiermeldungID)  left join AusKlassen on "
               "TiermeldungAusklassen.AusklasseID=AusKLassen.AusklasseID     WHERE Meldungen.AusstellungID=") +
           QString::number(ausstellungID) +
           QStringLiteral(" order by Nachname,Vorname,Tiername,Meldungen.MeldungID,Tiermeldungen.TiermeldungID,"
                          "AusKlassen.AusKlasseID");
}

QString TTabAusTiere::SpreadsheetProgram()
{
    for (const char *name : {"libreoffice", "soffice", "localc"}) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

QString TTabAusTiere::ExportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tabellen");
}

bool TTabAusTiere::WriteFile(const QString &path)
{
    TZrADOTable &db = Optionen.DB();
    const bool silent = db.Silent;
    db.Silent = true;
    std::unique_ptr<TRecordset> rs = db.OpenSQL(SQL(m_ausstellung->ID));
    db.Silent = silent;
    if (!rs) {
        LastError = QStringLiteral("DatenbankFehler: ") + db.LastError;
        return false;
    }

    // The workbook is written under a temporary name beside the target and renamed once complete.
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.XXXXXX.xlsx"));
    if (!temporary.open()) {
        LastError = QStringLiteral("Die Tabelle %1 kann nicht angelegt werden: %2").arg(path, temporary.errorString());
        return false;
    }
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    lxw_workbook *workbook = workbook_new(temporaryName.constData());
    if (!workbook) {
        LastError = QStringLiteral("Die Tabelle %1 kann nicht angelegt werden.").arg(path);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Tabelle1");
    lxw_error error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    try {
        if (sheet)
            error = FillSheet(workbook, sheet, *rs);
    } catch (const EDatabaseError &e) {
        workbook_close(workbook);
        LastError = QStringLiteral("DatenbankFehler: ") + e.Message();
        return false;
    }
    rs->Close();
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        LastError = QStringLiteral("Die Tabelle %1 konnte nicht geschrieben werden: %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(error)));
        return false;
    }
    // The temporary file is private; the table the user asked for is not.
    if (!FileModes::GiveUsualPermissions(temporary.fileName())) {
        LastError = QStringLiteral("Die Tabelle %1 konnte nicht geschrieben werden: Die Zugriffsrechte lassen sich "
                                   "nicht setzen.")
                        .arg(path);
        return false;
    }
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        LastError = QStringLiteral("Die Tabelle %1 konnte nicht geschrieben werden: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void TTabAusTiere::Export()
{
    // The program is looked for before anything is queried or written.
    const QString program = SpreadsheetProgram();
    if (program.isEmpty()) {
        Notify(TMessageKind::Fehler, NichtGestartet);
        return;
    }
    const QString folder = ExportFolder();
    if (!QDir().mkpath(folder)) {
        Notify(TMessageKind::Fehler, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(folder));
        return;
    }
    // The spreadsheet program has read the workbooks of earlier exports long ago.
    const QFileInfoList old =
        QDir(folder).entryInfoList({QStringLiteral("*.xlsx"), QStringLiteral("*.xlsx.status")}, QDir::Files);
    for (const QFileInfo &file : old)
        QFile::remove(file.absoluteFilePath());

    const QString path = folder + QStringLiteral("/Ausgestellte Tiere ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH_mm_ss")) +
                         QStringLiteral(".xlsx");
    if (!WriteFile(path)) {
        Notify(TMessageKind::Fehler, LastError);
        return;
    }
    StartSpreadsheetProgram(program, path);
}

int TTabAusTiere::WatchedSpreadsheetStarts()
{
    return WatchedStarts;
}

bool OpenInSpreadsheet(const std::function<void(lxw_workbook *, lxw_worksheet *)> &write)
{
    const QString program = TTabAusTiere::SpreadsheetProgram();
    if (program.isEmpty()) {
        Notify(TMessageKind::Fehler, NichtGestartet);
        return false;
    }
    const QString folder = TTabAusTiere::ExportFolder();
    if (!QDir().mkpath(folder)) {
        Notify(TMessageKind::Fehler, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(folder));
        return false;
    }
    const QString path = folder + QStringLiteral("/Dokument ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH_mm_ss")) +
                         QStringLiteral(".xlsx");
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(name.constData());
    lxw_worksheet *sheet = workbook ? workbook_add_worksheet(workbook, "Tabelle1") : nullptr;
    if (sheet)
        write(workbook, sheet);
    const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_CREATING_XLSX_FILE;
    if (!sheet || closed != LXW_NO_ERROR) {
        QFile::remove(path);
        Notify(TMessageKind::Fehler, QStringLiteral("Die Tabelle %1 konnte nicht geschrieben werden: %2")
                                         .arg(path, QString::fromUtf8(lxw_strerror(closed))));
        return false;
    }
    return StartSpreadsheetProgram(program, path);
}
