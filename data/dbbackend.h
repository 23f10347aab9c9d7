#pragma once

#include "data/recordset.h"
#include "data/rowreader.h"
#include "data/sqldialect.h"

#include <QString>
#include <QVariantList>
#include <memory>

/**
 * One open connection to a database system, used by TZrADOTable only.
 * Statements arrive already rewritten for the back end (see TSqlDialect);
 * every failure returns false with the database's own error text.
 */
class TDbBackend
{
public:
    virtual ~TDbBackend() = default;

    /** The back end and whether the program's own SQL functions are available on it. */
    virtual TSqlDialect::TTarget Target() const = 0;
    /** Runs one statement or a batch separated by ";"; rows a statement returns are dropped. */
    virtual bool Execute(const QString &sql, QString &error) = 0;
    /** Rows inserted, changed or deleted by the last statement that Execute ran. */
    virtual long long RowsAffected() const = 0;
    /**
     * Runs one statement with "?" markers, the values bound in order: a null QVariant as NULL, integers as
     * 64-bit integers, floating values as doubles, texts as texts, byte arrays as binary data. The statement is
     * prepared once per text and kept for the next call with the same text, which then only binds and runs.
     */
    virtual bool ExecuteParams(const QString &sql, const QVariantList &values, QString &error) = 0;
    /** Runs a query and reads all its rows. */
    virtual bool Query(const QString &sql, TQueryResult &result, QString &error) = 0;
    /**
     * Runs a query whose rows are read forward one at a time (see TRowReader); nullptr and the reason when it
     * cannot start. The default reads all rows first, as Query does.
     */
    virtual std::unique_ptr<TRowReader> Read(const QString &sql, QString &error)
    {
        TQueryResult result;
        if (!Query(sql, result, error))
            return nullptr;
        return ReaderOverResult(std::move(result));
    }
    virtual bool Begin(QString &error) = 0;
    /**
     * Begins a transaction that only reads and sees the database as it was
     * at its start, whatever other connections commit meanwhile. The default
     * is a plain transaction (SQLite: its read lock keeps writers out until
     * the end).
     */
    virtual bool BeginReadSnapshot(QString &error) { return Begin(error); }
    virtual bool Commit(QString &error) = 0;
    virtual bool Rollback(QString &error) = 0;
    /** The connection to the server broke (the server restarted or went away): it has to be opened anew. */
    virtual bool Lost() const { return false; }
};
