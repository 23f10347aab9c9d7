#pragma once

#include "data/recordset.h"
#include "data/rowreader.h"
#include "data/sqldialect.h"

#include <QString>
#include <QVariantList>
#include <memory>

class QObject;
class TIniFile;
class TDbBackend;
struct TConnectionState;

/**
 * The program's one gateway to the database: keeps the kind of database and
 * its connection data, builds the connection string, opens and closes the
 * connection, runs statements and opens result sets. Every statement is
 * written in the SQL Server dialect; for other back ends it is rewritten just
 * before it runs (see sqldialect.h). Every failure becomes a German text in
 * LastError and, unless Silent is set, is shown through Notify(); no database
 * error leaves this class as an exception.
 *
 * Kinds (Typ): -1 none chosen, 0 ODBC (unixODBC), 1 file database (SQLite),
 * 2 SQL Server (through ODBC), 3 IBM iSeries (stored, cannot be opened here).
 *
 * A connection to a server that broke (the server restarted) is opened anew
 * by the next statement, query or transaction when no transaction was open,
 * which says so in one line through Notify; a statement that was under way
 * when it broke has failed and is reported as such, never repeated. A query
 * that finds the connection broken reads once more on the new one.
 *
 * Represents a single database connection; use from the user-interface thread only.
 */
class TZrADOTable
{
public:
    TZrADOTable();
    /** Closes the connection. */
    ~TZrADOTable();
    TZrADOTable(const TZrADOTable &) = delete;
    TZrADOTable &operator=(const TZrADOTable &) = delete;

    /** ODBC connect text for kind 0. */
    QString ODBCdata;
    /** Full path of the database file for kind 1. */
    QString FileName;
    /** Kind of database: -1 none, 0 ODBC, 1 file, 2 SQL Server, 3 iSeries. */
    int Typ = -1;
    /** Text of the last failure. */
    QString LastError;
    /** When set, failures are only stored in LastError, not shown. */
    bool Silent = false;
    /** Server name (kind 2) or data source (kind 3). */
    QString SQLServer;
    /** Database name (kind 2). */
    QString SQLDataBase;
    /** User name (kinds 2 and 3). */
    QString SQLusername;
    /** Password (kinds 2 and 3); never shown, logged or put into a message. */
    QString SQLpassword;
    /** Catalog library list (kind 3). */
    QString initialcatalog;

    /** The connection has been opened by Connect and not closed since. */
    bool Connected() const;

    /** Disconnect; ODBCdata and FileName empty; Typ -1. The five SQL fields keep their values. */
    void Reset();
    /** Disconnect, then copy kind, connection data and Silent from source. Does not connect. */
    void Assign(const TZrADOTable &source);
    /**
     * Reset, then read the eight keys of section; protected values are
     * decrypted, plain old values taken as they are. A protected value that
     * cannot be decrypted (its key is missing) is reported and left empty,
     * and SaveToIni writes it back as stored unless a new one was entered.
     */
    void LoadFromIni(const TIniFile &ini, const QString &section);
    /**
     * Writes the eight keys in the order ODBCdata, Typ, FileName, SQLServer,
     * SQLpassword, SQLDataBase, SQLusername, initialcatalog; SQLpassword and
     * ODBCdata protected. False (LastError set, nothing shown) when the file
     * cannot be written or a value cannot be protected.
     */
    bool SaveToIni(TIniFile &ini, const QString &section);

    /** The ADO connection string of the kind; empty for an unknown kind. Holds the password for kinds 2 and 3. */
    QString ConnectionString() const;
    /** The summary for the settings dialog; never holds the password. */
    QString Description() const;

    /**
     * Opens the connection (closing an open one first). On failure reports
     * "Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: " + reason
     * and returns false.
     */
    bool Connect();
    /** Closes the connection, ignoring any error of the close; rolls back an open transaction. */
    void Disconnect();

    /**
     * Lets the user choose the kind of database and enter its connection data
     * through the installed connection dialogs (see connectiondialogs.h),
     * then connects. Closes the connection first. Kind 0: the ODBC connect
     * dialog; kind 1: the database file dialog; kinds 2 and 3: their dialogs,
     * whose cancel still connects with the unchanged values. True when the
     * user confirmed (whether the connection then opened or not; a failure
     * has been reported by Connect); false when the kind, ODBC or file dialog
     * was cancelled, which leaves the connection closed.
     */
    bool Configure(QObject *owner, const QString &caption);

