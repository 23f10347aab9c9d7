#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

/**
 * The command behind mivo-import, for entries that arrive as a file from a web form or a spreadsheet:
 *
 *   mivo-import --db FILE|--connect TEXT --show N --file ENTRIES [--dry-run]
 *
 * It shares the window's code (TMeldungsImport): the file's headings are assigned to fields by their names,
 * every row is matched against the database and the rows without doubt are taken in one transaction. Rows with
 * an ambiguous exhibitor or cat, and rows with errors, are left for the window. One line per row goes to out,
 * errors to err. With --dry-run nothing is written.
 */
class TImportTool
{
public:
    /** Exit codes of Run. */
    enum { AllesDa = 0, ZeilenUebrig = 1, BadArguments = 2 };

    TImportTool(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    /** Runs the command for the arguments (without the program name); returns the exit code. */
    int Run(const QStringList &arguments);

    /** The usage text shown with argument errors. */
    static QString Usage();

private:
    bool ParseArguments(const QStringList &arguments);
    bool Fail(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
    QString m_db;
    QString m_connect;
    QString m_file;
    int m_show = -1;
    bool m_dryRun = false;
};
