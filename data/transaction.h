#pragma once

class TZrADOTable;

/**
 * A database transaction as a scope guard: begins in the constructor, rolls
 * back in the destructor unless Commit() succeeded. Check Active() after
 * construction: when BeginTrans failed the connection has reported why.
 *
 *     TTransaction trans(Optionen.DB());
 *     if (!trans.Active() || !writeRows() || !trans.Commit())
 *         return false; // rolled back
 */
class TTransaction
{
public:
    explicit TTransaction(TZrADOTable &db);
    enum TReadSnapshot { ReadSnapshot };
    /** A transaction that only reads, all of it from one state of the database (TZrADOTable::BeginReadSnapshot). */
    TTransaction(TZrADOTable &db, TReadSnapshot);
    /** Rolls back unless committed. */
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    /** True when the transaction was begun and is neither committed nor rolled back. */
    bool Active() const { return m_active; }
    /** Commits; false (reported by the connection) when the commit fails, which leaves the changes rolled back. */
    bool Commit();
    /** Rolls back at once; later calls and the destructor do nothing. */
    void Rollback();

private:
    TZrADOTable &m_db;
    bool m_active = false;
};
