#pragma once

#include <QDate>
#include <QString>

/**
 * Creates a new SQLite database file from the schema built into the tool,
 * optionally with the demonstration show. The file is built under a
 * temporary name beside the target and renamed only when everything
 * succeeded, so a failure never leaves a half-created file; an existing
 * file is never overwritten.
 *
 * Returns true with a German summary in message, or false with a German
 * error text in message.
 */
bool CreateDatabase(const QString &fileName, bool demo, const QDate &today, QString &message);

/**
 * Loads the shipped schema for the server's kind (PostgreSQL, SQL Server)
 * and optionally the demonstration show into the existing, empty database
 * that the ODBC connect text names. Everything runs in one transaction: a
 * failure leaves the database as it was. A database that already holds
 * tables is refused.
 *
 * Returns true with a German summary in message, or false with a German
 * error text in message (the password never appears in it).
 */
bool LoadServerDatabase(const QString &connectText, bool demo, const QDate &today, QString &message);
