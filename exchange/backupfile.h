#pragma once

#include "exchange/backupcheck.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;
class TZrADOTable;

/**
 * What the backup and the restore report while they run: progress, errors
 * and notices. The backup window shows them in its progress bar and the
 * message dialog; the command-line tool writes them to the terminal.
 */
class TBackupObserver
{
public:
    virtual ~TBackupObserver() = default;
    /** Shows the progress (0 to 1) and lets the user act; false when the work is to stop. */
    virtual bool SetProgress(double fraction) = 0;
    /** Keeps the user interface alive between progress points (called after every row written). */
    virtual void ProcessMessages() {}
    /** Shows an error. */
    virtual void Fehler(const QString &text) = 0;
    /** Shows a notice. */
    virtual void Hinweis(const QString &text) = 0;
};

/**
 * Writes the whole database into a backup file of SQL statements and
 * restores it from such a file, without any window.
 *
 * A backup file begins with the line "-- Mivo-Sicherung" and holds, for every user table, "DELETE FROM T;", the
 * identity switch "SET IDENTITY_INSERT T ON;" when T has an identity column, one "INSERT INTO T (columns) VALUES
 * (values);" per row, the switch back, and two empty lines; UTF-8 without byte-order mark, lines ending CR LF. Values
 * are written so that the database reads them back exactly: Booleans as 1/0,
 * integers in 64 bits, floating values in their shortest exact form, dates
 * as ODBC escapes ({d '2010-09-26'}, {ts '2010-09-26 14:30:00'}), texts
 * quoted with apostrophes doubled, line breaks included. Its last line, "-- Ende der Mivo-Sicherung: N Tabellen,
 * M Zeilen", lets a restore see that the file is whole (see CheckComplete).
 *
 * A restore reads the file (UTF-8, or Windows-1252 when it is not valid
 * UTF-8), accepts only the statements a backup writes, converts the regional
 * date literals of files from the old Windows program, and executes the
 * statements in one transaction: on any failure, a cancel or the end of the
 * program part-way the database stays exactly as it was.
 *
 * All statements are written in the SQL Server dialect and go through the
 * given connection, which adapts them to its back end.
 */
class TBackupFile
{
public:
    /** Works on db (not owned) and reports to observer (not owned). */
    TBackupFile(TZrADOTable &db, TBackupObserver &observer);

    /** The query for the user tables of the database (default schema, no system tables). */
    static QString TableListSQL();
    /** The query that has a row when table has an identity column. */
    static QString IdentitySQL(const QString &table);

    /** folder + "/Mivo Sicherung dd.MM.yyyy hh_mm_ss.mvx" for the start time of a backup. */
    static QString FileName(const QString &folder, const QDateTime &start);

    /**
     * Writes the backup of every user table into folder under FileName(folder, now).
     * The file appears only when it is complete on disk: a failed or
     * cancelled backup leaves no file. Shows the outcome ("Die Datensicherung
     * wurde erfolgreich durchgeführt!" or "... abgebrochen!") and every error.
     * writtenFile receives the file's name.
     */
    bool Backup(const QString &folder, QString *writtenFile = nullptr);
    /**
     * Writes the blocks of all user tables into file, all read inside one read snapshot of the database
     * (TZrADOTable::BeginReadSnapshot); false (reported) on failure or cancel.
     */
    bool WriteAllTables(QIODevice &file);
    /**
     * Writes the block of table into file. start and share place the table's
     * part on the progress scale. False on failure (reported) or cancel; the
     * table's block is then not written.
     */
    bool WriteTable(const QString &table, QIODevice &file, double start, double share);

    /**
     * The SQL literal for value in a column of the ADO type code type, as a
     * backup writes it. False for a type code the backup cannot write (the
     * caller reports "Unbekannter Typ für Feld ...") and for a floating value
     * that SQL cannot hold (infinite, not a number).
     */
    static bool FormatValue(const QVariant &value, int type, QString &literal);
    /** A table or column name as it stands, or in brackets when it is not a plain name. */
    static QString FormatName(const QString &name);

    /**
     * Restores the database from the backup file fileName: reads and checks
     * it, then executes it in one transaction. Shows "Datenimport
     * erfolgreich!" or, after a failed batch or a cancel, the failure and
     * "Datenimport abgebrochen! ..."; a file that cannot be read or contains
     * statements a backup does not write is refused before anything runs.
     */
    bool Restore(const QString &fileName);

    /** The text of a backup file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped), else
     * Windows-1252. */
    static QString DecodeText(const QByteArray &bytes);
    /**
     * The text of the backup file open in file, as DecodeText gives it for all its bytes, read and decoded in
     * blocks of blockSize bytes so that the bytes are never held whole beside the text. False when the file cannot
     * be read (its error string tells why).
     */
    static bool ReadText(QIODevice &file, QString &text, qsizetype blockSize = 1 << 20);
    /**
     * Checks the statements of a backup file's text and returns them ready to
     * run (without ";"), as TBackupCheck::CheckStatements does, on this
     * file's connection; what the check learnt of the inserts stays for the
     * restore's execution. False with a German reason naming the line when a
     * statement is refused.
     */
    bool CheckStatements(const QString &text, QStringList &statements, QString &error);
    /** Whether the backup file's text is whole, given its checked statements (see TBackupCheck::CheckComplete). */
    static bool CheckComplete(const QString &text, const QStringList &statements, QString &error);
    /**
     * Executes the statements in batches of whole statements (see Batches),
     * with progress from 0.1 to 1. False when a batch fails (reported) or the
     * observer asks to stop. Runs no transaction of its own.
     */
    bool ExecuteLines(const QStringList &statements);
    /**
     * The batches ExecuteLines sends: a batch starts with the next statement
     * and takes further ones while it holds at most 1023 characters, so a
     * longer statement forms a batch of its own. Each statement ends with ";",
     * statements are separated by CR LF.
     */
    static QStringList Batches(const QStringList &statements);

private:
    /** Switches off every identity insert the executed statements left switched on (SQL Server keeps it past a
     * rollback). */
    void SwitchIdentityInsertOff(const QStringList &statements, int executed);
    /**
     * As ExecuteLines, but the inserts whose values SQLite can take bound go through one prepared statement per
     * table, their values read once more from the checked statement as they run (so that the file is not held a
     * third time as values); the other statements, and every statement when the back end is not SQLite, as
     * ExecuteLines sends them.
     */
    bool ExecuteChecked(const QStringList &statements);
    /**
     * As ExecuteLines, but following inserts into the same columns of a table go together (PostgreSQL): as one
     * array per column (TPostgresRows), or as one insert of many rows where a value must go as its literal.
     */
    bool ExecuteRowsTogether(const QStringList &statements);

    TZrADOTable &m_db;
    TBackupObserver &m_observer;
    /** Number of statements ExecuteLines has sent to the database (the failing batch included). */
    int m_sent = 0;
    /** The check of the file; its results tell ExecuteChecked how the checked statements go. */
    TBackupCheck m_check;
    /** Number of rows WriteAllTables has written so far. */
    qsizetype m_rowsWritten = 0;
};
