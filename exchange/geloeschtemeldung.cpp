/*
 * Keeps a registration as rows of finished SQL literals and writes them back on request. Capture
 * has to run before the deletion, because it selects the rows from the database, with one call of
 * Read for each of three tables. Restore builds INSERT statements from them in the same order,
 * inside one transaction. The first table, Meldungen, also supplies the show and the exhibitor
 * that StillFits checks before anything is inserted. Restore leaves the stored rows as they are,
 * so it can be called again after a failure.
 */
#include "exchange/geloeschtemeldung.h"

#include "data/recordset.h"
#include "data/transaction.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"

#include <memory>

namespace {

/** The place of a column in a row list; a server may give the names in a capitalisation of its own. */
int ColumnIndex(const QStringList &columns, const QString &name)
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

bool TGeloeschteMeldung::Capture(TZrADOTable &db, int meldungID, QString &error)
{
    m_tables.clear();
    MeldungID = meldungID;
    const QString key = QString::number(meldungID);
    // The order matters twice: Restore inserts in it, so that a row is there before the rows that
    // refer to it, and front() has to be Meldungen. The first read that fails ends the chain and
    // leaves its message in error.
    const bool ok = Read(db, QStringLiteral("Meldungen"),
                         QStringLiteral("Select * from Meldungen where MeldungID=") + key, error) &&
                    Read(db, QStringLiteral("TierMeldungen"),
                         QStringLiteral("Select * from TierMeldungen where MeldungID=") + key, error) &&
                    Read(db, QStringLiteral("TiermeldungAusklassen"),
                         QStringLiteral("Select * from TiermeldungAusklassen where TierMeldungID in "
                                        "(Select TierMeldungID from TierMeldungen where MeldungID=%1)")
                             .arg(key),
                         error);
    if (!ok)
        return false;
    // A select for an unknown key succeeds without rows, so this case needs its own test beside
    // the read errors.
    if (m_tables.front().Rows.empty()) {
        error = QStringLiteral("Die Meldung %1 gibt es nicht.").arg(meldungID);
        return false;
    }
    const int showColumn = ColumnIndex(m_tables.front().Columns, QStringLiteral("AusStellungID"));
    // The stored value is an SQL literal; for a whole number that is just its digits, which toInt
    // can read.
    AusstellungID = showColumn >= 0 ? m_tables.front().Rows.front().at(showColumn).toInt() : -1;
    return true;
}

bool TGeloeschteMeldung::Read(TZrADOTable &db, const QString &table, const QString &sql, QString &error)
{
    const std::unique_ptr<TRecordset> rs = db.OpenSQLReadOnly(sql);
    if (!rs) {
        error = db.LastError;
        return false;
    }
    TTableRows rows;
    rows.Table = table;
    const TFields &fields = rs->Fields();
    for (int i = 0; i < fields.Count(); ++i)
        rows.Columns << fields.Item(i).Name();
    try {
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList literals;
            for (int i = 0; i < fields.Count(); ++i) {
                const TField field = fields.Item(i);
                QString literal;
                if (field.IsNull()) {
                    literal = QStringLiteral("NULL");
                } else if (!TBackupFile::FormatValue(field.Value(), field.Type(), literal)) {
                    // One value without a literal form fails the whole capture, since a row put
                    // back without it would not be the row that was deleted.
                    error = QStringLiteral("Unbekannter Typ für Feld %1").arg(field.Name());
                    return false;
                }
                literals << literal;
            }
            rows.Rows.push_back(std::move(literals));
        }
    } catch (const EDatabaseError &e) {
        error = e.Message();
        return false;
    }
    // Added only after the last row was read, so a table that fails halfway leaves no partial rows
    // behind.
    m_tables.push_back(std::move(rows));
    return true;
}

bool TGeloeschteMeldung::Restore(TZrADOTable &db, QString &error) const
{
    // The caller shows one message for the whole undo, not one per failed statement.
    struct TQuiet
    {
        TZrADOTable &Db;
        bool Was;
        ~TQuiet() { Db.Silent = Was; }
    } quiet{db, db.Silent};
    // quiet is declared before transaction and C++ destroys in reverse order, so the transaction
    // ends while the connection is still silent, and the old setting returns last.
    db.Silent = true;
    TTransaction transaction(db);
    if (!transaction.Active()) {
        error = db.LastError;
        return false;
    }
    if (!StillFits(db, error))
        return false;
    for (const TTableRows &rows : m_tables) {
        if (rows.Rows.empty())
            continue;
        QStringList names;
        for (const QString &column : rows.Columns)
            names << TBackupFile::FormatName(column);
        const QString table = TBackupFile::FormatName(rows.Table);
        // SQL Server takes given values for an identity column only under this setting, and only
        // one table of a session can have it at a time. It is therefore switched on and off around
        // each table.
        bool ok = db.execSQL(QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(table));
        for (const QStringList &row : rows.Rows) {
            // arg with three texts fills all places in one pass, so a stored value that contains
            // %1 or %2 is not taken for a placeholder. After a failure ok stays false and the
            // remaining rows are skipped.
            ok = ok && db.execSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QLatin1Char(',')), row.join(QLatin1Char(','))));
        }
        // Switched off even after a failure: SQL Server keeps the setting past a rollback.
        const bool off = db.execSQL(QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(table));
        if (!ok || !off) {
            error = db.LastError;
            return false;
        }
    }
    if (!transaction.Commit()) {
        error = db.LastError;
        return false;
    }
    return true;
}

bool TGeloeschteMeldung::StillFits(TZrADOTable &db, QString &error) const
{
    if (m_tables.empty() || m_tables.front().Rows.empty())
        return true;
    const TTableRows &meldungen = m_tables.front();
    const int showColumn = ColumnIndex(meldungen.Columns, QStringLiteral("AusStellungID"));
    const int exhibitorColumn = ColumnIndex(meldungen.Columns, QStringLiteral("AusStellerID"));
    if (showColumn < 0 || exhibitorColumn < 0)
        return true;
    // Both are stored as SQL literals already, so they go into the statements below without
    // further quoting.
    const QString show = meldungen.Rows.front().at(showColumn);
    const QString exhibitor = meldungen.Rows.front().at(exhibitorColumn);
    // Touching the show's row locks it, as a registration save does: the show cannot go, and no
    // registration of the exhibitor can be saved, until this transaction ends.
    if (!db.execSQL(QStringLiteral("UPDATE Ausstellungen SET Bez=Bez WHERE AusstellungID=") + show)) {
        error = db.LastError;
        return false;
    }
    // The update leaves Bez as it was, but SQL Server counts the rows it matched, so 0 means that
    // the show no longer exists.
    if (db.RowsAffected() == 0) {
        error = QStringLiteral("Die Ausstellung der Meldung wurde inzwischen gelöscht.");
        return false;
    }
    // Counted only once the show's row is locked; with the count first, a new registration could
    // be saved between the count and the insert.
    const std::unique_ptr<TRecordset> rs =
        db.OpenSQLReadOnly(QStringLiteral("Select count(*) from Meldungen where AusStellerID=") + exhibitor +
                           QStringLiteral(" and AusStellungID=") + show);
    if (!rs) {
        error = db.LastError;
        return false;
    }
    try {
        if (!rs->Eof() && rs->Fields().Item(0).AsInteger() > 0) {
            error = QStringLiteral("Der Aussteller hat in dieser Ausstellung inzwischen eine neue Meldung; es gibt "
                                   "nur eine Meldung je Aussteller und Ausstellung.");
            return false;
        }
    } catch (const EDatabaseError &e) {
        error = e.Message();
        return false;
    }
    return true;
}
