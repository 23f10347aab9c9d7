#pragma once

#include "forms/sqlfield.h"

class TOrvaneComboBox;

/**
 * The sex of a cat, stored as one of the codes "MmWwX" and shown as a choice
 * of the five texts of GeschlechtTexte in a flat combo box. Codes compare
 * with regard to case; a stored code outside the table shows no choice.
 */
class TSQLMWField : public TSqlField
{
public:
    TSQLMWField(TOrvaneComboBox *combo, const QString &fieldName, const QString &displayName, bool allowEmpty);

    /** True when an item is chosen or empty is allowed; otherwise the display name with ": Das Feld darf nicht leer
     * sein!". */
    bool check() override;
    /** Writes the code of the chosen item, or an empty text when none is chosen. */
    void savevalue(TSqlObj &record) override;
    /** Replaces the items by the five texts and chooses the one of the stored code (none for an unknown code). */
    void loadvalue(TSqlObj &record) override;
    /** Empties the text and removes the items. */
    void clearvalue() override;

private:
    TOrvaneComboBox *Combo() const;
};
