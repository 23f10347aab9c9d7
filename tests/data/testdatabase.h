#pragma once

#include "data/zradotable.h"
#include "tests/support/schemadatabase.h"

#include <QTest>

/**
 * A fresh database created from the shipped schema, with a connection of its
 * own opened on it: a SQLite file (kind 1), or a new database on the
 * PostgreSQL test server (kind 0) when one is given.
 */
class TTestDatabase
{
public:
    TTestDatabase()
    {
        if (!m_fresh.Ok)
            qFatal("test database not created: %s", qPrintable(m_fresh.Error));
        FileName = m_fresh.Path;
        if (!m_fresh.Connect(DB))
            qFatal("connect failed: %s", qPrintable(DB.LastError));
    }

    /** Runs a statement and fails the test when it does not succeed. */
    void exec(const QString &sql)
    {
        if (!DB.execSQL(sql))
            QFAIL(qPrintable(DB.LastError));
    }

    /** The first column of every row of a query, as text. */
    QStringList column(const QString &sql)
    {
        QStringList values;
        auto rs = DB.OpenSQL(sql);
        if (!rs) {
            qWarning("%s", qPrintable(DB.LastError));
            return {QStringLiteral("<failed>")};
        }
        for (; !rs->Eof(); rs->MoveNext())
            values << (rs->Fields().Item(0).IsNull() ? QStringLiteral("<NULL>") : rs->Fields().Item(0).AsString());
        rs->Close();
        return values;
    }

    /** Connects a second connection to the same database, as a second desk would. */
    bool ConnectOther(TZrADOTable &db) const { return m_fresh.Connect(db); }
    bool OnServer() const { return m_fresh.OnServer(); }

private:
    // Before DB: the database outlives the connection. The data-layer suites count keys from 1.
    TFreshDatabase m_fresh{true, false};

public:
    /** The SQLite file (empty on the server). */
    QString FileName;
    TZrADOTable DB;
};
