#pragma once

#include "forms/sqlstringfield.h"

/**
 * An amount column bound to an edit: shown with a decimal comma and two
 * decimals, stored with a decimal point.
 */
class TSQLCurrfield : public TSQLstringfield
{
public:
    using TSQLstringfield::TSQLstringfield;

    /** The string check, then a non-blank text must be a number with a decimal comma; else ": Der Inhalt ist kein
     * gültiger Wert!". */
    bool check() override;
    /** Stores the control's text with every "," replaced by ".". */
    void savevalue(TSqlObj &record) override;
    /** Shows the column's number with two decimals and a decimal comma (12.5 -> "12,50"); clears the control when the
     * column holds no number. */
    void loadvalue(TSqlObj &record) override;
};

/** Reads an amount with a decimal comma and no thousands separator (surrounding blanks ignored). */
bool ReadAmount(const QString &text, double &value);
