#pragma once

#include "forms/sqlfield.h"

class TCheckListView;
class TTierMeldung;

/**
 * The exhibition classes of one cat registration, bound to a check list
 * whose items hold the class keys. Works on the cat registration's Klassen,
 * whatever record the dialog passes.
 */
class TAusklassenField : public TSqlField
{
public:
    TAusklassenField(TCheckListView *list, TTierMeldung &tierMeldung);

    /** True when at least one class is ticked; otherwise says so. */
    bool check() override;
    /** Klassen := the keys of the ticked items, in item order. */
    void savevalue(TSqlObj &record) override;
    /** Ticks every item whose key is in Klassen; other items are left as they are. */
    void loadvalue(TSqlObj &record) override;
    /** Clears every tick. */
    void clearvalue() override;

    /** The cat registration whose classes are edited (not owned). */
    TTierMeldung *TierMeldung;

private:
    TCheckListView *List() const;
};
