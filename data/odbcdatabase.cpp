/*
 * Opens an ODBC connection, runs SQL on it and returns rows as QVariants. Open fills the handles
 * and detects the back end, which later decides whether SQL is sent whole or split and how a read
 * snapshot starts. Execute and Query lead to executeOne, which walks the results and reads values
 * through readValue, while ExecuteParams keeps prepared statements for reuse. Error texts come
 * from diagnostics, and noteLoss recognises a broken connection by their beginning. Begin switches
 * autocommit off, so Commit or Rollback must follow to switch it on again.
 */
#include "data/odbcdatabase.h"

#include "base/textfunctions.h"
#include "data/odbcwide.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace {

// Statements fail with the driver's timeout error after this many seconds.
constexpr SQLULEN QueryTimeoutSeconds = 600;

using OdbcWide::fromWide;
using OdbcWide::wide;

// This text is also a marker: diagnostics puts it in front of the driver's messages and noteLoss
// tests for it as a prefix. Anything placed before it would keep a lost connection from being
// noticed.
const QString ConnectionLost = QStringLiteral("Die Verbindung zum Datenbankserver ist unterbrochen.");

// SQL_NO_DATA does not count as success here, so callers for which it is a normal outcome test for
// it separately.
bool ok(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

/**
 * All diagnostic records of a handle as "[state] message" lines. A
 * connection that cannot be made (08001, 08004) or is lost (the rest of class
 * 08, or the server shutting down: 57P01 to 57P03) is said in German first,
 * since the user has to act on that, not on the driver's text.
 */
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QStringList lines;
    bool connectionLost = false;
    bool noConnection = false;
    // Diagnostic records are numbered from 1. The first call that does not succeed, normally
    // SQL_NO_DATA after the last record, ends the loop.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type, handle, i, state, &native, message, 1024, &length);
        if (!ok(rc))
            break;
        // The driver reports the full message length even when it had to cut the text, so the
        // length is limited to the 1023 units that fit beside the terminator.
        const qsizetype n = std::min<qsizetype>(length, 1023);
        const QString stateText = fromWide(state, 5);
        if (stateText == QLatin1String("08001") || stateText == QLatin1String("08004"))
            noConnection = true;
        else if (stateText.startsWith(QLatin1String("08")) || stateText.startsWith(QLatin1String("57P0")))
            connectionLost = true;
        lines << QStringLiteral("[%1] %2").arg(stateText, fromWide(message, n));
    }
    if (lines.isEmpty())
        return QStringLiteral("Unbekannter ODBC-Fehler");
    // A lost connection takes precedence when records of both kinds are present, since noteLoss
    // depends on that text coming first.
    if (connectionLost)
        lines.prepend(ConnectionLost);
    else if (noConnection)
        lines.prepend(QStringLiteral("Die Verbindung zum Datenbankserver kann nicht hergestellt werden."));
    return lines.join(QStringLiteral("\r\n"));
}

// Maps an ODBC column type to the ADO type stored with the column. The result also steers
// readValue, which picks the C type it requests from the driver by it, so a changed mapping
// changes how values are fetched.
int adoType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
        return AdoType::adChar;
    case SQL_VARCHAR:
        return AdoType::adVarChar;
    case SQL_LONGVARCHAR:
        return AdoType::adLongVarChar;
    case SQL_WCHAR:
        return AdoType::adWChar;
    case SQL_WVARCHAR:
        return AdoType::adVarWChar;
    case SQL_WLONGVARCHAR:
        return AdoType::adLongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return AdoType::adNumeric;
    case SQL_INTEGER:
        return AdoType::adInteger;
    case SQL_SMALLINT:
        return AdoType::adSmallInt;
    case SQL_TINYINT:
        return AdoType::adUnsignedTinyInt;
    case SQL_BIGINT:
        return AdoType::adBigInt;
    case SQL_REAL:
        return AdoType::adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return AdoType::adDouble;
    case SQL_BIT:
        return AdoType::adBoolean;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return AdoType::adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return AdoType::adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return AdoType::adDBTimeStamp;
    case SQL_BINARY:
        return AdoType::adBinary;
    case SQL_VARBINARY:
        return AdoType::adVarBinary;
    case SQL_LONGVARBINARY:
        return AdoType::adLongVarBinary;
    default:
        return AdoType::adVarWChar; // read as text
    }
}

