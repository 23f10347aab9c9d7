#pragma once
// Shared by the exchange tests: an exact dump of a SQLite database file read
// past the program's own layers, an observer that records what backup and
// restore report and can ask them to stop, and the demonstration database.

#include "exchange/backupfile.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <sqlite3.h>

/**
 * Every table of the file (sqlite_sequence with its key counters included)
 * as lines "table|type:value|...", rows in key order, read with the SQLite
 * library itself so that the program's conversions cannot hide a difference:
 * the storage class of every value is part of the line, floating values are
 * written with 17 digits.
 */
inline QStringList DumpDatabase(const QString &path, const QStringList &skipTables = {})
{
    QStringList lines;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("<cannot open>")};
    }
    QStringList tables;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const QString &table : std::as_const(tables)) {
        if (skipTables.contains(table))
            continue;
        sqlite3_stmt *rows = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr) != SQLITE_OK) {
            lines << table + QStringLiteral("|<error>");
            continue;
        }
        while (sqlite3_step(rows) == SQLITE_ROW) {
            QString line = table;
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                line += QLatin1Char('|');
                switch (sqlite3_column_type(rows, c)) {
                case SQLITE_NULL:
                    line += QStringLiteral("null");
                    break;
                case SQLITE_INTEGER:
                    line += QStringLiteral("int:") + QString::number(sqlite3_column_int64(rows, c));
                    break;
                case SQLITE_FLOAT:
                    line += QStringLiteral("real:") + QString::number(sqlite3_column_double(rows, c), 'g', 17);
                    break;
                default:
                    line += QStringLiteral("text:") +
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, c)),
                                              sqlite3_column_bytes(rows, c));
                    break;
                }
            }
            lines << line;
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return lines;
}

/** Runs one or more statements on the file past the program (for tables the program would not create). */
inline bool ExecSqlite(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

/** Writes the demonstration database with mivo-setupdb. */
inline bool CreateDemoDatabase(const QString &path)
{
    return QProcess::execute(QStringLiteral(MIVO_SETUPDB), {path, QStringLiteral("--demo")}) == 0;
}

/** Keeps what the work reports; answers the progress with Stop(fraction), by default never stopping. */
class TRecordingObserver : public TBackupObserver
{
public:
    bool SetProgress(double fraction) override
    {
        Progress << fraction;
        return !(Stop && Stop(fraction));
    }
    void Fehler(const QString &text) override { Errors << text; }
    void Hinweis(const QString &text) override { Notices << text; }

    std::function<bool(double)> Stop;
    QList<double> Progress;
    QStringList Errors;
    QStringList Notices;
};
