#pragma once
// The rows a restore inserts into one table of a PostgreSQL database, sent as one array per column in a single
// "INSERT ... SELECT * FROM unnest(...)": the server reads each element with the input of the column's type, as it
// reads a quoted literal of the same text, and spares the parsing and typing of every value of an insert of many
// rows. Used by TBackupFile only.

#include "exchange/backupliterals.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class TZrADOTable;

class TPostgresRows
{
public:
    /**
     * For the inserts into table (as the database names it) of the given columns, in the order of their values.
     * Reads the columns' types from the server's catalogue; Usable() is false when one of them cannot be sent in
     * an array or the catalogue cannot be read, and the rows then go as text.
     */
    TPostgresRows(TZrADOTable &db, const QString &table, const QStringList &columns);

    bool Usable() const { return m_usable; }
    /** Begins a new set of rows. */
    void Clear();
    /**
     * Appends the values of a checked insert of this table (see TBackupFile::CheckStatements), read from from to
     * the statement's end ("v1,v2,...)"). False, and the set unchanged, when a value would reach the column
     * otherwise than its literal does (a number in a text column, 1.5 in an integer column, -0 in a floating
     * one): that row goes as text.
     */
    bool Append(const QString &statement, int from);
    /** Number of rows appended since Clear. */
    int Rows() const { return m_rows; }
    /** The characters the arrays hold so far. */
    qsizetype Size() const { return m_size; }
    /**
     * Inserts the rows appended since Clear in one statement; on failure the connection reports as
     * TZrADOTable::execParams does, naming shown as the statement.
     */
    bool Insert(const QString &shown);

private:
    /** How a column takes a number: as an integer only, as any decimal number, or not at all (texts only). */
    enum class TKind { Integer, Decimal, TextOnly };

    TZrADOTable &m_db;
    bool m_usable = false;
    /** "INSERT INTO [table] ([a],[b]) SELECT * FROM unnest(CAST(? AS integer ARRAY),CAST(? AS citext ARRAY))" */
    QString m_sql;
    std::vector<TKind> m_kinds;
    /** The array literal of each column, without its closing brace. */
    std::vector<QString> m_arrays;
    int m_rows = 0;
    qsizetype m_size = 0;
    BackupLiterals::TStatementReader m_reader;
    std::vector<BackupLiterals::TValue> m_values;
    /** The stored texts of the date escapes of the row being appended, by column. */
    std::vector<QString> m_escapes;
    QVariantList m_parameters;
};
