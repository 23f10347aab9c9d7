#pragma once

#include <QString>

class TZrADOTable;

/**
 * Points db at the database a command-line tool was given: a SQLite file
 * (--db FILE, kind 1) or an ODBC connect text (--connect TEXT, kind 0, for
 * example a PostgreSQL server), and connects without message boxes. Exactly
 * one of fileName and connectText must be given. Returns false with a German
 * reason in error (the password of a connect text never appears in it).
 */
bool ConnectGivenDatabase(TZrADOTable &db, const QString &fileName, const QString &connectText, QString &error);

/** The environment variable a command-line tool takes the server password from. */
inline constexpr char PasswordVariable[] = "MIVO_PASSWORD";

/**
 * connectText with the password of the environment variable MIVO_PASSWORD
 * added as its PWD= entry, when the variable is set and the text names no
 * password of its own; otherwise connectText as it stands.
 */
QString WithPasswordFromEnvironment(const QString &connectText);