    /** Runs a statement that returns no rows; on failure reports "execSQL fehlgeschlagen! Grund:" CR LF reason CR LF
     * sql. */
    bool execSQL(const QString &sql);
    /**
     * Runs one statement with "?" markers (in the SQL Server dialect, rewritten for the back end once per text)
     * with values bound in order (see TDbBackend::ExecuteParams); the back end keeps it prepared for the next
     * call with the same text. Failure reports as execSQL, naming the statement as shown (sql when empty).
     */
    bool execParams(const QString &sql, const QVariantList &values, const QString &shown = QString());
    /** Rows inserted, changed or deleted by the last statement of the last successful execSQL. */
    long long RowsAffected() const;
    /**
     * Runs a script written in the back end's own dialect (a shipped schema
     * script), statement by statement and without rewriting; on failure
     * reports "execSQL fehlgeschlagen! Grund:" CR LF reason CR LF script.
     */
    bool execScript(const QString &script);
    /**
     * Opens the rows of a query as a scrollable result set with an exact row
     * count; nullptr on failure after reporting "OpenSQL fehlgeschlagen! Grund:" CR LF reason CR LF sql.
     */
    std::unique_ptr<TRecordset> OpenSQL(const QString &sql);
    /** As OpenSQL; the rows are read-only (all result sets of this layer are). */
    std::unique_ptr<TRecordset> OpenSQLReadOnly(const QString &sql);
    /**
     * Opens the rows of a query to be read forward once, as the database hands them on (see TRowReader);
     * nullptr on failure after reporting as OpenSQL does. A fault while the rows are read stops the reader
     * (Failed); ReportReadError reports it the same way.
     */
    std::unique_ptr<TRowReader> OpenReader(const QString &sql);
    /**
     * As OpenReader, but the rows are read whole first and typed as OpenSQL types them (a computed column by
     * all of its values), for a caller that needs the types of columns that declare none.
     */
    std::unique_ptr<TRowReader> OpenWholeReader(const QString &sql);
    /** Reports why reader stopped, as OpenSQL reports a failure of its statement; false. */
    bool ReportReadError(const TRowReader &reader);

    /** Stores text in LastError; unless Silent, shows it with Notify(TMessageKind::Fehler, text). */
    void ReportError(const QString &text);

    /**
     * Starts a transaction. Record objects that write several rows use it
     * through TTransaction. Failure reports "BeginTrans fehlgeschlagen! Grund:" CR LF reason.
     */
    bool BeginTrans();
    /**
     * Starts a transaction that only reads and sees one state of the whole
     * database, whatever other desks save meanwhile: on PostgreSQL repeatable
     * read and read only, on SQL Server snapshot isolation (serializable where
     * the database does not allow snapshots), on SQLite a read transaction.
     * End it with RollbackTrans (or CommitTrans). Failure reports as BeginTrans.
     */
    bool BeginReadSnapshot();
    /** Commits the open transaction; failure reports "CommitTrans fehlgeschlagen! Grund:" CR LF reason. */
    bool CommitTrans();
    /** Rolls back the open transaction; failure reports "RollbackTrans fehlgeschlagen! Grund:" CR LF reason. */
    bool RollbackTrans();
    /** True between a successful BeginTrans and its CommitTrans/RollbackTrans. */
    bool InTransaction() const;

    /** The back end found when connecting (SQL Server, SQLite, PostgreSQL, other); TSqlBackend::None when closed. */
    TSqlBackend Backend() const;

private:
    std::unique_ptr<TRecordset> openQuery(const QString &sql);
    std::unique_ptr<TRowReader> openReader(const QString &sql, bool whole);
    /** Reports a query that could not be read: "OpenSQL fehlgeschlagen! Grund:" CR LF reason CR LF sql. */
    void reportOpenFailure(const QString &reason, const QString &sql);
    bool begin(bool readSnapshot);
    /**
     * Opens the connection anew when it broke and no transaction is open, and
     * says so in one line through Notify; true when it was opened anew.
     */
    bool restoreLostConnection();
    /** Why there is no connection: not opened, or broken and not to be opened again so far. */
    QString notOpenReason() const;
    /** The statement as the back end needs it. */
    QString prepare(const QString &sql) const;

    std::shared_ptr<TConnectionState> m_state;
    /** The stored, protected ODBCdata and SQLpassword that LoadFromIni could not read; SaveToIni keeps them. */
    QString m_keptODBCdata;
    QString m_keptSQLpassword;
};
