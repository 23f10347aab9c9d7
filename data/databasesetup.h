#pragma once

#include <QString>
#include <functional>

class TZrADOTable;

/**
 * Fills a freshly created database before it gets its final name; db is
 * open on the new file. Returns false with a German reason in error, or
 * true with a short summary of what it wrote in summary.
 */
using TDatabaseFill = std::function<bool(TZrADOTable &db, QString &summary, QString &error)>;

/**
 * Creates a new SQLite database file with the program's schema (built into
 * the program from schema/sqlite.sql) and, when fill is given, lets it write
 * rows into the new database. The file is built under a temporary name
 * beside the target and renamed only when everything succeeded, so a
 * failure never leaves a half-created file; an existing file is never
 * overwritten. Runs no statement on any other database.
 *
 * Returns true with a German summary in message, or false with a German
 * error text in message.
 */
bool CreateDatabase(const QString &fileName, QString &message, const TDatabaseFill &fill = {});

/**
 * Loads the shipped schema for the server's kind (PostgreSQL, SQL Server)
 * into the existing, empty database that the ODBC connect text names and,
 * when fill is given, lets it write rows. Everything runs in one
 * transaction: a failure leaves the database as it was. A database that
 * already holds tables is refused.
 *
 * Returns true with a German summary in message, or false with a German
 * error text in message (the password never appears in it).
 */
bool LoadServerDatabase(const QString &connectText, QString &message, const TDatabaseFill &fill = {});
