/*
 * Sets up new databases, either as a SQLite file or inside an empty server database, and lets an
 * optional callback write the first rows. Both ways refuse a target that already exists or holds
 * tables, run a schema script from the built-in resources, and run the callback in a transaction
 * that is committed only if it succeeds. CreateDatabase works on a temporary file that is renamed
 * at the end, while LoadServerDatabase puts schema and rows into one transaction.
 */
#include "data/databasesetup.h"

#include "data/recordset.h"
#include "data/transaction.h"
#include "data/zradotable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

// The schema is a resource of this static library: register it before the first use.
inline void initSchemaResource()
{
    // The macro declares a function that must lie in the global namespace, so this wrapper stands
    // outside the anonymous one.
    Q_INIT_RESOURCE(schema);
}

namespace {

/** Runs the schema script on a new, empty database file. */
bool createSchema(const QString &fileName, QString &error)
{
    initSchemaResource();
    QFile script(QStringLiteral(":/schema/sqlite.sql"));
    if (!script.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Das Datenbankschema ist im Programm nicht vorhanden.");
        return false;
    }
    const QByteArray sql = script.readAll();
    sqlite3 *db = nullptr;
    // SQLite usually hands out a handle even when opening fails; the error text is read from it,
    // and it has to be closed on both paths.
    int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        char *message = nullptr;
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            error = QStringLiteral("Das Datenbankschema kann nicht angelegt werden: ") + QString::fromUtf8(message);
        // Freed only after its text was copied into error; on success it is null, which
        // sqlite3_free ignores.
        sqlite3_free(message);
    } else {
        error = QStringLiteral("Die Datei kann nicht angelegt werden: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    // The close comes first in the condition, so it runs even after a failed script. Success needs
    // both the close and the script to return SQLITE_OK.
    rc = sqlite3_close(db) == SQLITE_OK && rc == SQLITE_OK ? SQLITE_OK : SQLITE_ERROR;
    return rc == SQLITE_OK;
}

} // namespace

bool LoadServerDatabase(const QString &connectText, QString &message, const TDatabaseFill &fill)
{
    TZrADOTable db;
    db.Silent = true;
    db.Typ = 0;
    db.ODBCdata = connectText;
    if (!db.Connect()) {
        message = db.LastError;
        return false;
    }
    QString scriptName;
    switch (db.Backend()) {
    case TSqlBackend::PostgreSQL:
        scriptName = QStringLiteral("postgresql.sql");
        break;
    case TSqlBackend::SqlServer:
        scriptName = QStringLiteral("sqlserver.sql");
        break;
    // Other back ends are turned away before any statement is sent to them.
    default:
        message = QStringLiteral("Für diese Datenbank gibt es kein Mivo-Datenbankschema; unterstützt werden "
                                 "PostgreSQL und SQL Server.");
        return false;
    }
    std::unique_ptr<TRecordset> tables =
        db.OpenSQL(QStringLiteral("SELECT count(*) FROM sys.objects where type_desc='USER_TABLE'"));
    if (!tables) {
        message = db.LastError;
        return false;
    }
    // An empty result counts as no tables. With 3 tables the function stops here and names that
    // number in the message.
    const int existing = tables->Eof() ? 0 : tables->Fields().Item(0).AsInteger();
    tables->Close();
    if (existing > 0) {
        message = QStringLiteral("Die Datenbank enthält bereits %1 Tabelle(n); sie wird nicht verändert. Bitte "
                                 "geben Sie eine leere Datenbank an.")
                      .arg(existing);
        return false;
    }
    initSchemaResource();
    QFile script(QStringLiteral(":/schema/") + scriptName);
    if (!script.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("Das Datenbankschema ist im Programm nicht vorhanden.");
        return false;
    }
    TTransaction trans(db);
    // Schema and rows share this transaction, and each failure below returns before Commit is
    // reached.
    if (!trans.Active() || !db.execScript(QString::fromUtf8(script.readAll()))) {
        message = QStringLiteral("Das Datenbankschema kann nicht angelegt werden:\n") + db.LastError;
        return false;
    }
    QString summary = QStringLiteral("leere Datenbank");
    QString error;
    // An empty std::function tests false, so without a callback the summary stays "leere
    // Datenbank". A callback that fails without a reason of its own leaves the text to
    // db.LastError.
    if (fill && !fill(db, summary, error)) {
        message = error.isEmpty() ? db.LastError : error;
        return false;
    }
    if (!trans.Commit()) {
        message = db.LastError;
        return false;
    }
    message = QStringLiteral("Die Datenbank wurde eingerichtet: %1.").arg(summary);
    return true;
}

bool CreateDatabase(const QString &fileName, QString &message, const TDatabaseFill &fill)
{
    const QFileInfo target(fileName);
    if (target.exists()) {
        message = QStringLiteral("Die Datei '%1' existiert bereits und wird nicht überschrieben.").arg(fileName);
        return false;
    }
    if (!target.absoluteDir().exists()) {
        message = QStringLiteral("Der Ordner '%1' existiert nicht.").arg(target.absolutePath());
        return false;
    }
    // Build under a temporary name in the same folder, so the final rename is atomic.
    QTemporaryFile temp(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        message = QStringLiteral("Im Ordner '%1' kann keine Datei angelegt werden: %2")
                      .arg(target.absolutePath(), temp.errorString());
        return false;
    }
    const QString work = temp.fileName();
    // Closing keeps the file on disk, so SQLite can open it by name. The temp object still owns it
    // and deletes it on every early return below.
    temp.close();

    QString error;
    if (!createSchema(work, error)) {
        message = error;
        return false;
    }
    QString summary = QStringLiteral("leere Datenbank");
    if (fill) {
        TZrADOTable db;
        db.Silent = true;
        db.Typ = 1;
        db.FileName = work;
        if (!db.Connect()) {
            message = db.LastError;
            return false;
        }
        TTransaction trans(db);
        // The short circuit keeps the order: fill runs only in an active transaction, and Commit
        // only after fill succeeded.
        if (!trans.Active() || !fill(db, summary, error) || !trans.Commit()) {
            message = error.isEmpty() ? db.LastError : error;
            return false;
        }
        // The connection has to let go of the file before the rename, since Windows refuses to
        // rename a file that is open.
        db.Disconnect();
    }
    // QFile::rename does not overwrite, so a file that appeared at the target since the check at
    // the top is kept and reported.
    if (!QFile::rename(work, target.absoluteFilePath())) {
        message =
            QStringLiteral("Die Datei '%1' kann nicht angelegt werden (existiert sie inzwischen?).").arg(fileName);
        return false;
    }
    // The work name no longer belongs to this object after the rename, so its destructor must not
    // delete anything.
    temp.setAutoRemove(false);
    message = QStringLiteral("Die Datenbank '%1' wurde angelegt: %2.").arg(fileName, summary);
    return true;
}
