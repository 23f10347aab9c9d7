/*
 * Takes ODBC connect texts apart and rebuilds them, lists data sources, words driver errors and
 * tries out a connection. OdbcSplitConnectText yields entries in their written form, with braces
 * kept, so OdbcJoinConnectText can put them together unchanged, while OdbcEntryValue delivers the
 * plain value. OdbcTryConnect uses these to return a connect text that can be stored, and closes
 * its trial connection again. The passwords found in the text go along to the error functions,
 * which mask them before anything is shown.
 */
#include "data/odbcfunctions.h"

#include "base/notifier.h"
#include "data/odbcdatabase.h"
#include "data/odbcwide.h"

#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace {

bool ok(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

using OdbcWide::fromWide;
using OdbcWide::wide;

/** True when one of the handle's diagnostic records has the given state. */
bool hasState(SQLSMALLINT type, SQLHANDLE handle, const QString &wanted)
{
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        // Only the state is of interest, so a short buffer is enough: a cut message is reported as
        // SQL_SUCCESS_WITH_INFO, which ok accepts.
        SQLWCHAR message[16];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type, handle, i, state, &native, message, 16, &length);
        if (!ok(rc))
            return false;
        if (fromWide(state, 5) == wanted)
            return true;
    }
}

/** Frees the ODBC handles of one connect attempt in the right order. */
struct TConnectHandles
{
    SQLHENV Env = SQL_NULL_HENV;
    SQLHDBC Dbc = SQL_NULL_HDBC;
    // To be set only once the connect has succeeded, since the destructor disconnects before it
    // frees the handle.
    bool Connected = false;
    ~TConnectHandles()
    {
        if (Connected)
            SQLDisconnect(Dbc);
        if (Dbc != SQL_NULL_HDBC)
            SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
        if (Env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, Env);
    }
};

} // namespace

QList<TOdbcEntry> OdbcSplitConnectText(const QString &text)
{
    QList<TOdbcEntry> entries;
    QString current;
    // Inside braces a ";" belongs to the value and "}}" is an escaped brace that does not end it.
    // "DSN=a;PWD={x;y}}z}" gives DSN with a and PWD with {x;y}}z}, braces included.
    bool braced = false;
    auto flush = [&] {
        const QString entry = current.trimmed();
        current.clear();
        if (entry.isEmpty())
            return;
        // Only the first "=" separates, so "PWD=a=b" has the value a=b. An entry without "=" gets
        // a null value, which OdbcJoinConnectText writes back as the bare key.
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            entries.append({entry, QString()});
        else
            entries.append({entry.left(eq).trimmed(), entry.mid(eq + 1).trimmed()});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            braced = true;
        } else if (c == QLatin1Char('}')) {
            if (braced && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
                current += QStringLiteral("}}");
                ++i;
                continue;
            }
            braced = false;
        } else if (c == QLatin1Char(';') && !braced) {
            flush();
            continue;
        }
        current += c;
    }
    // The last entry usually has no ";" after it and would be lost without this. After a trailing
    // ";" nothing is left and flush adds no entry.
    flush();
    return entries;
}

QString OdbcJoinConnectText(const QList<TOdbcEntry> &entries)
{
    QStringList parts;
    for (const TOdbcEntry &e : entries)
        parts << (e.Value.isNull() ? e.Key : e.Key + QLatin1Char('=') + e.Value);
    return parts.join(QLatin1Char(';'));
}

QString OdbcEntryValue(const QList<TOdbcEntry> &entries, const QString &key)
{
    for (const TOdbcEntry &e : entries) {
        if (e.Key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // The first entry with the key decides, in upper or lower case. A key without a value
        // gives an empty but non-null text, so a caller can tell it from a missing key, for which
        // the result is null.
        QString value = e.Value.isNull() ? QStringLiteral("") : e.Value;
        if (value.size() >= 2 && value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')))
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
        return value;
    }
    return {};
}

QList<TOdbcDataSource> OdbcDataSources()
{
    QList<TOdbcDataSource> sources;
    TConnectHandles handles;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles.Env)))
        return sources;
    // The version has to be declared before the environment can list data sources.
    SQLSetEnvAttr(handles.Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR description[1024];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (ok(SQLDataSourcesW(handles.Env, direction, name, SQL_MAX_DSN_LENGTH + 1, &nameLength, description, 1024,
                              &descriptionLength))) {
        sources.append({fromWide(name, std::min<qsizetype>(nameLength, SQL_MAX_DSN_LENGTH)),
                        fromWide(description, std::min<qsizetype>(descriptionLength, 1023))});
        direction = SQL_FETCH_NEXT;
    }
    return sources;
}

