#pragma once

#include "data/dbbackend.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

/**
 * A SQLite database file opened through the sqlite3 C API, with the
 * program's functions and collations registered (see RegisterFunctions).
 */
class TSQLiteDatabase : public TDbBackend
{
public:
    ~TSQLiteDatabase() override;

    /**
     * Opens an existing database file for reading and writing. Never creates a
     * file: a missing file or one that is no SQLite database gives nullptr and
     * a German reason in error.
     */
    static std::unique_ptr<TSQLiteDatabase> Open(const QString &fileName, QString &error);

    /**
     * Registers on db what the SQL Server dialect needs: the collation NOCASE
     * replaced by a German case-insensitive one (umlauts sort with their base
     * letters, ß as ss; accents still distinguish equal texts), like() with 2
     * and 3 arguments replaced by a Unicode case-folding one, and mivo_add(a,b)
     * for SQL Server's "+" (text + text concatenates, otherwise adds, NULL
     * when either side is NULL). Must run on every connection the program opens.
     */
    static bool RegisterFunctions(sqlite3 *db);

    /**
     * The reason given first when a statement waited a few seconds in vain for
     * a lock another program holds on the file (SQLite's own text follows).
     */
    static const QString &LockedText();

    /** The German case-insensitive comparison behind the NOCASE collation: <0, 0, >0. */
    static int CompareGerman(const QString &a, const QString &b);

    TSqlDialect::TTarget Target() const override;
    bool Execute(const QString &sql, QString &error) override;
    long long RowsAffected() const override;
    bool ExecuteParams(const QString &sql, const QVariantList &values, QString &error) override;
    bool Query(const QString &sql, TQueryResult &result, QString &error) override;
    /** Steps through the rows of one plain query as they are asked for; anything else as Query reads it. */
    std::unique_ptr<TRowReader> Read(const QString &sql, QString &error) override;
    bool Begin(QString &error) override;
    bool Commit(QString &error) override;
    bool Rollback(QString &error) override;

    /** The raw handle, for tools that set up a database. */
    sqlite3 *Handle() const { return m_db; }

private:
    explicit TSQLiteDatabase(sqlite3 *db) : m_db(db) {}
    bool run(const QString &sql, TQueryResult *result, QString &error);

    sqlite3 *m_db;
    /** The statements ExecuteParams prepared, by their text. */
    QHash<QString, sqlite3_stmt *> m_prepared;
};
