#pragma once

#include "data/dbbackend.h"

#include <QHash>
#include <QStringList>

/**
 * A database reached through the unixODBC driver manager (ODBC C API). The
 * back end is taken from the driver's DBMS name; statements for back ends
 * other than SQL Server are sent one at a time.
 */
class TOdbcDatabase : public TDbBackend
{
public:
    ~TOdbcDatabase() override;

    /** Connects with an ODBC connect text, without prompting. nullptr and the driver's diagnostics in error on failure.
     */
    static std::unique_ptr<TOdbcDatabase> Open(const QString &connectText, QString &error);

    /** The names of the installed ODBC drivers (odbcinst.ini). */
    static QStringList InstalledDrivers();

    /**
     * The driver to use for SQL Server: "SQL SERVER" when a driver of that name
     * is installed, otherwise an installed SQL Server driver (FreeTDS or
     * Microsoft's ODBC Driver for SQL Server); empty when there is none.
     */
    static QString SqlServerDriver();

    /** A value for a connect text: wrapped in braces (} doubled) when it holds ; { } = or outer blanks. */
    static QString QuoteValue(const QString &value);

    /**
     * text with the values of PWD= and Password= entries and every given secret
     * (of three characters or more) replaced by "***": drivers may echo the
     * connect text in their error messages.
     */
    static QString ScrubPasswords(QString text, const QStringList &secrets);

    /** The driver's DBMS name as reported when connecting ("SQLite", "PostgreSQL", "Microsoft SQL Server"). */
    const QString &DbmsName() const { return m_dbmsName; }

    TSqlDialect::TTarget Target() const override;
    bool Execute(const QString &sql, QString &error) override;
    long long RowsAffected() const override { return m_rowsAffected; }
    bool ExecuteParams(const QString &sql, const QVariantList &values, QString &error) override;
    bool Query(const QString &sql, TQueryResult &result, QString &error) override;
    bool Begin(QString &error) override;
    bool BeginReadSnapshot(QString &error) override;
    bool Commit(QString &error) override;
    bool Rollback(QString &error) override;
    bool Lost() const override { return m_lost; }

private:
    TOdbcDatabase() = default;
    bool execute(const QString &sql, QString &error);
    bool query(const QString &sql, TQueryResult &result, QString &error);
    bool executeOne(const QString &sql, TQueryResult *result, bool &haveResult, QString &error);
    bool endTransaction(bool commit, QString &error);
    /** Passes ok on, noting a broken connection when error says so. */
    bool noteLoss(bool ok, const QString &error);

    /** The statements ExecuteParams prepared (SQLHSTMT), by their text. */
    QHash<QString, void *> m_prepared;
    void *m_env = nullptr; // SQLHENV
    void *m_dbc = nullptr; // SQLHDBC
    bool m_connected = false;
    bool m_lost = false;
    /** The session's isolation level was changed for a read snapshot and is set back when it ends. */
    bool m_isolationChanged = false;
    long long m_rowsAffected = 0;
    QString m_dbmsName;
    TSqlBackend m_backend = TSqlBackend::Other;
};
