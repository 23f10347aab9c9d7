#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

/**
 * The command behind mivo-backup, for administrators and scheduled backups:
 *
 *   mivo-backup --db FILE --out FOLDER          writes "Mivo Sicherung dd.mm.yyyy hh_nn_ss.mvx" into FOLDER
 *   mivo-backup --db FILE --restore BACKUPFILE  replaces all data of the database by the file's
 *
 * It shares the program's backup code and asks no question: the command is
 * the decision. Notices go to out, errors and the progress line (on a
 * terminal only) to err. Ctrl+C or a termination request stops the work at
 * its next progress point: a stopped backup leaves no file, a stopped
 * restore leaves the database as it was.
 */
class TBackupTool
{
public:
    /** Exit codes of Run: 0 only when the backup or restore succeeded. */
    enum { Ok = 0, Failed = 1, BadArguments = 2 };

    TBackupTool(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    /** Runs the command for the arguments (without the program name); returns the exit code. */
    int Run(const QStringList &arguments);

    /** The usage text shown with argument errors. */
    static QString Usage();

    /** Makes a running work stop at its next progress point (from a signal handler: only sets a flag). */
    static void RequestStop();

    /** Whether progress lines are written (a terminal); tests switch them off or on. */
    bool ShowProgress = false;

private:
    bool ParseArguments(const QStringList &arguments);
    bool Fail(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
    QString m_db;
    QString m_connect;
    QString m_outFolder;
    QString m_restoreFile;
};
