#pragma once

#include <QString>

/** The database system behind an open connection. */
enum class TSqlBackend { None, SqlServer, SQLite, PostgreSQL, Other };

/**
 * Rewrites a statement written in the SQL Server dialect for another back end.
 * Works on tokens; text inside string literals is never changed.
 */
class TSqlDialect
{
public:
    /** The statement for backend; SqlServer and None get it unchanged. */
    static QString Rewrite(const QString &sql, TSqlBackend backend);
};
