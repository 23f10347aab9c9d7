#pragma once

#include <QString>

/**
 * Writes a new SQLite database at path from the schema script schemaPath,
 * holding one realistic show (key 1) of about catCount cat registrations:
 * about one exhibitor for two cats, 40 classes, both days, German names with
 * umlauts, one to three classes per cat, cage numbers unique per day.
 * Returns false with error when it cannot.
 */
bool MakeBigShow(const QString &path, const QString &schemaPath, int catCount, QString &error);
