/*
 * Runs one backup or one restore from the command line and turns the outcome into an exit code.
 * Run() checks the arguments, connects to the database and hands the work to TBackupFile, which
 * reports back through the terminal observer. The observer also carries the stop request:
 * RequestStop() sets a flag, and the next progress call answers false. The flag belongs to the
 * whole process and is not reset here, so after a stop request later runs in the same process are
 * told to stop too.
 */
#include "tools/backup/backuptool.h"

#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <csignal>

namespace {

// This is the type that a signal handler may write without a data race in the interrupted code.
volatile std::sig_atomic_t stopRequested = 0;

/** Message texts use CR LF (the message dialog's line ends); a terminal wants LF. */
QString forTerminal(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

/** Reports to the terminal: progress as one rewritten line, notices to out, errors to err. */
class TTerminalObserver : public TBackupObserver
{
public:
    TTerminalObserver(QTextStream &out, QTextStream &err, const QString &label, bool showProgress)
        : m_out(out), m_err(err), m_label(label), m_showProgress(showProgress)
    {
    }

    // The stop flag is answered even when no progress is shown, so a scheduled run without a
    // terminal can be stopped as well.
    bool SetProgress(double fraction) override
    {
        if (m_showProgress) {
            const int percent = int(std::lround(fraction * 100));
            // Fractions of 0.501 and 0.504 both round to 50, so the line is written once. The
            // start value -1 lets 0 % appear.
            if (percent != m_percent) {
                m_percent = percent;
                m_err << '\r' << m_label << ' ' << percent << " %" << Qt::flush;
            }
        }
        return stopRequested == 0;
    }
    void Fehler(const QString &text) override
    {
        EndProgressLine();
        m_err << forTerminal(text) << Qt::endl;
    }
    void Hinweis(const QString &text) override
    {
        EndProgressLine();
        m_out << forTerminal(text) << Qt::endl;
    }
    /** Ends a progress line so that the next output starts on a line of its own. */
    void EndProgressLine()
    {
        // A value of 0 or more means that a progress line is still open. Going back to -1 makes
        // repeated calls harmless and lets the next progress call write its line again.
        if (m_percent >= 0)
            m_err << Qt::endl;
        m_percent = -1;
    }

private:
    QTextStream &m_out;
    QTextStream &m_err;
    QString m_label;
    bool m_showProgress;
    int m_percent = -1;
};

} // namespace

void TBackupTool::RequestStop()
{
    stopRequested = 1;
}

QString TBackupTool::Usage()
{
    return QStringLiteral(
        "Aufruf: mivo-backup --db DATEI|--connect ODBC-VERBINDUNGSTEXT --out ORDNER\n"
        "       mivo-backup --db DATEI|--connect ODBC-VERBINDUNGSTEXT --restore SICHERUNGSDATEI\n"
        "  --out      schreibt die Datensicherung \"Mivo Sicherung TT.MM.JJJJ hh_mm_ss.mvx\" in ORDNER\n"
        "  --restore  ersetzt alle Daten der Datenbank durch die der Sicherungsdatei (ohne Rückfrage)\n"
        "Das Kennwort des Servers kann statt im Verbindungstext in der Umgebungsvariablen MIVO_PASSWORD stehen.\n");
}

// The constant false lets ParseArguments() report and leave in one statement; Run() ignores it and
// picks the exit code itself.
bool TBackupTool::Fail(const QString &message)
{
    m_err << message << Qt::endl;
    return false;
}

bool TBackupTool::ParseArguments(const QStringList &arguments)
{
    QStringList given;
    // Arguments are read as pairs, so whatever follows an option is its value. With "--db --out X"
    // the database becomes "--out", and "X" is then reported as an unknown option.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString option = arguments[i];
        if (option != QLatin1String("--db") && option != QLatin1String("--connect") &&
            option != QLatin1String("--out") && option != QLatin1String("--restore"))
            return Fail(QStringLiteral("Unbekannte Angabe: \"%1\"").arg(option));
        if (given.contains(option))
            return Fail(QStringLiteral("Die Angabe %1 steht mehrfach da.").arg(option));
        // Empty values are refused as well. Run() depends on this: an empty m_outFolder can then
        // only mean that --out was not given.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            return Fail(QStringLiteral("Zur Angabe %1 fehlt der Wert.").arg(option));
        given << option;
        const QString value = arguments[i + 1];
        if (option == QLatin1String("--db"))
            m_db = value;
        else if (option == QLatin1String("--connect"))
            m_connect = value;
        else if (option == QLatin1String("--out"))
            m_outFolder = value;
        else
            m_restoreFile = value;
    }
    if (given.contains(QLatin1String("--db")) && given.contains(QLatin1String("--connect")))
        return Fail(QStringLiteral("Bitte nur eine der Angaben --db und --connect."));
    if (!given.contains(QLatin1String("--db")) && !given.contains(QLatin1String("--connect")))
        return Fail(QStringLiteral("Die Angabe --db fehlt."));
    // The two sides are equal when both options or neither are given, so exactly one remains after
    // this check.
    if (given.contains(QLatin1String("--out")) == given.contains(QLatin1String("--restore")))
        return Fail(QStringLiteral("Geben Sie entweder --out oder --restore an."));
    return true;
}

int TBackupTool::Run(const QStringList &arguments)
{
    if (!ParseArguments(arguments)) {
        m_err << Usage();
        m_err.flush();
        return BadArguments;
    }
    // Checked before connecting, so a mistyped folder fails without touching the database. In a
    // restore the folder is empty and the check is passed over.
    if (!m_outFolder.isEmpty() && !QFileInfo(m_outFolder).isDir()) {
        Fail(QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(m_outFolder));
        return Failed;
    }

    TZrADOTable db;
    QString error;
    if (!ConnectGivenDatabase(db, m_db, m_connect, error)) {
        Fail(forTerminal(error));
        return Failed;
    }

    const bool backup = !m_outFolder.isEmpty();
    TTerminalObserver observer(
        m_out, m_err, backup ? QStringLiteral("Datensicherung wird erstellt!") : QStringLiteral("Daten einlesen..."),
        ShowProgress);
    // The connection and the observer are declared first and so outlive this object, which works
    // with both.
    TBackupFile file(db, observer);
    bool ok;
    if (backup) {
        QString written;
        ok = file.Backup(QDir(m_outFolder).absolutePath(), &written);
        if (ok)
            m_out << written << Qt::endl;
    } else {
        ok = file.Restore(m_restoreFile);
    }
    // Does nothing if no progress line is open; otherwise the shell prompt would follow on the
    // same line.
    observer.EndProgressLine();
    return ok ? Ok : Failed;
}
