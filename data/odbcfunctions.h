#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/** One ODBC data source as the driver manager lists it (odbc.ini of the user and of the system). */
struct TOdbcDataSource
{
    QString Name;
    QString Description; ///< the driver's name or the data source's description
};

/** One key=value entry of an ODBC connect text, as written (a braced value keeps its braces). */
struct TOdbcEntry
{
    QString Key;
    QString Value; ///< null for an entry without "="
};

/** The entries of a connect text; ";" inside braces does not end an entry, blank entries are dropped. */
QList<TOdbcEntry> OdbcSplitConnectText(const QString &text);
/** The entries joined with ";". */
QString OdbcJoinConnectText(const QList<TOdbcEntry> &entries);
/** The value of the first entry named key (compared without regard to case), braces removed; null when missing. */
QString OdbcEntryValue(const QList<TOdbcEntry> &entries, const QString &key);

/** The data sources the driver manager knows, user and system ones, in its order. */
QList<TOdbcDataSource> OdbcDataSources();

/** The longest completed connect text the driver manager may return; a longer one is an error, never cut. */
inline constexpr int OdbcConnectTextMax = 4095;

/**
 * The message of ShowODBCError: "Datenbankfehler #" and the return code,
 * then for every diagnostic record of the handle CR LF "SQL Error State:"
 * state, CR LF "Native Error Code: " code, CR LF "ODBC Error: " text.
 * Password entries of connect texts the driver echoes and the given
 * secrets are replaced by "***". handle is an ODBC handle of handleType
 * (SQL_HANDLE_ENV, SQL_HANDLE_DBC, ...).
 */
QString ODBCErrorText(int returnCode, short handleType, void *handle, const QStringList &secrets = {});

/** Shows ODBCErrorText as an error message through the program's notifier. */
void ShowODBCError(int returnCode, short handleType, void *handle, const QStringList &secrets = {});

/** The values of the PWD= and Password= entries of an ODBC connect text (braces removed). */
QStringList OdbcConnectTextPasswords(const QString &connectText);

/**
 * Connects once with connectText without prompting (the connect dialog
 * prompts) and disconnects again at once. True with the driver manager's
 * completed connect text in completed. On failure the reason has been shown
 * (the driver's diagnostic records through ShowODBCError, no usable ODBC
 * environment, or a completed text longer than OdbcConnectTextMax) and
 * false is returned; completed is then left unchanged. A completed text
 * that names neither a driver nor a data source (some drivers drop the
 * DRIVER entry they were given) gets the DRIVER entry of connectText back,
 * so that it connects again at the next start.
 */
bool OdbcTryConnect(const QString &connectText, QString &completed);
