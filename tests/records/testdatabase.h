#pragma once
// A fresh SQLite database file with the program's schema, opened as
// Optionen.DB() the way the program opens a file database (kind 1). The
// destructor closes it and puts the global settings back.

#include "app/optionen.h"
#include "data/zradotable.h"
#include "records/ausklassenliste.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <sqlite3.h>

class TTestDatabase
{
public:
    /** withSchema false gives a database file without the program's tables. */
    explicit TTestDatabase(bool withSchema = true)
    {
        Path = m_dir.filePath(QStringLiteral("mivo.db"));
        if (!CreateSchema(withSchema))
            return;
        TZrADOTable &db = Optionen.DB();
        db.Reset();
        db.Typ = 1;
        db.FileName = Path;
        db.Silent = true;
        Ok = db.Connect();
        if (!Ok)
            Error = db.LastError;
    }

    ~TTestDatabase()
    {
        TZrADOTable &db = Optionen.DB();
        db.Disconnect();
        db.Reset();
        db.Silent = false;
        Optionen.AusKlassen().Clear();
    }

    TTestDatabase(const TTestDatabase &) = delete;
    TTestDatabase &operator=(const TTestDatabase &) = delete;

    /** Runs a statement on the program's connection. */
    bool Exec(const QString &sql) { return Optionen.DB().execSQL(sql); }

    /** The first column of the first row as text, or "<none>" / "<null>". */
    QString Value(const QString &sql)
    {
        std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(sql);
        if (!rs)
            return QStringLiteral("<error> ") + Optionen.DB().LastError;
        if (rs->Eof())
            return QStringLiteral("<none>");
        const TField field = rs->Fields().Item(0);
        return field.IsNull() ? QStringLiteral("<null>") : field.AsString();
    }

    /** Number of rows of table that satisfy where. */
    int Count(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return Value(QStringLiteral("Select count(*) from ") + table + QStringLiteral(" where ") + where).toInt();
    }

    /** Every row of every table, one text per row, to compare the whole database before and after. */
    QStringList Dump()
    {
        QStringList rows;
        // A class link is the pair of keys; the row's own key is not the program's.
        const QStringList selects{
            QStringLiteral("Select * from Ausstellungen order by 1"),
            QStringLiteral("Select * from AusKlassen order by 1"),
            QStringLiteral("Select * from Aussteller order by 1"),
            QStringLiteral("Select * from Tiere order by 1"),
            QStringLiteral("Select * from Meldungen order by 1"),
            QStringLiteral("Select * from TierMeldungen order by 1"),
            QStringLiteral("Select TierMeldungID, AusKlasseID from TiermeldungAusklassen order by 1, 2")};
        for (const QString &select : selects) {
            const QString table = select.section(QLatin1Char(' '), 3, 3);
            std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(select);
            if (!rs) {
                rows << QStringLiteral("<error> ") + table;
                continue;
            }
            for (; !rs->Eof(); rs->MoveNext()) {
                QStringList values;
                for (int i = 0; i < rs->Fields().Count(); ++i) {
                    const TField field = rs->Fields().Item(i);
                    values << (field.IsNull() ? QStringLiteral("<null>") : field.AsString());
                }
                rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    QString Path;
    bool Ok = false;
    QString Error;

private:
    bool CreateSchema(bool withSchema)
    {
        QByteArray sql = "CREATE TABLE Leer (x INTEGER);";
        if (withSchema) {
            QFile script(QStringLiteral(MIVO_SOURCE_DIR "/schema/sqlite.sql"));
            if (!script.open(QIODevice::ReadOnly)) {
                Error = QStringLiteral("schema/sqlite.sql not readable");
                return false;
            }
            sql = script.readAll();
        }
        sqlite3 *handle = nullptr;
        bool ok = sqlite3_open(QFile::encodeName(Path).constData(), &handle) == SQLITE_OK;
        char *message = nullptr;
        ok = ok && sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok)
            Error = QString::fromUtf8(message ? message : sqlite3_errmsg(handle));
        sqlite3_free(message);
        sqlite3_close(handle);
        return ok;
    }

    QTemporaryDir m_dir;
};
