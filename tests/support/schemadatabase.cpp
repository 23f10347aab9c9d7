#include "schemadatabase.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "records/optionen.h"

#include <QFile>
#include <sqlite3.h>

bool CreateSchemaDatabase(const QString &path, bool withSchema, QString &error)
{
    QByteArray sql = "CREATE TABLE Leer (x INTEGER);";
    if (withSchema) {
        QFile script(QStringLiteral(MIVO_SOURCE_DIR "/schema/sqlite.sql"));
        if (!script.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("schema/sqlite.sql not readable");
            return false;
        }
        sql = script.readAll();
        // Every table counts its keys in a range of its own, so that a key
        // taken from the wrong table finds nothing instead of the same number
        // by chance. The shows keep 1, 2, ...
        sql += "\nINSERT INTO sqlite_sequence (name, seq) VALUES ('Aussteller', 1000), ('Tiere', 2000), "
               "('Meldungen', 3000), ('TierMeldungen', 4000), ('AusKlassen', 5000), "
               "('TiermeldungAusklassen', 6000);";
    }
    sqlite3 *handle = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &handle) == SQLITE_OK;
    char *message = nullptr;
    ok = ok && sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        error = QString::fromUtf8(message ? message : sqlite3_errmsg(handle));
    sqlite3_free(message);
    sqlite3_close(handle);
    return ok;
}

bool ConnectSchemaDatabase(const QString &path)
{
    TZrADOTable &db = Optionen.DB();
    db.Reset();
    db.Typ = 1;
    db.FileName = path;
    db.Silent = true;
    return db.Connect();
}

void DisconnectSchemaDatabase()
{
    TZrADOTable &db = Optionen.DB();
    db.Disconnect();
    db.Reset();
    db.Silent = false;
}

QString SchemaDatabaseValue(const QString &sql)
{
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(sql);
    if (!rs)
        return QStringLiteral("<error> ") + Optionen.DB().LastError;
    if (rs->Eof())
        return QStringLiteral("<none>");
    const TField field = rs->Fields().Item(0);
    return field.IsNull() ? QStringLiteral("<null>") : field.AsString();
}

int SchemaDatabaseCount(const QString &table, const QString &where)
{
    return SchemaDatabaseValue(QStringLiteral("Select count(*) from ") + table + QStringLiteral(" where ") + where)
        .toInt();
}
