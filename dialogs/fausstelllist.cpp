/*
 * Lists the exhibitions in a grid and lets the user add, change and delete them. Adding and
 * changing are handed to NeueAusstellung and AusstellungAendern with the dialog from AusStellEdit,
 * which the owner must set beforehand. Deleting is refused while an exhibition still has
 * registrations: delete_record counts them before asking the user, and the delete itself checks
 * once more.
 */
#include "dialogs/fausstelllist.h"

#include "controls/panel.h"
#include "data/zradotable.h"
#include "dialogs/fausstelledit.h"
#include "forms/f_msgdlg.h"
#include "records/ausstellung.h"
#include "records/listen.h"
#include "records/optionen.h"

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
    SetSQL(AusstellungslisteSQL(), 0, false, true);
}

bool TFausStellList::new_record()
{
    // NeueAusstellung returns the new key or -1, so the comparison turns it into the saved or not
    // saved that the grid expects.
    return NeueAusstellung(AusStellEdit()) > 0;
}

bool TFausStellList::edit_record()
{
    return AusstellungAendern(AusStellEdit(), SelectedID());
}

bool TFausStellList::delete_record()
{
    // Deleting only the show row would leave its registrations, their cat
    // entries and class links behind where no window reaches them.
    const int key = SelectedID();
    if (key >= 0) {
        const int count = MeldungenDerAusstellung(Optionen.DB(), key);
        // A negative count means that the query failed. It has to be caught here, since it would
        // otherwise pass the test for > 0 and lead on to the delete question.
        if (count < 0) {
            MsgFehler(QStringLiteral("Fehler beim Löschen einer Ausstellung: ") + Optionen.DB().LastError);
            return false;
        }
        if (count > 0) {
            // The text fits the number: 1 gives "eine Meldung", 3 gives "3 Meldungen".
            MsgHinweis(QStringLiteral("Die Ausstellung hat noch %1 und kann nicht gelöscht werden.\r\n"
                                      "Bitte öffnen Sie die Ausstellung im Hauptfenster und löschen Sie dort "
                                      "zuerst alle Meldungen (Meldung löschen, F6).")
                           .arg(count == 1 ? QStringLiteral("eine Meldung")
                                           : QString::number(count) + QStringLiteral(" Meldungen")));
            return false;
        }
    }
    if (!MsgFrage(QStringLiteral("Wirklich löschen?")))
        return false;
    // Another desk may have saved a registration since the count above: the delete counts again.
    TAusStellung ausstellung;
    if (ausstellung.LoescheOhneMeldungen(key)) {
        RefreshList();
        return true;
    }
    MsgFehler(QStringLiteral("Fehler beim Löschen einer Ausstellung: ") + ausstellung.LastError);
    // The list is reloaded after a failure too, because the delete may have failed over something
    // another desk changed.
    RefreshList();
    return false;
}
