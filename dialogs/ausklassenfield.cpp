/*
 * Moves a cat registration's exhibition classes between its Klassen and the ticks of a check list,
 * matching them by item key and ignoring the record passed in.
 */
#include "dialogs/ausklassenfield.h"

#include "controls/checklistview.h"
#include "forms/f_msgdlg.h"
#include "records/tiermeldung.h"

TAusklassenField::TAusklassenField(TCheckListView *list, TTierMeldung &tierMeldung)
    : TSqlField(list, 1, QStringLiteral("0"), QString(), false), TierMeldung(&tierMeldung)
{
}

TCheckListView *TAusklassenField::List() const
{
    // The cast is unchecked and relies on Control still being the list given to the constructor,
    // which accepts no other widget type.
    return static_cast<TCheckListView *>(Control);
}

bool TAusklassenField::check()
{
    for (int i = 0; i < List()->Count(); ++i) {
        if (List()->Checked(i))
            return true;
    }
    MsgFehler(QStringLiteral("Bitte geben Sie mindestens eine Ausstellungklasse an!"));
    return false;
}

void TAusklassenField::savevalue(TSqlObj &)
{
    // Emptied first, so classes whose ticks were removed disappear and a second save adds no
    // duplicates.
    TierMeldung->Klassen.clear();
    for (int i = 0; i < List()->Count(); ++i) {
        if (List()->Checked(i))
            TierMeldung->Klassen.append(List()->Key(i));
    }
}

void TAusklassenField::loadvalue(TSqlObj &)
{
    for (int i = 0; i < List()->Count(); ++i) {
        if (TierMeldung->Klassen.contains(List()->Key(i)))
            List()->SetChecked(i, true);
    }
}

void TAusklassenField::clearvalue()
{
    for (int i = 0; i < List()->Count(); ++i)
        List()->SetChecked(i, false);
}
