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

/**
 * Writes a new SQLite database at path from the schema script schemaPath,
 * holding a club's twenty years: 200 shows, 15,000 exhibitors with two cats
 * each (30,000 cats) and 100,000 cat registrations, made from a fixed seed.
 * Show 1 is the biggest (3,000 cat registrations, as MakeBigShow's); the
 * others share the rest. Names include umlauts, apostrophes and other scripts.
 */
bool MakeClubYears(const QString &path, const QString &schemaPath, QString &error);
