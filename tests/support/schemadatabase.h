#pragma once
// Building blocks of the suites' test databases: a fresh SQLite file with
// the program's schema, opened as Optionen.DB() the way the program opens a
// file database (kind 1), and short queries on that connection.

#include <QString>

/**
 * Writes a new SQLite database file at path with the program's schema from
 * schema/sqlite.sql; with withSchema false the file holds one table the
 * program does not know. Returns false and sets error when that fails.
 * New keys start at 1 for shows, 1001 for exhibitors, 2001 for cats, 3001
 * for registrations, 4001 for cat registrations, 5001 for classes and 6001
 * for class links, so that a key of the wrong table finds nothing; with
 * keyRanges false every table counts from 1.
 */
bool CreateSchemaDatabase(const QString &path, bool withSchema, QString &error, bool keyRanges = true);

/**
 * Points Optionen.DB() at the SQLite file path (kind 1, no message boxes)
 * and connects. Returns whether the connection is open; the reason of a
 * failure is in Optionen.DB().LastError.
 */
bool ConnectSchemaDatabase(const QString &path);

/** Closes Optionen.DB(), clears its connection data and lets it show messages again. */
void DisconnectSchemaDatabase();

/** The first column of the first row of sql as text, or "<none>" / "<null>" / "<error> ...". */
QString SchemaDatabaseValue(const QString &sql);

/** Number of rows of table that satisfy where. */
int SchemaDatabaseCount(const QString &table, const QString &where);

class TZrADOTable;

/**
 * The ODBC connect text of a PostgreSQL test server's maintenance database,
 * taken from the environment variable MIVO_TEST_CONNECT; empty when the
 * suites run on SQLite files only (tools/test-postgres.sh sets it).
 */
QString TestServerConnectText();

/**
 * A fresh database with the program's schema: a SQLite file in a temporary
 * folder, or, when a test server is given (TestServerConnectText), a new
 * database on that server loaded from schema/postgresql.sql and dropped
 * again when this object goes.
 */
class TFreshDatabase
{
public:
    /**
     * withSchema false gives a database with one table the program does not
     * know; keyRanges as for CreateSchemaDatabase, on the server as well.
     */
    explicit TFreshDatabase(bool withSchema = true, bool keyRanges = true);
    ~TFreshDatabase();
    TFreshDatabase(const TFreshDatabase &) = delete;
    TFreshDatabase &operator=(const TFreshDatabase &) = delete;

    /** Points db at this database (kind 1 for the file, kind 0 for the server), without messages, and connects. */
    bool Connect(TZrADOTable &db) const;
    /** True when the database lives on the test server. */
    bool OnServer() const { return !ConnectText.isEmpty(); }

    bool Ok = false;
    QString Error;
    /** The SQLite file (empty on the server). */
    QString Path;
    /** The ODBC connect text of the server database (empty for a file). */
    QString ConnectText;

private:
    QString m_folder;
    QString m_serverName;
};
