#pragma once

#include <QString>
#include <QStringList>

/** The database system behind an open connection. */
enum class TSqlBackend { None, SqlServer, SQLite, PostgreSQL, Other };

// The rule table below is kept out of the formatter's comment reflowing.
// clang-format off
/**
 * Rewrites statements written in the SQL Server dialect for the back end
 * that runs them. All statements of the program stay in the SQL Server
 * dialect; the connection calls Rewrite just before a statement runs.
 *
 * The rewriter splits the text into tokens (string literals, quoted names,
 * numbers, words, operators, comments) and never changes the text inside a
 * string literal. It applies one table of rules, each a small function:
 *
 * | rule            | SQL Server                       | SQLite                                     | PostgreSQL                          |
 * |-----------------|----------------------------------|--------------------------------------------|-------------------------------------|
 * | date escapes    | {d 'Y-M-D'}, {ts 'Y-M-D h:m:s'}  | 'YYYY-MM-DD HH:MM:SS'                      | same                                |
 * | quoted names    | [name]                           | "name"                                     | "name"                              |
 * | identity insert | SET IDENTITY_INSERT t ON/OFF     | removed (explicit keys are always allowed) | ON removed, OFF resets the sequence |
 * | catalog         | sys.objects, sys.columns         | sub-queries on sqlite_master and           | sub-queries on pg_class and         |
 * |                 |                                  | pragma_table_info()                        | pg_attribute                        |
 * | TOP             | SELECT TOP n ...                 | SELECT ... LIMIT n                         | same                                |
 * | isnull          | isnull(a,b)                      | ifnull(a,b) COLLATE NOCASE                 | coalesce(a,b)                       |
 * | convert         | convert(varchar(n),x,104)        | strftime('%d.%m.%Y',x) (cut to n)          | to_char(x,'DD.MM.YYYY')             |
 * | text +          | a + b                            | mivo_add(a,b) / a || b                     | a || b                              |
 * | LIKE            | case-insensitive by collation    | like() replaced by a case-folding one      | ILIKE                               |
 *
 * Catalog: sys.objects and sys.columns become sub-queries with the columns
 * the system reads (name, object_id, type_desc, type, schema_id,
 * is_ms_shipped; object_id, name, column_id, is_identity). They hold the
 * tables of the connection's default schema only, so SCHEMA_ID() becomes 1.
 *
 * Dates: every date and date-time value is stored in one canonical text form,
 * "YYYY-MM-DD HH:MM:SS" (a date at midnight), so that a date written with {d}
 * and the same day written with {ts} compare equal, sort correctly as text
 * and read back as dates (the SQLite layer turns values of columns declared
 * DATE/DATETIME into date-times).
 *
 * The "+" operator: SQL Server concatenates when both operands are text and
 * adds otherwise. Between two number literals "+" stays an addition and a
 * string literal operand makes it a concatenation. For columns and other
 * expressions the native SQLite connection uses the function mivo_add(a,b)
 * registered on every connection: it concatenates when both values are text
 * and adds otherwise, and gives NULL when either is NULL, exactly as SQL
 * Server does for the system's queries. This works because SQLite stores
 * each value in the storage class of its column's declared type (text
 * affinity keeps a postcode such as 01234 as text). Where no function can be
 * registered (SQLite through ODBC, PostgreSQL, which is strictly typed) the
 * kinds are judged from the schema: the key columns (names ending in "ID")
 * and the counting and amount columns are numbers, other columns text
 * (IsNumberColumn; the list is kept beside the schema in schema/README.md).
 *
 * Text comparison: on SQLite the text columns are declared COLLATE NOCASE and
 * the connection replaces NOCASE by a German case-insensitive collation
 * (umlauts sort with their base letters, "Müller" among the M's) and like()
 * by a Unicode case-folding one ("mül%" finds "Müller"). Results of isnull()
 * carry that collation too, so an overview sorted by such a column orders
 * the same way.
 */
// clang-format on
class TSqlDialect
{
public:
    /** What the target connection offers beyond its plain SQL. */
    struct TTarget
    {
        TSqlBackend Backend = TSqlBackend::SqlServer;
        /** The program's own SQLite functions and collations are registered (native SQLite connection). */
        bool MivoFunctions = false;
    };

    /**
     * The statement for target. SQL Server gets it unchanged but for its text
     * literals, which become N'...'; unknown back ends get it unchanged.
     */
    static QString Rewrite(const QString &sql, const TTarget &target);
    /**
     * The stored text a date escape {kind 'content'} (kind d, ts or t, in lower case) becomes on SQLite and
     * PostgreSQL: a valid date or date-time in the canonical form "YYYY-MM-DD HH:MM:SS", anything else its content.
     */
    static QString EscapeText(const QString &kind, const QString &content);
    /** Shorthand: native connections of the program (SQLite with MivoFunctions). */
    static QString Rewrite(const QString &sql, TSqlBackend backend);

    /**
     * Whether a column (plain or "table.column") holds numbers in the schema:
     * the keys (names ending in "ID"), the counting and amount columns, and the
     * number columns of the catalogue queries. Used where the kind of a "+"
     * operand cannot be asked of the database.
     */
    static bool IsNumberColumn(const QString &name);

    /** The statements of a batch, split at semicolons outside literals (PostgreSQL's $tag$ blocks too) and comments;
     * empty ones left out. */
    static QStringList SplitStatements(const QString &sql);
};
