#include "data/transaction.h"

#include "data/zradotable.h"

TTransaction::TTransaction(TZrADOTable &db) : m_db(db), m_active(db.BeginTrans()) {}

TTransaction::TTransaction(TZrADOTable &db, TReadSnapshot) : m_db(db), m_active(db.BeginReadSnapshot()) {}

TTransaction::~TTransaction()
{
    Rollback();
}

bool TTransaction::Commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.CommitTrans())
        return true;
    // A failed commit leaves the transaction open on some back ends: end it.
    if (m_db.InTransaction())
        m_db.RollbackTrans();
    return false;
}

void TTransaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.RollbackTrans();
}
