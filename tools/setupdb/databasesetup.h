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
