/*
 * Moves the one-letter sex code between a record and a combo box. Item positions equal positions
 * in GeschlechtCodes, so loadvalue and savevalue convert by index alone, and loadvalue has to fill
 * the list before a choice can be made.
 */
#include "dialogs/sqlmwfield.h"

#include "base/textfunctions.h"
#include "controls/orvanecombobox.h"
#include "forms/f_msgdlg.h"
#include "records/sqlobj.h"

#include <QLineEdit>

TSQLMWField::TSQLMWField(TOrvaneComboBox *combo, const QString &fieldName, const QString &displayName, bool allowEmpty)
    : TSqlField(combo, 1, fieldName, displayName, allowEmpty)
{
}

TOrvaneComboBox *TSQLMWField::Combo() const
{
    return static_cast<TOrvaneComboBox *>(Control);
}

bool TSQLMWField::check()
{
    if (Combo()->ItemIndex() >= 0 || AllowEmpty)
        return true;
    MsgFehler(DisplayName + QStringLiteral(": Das Feld darf nicht leer sein!"));
    return false;
}

void TSQLMWField::savevalue(TSqlObj &record)
{
    const int index = Combo()->ItemIndex();
    record.SetValue(FieldName,
                    index >= 0 && index < GeschlechtCodes.size() ? QString(GeschlechtCodes.at(index)) : QString());
}

void TSQLMWField::loadvalue(TSqlObj &record)
{
    const QString code = record.GetValue(FieldName);
    // The length test is needed because indexOf finds an empty text at position 0 and would also
    // match a run of several codes, choosing an item wrongly.
    const int index = code.size() == 1 ? int(GeschlechtCodes.indexOf(code, 0, Qt::CaseSensitive)) : -1;
    TOrvaneComboBox *combo = Combo();
    combo->ClearItems();
    // Starts at 1, so entry 0 is not offered and item n shows text n + 1. Code "W" has index 2 and
    // therefore selects GeschlechtTexte entry 3.
    for (int i = 1; i < GeschlechtTexte.size(); ++i)
        combo->AddItem(GeschlechtTexte.at(i));
    combo->ComboEdit()->clear();
    combo->SetItemIndex(index);
}

void TSQLMWField::clearvalue()
{
    TOrvaneComboBox *combo = Combo();
    combo->SetItemIndex(-1);
    combo->ClearItems();
    combo->ComboEdit()->clear();
}
