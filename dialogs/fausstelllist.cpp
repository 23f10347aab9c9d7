#include "dialogs/fausstelllist.h"

#include "records/optionen.h"
#include "controls/panel.h"
#include "data/zradotable.h"
#include "dialogs/fausstelledit.h"
#include "forms/f_msgdlg.h"

TFausStellList *FausStellList = nullptr;

TFausStellList::TFausStellList(QWidget *parent) : TFvsqlgrid(parent)
{
    setObjectName(QStringLiteral("FausStellList"));
    setWindowTitle(QStringLiteral("Ausstellungen"));
    resize(637, 206);
    Panel3->hide();
    MinTrackWidth = 645;
    MinTrackHeight = 240;
    Init();
}

void TFausStellList::init_columns()
{
    AddColumn(QStringLiteral("LfNr"), QStringLiteral("AusStellungID"), QString(), 40, 1);
    AddColumn(QStringLiteral("Bezeichnung"), QStringLiteral("Bez"), QString(), -1, 0);
    AddColumn(QStringLiteral("Ort"), QStringLiteral("Ort"), QString(), 200, 0);
    AddColumn(QStringLiteral("Datum"), QStringLiteral("datum"), QString(), 80, 1);
}

void TFausStellList::init_sql()
{
    SetSQL(QStringLiteral("Select * from AusStellungen"), 0, false, true);
}

bool TFausStellList::new_record()
{
    return NeueAusstellung() > 0;
}

bool TFausStellList::edit_record()
{
    return AusstellungAendern(SelectedID());
}

bool TFausStellList::delete_record()
{
    if (!MsgFrage(QStringLiteral("Wirklich löschen?")))
        return false;
    if (Optionen.DB().execSQL(QStringLiteral("DELETE from Ausstellungen where AusStellungID=") +
                              QString::number(SelectedID()))) {
        RefreshList();
        return true;
    }
    MsgFehler(QStringLiteral("Fehler beim Löschen einer Ausstellung: ") + Optionen.DB().LastError);
    return false;
}
