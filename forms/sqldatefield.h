#pragma once

#include "forms/sqlstringfield.h"

/** A date column bound to an edit that holds the date as text "DD.MM.YYYY". */
class TSQLDatefield : public TSQLstringfield
{
public:
    using TSQLstringfield::TSQLstringfield;

    /**
     * An empty text or the blank mask "__.__.____" counts as empty (refused
     * unless AllowEmpty); any other text must be a German date, else
     * ": Das Datum ist ungültig!".
     */
    bool check() override;
};
