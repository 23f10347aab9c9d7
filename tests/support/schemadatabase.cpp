/*
 * Makes the suites' throwaway databases and queries them. A database is either a SQLite file,
 * built directly through the sqlite3 library, or a database on a PostgreSQL server, created and
 * filled through TZrADOTable; the text from TestServerConnectText decides which one TFreshDatabase
 * makes. The connect, disconnect and query functions share the one connection Optionen.DB(), so a
 * query needs ConnectSchemaDatabase or an equivalent set-up first. TFreshDatabase leaves that
 * connection alone and sets up the one its caller passes in.
 */
#include "schemadatabase.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "records/optionen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

bool CreateSchemaDatabase(const QString &path, bool withSchema, QString &error, bool keyRanges)
{
    QByteArray sql = "CREATE TABLE Leer (x INTEGER);";
    if (withSchema) {
        QFile script(QStringLiteral(MIVO_SOURCE_DIR "/schema/sqlite.sql"));
        if (!script.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("schema/sqlite.sql not readable");
            return false;
        }
        sql = script.readAll();
    }
    // sqlite_sequence exists only once a table with AUTOINCREMENT has been created, so this must
    // follow the schema script. It holds the last key used: 1000 makes the next key 1001.
    if (withSchema && keyRanges) {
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
    // message stays null when opening already failed; the handle then has the reason, so it is
    // read before the close. SQLite usually hands out a handle even on failure, hence the close on
    // both paths.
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

// The marker texts of SchemaDatabaseValue are no numbers, so a failed query also gives 0. The
// where text is required; 1=1 counts all rows.
int SchemaDatabaseCount(const QString &table, const QString &where)
{
    return SchemaDatabaseValue(QStringLiteral("Select count(*) from ") + table + QStringLiteral(" where ") + where)
        .toInt();
}

QString TestServerConnectText()
{
    return qEnvironmentVariable("MIVO_TEST_CONNECT");
}

namespace {

/** The connect text with its Database entry set to name. */
QString WithDatabase(const QString &connectText, const QString &name)
{
    // Group 1 keeps the separator, and anchoring on it spares keys that merely end in Database.
    // With name x, "Server=a;Database=b;Uid=c" becomes "Server=a;Database=x;Uid=c".
    static const QRegularExpression entry(QStringLiteral("(^|;)\\s*Database\\s*=[^;]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString text = connectText;
    if (text.contains(entry))
        return text.replace(entry, QStringLiteral("\\1Database=") + name);
    return text + QStringLiteral(";Database=") + name;
}

/** Runs sql on the server's maintenance database. */
bool OnMaintenanceDatabase(const QString &sql, QString &error)
{
    // A connection of its own, since PostgreSQL cannot drop the database a session is connected
    // to.
    TZrADOTable admin;
    admin.Silent = true;
    admin.Typ = 0;
    admin.ODBCdata = TestServerConnectText();
    const bool ok = admin.Connect() && admin.execSQL(sql);
    if (!ok)
        error = admin.LastError;
    return ok;
}

} // namespace

TFreshDatabase::TFreshDatabase(bool withSchema, bool keyRanges)
{
    if (TestServerConnectText().isEmpty()) {
        QTemporaryDir dir;
        // dir ends with this block and would take the folder along; the destructor removes it
        // through m_folder instead.
        dir.setAutoRemove(false);
        m_folder = dir.path();
        Path = QDir(m_folder).filePath(QStringLiteral("mivo.db"));
        Ok = CreateSchemaDatabase(Path, withSchema, Error, keyRanges);
        return;
    }
    // Process id and counter keep parallel suites and several objects in one process apart: the
    // second in process 4711 is mivo_test_4711_2. The drop below clears a leftover of the same
    // name.
    static int counter = 0;
    m_serverName = QStringLiteral("mivo_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (!OnMaintenanceDatabase(QStringLiteral("DROP DATABASE IF EXISTS ") + m_serverName, Error) ||
        !OnMaintenanceDatabase(QStringLiteral("CREATE DATABASE ") + m_serverName, Error))
        return;
    // Set before Connect, because OnServer() goes by this text.
    ConnectText = WithDatabase(TestServerConnectText(), m_serverName);
    QString script = QStringLiteral("CREATE TABLE Leer (x INTEGER);");
    if (withSchema) {
        QFile file(QStringLiteral(MIVO_SOURCE_DIR "/schema/postgresql.sql"));
        if (!file.open(QIODevice::ReadOnly)) {
            Error = QStringLiteral("schema/postgresql.sql not readable");
            return;
        }
        script = QString::fromUtf8(file.readAll());
        // RESTART WITH names the next key, not the last one used, hence 1001 here against 1000 for
        // SQLite.
        if (keyRanges) {
            // The same key ranges as in a SQLite test database.
            script += QStringLiteral(
                "\nALTER TABLE Aussteller ALTER COLUMN AusstellerID RESTART WITH 1001;"
                "\nALTER TABLE Tiere ALTER COLUMN TierID RESTART WITH 2001;"
                "\nALTER TABLE Meldungen ALTER COLUMN MeldungID RESTART WITH 3001;"
                "\nALTER TABLE TierMeldungen ALTER COLUMN TierMeldungID RESTART WITH 4001;"
                "\nALTER TABLE AusKlassen ALTER COLUMN AusKlasseID RESTART WITH 5001;"
                "\nALTER TABLE TiermeldungAusklassen ALTER COLUMN TierMeldungAusKlasseID RESTART WITH 6001;");
        }
    }
    TZrADOTable db;
    Ok = Connect(db) && db.execScript(script);
    if (!Ok)
        Error = db.LastError;
}

// m_serverName is set before the database is created, so the drop also runs after a failed set-up;
// IF EXISTS covers a database that was never made.
TFreshDatabase::~TFreshDatabase()
{
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    if (!m_serverName.isEmpty()) {
        QString ignored;
        // FORCE ends connections that a failed test left open.
        OnMaintenanceDatabase(
            QStringLiteral("DROP DATABASE IF EXISTS ") + m_serverName + QStringLiteral(" WITH (FORCE)"), ignored);
    }
}

bool TFreshDatabase::Connect(TZrADOTable &db) const
{
    db.Reset();
    db.Silent = true;
    if (OnServer()) {
        db.Typ = 0;
        db.ODBCdata = ConnectText;
    } else {
        db.Typ = 1;
        db.FileName = Path;
    }
    return db.Connect();
}