/** Reads column col of the current row; false with error on a driver failure. */
bool readValue(SQLHSTMT stmt, SQLUSMALLINT col, int type, QVariant &value, QString &error)
{
    // The driver sets this to SQL_NULL_DATA for a database NULL, which becomes an invalid QVariant
    // and so stays distinct from 0, false or empty text. For binary and text columns it otherwise
    // holds the number of bytes still left before the call.
    SQLLEN indicator = 0;
    SQLRETURN rc;
    if (AdoType::IsIntegerType(type)) {
        SQLBIGINT n = 0;
        rc = SQLGetData(stmt, col, SQL_C_SBIGINT, &n, 0, &indicator);
        if (ok(rc))
            value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(qlonglong(n));
    } else if (AdoType::IsFloatType(type)) {
        double d = 0;
        rc = SQLGetData(stmt, col, SQL_C_DOUBLE, &d, 0, &indicator);
        if (ok(rc))
            value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(d);
    } else if (type == AdoType::adBoolean) {
        unsigned char b = 0;
        rc = SQLGetData(stmt, col, SQL_C_BIT, &b, 0, &indicator);
        if (ok(rc))
            value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(b != 0);
    } else if (type == AdoType::adDBTime) {
        // A time without a date is placed on 30 December 1899, day zero of the OLE date count, so
        // 14:30:00 becomes 1899-12-30 14:30:00.
        SQL_TIME_STRUCT t{};
        rc = SQLGetData(stmt, col, SQL_C_TYPE_TIME, &t, sizeof t, &indicator);
        if (ok(rc))
            value = indicator == SQL_NULL_DATA
                        ? QVariant()
                        : QVariant(WandUhrZeit(QDate(1899, 12, 30), QTime(t.hour, t.minute, t.second)));
    } else if (AdoType::IsDateType(type)) {
        // Pure dates are fetched as timestamps too, so one branch serves both. The fraction of a
        // second is not carried over.
        SQL_TIMESTAMP_STRUCT t{};
        rc = SQLGetData(stmt, col, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator);
        if (ok(rc))
            value = indicator == SQL_NULL_DATA
                        ? QVariant()
                        : QVariant(WandUhrZeit(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)));
    } else if (type == AdoType::adBinary || type == AdoType::adVarBinary || type == AdoType::adLongVarBinary) {
        QByteArray data;
        char buffer[4096];
        // Long values arrive in pieces. For 10000 bytes the indicator reads 10000, 5904 and 1808,
        // so 4096, 4096 and 1808 bytes are appended. The first two calls return
        // SQL_SUCCESS_WITH_INFO and the last returns SQL_SUCCESS, which ends the loop.
        for (;;) {
            rc = SQLGetData(stmt, col, SQL_C_BINARY, buffer, sizeof buffer, &indicator);
            if (rc == SQL_NO_DATA)
                break;
            if (!ok(rc))
                break;
            if (indicator == SQL_NULL_DATA) {
                value = QVariant();
                return true;
            }
            const SQLLEN got =
                (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof buffer)) ? SQLLEN(sizeof buffer) : indicator;
            data.append(buffer, qsizetype(got));
            if (rc == SQL_SUCCESS)
                break;
        }
        // SQL_NO_DATA means that an earlier call already delivered the last piece, so what has
        // been collected is complete. Other failures fall through to the error report at the end.
        if (rc == SQL_NO_DATA || ok(rc)) {
            value = data;
            return true;
        }
    } else {
        // Text in pieces; each piece ends with a terminating zero.
        QString text;
        SQLWCHAR buffer[2048];
        constexpr SQLLEN chars = 2048;
        for (;;) {
            rc = SQLGetData(stmt, col, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            if (rc == SQL_NO_DATA)
                break;
            if (!ok(rc))
                break;
            if (indicator == SQL_NULL_DATA) {
                value = QVariant();
                return true;
            }
            // One unit of the buffer goes to the terminator, so a full piece holds 2047 units.
            // With two-byte units, 5000 characters give indicators of 10000, 5906 and 1812 bytes,
            // and pieces of 2047, 2047 and 906 units. Exactly 2048 remaining units do not fit
            // either, hence the strict comparison.
            SQLLEN got = chars - 1;
            if (indicator != SQL_NO_TOTAL && indicator / SQLLEN(sizeof(SQLWCHAR)) < chars)
                got = indicator / SQLLEN(sizeof(SQLWCHAR));
            text += fromWide(buffer, qsizetype(got));
            if (rc == SQL_SUCCESS)
                break;
        }
        if (rc == SQL_NO_DATA || ok(rc)) {
            value = text;
            return true;
        }
    }
    if (!ok(rc)) {
        error = diagnostics(SQL_HANDLE_STMT, stmt);
        return false;
    }
    return true;
}

