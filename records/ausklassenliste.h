#pragma once

#include "records/ausklasse.h"

#include <memory>
#include <vector>

/**
 * All exhibition classes, in the order of the registration sheet (row, then
 * column), whatever their active flag, so that the names of classes no longer
 * in use are still found. Owns its classes. Loaded by Optionen.Connect() and
 * again after the class list window has been closed.
 */
class TAusKlassenListe
{
public:
    TAusKlassenListe();
    ~TAusKlassenListe();
    TAusKlassenListe(const TAusKlassenListe &) = delete;
    TAusKlassenListe &operator=(const TAusKlassenListe &) = delete;

    /**
     * Replaces the contents by all rows of AusKlassen, read through
     * Optionen.DB(). On failure shows the error through Notify and returns
     * false; the classes read before the failure stay in the list.
     */
    bool Load();

    /** Number of classes. */
    int Count() const { return int(m_items.size()); }
    /** Class by position from 0. */
    TAusKlasse &Items(int index) const { return *m_items.at(std::size_t(index)); }
    /** The first class whose ID is key, or nullptr. */
    TAusKlasse *FindByID(int key) const;
    /** Removes (and frees) every class. */
    void Clear();

private:
    std::vector<std::unique_ptr<TAusKlasse>> m_items;
};
