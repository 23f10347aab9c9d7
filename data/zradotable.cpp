#include "data/zradotable.h"

#include "base/inifile.h"
#include "base/notifier.h"
#include "base/secretstore.h"
#include "data/connectiondialogs.h"
#include "data/odbcdatabase.h"
#include "data/odbcfunctions.h"
#include "data/sqlitedatabase.h"

#include <QHash>

// Kept apart from TZrADOTable so that a recordset can test through a weak pointer whether the
// connection still exists.
struct TConnectionState
{
    // Null means not connected; Connected() tests just this.
    std::unique_ptr<TDbBackend> backend;
    // This class's own record of an open transaction. It is cleared before a commit or rollback is
    // tried, so a failure does not leave it set.
    bool inTransaction = false;
    // Used by a recordset's requery to report errors; null once the table object is being
    // destroyed.
    TZrADOTable *owner = nullptr;
    /** The connection broke and could not be opened again so far. */
    bool lost = false;
    /** The statements execParams ran, rewritten for this back end, by their text. */
    QHash<QString, QString> rewritten;
};

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");
const QString NotOpen = QStringLiteral("Die Verbindung zur Datenbank ist nicht geöffnet.");
const QString StillLost =
    QStringLiteral("Die Verbindung zum Datenbankserver ist unterbrochen und lässt sich noch nicht wiederherstellen.");

/** A text span [begin, end) inside a connect text. */
struct Span
{
    qsizetype begin;
    qsizetype end;
};

/**
 * The value spans of PWD= and Password= entries of an ODBC connect text. Values
 * may be enclosed in braces (ODBC) or double quotes.
 */