/** Frees a statement handle when it goes out of scope. */
struct StatementHandle
{
    // executeOne has many early returns. Holding the handle here frees it, and with it any open
    // cursor, on each of them.
    SQLHSTMT handle = SQL_NULL_HSTMT;
    ~StatementHandle()
    {
        if (handle != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

} // namespace

QString TOdbcDatabase::ScrubPasswords(QString text, const QStringList &secrets)
{
    // The value is either a braced text, in which "}}" stands for one brace, or everything up to
    // the next ";" or line end. "PWD={a;b}}c};Server=x" becomes "PWD=***;Server=x". The closing
    // brace is optional, so a value cut off in the middle of a message is masked too.
    static const QRegularExpression entry(
        QStringLiteral("\\b(PWD|Password)(\\s*=\\s*)(\\{(?:[^}]|\\}\\})*\\}?|[^;\\r\\n]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // The secrets go first, longest first: a password with ";" in it would
    // otherwise be cut by the entry rule and no longer be found whole.
    QStringList ordered = secrets;
    // With the secrets "abc" and "abcdef", replacing the shorter one first would turn "abcdef"
    // into "***def" and leave part of the longer one readable. Secrets under three characters are
    // skipped, as they would match inside ordinary words.
    std::sort(ordered.begin(), ordered.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : std::as_const(ordered))
        if (secret.size() >= 3)
            text.replace(secret, QStringLiteral("***"));
    text.replace(entry, QStringLiteral("\\1\\2***"));
    return text;
}

QString TOdbcDatabase::QuoteValue(const QString &value)
{
    // These characters have a meaning in a connect text, and outer blanks would be trimmed away.
    // The value a;b}c becomes {a;b}}c}, which OdbcEntryValue turns back into a;b}c.
    const bool needs = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                       value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('=')) || value != value.trimmed();
    if (!needs)
        return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QStringList TOdbcDatabase::InstalledDrivers()
{
    QStringList drivers;
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return drivers;
    // ODBC requires the version to be declared on the environment before it is used for listing
    // drivers or allocating a connection.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR name[512];
    SQLWCHAR attributes[2048];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attrLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // A name or attribute list that was cut still counts as success, so a long entry does not end
    // the listing. The direction must change to SQL_FETCH_NEXT after the first hit, or the same
    // driver would be returned again and again.
    while (ok(SQLDriversW(env, direction, name, 512, &nameLength, attributes, 2048, &attrLength))) {
        drivers << fromWide(name, std::min<qsizetype>(nameLength, 511));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return drivers;
}

QString TOdbcDatabase::SqlServerDriver()
{
    // Separate passes make the preference independent of the order in which drivers are listed: if
    // FreeTDS comes before "ODBC Driver for SQL Server", the latter is still chosen. The name is
    // returned as installed, not as compared.
    const QStringList drivers = InstalledDrivers();
    for (const QString &d : drivers)
        if (d.compare(QStringLiteral("SQL SERVER"), Qt::CaseInsensitive) == 0)
            return d;
    for (const QString &d : drivers)
        if (d.contains(QStringLiteral("SQL Server"), Qt::CaseInsensitive))
            return d;
    for (const QString &d : drivers)
        if (d.contains(QStringLiteral("FreeTDS"), Qt::CaseInsensitive))
            return d;
    return {};
}

std::unique_ptr<TOdbcDatabase> TOdbcDatabase::Open(const QString &connectText, QString &error)
{
    // Each handle is stored in the object as soon as it exists, so on every failure below the
    // destructor frees what has been allocated so far.
    std::unique_ptr<TOdbcDatabase> db(new TOdbcDatabase);
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error = QStringLiteral("Der ODBC-Treibermanager kann nicht benutzt werden.");
        return nullptr;
    }
    db->m_env = env;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        error = diagnostics(SQL_HANDLE_ENV, env);
        return nullptr;
    }
    db->m_dbc = dbc;
    std::vector<SQLWCHAR> in = wide(connectText);
    // The completed connect text is not used afterwards, so it does not matter if it is cut to
    // this buffer.
    SQLWCHAR out[2048];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc =
        SQLDriverConnectW(dbc, nullptr, in.data(), SQL_NTS, out, 2048, &outLength, SQL_DRIVER_NOPROMPT);
    if (!ok(rc)) {
        error = diagnostics(SQL_HANDLE_DBC, dbc);
        return nullptr;
    }
    // Set only after a successful connect, because the destructor calls SQLDisconnect on the
    // strength of it.
    db->m_connected = true;
    // SQLGetInfoW takes and returns lengths in bytes, unlike the calls that count characters. With
    // two-byte units "SQLite" is reported as 12 and divided down to 6. If the name cannot be read
    // it stays empty and the back end becomes Other.
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    if (ok(SQLGetInfoW(dbc, SQL_DBMS_NAME, name, sizeof name, &nameLength)))
        db->m_dbmsName = fromWide(name, std::min<qsizetype>(nameLength / SQLSMALLINT(sizeof(SQLWCHAR)), 255));
    if (db->m_dbmsName.contains(QStringLiteral("SQL Server"), Qt::CaseInsensitive))
        db->m_backend = TSqlBackend::SqlServer;
    else if (db->m_dbmsName.contains(QStringLiteral("SQLite"), Qt::CaseInsensitive))
        db->m_backend = TSqlBackend::SQLite;
    else if (db->m_dbmsName.contains(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive))
        db->m_backend = TSqlBackend::PostgreSQL;
    else
        db->m_backend = TSqlBackend::Other;
    return db;
}

TOdbcDatabase::~TOdbcDatabase()
{
    // ODBC prescribes this order: statements go before their connection, the connection is closed
    // before its handle is freed, and the environment goes last.
    for (void *stmt : std::as_const(m_prepared))
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    if (m_dbc) {
        if (m_connected)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

TSqlDialect::TTarget TOdbcDatabase::Target() const
{
    return {m_backend, false};
}

bool TOdbcDatabase::ExecuteParams(const QString &sql, const QVariantList &values, QString &error)
{
    // Statements are reused by their exact text and stay allocated until the object is destroyed.
    // Changing values therefore belong in the parameters: written into the SQL, each would add
    // another handle.
    SQLHSTMT stmt = m_prepared.value(sql, SQL_NULL_HSTMT);
    if (stmt == SQL_NULL_HSTMT) {
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt))) {
            error = diagnostics(SQL_HANDLE_DBC, m_dbc);
            return false;
        }
        SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(QueryTimeoutSeconds), 0);
        std::vector<SQLWCHAR> text = wide(sql);
        if (!ok(SQLPrepareW(stmt, text.data(), SQL_NTS))) {
            error = diagnostics(SQL_HANDLE_STMT, stmt);
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            return false;
        }
        // Stored only after a successful prepare, so a faulty text is freed above and prepared
        // afresh at the next attempt.
        m_prepared.insert(sql, stmt);
    }
    // A reused statement still has bindings that point into the value buffers of its previous run,
    // which no longer exist.
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    // The bound values must stay in place until SQLExecute has sent them.
    struct TBound
    {
        SQLBIGINT integer = 0;
        std::vector<SQLWCHAR> text;
        QByteArray bytes;
        SQLLEN length = 0;
    };
    // Created at full size before binding, because the driver is given the addresses of the
    // members. A vector growing in the loop would move its elements and leave those addresses
    // dangling.
    std::vector<TBound> bound(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &value = values[i];
        TBound &b = bound[size_t(i)];
        const auto number = SQLUSMALLINT(i + 1);
        SQLRETURN rc;
        if (!value.isValid() || value.isNull()) {
            // NULL is signalled through the length alone, so no data pointer is needed. The
            // parameter still has to name some type and size, here a text of one character.
            b.length = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &b.length);
        } else if (value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::Int ||
                   value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::LongLong) {
            // Booleans travel as the numbers 1 and 0. Integer types not listed in the condition go
            // through the text branch at the end.
            b.integer = value.toLongLong();
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.integer, 0, nullptr);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            // In its shortest exact form as text: drivers print a C double with fewer digits than it holds.
            const QString text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
            b.text = wide(text);
            // The length is in bytes and leaves out the terminator: "12.5" is 4 units, or 8 bytes
            // with two-byte units.
            b.length = SQLLEN(text.size() * qsizetype(sizeof(SQLWCHAR)));
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_DOUBLE, 17, 0, b.text.data(), b.length,
                                  &b.length);
        } else if (value.typeId() == QMetaType::QByteArray) {
            b.bytes = value.toByteArray();
            b.length = SQLLEN(b.bytes.size());
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                  SQLULEN(qMax<qsizetype>(1, b.bytes.size())), 0, b.bytes.data(), b.length, &b.length);
        } else {
            // Remaining types, dates among them, are sent in the text form QVariant gives them. An
            // empty text is declared with column size 1 but length 0, so it arrives as empty and
            // not as NULL.
            const QString text = value.toString();
            b.text = wide(text);
            b.length = SQLLEN(text.size() * qsizetype(sizeof(SQLWCHAR)));
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                  SQLULEN(qMax<qsizetype>(1, text.size())), 0, b.text.data(), b.length, &b.length);
        }
        if (!ok(rc)) {
            error = diagnostics(SQL_HANDLE_STMT, stmt);
            return false;
        }
    }
    const SQLRETURN rc = SQLExecute(stmt);
    // SQL_NO_DATA is what ODBC 3 returns for an UPDATE or DELETE that matched no row. That is a
    // success with a count of 0.
    if (!ok(rc) && rc != SQL_NO_DATA) {
        error = diagnostics(SQL_HANDLE_STMT, stmt);
        SQLFreeStmt(stmt, SQL_CLOSE);
        return false;
    }
    SQLLEN rows = 0;
    // Drivers report -1 when the count is unknown, which is stored as 0, so RowsAffected is never
    // negative.
    m_rowsAffected = (rc != SQL_NO_DATA && ok(SQLRowCount(stmt, &rows)) && rows > 0) ? rows : 0;
    // Closes the cursor but keeps the prepared statement, so the next call with the same text can
    // execute it again.
    SQLFreeStmt(stmt, SQL_CLOSE);
    return true;
}