QStringList OdbcConnectTextPasswords(const QString &connectText)
{
    // The key must stand at the start or after a ";", so "MYPWD=x" is not taken for a password.
    // From "PWD={a;b}}c};Server=s" the result is a;b}c, the plain form in which a driver might
    // repeat it. Entries with an empty value are left out.
    static const QRegularExpression entry(
        QStringLiteral("(?:^|;)\\s*(?:PWD|Password)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList passwords;
    for (auto it = entry.globalMatch(connectText); it.hasNext();) {
        QString value = it.next().captured(1).trimmed();
        if (value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')))
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
        if (!value.isEmpty())
            passwords << value;
    }
    return passwords;
}

QString ODBCErrorText(int returnCode, short handleType, void *handle, const QStringList &secrets)
{
    QString text = QStringLiteral("Datenbankfehler #") + QString::number(returnCode);
    const QString crlf = QStringLiteral("\r\n");
    // Without a handle there are no records to read, and the text consists of the heading with the
    // return code alone.
    for (SQLSMALLINT i = 1; handle; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[512] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message, 512, &length);
        if (!ok(rc))
            break;
        text += crlf + QStringLiteral("SQL Error State:") + fromWide(state, 5) + crlf +
                QStringLiteral("Native Error Code: ") + QString::number(native) + crlf +
                QStringLiteral("ODBC Error: ") + fromWide(message, std::min<qsizetype>(length, 511));
    }
    // Masking is applied to the finished text, so it covers the messages of all records.
    return TOdbcDatabase::ScrubPasswords(text, secrets);
}

void ShowODBCError(int returnCode, short handleType, void *handle, const QStringList &secrets)
{
    Notify(TMessageKind::Fehler, ODBCErrorText(returnCode, handleType, handle, secrets));
}

bool OdbcTryConnect(const QString &connectText, QString &completed)
{
    TConnectHandles handles;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles.Env))) {
        // Set back to null so that the destructor does not try to free a handle that was never
        // allocated.
        handles.Env = SQL_NULL_HENV;
        Notify(TMessageKind::Fehler, QStringLiteral("Environment-Handle konnte nicht ermittelt werden!"));
        return false;
    }
    // Collected before the first driver call that can fail with a message, since every report
    // below needs them.
    const QStringList secrets = OdbcConnectTextPasswords(connectText);
    SQLRETURN rc = SQLSetEnvAttr(handles.Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    // When a connection handle cannot be allocated, ODBC records the reason on the environment.
    // Setting rc to SQL_ERROR leads this case into the same report as a failed version setting.
    if (ok(rc) && !ok(SQLAllocHandle(SQL_HANDLE_DBC, handles.Env, &handles.Dbc))) {
        handles.Dbc = SQL_NULL_HDBC;
        rc = SQL_ERROR;
    }
    if (!ok(rc)) {
        ShowODBCError(rc, SQL_HANDLE_ENV, handles.Env, secrets);
        return false;
    }
    // The input is passed whole (unixODBC takes any length); only the output has a fixed buffer.
    std::vector<SQLWCHAR> in = wide(connectText);
    std::vector<SQLWCHAR> out(OdbcConnectTextMax + 1, 0);
    SQLSMALLINT outLength = 0;
    rc = SQLDriverConnectW(handles.Dbc, nullptr, in.data(), SQL_NTS, out.data(), SQLSMALLINT(out.size()), &outLength,
                           SQL_DRIVER_NOPROMPT);
    // This is the ODBC answer for a cancelled connect, so it ends without a message. The other
    // failures in this function are reported to the user.
    if (rc == SQL_NO_DATA)
        return false;
    if (!ok(rc)) {
        ShowODBCError(rc, SQL_HANDLE_DBC, handles.Dbc, secrets);
        return false;
    }
    handles.Connected = true;
    // A cut output shows in two ways: the reported full length exceeds the limit, or the driver
    // gives state 01004, data truncated.
    if (outLength > OdbcConnectTextMax ||
        (rc == SQL_SUCCESS_WITH_INFO && hasState(SQL_HANDLE_DBC, handles.Dbc, QStringLiteral("01004")))) {
        // A cut connect text would be stored and fail, or worse connect elsewhere, at the next start.
        Notify(TMessageKind::Fehler,
               QStringLiteral("Der vom ODBC-Treiber vervollständigte Verbindungstext ist mit %1 Zeichen zu lang "
                              "(höchstens %2 Zeichen) und kann nicht übernommen werden.")
                   .arg(outLength)
                   .arg(OdbcConnectTextMax));
        return false;
    }
    QList<TOdbcEntry> result = OdbcSplitConnectText(fromWide(out.data(), outLength));
    // The completed text may name neither a driver nor a data source, and could then not be used
    // to connect again. The caller's DRIVER entry is put in front: "DRIVER=X;Database=a" completed
    // to "DSN=;Database=a" gives "DRIVER=X;Database=a".
    if (OdbcEntryValue(result, QStringLiteral("DRIVER")).isEmpty() &&
        OdbcEntryValue(result, QStringLiteral("DSN")).isEmpty()) {
        const QList<TOdbcEntry> given = OdbcSplitConnectText(connectText);
        for (const TOdbcEntry &e : given) {
            if (e.Key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0) {
                // Empty DSN and DRIVER entries are removed first, so that the restored entry is
                // the only one naming the target.
                result.removeIf([](const TOdbcEntry &r) {
                    return r.Key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0 ||
                           r.Key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0;
                });
                result.prepend(e);
                break;
            }
        }
    }
    // Written only on success, so after a failure the caller's text is unchanged.
    completed = OdbcJoinConnectText(result);
    return true;
}
