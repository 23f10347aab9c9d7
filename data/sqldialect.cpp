#include "data/sqldialect.h"

QString TSqlDialect::Rewrite(const QString &sql, TSqlBackend)
{
    return sql;
}