// Runs one text and walks through its results. Only the first result set with columns is stored,
// and haveResult carries that fact across several calls, so a later statement does not overwrite
// it. With result null no rows are read.
bool TOdbcDatabase::executeOne(const QString &sql, TQueryResult *result, bool &haveResult, QString &error)
{
    StatementHandle stmt;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt.handle))) {
        error = diagnostics(SQL_HANDLE_DBC, m_dbc);
        return false;
    }
    SQLSetStmtAttr(stmt.handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(QueryTimeoutSeconds), 0);
    std::vector<SQLWCHAR> text = wide(sql);
    SQLRETURN rc = SQLExecDirectW(stmt.handle, text.data(), SQL_NTS);
    if (!ok(rc) && rc != SQL_NO_DATA) {
        error = diagnostics(SQL_HANDLE_STMT, stmt.handle);
        return false;
    }
    SQLLEN rows = 0;
    // Taken before the walk, so for a batch with several results this is the count of the first
    // one.
    m_rowsAffected = (rc != SQL_NO_DATA && ok(SQLRowCount(stmt.handle, &rows)) && rows > 0) ? rows : 0;
    // Walk all results of the statement (a SQL Server batch may give several).
    for (;;) {
        SQLSMALLINT columns = 0;
        // Results without columns, such as that of an INSERT, are passed over. After SQL_NO_DATA
        // from the execution there is nothing to describe, and columns stays 0.
        if (rc != SQL_NO_DATA && !ok(SQLNumResultCols(stmt.handle, &columns))) {
            error = diagnostics(SQL_HANDLE_STMT, stmt.handle);
            return false;
        }
        if (columns > 0 && result && !haveResult) {
            haveResult = true;
            result->Columns.clear();
            result->Rows.clear();
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                SQLWCHAR name[256] = {};
                SQLSMALLINT nameLength = 0, dataType = 0, digits = 0, nullable = 0;
                SQLULEN size = 0;
                if (!ok(SQLDescribeColW(stmt.handle, c, name, 256, &nameLength, &dataType, &size, &digits,
                                        &nullable))) {
                    error = diagnostics(SQL_HANDLE_STMT, stmt.handle);
                    return false;
                }
                result->Columns.append({fromWide(name, std::min<qsizetype>(nameLength, 255)), adoType(dataType)});
            }
            for (;;) {
                rc = SQLFetch(stmt.handle);
                if (rc == SQL_NO_DATA)
                    break;
                if (!ok(rc)) {
                    error = diagnostics(SQL_HANDLE_STMT, stmt.handle);
                    return false;
                }
                // Columns are read from left to right, since many drivers allow SQLGetData only in
                // ascending column order.
                std::vector<QVariant> row(static_cast<size_t>(columns));
                for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c)
                    if (!readValue(stmt.handle, c, result->Columns[c - 1].Type, row[c - 1], error))
                        return false;
                result->Rows.push_back(std::move(row));
            }
        }
        // Moving on also discards rows that were not fetched. The walk continues after the wanted
        // result because errors of later statements in a batch surface only here.
        rc = SQLMoreResults(stmt.handle);
        if (rc == SQL_NO_DATA)
            break;
        if (!ok(rc)) {
            error = diagnostics(SQL_HANDLE_STMT, stmt.handle);
            return false;
        }
    }
    return true;
}

