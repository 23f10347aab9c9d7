#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

class TBackupObserver;
class TZrADOTable;

/**
 * The check of a backup file before a restore: whether its statements have the forms a backup writes and name
 * the database's tables and columns, and whether the file is whole. Nothing runs here; the checked statements and
 * what the check learnt of their inserts go to TBackupFile, which executes them.
 */
class TBackupCheck
{
public:
    /** The first line of every backup this program writes; a comment, so any reader of SQL passes over it. */
    static inline const QString Kopfzeile = QStringLiteral("-- Mivo-Sicherung");
    /** The last line of a complete backup, with the number of tables and of rows (a comment as well). */
    static inline const QString Schlusszeile = QStringLiteral("-- Ende der Mivo-Sicherung: %1 Tabellen, %2 Zeilen");

    /** Checks against the tables and columns of db (not owned) and keeps observer (not owned) responsive. */
    TBackupCheck(TZrADOTable &db, TBackupObserver &observer);

    /**
     * Checks the statements of a backup file's text against the forms a
     * backup writes and the database's tables and columns, and returns them
     * ready to run (without ";"): True/False become 1/0 and regional date
     * literals of date columns ('26.09.2010', '26.09.2010 14:30:00') become
     * ODBC escapes. False with a German reason naming the line when a
     * statement is refused. bindParameters tells whether the restore binds
     * the values of inserts, and so whether ParameterSql is to hold their
     * texts with "?". The connection's failures come back in error; the
     * caller keeps the connection silent (TBackupFile::CheckStatements does).
     */
    bool CheckStatements(const QString &text, bool bindParameters, QStringList &statements, QString &error);
    /**
     * Whether the backup file's text is whole, given its checked statements
     * (CheckStatements). A backup of this program begins with the comment
     * line "-- Mivo-Sicherung" and ends with "-- Ende der Mivo-Sicherung: N
     * Tabellen, M Zeilen"; a file with the first and without the second, or
     * whose counts differ from its statements, was cut or changed. A file of
     * the earlier program has no such lines and is refused only where its
     * structure is cut: an identity insert switched on and never off, a last
     * statement without its ";", or a DELETE ending the file without the
     * empty lines that close a table's block. False with a German reason.
     */
    static bool CheckComplete(const QString &text, const QStringList &statements, QString &error);

    /**
     * For each statement of the last CheckStatements: an insert's text with "?" for its values, which are bound as
     * the database reads the literals; empty for the other statements and for inserts of values kept as text.
     */
    const QStringList &ParameterSql() const { return m_parameterSql; }
    /** For each statement of the last CheckStatements: an insert's text up to its values, empty for the others. */
    const QStringList &InsertHeads() const { return m_insertHeads; }
    /** For each insert head of the last CheckStatements: its table and columns as the database names them. */
    const QHash<QString, QPair<QString, QStringList>> &InsertTables() const { return m_insertTables; }

private:
    bool ColumnTypes(const QString &table, QList<QPair<QString, int>> &columns, QString &error);

    TZrADOTable &m_db;
    TBackupObserver &m_observer;
    QStringList m_parameterSql;
    QStringList m_insertHeads;
    QHash<QString, QPair<QString, QStringList>> m_insertTables;
};
