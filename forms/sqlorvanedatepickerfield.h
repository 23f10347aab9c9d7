#pragma once

#include "forms/sqlstringfield.h"

/** A date column (text "DD.MM.YYYY") bound to a date picker TOrvaneDateTimePicker. */
class TSQLOrvaneDatePickerfield : public TSQLstringfield
{
public:
    using TSQLstringfield::TSQLstringfield;

    /** The picker must hold a valid date; else ": Das Datum ist ungültig!". */
    bool check() override;
    /** Writes the picker's date as "DD.MM.YYYY". */
    void savevalue(TSqlObj &record) override;
    /** Sets the picker to the column's date; today when the column holds no valid date. */
    void loadvalue(TSqlObj &record) override;
    /** Sets the picker to today. */
    void clearvalue() override;
};