bool TOdbcDatabase::noteLoss(bool ok, const QString &error)
{
    // The flag is never cleared again, so once the connection is lost this object keeps reporting
    // it. A connection that could not be made has a different leading text and does not set it.
    if (!ok && error.startsWith(ConnectionLost))
        m_lost = true;
    return ok;
}

bool TOdbcDatabase::Execute(const QString &sql, QString &error)
{
    return noteLoss(execute(sql, error), error);
}

bool TOdbcDatabase::execute(const QString &sql, QString &error)
{
    bool haveResult = false;
    // SQL Server gets the text whole, because variables declared in a batch exist only within that
    // batch. For the others the first failing statement stops the run, and outside a transaction
    // the effects of those before it remain.
    if (m_backend == TSqlBackend::SqlServer)
        return executeOne(sql, nullptr, haveResult, error);
    for (const QString &statement : TSqlDialect::SplitStatements(sql))
        if (!executeOne(statement, nullptr, haveResult, error))
            return false;
    return true;
}

bool TOdbcDatabase::Query(const QString &sql, TQueryResult &result, QString &error)
{
    return noteLoss(query(sql, result, error), error);
}

bool TOdbcDatabase::query(const QString &sql, TQueryResult &result, QString &error)
{
    bool haveResult = false;
    const QStringList statements =
        m_backend == TSqlBackend::SqlServer ? QStringList{sql} : TSqlDialect::SplitStatements(sql);
    // All statements are run, also those after the one that supplied the rows. A text that creates
    // a table, fills it and then selects from it therefore yields the rows of the SELECT.
    for (const QString &statement : statements)
        if (!executeOne(statement, &result, haveResult, error))
            return false;
    if (!haveResult) {
        error = QStringLiteral("Die Anweisung liefert keine Datensätze.");
        return false;
    }
    return true;
}

