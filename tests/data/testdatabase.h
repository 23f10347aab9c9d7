#pragma once

#include "data/zradotable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

/**
 * A fresh SQLite database file in a temporary folder, created from the
 * shipped schema, with a connection (kind 1) opened on it.
 */
class TTestDatabase
{
public:
    TTestDatabase()
    {
        FileName = Dir.filePath(QStringLiteral("mivo.db"));
        QFile schema(QStringLiteral(MIVO_SOURCE_DIR "/schema/sqlite.sql"));
        if (!schema.open(QIODevice::ReadOnly))
            qFatal("schema/sqlite.sql not readable");
        const QByteArray script = schema.readAll();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(FileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        char *error = nullptr;
        if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &error) != SQLITE_OK)
            qFatal("schema failed: %s", error);
        sqlite3_close(db);
        DB.Typ = 1;
        DB.FileName = FileName;
        DB.Silent = true;
        if (!DB.Connect())
            qFatal("connect failed: %s", qPrintable(DB.LastError));
    }

    /** Runs a statement and fails the test when it does not succeed. */
    void exec(const QString &sql)
    {
        if (!DB.execSQL(sql))
            QFAIL(qPrintable(DB.LastError));
    }

    /** The first column of every row of a query, as text. */
    QStringList column(const QString &sql)
    {
        QStringList values;
        auto rs = DB.OpenSQL(sql);
        if (!rs) {
            qWarning("%s", qPrintable(DB.LastError));
            return {QStringLiteral("<failed>")};
        }
        for (; !rs->Eof(); rs->MoveNext())
            values << (rs->Fields().Item(0).IsNull() ? QStringLiteral("<NULL>") : rs->Fields().Item(0).AsString());
        rs->Close();
        return values;
    }

    QTemporaryDir Dir;
    QString FileName;
    TZrADOTable DB;
};