QList<Span> passwordSpans(const QString &text)
{
    // Walks the text entry by entry. In "DSN=a;PWD={b;c};X=1" the password value starts at 10; the
    // braces hide the inner ";", so the span is [10,15) and the walk goes on at 16.
    QList<Span> spans;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype v = eq + 1;
        qsizetype end = v;
        // Blanks are skipped just to recognise an opening brace or quote. The span still starts
        // right behind the "=", so users of the value trim it.
        while (end < n && text.at(end).isSpace())
            ++end;
        if (end < n && text.at(end) == QLatin1Char('{')) {
            ++end;
            while (end < n) {
                if (text.at(end) == QLatin1Char('}')) {
                    // "}}" stands for one brace inside the value and does not end it.
                    if (end + 1 < n && text.at(end + 1) == QLatin1Char('}')) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (end < n && text.at(end) == QLatin1Char('"')) {
            // With no closing quote the value is taken to run to the end of the text, so all of
            // the rest counts as password.
            const qsizetype close = text.indexOf(QLatin1Char('"'), end + 1);
            end = close < 0 ? n : close + 1;
        }
        // Whatever stands between a closing brace or quote and the next ";" still belongs to the
        // value.
        const qsizetype semi = text.indexOf(QLatin1Char(';'), end);
        end = semi < 0 ? n : semi;
        if (key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            spans.append({v, end});
        i = end + 1;
    }
    return spans;
}

bool insideSpan(const QList<Span> &spans, qsizetype pos)
{
    for (const Span &s : spans)
        if (pos >= s.begin && pos < s.end)
            return true;
    return false;
}

QString scrubSecrets(const QString &text, const QStringList &secrets)
{
    return TOdbcDatabase::ScrubPasswords(text, secrets);
}

/** The ODBC entry for key, as the settings memo shows it (see Description). */
QString odbcEntry(const QString &odbc, const QString &key, const QList<Span> &passwords)
{
    const QString needle = key + QLatin1Char('=');
    qsizetype pos = odbc.indexOf(needle, 0, Qt::CaseInsensitive);
    // An occurrence inside a password value would show a part of the password.
    while (pos >= 0 && insideSpan(passwords, pos))
        pos = odbc.indexOf(needle, pos + 1, Qt::CaseInsensitive);
    if (pos < 0)
        return {};
    // A ";" inside double quotes is part of the value and does not end the entry. The result
    // includes the key as it is written in the text.
    bool quoted = false;
    qsizetype end = pos;
    for (; end < odbc.size(); ++end) {
        const QChar c = odbc.at(end);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted)
            break;
    }
    return odbc.mid(pos, end - pos);
}

} // namespace

TZrADOTable::TZrADOTable() : m_state(std::make_shared<TConnectionState>())
{
    // The state must exist before Reset, which calls Disconnect and reads it.
    m_state->owner = this;
    Reset();
}

// Closing rolls back an open transaction. The owner is cleared afterwards because a requery may
// hold the state at that moment and must not report through a destroyed object.
TZrADOTable::~TZrADOTable()
{
    Disconnect();
    m_state->owner = nullptr;
}

bool TZrADOTable::Connected() const
{
    return m_state->backend != nullptr;
}

// Typ -1 means that no kind of database is chosen: Connect then reports an error and
// ConnectionString is empty. The kept values go too, so that a later save cannot write protected
// values from earlier settings.
void TZrADOTable::Reset()
{
    Disconnect();
    ODBCdata.clear();
    FileName.clear();
    Typ = -1;
    m_keptODBCdata.clear();
    m_keptSQLpassword.clear();
}

// Copies settings, not the connection: this object ends up closed and source keeps its own
// connection. Assigning an object to itself still closes it. The kept values come along so that
// saving the copy does not lose a value that could not be decrypted.
void TZrADOTable::Assign(const TZrADOTable &source)
{
    Disconnect();
    if (&source == this)
        return;
    ODBCdata = source.ODBCdata;
    m_keptODBCdata = source.m_keptODBCdata;
    m_keptSQLpassword = source.m_keptSQLpassword;
    SQLServer = source.SQLServer;
    SQLDataBase = source.SQLDataBase;
    SQLusername = source.SQLusername;
    SQLpassword = source.SQLpassword;
    initialcatalog = source.initialcatalog;
    FileName = source.FileName;
    Typ = source.Typ;
    Silent = source.Silent;
}

// Closes an open connection through Reset. That call has to come first, since it also empties the
// kept values that are filled below.
void TZrADOTable::LoadFromIni(const TIniFile &ini, const QString &section)
{
    Reset();
    // On failure the plain value is empty and the kept one is filled. SaveToIni recognises an
    // unreadable value by exactly this pair.
    auto readProtected = [&](const QString &key, QString &kept) {
        const QString stored = ini.ReadString(section, key);
        QString why;
        const std::optional<QString> plain = SecretStore::Unprotect(stored, &why);
        if (plain)
            return *plain;
        // Kept as stored, so that saving the settings does not lose it: with the key back it reads again.
        kept = stored;
        ReportError(QStringLiteral("Der geschützte Wert \"%1\" im Abschnitt \"%2\" der Datei %3 kann nicht "
                                   "entschlüsselt werden: %4 Der gespeicherte Wert bleibt erhalten. Bringen Sie den "
                                   "Schlüssel zurück oder richten Sie die Datenbankverbindung neu ein.")
                        .arg(key, section, ini.FileName(), why));
        return QString();
    };
    ODBCdata = readProtected(QStringLiteral("ODBCdata"), m_keptODBCdata);
    // A section without this entry is read as kind 0, ODBC, not as -1.
    Typ = ini.ReadInteger(section, QStringLiteral("Typ"), 0);
    FileName = ini.ReadString(section, QStringLiteral("FileName"));
    SQLServer = ini.ReadString(section, QStringLiteral("SQLServer"));
    SQLDataBase = ini.ReadString(section, QStringLiteral("SQLDataBase"));
    SQLusername = ini.ReadString(section, QStringLiteral("SQLusername"));
    SQLpassword = readProtected(QStringLiteral("SQLpassword"), m_keptSQLpassword);
    initialcatalog = ini.ReadString(section, QStringLiteral("initialcatalog"));
}

bool TZrADOTable::SaveToIni(TIniFile &ini, const QString &section)
{
    QString error;
    // A value that could not be read (its key is missing) and was not entered anew is written back as it was.
    const QString odbc =
        ODBCdata.isEmpty() && !m_keptODBCdata.isEmpty() ? m_keptODBCdata : SecretStore::Protect(ODBCdata, &error);
    if (!ODBCdata.isEmpty() && odbc.isEmpty()) {
        LastError = QStringLiteral("Die ODBC-Verbindungsdaten können nicht geschützt gespeichert werden: ") + error;
        return false;
    }
    const QString password = SQLpassword.isEmpty() && !m_keptSQLpassword.isEmpty()
                                 ? m_keptSQLpassword
                                 : SecretStore::Protect(SQLpassword, &error);
    if (!SQLpassword.isEmpty() && password.isEmpty()) {
        LastError = QStringLiteral("Das Kennwort kann nicht geschützt gespeichert werden: ") + error;
        return false;
    }
    const bool ok = ini.WriteString(section, QStringLiteral("ODBCdata"), odbc) &&
                    ini.WriteInteger(section, QStringLiteral("Typ"), Typ) &&
                    ini.WriteString(section, QStringLiteral("FileName"), FileName) &&
                    ini.WriteString(section, QStringLiteral("SQLServer"), SQLServer) &&
                    ini.WriteString(section, QStringLiteral("SQLpassword"), password) &&
                    ini.WriteString(section, QStringLiteral("SQLDataBase"), SQLDataBase) &&
                    ini.WriteString(section, QStringLiteral("SQLusername"), SQLusername) &&
                    ini.WriteString(section, QStringLiteral("initialcatalog"), initialcatalog);
    if (!ok)
        LastError = ini.LastError();
    return ok;
}

// Gives the settings as an ADO provider text. Connect does not use it but builds its own. For
// kinds 2 and 3 it contains the password in plain text, and for kind 0 whatever ODBCdata holds, so
// use Description for display.
QString TZrADOTable::ConnectionString() const
{
    switch (Typ) {
    case 0:
        return QStringLiteral("Provider=MSDASQL;") + ODBCdata;
    case 1:
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=") + FileName;
    case 2:
        return QStringLiteral("PROVIDER=MSDASQL;Driver={SQL SERVER};Server=") + SQLServer +
               QStringLiteral(";DATABASE=") + SQLDataBase + QStringLiteral(";UID=") + SQLusername +
               QStringLiteral(";PWD=") + SQLpassword;
    case 3:
        return QStringLiteral("Provider=IBMDA400;Data Source=") + SQLServer +
               QStringLiteral(";Protection Level=NONE;Catalog Library List=") + initialcatalog +
               QStringLiteral(";User ID=") + SQLusername + QStringLiteral(";Password=") + SQLpassword;
    default:
        return {};
    }
}

QString TZrADOTable::Description() const
{
    switch (Typ) {
    case 0: {
        QString text = QStringLiteral("ODBC:") + Tab;
        // The spans are found once for the whole text, so that each key's search can skip matches
        // lying inside a password.
        const QList<Span> passwords = passwordSpans(ODBCdata);
        for (const QString &key :
             {QStringLiteral("Driver"), QStringLiteral("DSN"), QStringLiteral("SERVER"), QStringLiteral("DATABASE")}) {
            const QString entry = odbcEntry(ODBCdata, key, passwords);
            if (!entry.isEmpty())
                text += scrubSecrets(entry, {}) + CrLf + Tab;
        }
        return text;
    }
    case 1:
        return QStringLiteral("MS-JET:") + Tab + QStringLiteral("File=") + FileName;
    case 2:
        return QStringLiteral("SQL-Server:") + Tab + SQLServer + CrLf + QStringLiteral("Datenbank:") + Tab +
               SQLDataBase + CrLf + QStringLiteral("Username:") + Tab + SQLusername;
    case 3:
        return QStringLiteral("Server:") + Tab + SQLServer + CrLf + QStringLiteral("Ausgangskatalog:") + Tab +
               initialcatalog + CrLf + QStringLiteral("Username:") + Tab + SQLusername;
    default:
        return QStringLiteral("noch nicht festgelegt !");
    }
}

// The new back end is built in a local variable and stored only when opening succeeded. After a
// failure the object is closed, even if it was connected before. A case that cannot open anything
// sets reason and leaves backend null, which leads to the shared error report below.
bool TZrADOTable::Connect()
{
    if (Connected())
        Disconnect();
    QString reason;
    std::unique_ptr<TDbBackend> backend;
    switch (Typ) {
    case 0: {
        if (ODBCdata.trimmed().isEmpty()) {
            reason = QStringLiteral("Es sind keine ODBC-Verbindungsdaten festgelegt.");
            break;
        }
        backend = TOdbcDatabase::Open(ODBCdata, reason);
        break;
    }
    case 1:
        backend = TSQLiteDatabase::Open(FileName, reason);
        break;
    case 2: {
        const QString driver = TOdbcDatabase::SqlServerDriver();
        if (driver.isEmpty()) {
            reason = QStringLiteral("Es ist kein ODBC-Treiber für SQL Server installiert (zum Beispiel FreeTDS aus "
                                    "dem Paket tdsodbc).");
            break;
        }
        // Values are quoted so that a ";" in a password cannot change the connect text.
        QString braced = driver;
        // Inside ODBC braces a closing brace has to be doubled: a driver named A}B is written
        // {A}}B}.
        braced.replace(QLatin1Char('}'), QStringLiteral("}}"));
        const QString text =
            QStringLiteral("Driver={") + braced + QStringLiteral("};Server=") + TOdbcDatabase::QuoteValue(SQLServer) +
            QStringLiteral(";DATABASE=") + TOdbcDatabase::QuoteValue(SQLDataBase) + QStringLiteral(";UID=") +
            TOdbcDatabase::QuoteValue(SQLusername) + QStringLiteral(";PWD=") + TOdbcDatabase::QuoteValue(SQLpassword);
        backend = TOdbcDatabase::Open(text, reason);
        break;
    }
    case 3:
        reason = QStringLiteral("Die Datenbankart IBM iSeries (IBMDA400) wird auf diesem System nicht unterstützt.");
        break;
    default:
        reason = QStringLiteral("Es ist noch keine Datenbank festgelegt.");
        break;
    }
    if (backend && backend->Target().Backend == TSqlBackend::PostgreSQL) {
        // psqlODBC reads dates back wrongly under DateStyle German.
        QString ignored;
        // A failure of this statement is not reported and does not stop the connection from being
        // used.
        backend->Execute(QStringLiteral("SET DateStyle TO 'ISO, DMY'"), ignored);
    }
    if (!backend) {
        // A driver may repeat parts of the connect text in its error, so the passwords from both
        // kinds of settings are removed.
        QStringList secrets{SQLpassword};
        for (const Span &s : passwordSpans(ODBCdata))
            secrets << ODBCdata.mid(s.begin, s.end - s.begin).trimmed();
        ReportError(QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: ") +
                    scrubSecrets(reason, secrets));
        return false;
    }
    m_state->backend = std::move(backend);
    // The cached texts were rewritten for the previous back end's dialect; the new one may need
    // others.
    m_state->rewritten.clear();
    m_state->inTransaction = false;
    m_state->lost = false;
    return true;
}

// True only when a broken connection was opened again just now; false covers both "nothing was
// wrong" and "still broken". A connection that was never opened or was closed by Disconnect is
// left alone, because lost is false then.
bool TZrADOTable::restoreLostConnection()
{
    const bool broken = m_state->backend ? m_state->backend->Lost() : m_state->lost;
    // Inside a transaction the work done so far is gone with the connection: the transaction has to end first.
    if (!broken || m_state->inTransaction)
        return false;
    // A failed attempt must not notify by itself, since the calling method reports its own error.
    // LastError is set all the same.
    const bool silent = Silent;
    Silent = true;
    const bool connected = Connect();
    Silent = silent;
    // Has to follow Connect, which may clear the flag through Disconnect. While it is set, the
    // next statement tries again.
    m_state->lost = !connected;
    if (connected)
        Notify(TMessageKind::Hinweis,
               QStringLiteral("Die Verbindung zur Datenbank war unterbrochen und ist wiederhergestellt."));
    return connected;
}

QString TZrADOTable::notOpenReason() const
{
    return m_state->lost ? StillLost : NotOpen;
}

// Clearing lost first, even without a back end, makes a deliberate close final: no later statement
// reopens it. The rollback has to come before the back end is destroyed.
void TZrADOTable::Disconnect()
{
    m_state->lost = false;
    if (!m_state->backend)
        return;
    if (m_state->inTransaction) {
        QString ignored;
        m_state->backend->Rollback(ignored);
    }
    m_state->inTransaction = false;
    m_state->backend.reset();
}

namespace {
// One pointer for the whole program, not owned here: whoever installs the dialogs must keep them
// alive while they are installed.
TConnectionDialogs *installedDialogs = nullptr;
}

// Returns the dialogs installed before, so that a caller can put them back; nullptr removes the
// current ones.
TConnectionDialogs *SetConnectionDialogs(TConnectionDialogs *dialogs)
{
    TConnectionDialogs *previous = installedDialogs;
    installedDialogs = dialogs;
    return previous;
}

TConnectionDialogs *ConnectionDialogs()
{
    return installedDialogs;
}

// The connection is closed before the first dialog opens and stays closed when the user cancels.
// False means cancelled or no dialogs installed.
bool TZrADOTable::Configure(QObject *owner, const QString &caption)
{
    Disconnect();
    TConnectionDialogs *dialogs = ConnectionDialogs();
    if (!dialogs) {
        ReportError(QStringLiteral("Die Dialoge zur Wahl der Datenbank stehen nicht zur Verfügung."));
        return false;
    }
    int typ = Typ;
    if (!dialogs->ChooseArt(owner, caption, typ))
        return false;
    Typ = typ;
    switch (Typ) {
    case 0: {
        // The dialog works on a copy, so cancelling leaves the stored text as it was.
        QString text = ODBCdata;
        if (!dialogs->ODBCDriverConnect(owner, text))
            return false;
        ODBCdata = text;
        break;
    }
    case 1: {
        QString file = FileName;
        if (!dialogs->ChooseDatabaseFile(owner, file))
            return false;
        FileName = file;
        break;
    }
    case 2:
        // This dialog edits the object directly and returns nothing to test, so the connection
        // attempt follows in any case.
        dialogs->EditSqlServer(*this);
        break;
    case 3:
        dialogs->EditDA400(*this);
        break;
    default:
        return false;
    }
    // The result is left out on purpose of the return value: true means that settings were chosen.
    // Connect reports its own failure, and Connected() tells whether it worked.
    Connect();
    return true;
}

// Needs an open connection, because the target dialect comes from the back end. Callers test
// Connected() first.
QString TZrADOTable::prepare(const QString &sql) const
{
    return TSqlDialect::Rewrite(sql, m_state->backend->Target());
}

// The order in the condition matters: prepare must not run without a back end. When not connected,
// the reason set beforehand is reported. Unlike openQuery, a statement that fails on a broken
// connection is not repeated, since the server may already have carried it out.
bool TZrADOTable::execSQL(const QString &sql)
{
    restoreLostConnection();
    QString reason = notOpenReason();
    if (Connected() && m_state->backend->Execute(prepare(sql), reason))
        return true;
    ReportError(QStringLiteral("execSQL fehlgeschlagen! Grund:") + CrLf + scrubSecrets(reason, {SQLpassword}) + CrLf +
                sql);
    return false;
}

// Rewriting is done once per statement text: calls that differ only in their values share one
// cached entry until the next Connect. When shown is not empty, it replaces the statement in the
// error message.
bool TZrADOTable::execParams(const QString &sql, const QVariantList &values, const QString &shown)
{
    restoreLostConnection();
    QString reason = notOpenReason();
    if (Connected()) {
        auto found = m_state->rewritten.constFind(sql);
        if (found == m_state->rewritten.constEnd())
            found = m_state->rewritten.insert(sql, prepare(sql));
        if (m_state->backend->ExecuteParams(*found, values, reason))
            return true;
    }
    ReportError(QStringLiteral("execSQL fehlgeschlagen! Grund:") + CrLf + scrubSecrets(reason, {SQLpassword}) + CrLf +
                (shown.isEmpty() ? sql : shown));
    return false;
}

long long TZrADOTable::RowsAffected() const
{
    return m_state->backend ? m_state->backend->RowsAffected() : 0;
}

// The script goes to the back end as it stands, without prepare, so it must already be written in
// that back end's dialect.
bool TZrADOTable::execScript(const QString &script)
{
    restoreLostConnection();
    QString reason = notOpenReason();
    if (Connected() && m_state->backend->Execute(script, reason))
        return true;
    ReportError(QStringLiteral("execSQL fehlgeschlagen! Grund:") + CrLf + scrubSecrets(reason, {SQLpassword}) + CrLf +
                script);
    return false;
}

std::unique_ptr<TRecordset> TZrADOTable::openQuery(const QString &sql)
{
    restoreLostConnection();
    QString reason = notOpenReason();
    TQueryResult result;
    if (Connected()) {
        const QString prepared = prepare(sql);
        bool read = m_state->backend->Query(prepared, result, reason);
        // A query that found the connection broken (the server restarted meanwhile) reads again on a new one.
        if (!read && restoreLostConnection()) {
            result = TQueryResult();
            read = m_state->backend->Query(prepared, result, reason);
        }
        if (read) {
            // Requery runs on this connection as long as it stays open.
            std::weak_ptr<TConnectionState> weak = m_state;
            auto requery = [weak, prepared, sql](TQueryResult &fresh, QString &error) {
                const std::shared_ptr<TConnectionState> state = weak.lock();
                error = NotOpen;
                if (state && state->backend && state->backend->Query(prepared, fresh, error))
                    return true;
                if (state && state->owner)
                    state->owner->reportOpenFailure(error, sql);
                return false;
            };
            return std::make_unique<TRecordset>(sql, std::move(result), requery);
        }
    }
    reportOpenFailure(reason, sql);
    return nullptr;
}

std::unique_ptr<TRecordset> TZrADOTable::OpenSQL(const QString &sql)
{
    return openQuery(sql);
}

// Takes the same path as OpenSQL; the two do not differ here.
std::unique_ptr<TRecordset> TZrADOTable::OpenSQLReadOnly(const QString &sql)
{
    return openQuery(sql);
}

std::unique_ptr<TRowReader> TZrADOTable::OpenReader(const QString &sql)
{
    return openReader(sql, false);
}

std::unique_ptr<TRowReader> TZrADOTable::OpenWholeReader(const QString &sql)
{
    return openReader(sql, true);
}

std::unique_ptr<TRowReader> TZrADOTable::openReader(const QString &sql, bool whole)
{
    restoreLostConnection();
    QString reason = notOpenReason();
    if (Connected()) {
        const QString prepared = prepare(sql);
        const auto read = [&]() -> std::unique_ptr<TRowReader> {
            if (!whole)
                return m_state->backend->Read(prepared, reason);
            TQueryResult result;
            if (!m_state->backend->Query(prepared, result, reason))
                return nullptr;
            return ReaderOverResult(std::move(result));
        };
        std::unique_ptr<TRowReader> reader = read();
        // As a query: a connection found broken is opened anew and the rows asked for once more.
        if (!reader && restoreLostConnection())
            reader = read();
        if (reader) {
            reader->SetSource(sql);
            return reader;
        }
    }
    reportOpenFailure(reason, sql);
    return nullptr;
}

bool TZrADOTable::ReportReadError(const TRowReader &reader)
{
    reportOpenFailure(reader.Error(), reader.Source());
    return false;
}

void TZrADOTable::reportOpenFailure(const QString &reason, const QString &sql)
{
    ReportError(QStringLiteral("OpenSQL fehlgeschlagen! Grund:") + CrLf + scrubSecrets(reason, {SQLpassword}) + CrLf +
                sql);
}

void TZrADOTable::ReportError(const QString &text)
{
    // Whatever a driver or a statement echoed, this connection's passwords never reach a message.
    QStringList secrets{SQLpassword};
    secrets << OdbcConnectTextPasswords(ODBCdata);
    // These spans still carry their braces or quotes.
    for (const Span &s : passwordSpans(ODBCdata))
        secrets << ODBCdata.mid(s.begin, s.end - s.begin).trimmed();
    // Set even when Silent is on, which suppresses just the notification, so callers can read the
    // reason afterwards.
    LastError = scrubSecrets(text, secrets);
    if (!Silent)
        Notify(TMessageKind::Fehler, LastError);
}

bool TZrADOTable::BeginTrans()
{
    return begin(false);
}

bool TZrADOTable::BeginReadSnapshot()
{
    return begin(true);
}

// Transactions do not nest: a second begin fails with an error and leaves the first one open. The
// flag is set only after the back end has really begun.
bool TZrADOTable::begin(bool readSnapshot)
{
    restoreLostConnection();
    QString reason = notOpenReason();
    if (Connected()) {
        if (m_state->inTransaction)
            reason = QStringLiteral("Es ist bereits eine Transaktion geöffnet.");
        else if (readSnapshot ? m_state->backend->BeginReadSnapshot(reason) : m_state->backend->Begin(reason)) {
            m_state->inTransaction = true;
            return true;
        }
    }
    ReportError(QStringLiteral("BeginTrans fehlgeschlagen! Grund:") + CrLf + reason);
    return false;
}

// Does not try to restore a broken connection, as the transaction's work would be gone with it.
bool TZrADOTable::CommitTrans()
{
    QString reason = NotOpen;
    if (Connected()) {
        if (!m_state->inTransaction)
            reason = QStringLiteral("Es ist keine Transaktion geöffnet.");
        else {
            // Cleared before the attempt, so after a failed commit InTransaction() is false and
            // TTransaction::Commit does not roll back a second time.
            m_state->inTransaction = false;
            if (m_state->backend->Commit(reason))
                return true;
            // Whatever the back end left open is undone, so the connection is usable again.
            QString ignored;
            // Uses its own error text so that the message below still gives the reason of the
            // failed commit.
            m_state->backend->Rollback(ignored);
        }
    }
    ReportError(QStringLiteral("CommitTrans fehlgeschlagen! Grund:") + CrLf + reason);
    return false;
}

bool TZrADOTable::RollbackTrans()
{
    QString reason = NotOpen;
    if (Connected()) {
        if (!m_state->inTransaction)
            reason = QStringLiteral("Es ist keine Transaktion geöffnet.");
        else {
            // Cleared even if the rollback fails. Otherwise a connection that broke during a
            // transaction could not be restored, since restoreLostConnection refuses while the
            // flag is set.
            m_state->inTransaction = false;
            if (m_state->backend->Rollback(reason))
                return true;
        }
    }
    ReportError(QStringLiteral("RollbackTrans fehlgeschlagen! Grund:") + CrLf + reason);
    return false;
}

// Answers from the flag kept here without asking the back end.
bool TZrADOTable::InTransaction() const
{
    return m_state->inTransaction;
}

// None while closed, so ask this only after connecting when the choice of a dialect depends on it.
TSqlBackend TZrADOTable::Backend() const
{
    return m_state->backend ? m_state->backend->Target().Backend : TSqlBackend::None;
}