bool TOdbcDatabase::Begin(QString &error)
{
    // ODBC has no call to begin a transaction: with autocommit off, the next statement opens one
    // implicitly.
    if (!ok(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        error = diagnostics(SQL_HANDLE_DBC, m_dbc);
        return noteLoss(false, error);
    }
    return true;
}

bool TOdbcDatabase::BeginReadSnapshot(QString &error)
{
    if (m_backend == TSqlBackend::SqlServer) {
        // Snapshot isolation where the database allows it; otherwise serializable, which holds the rows read.
        TQueryResult state;
        QString ignored;
        // State 1 means that snapshot isolation is switched on. If the query fails or gives no
        // row, the result is false and the serializable level is used, so its error text is not
        // passed on.
        const bool snapshot =
            Query(QStringLiteral("SELECT snapshot_isolation_state FROM sys.databases WHERE name = DB_NAME()"), state,
                  ignored) &&
            !state.Rows.empty() && !state.Rows.front().empty() && state.Rows.front().front().toInt() == 1;
        if (!Execute(snapshot ? QStringLiteral("SET TRANSACTION ISOLATION LEVEL SNAPSHOT")
                              : QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"),
                     error))
            return false;
        m_isolationChanged = true;
    }
    if (!Begin(error))
        return false;
    // PostgreSQL applies SET TRANSACTION to the current transaction only and demands it before the
    // first query, so it follows Begin, whereas the SQL Server level is set for the session
    // beforehand. Other back ends get a plain transaction.
    if (m_backend == TSqlBackend::PostgreSQL &&
        !Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"), error)) {
        QString ignored;
        // Switches autocommit back on. Its own error goes to a separate text so that the caller
        // sees why the SET failed.
        endTransaction(false, ignored);
        return false;
    }
    return true;
}

bool TOdbcDatabase::endTransaction(bool commit, QString &error)
{
    bool result = true;
    if (!ok(SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK))) {
        error = diagnostics(SQL_HANDLE_DBC, m_dbc);
        result = false;
        // Switching autocommit on commits a transaction that is still open. After a failed commit
        // the work is therefore rolled back first, so that a call reported as failed does not take
        // effect after all.
        if (commit)
            SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    }
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (m_isolationChanged) {
        // SQL Server keeps the level for the session: later transactions read committed again.
        m_isolationChanged = false;
        // Runs after autocommit is back on, so the statement does not open a new transaction. A
        // failure here leaves the outcome of the commit or rollback as it is.
        QString ignored;
        Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"), ignored);
    }
    return result;
}

bool TOdbcDatabase::Commit(QString &error)
{
    return noteLoss(endTransaction(true, error), error);
}

bool TOdbcDatabase::Rollback(QString &error)
{
    return noteLoss(endTransaction(false, error), error);
}
