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
