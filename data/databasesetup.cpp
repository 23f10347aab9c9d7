#include "data/databasesetup.h"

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
    int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        char *message = nullptr;
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            error = QStringLiteral("Das Datenbankschema kann nicht angelegt werden: ") + QString::fromUtf8(message);
        sqlite3_free(message);
    } else {
        error = QStringLiteral("Die Datei kann nicht angelegt werden: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    rc = sqlite3_close(db) == SQLITE_OK && rc == SQLITE_OK ? SQLITE_OK : SQLITE_ERROR;
    return rc == SQLITE_OK;
}

} // namespace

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
        if (!trans.Active() || !fill(db, summary, error) || !trans.Commit()) {
            message = error.isEmpty() ? db.LastError : error;
            return false;
        }
        db.Disconnect();
    }
    if (!QFile::rename(work, target.absoluteFilePath())) {
        message =
            QStringLiteral("Die Datei '%1' kann nicht angelegt werden (existiert sie inzwischen?).").arg(fileName);
        return false;
    }
    temp.setAutoRemove(false);
    message = QStringLiteral("Die Datenbank '%1' wurde angelegt: %2.").arg(fileName, summary);
    return true;
}
