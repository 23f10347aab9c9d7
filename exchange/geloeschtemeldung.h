#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TZrADOTable;

/**
 * The rows of one registration as they stood before it was deleted: the
 * registration, its cats' entries and their class links, with their keys.
 * The main window keeps the last deleted registration so that "Rückgängig"
 * can put it back exactly. The exhibitor and the cats are never deleted with
 * a registration and are not part of it.
 */
class TGeloeschteMeldung
{
public:
    /** Reads the rows of registration meldungID from db; false with error when they cannot be read. */
    bool Capture(TZrADOTable &db, int meldungID, QString &error);
    /**
     * Inserts the rows again with their keys, in one transaction: either
     * everything is back or nothing is written (false with error, e.g. when
     * a key has been used again meanwhile, the show has been deleted or the
     * exhibitor has a new registration in the show).
     */
    bool Restore(TZrADOTable &db, QString &error) const;

    /** The registration's key. */
    int MeldungID = -1;
    /** The show the registration belongs to. */
    int AusstellungID = -1;

private:
    struct TTableRows
    {
        QString Table;
        QStringList Columns;
        std::vector<QStringList> Rows; // SQL literals, one list per row
    };
    bool Read(TZrADOTable &db, const QString &table, const QString &sql, QString &error);
    /**
     * Inside the restore's transaction: the show still exists (its row is
     * locked) and the exhibitor has no registration in it again; false with
     * error otherwise.
     */
    bool StillFits(TZrADOTable &db, QString &error) const;

    std::vector<TTableRows> m_tables;
};
