#pragma once
// A fresh database with the program's schema, opened as Optionen.DB(): a
// SQLite file (kind 1), or a new database on the PostgreSQL test server
// (kind 0) when one is given. The destructor closes it and puts the global
// settings back.

#include "data/zradotable.h"
#include "records/ausklassenliste.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QStringList>

class TTestDatabase
{
public:
    /** withSchema false gives a database file without the program's tables. */
    explicit TTestDatabase(bool withSchema = true) : m_fresh(withSchema)
    {
        Error = m_fresh.Error;
        if (!m_fresh.Ok)
            return;
        Ok = m_fresh.Connect(Optionen.DB());
        if (!Ok)
            Error = Optionen.DB().LastError;
    }

    ~TTestDatabase()
    {
        DisconnectSchemaDatabase();
        Optionen.AusKlassen().Clear();
    }

    TTestDatabase(const TTestDatabase &) = delete;
    TTestDatabase &operator=(const TTestDatabase &) = delete;

    /** Runs a statement on the program's connection. */
    bool Exec(const QString &sql) { return Optionen.DB().execSQL(sql); }

    /** The first column of the first row as text, or "<none>" / "<null>". */
    QString Value(const QString &sql) { return SchemaDatabaseValue(sql); }

    /** Number of rows of table that satisfy where. */
    int Count(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return SchemaDatabaseCount(table, where);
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

    /** Connects a second connection to the same database, as a second desk would. */
    bool ConnectOther(TZrADOTable &db) const { return m_fresh.Connect(db); }
    bool OnServer() const { return m_fresh.OnServer(); }

    bool Ok = false;
    QString Error;

private:
    TFreshDatabase m_fresh;
};
