/*
 * Shows the exhibition classes in a grid and lets the user add, change and retire them. The
 * constructor sets up the window and ends with Init; init_columns and init_sql supply the grid's
 * columns and query. New and changed classes go through the dialog that AusKlassEdit returns,
 * which works on a TAusKlasse record, while retiring goes straight to the database. The owner must
 * set AusKlassEdit before a class is added or changed, because calling an empty std::function
 * throws.
 */
#include "dialogs/fausklasslist.h"

#include "records/optionen.h"
#include "controls/anchors.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "data/zradotable.h"
#include "dialogs/fausklassedit.h"
#include "forms/f_msgdlg.h"
#include "records/ausklasse.h"
#include "records/listen.h"

#include <QFrame>
#include <QLabel>

TFAusKlassList::TFAusKlassList(QWidget *parent) : TFvsqlgrid(parent)
{
    setObjectName(QStringLiteral("FAusKlassList"));
    setWindowTitle(QStringLiteral("Auststellungsklassen verwalten"));
    Position = TFormPosition::poDesigned;
    resize(786, 425);
    Panel3->setGeometry(341, 8, 433, Panel3->height());
    SetAnchors(Panel3, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    const QFont font = PixelFont(QStringLiteral("Verdana"), 11, true);
    const QStringList texts{QStringLiteral("Z => Zeile im Meldeformular"),
                            QStringLiteral("S => Spalte im Meldeformular")};
    // The counter starts at 0 but the names at 1: i = 1 gives Label2 at y = 18 + 24 = 42, below
    // Label1 at y = 18.
    for (int i = 0; i < texts.size(); ++i) {
        auto *label = new QLabel(texts[i], Panel3);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
        label->setGeometry(16, 18 + i * 24, 400, 18);
    }
    SuchEdit->setFocus();
    MinTrackWidth = 816;
    MinTrackHeight = 550;
    Init();
}

void TFAusKlassList::init_columns()
{
    AddColumn(QStringLiteral("ID"), QStringLiteral("AusKlasseID"), QString(), 0, 0);
    AddColumn(QStringLiteral("Ausstellungsklasse"), QStringLiteral("Bez"), QString(), -1, 0);
    AddColumn(QStringLiteral("Z"), QStringLiteral("MeldebogenZeile"), QString(), 30, 1);
    AddColumn(QStringLiteral("S"), QStringLiteral("MeldebogenSpalte"), QString(), 30, 1);
}

void TFAusKlassList::init_sql()
{
    SetSQL(AusklassenlisteSQL(), 1, false, true);
}

bool TFAusKlassList::new_record()
{
    TAusKlasse klasse;
    return AusKlassEdit().NewRecord(klasse, QStringLiteral("Neue Ausstellungsklasse"));
}

bool TFAusKlassList::edit_record()
{
    TAusKlasse klasse;
    // The record is read anew by its key, so the dialog starts from the stored values; after a
    // failed load the dialog is not even asked for.
    if (!klasse.Load(SelectedID())) {
        MsgFehler(QStringLiteral("Fehler beim Öffnen der Auststellungsklasse:\r\n") + klasse.LastError);
        return false;
    }
    return AusKlassEdit().EditRecord(klasse, QStringLiteral("Ausstellungsklasse bearbeiten"));
}

bool TFAusKlassList::delete_record()
{
    if (!MsgFrage(QStringLiteral("Wirklich löschen?")))
        return false;
    if (AusklasseStilllegen(Optionen.DB(), SelectedID())) {
        RefreshList();
        return true;
    }
    MsgFehler(QStringLiteral("Fehler beim Löschen eine Ausstellungsklasse: ") + Optionen.DB().LastError);
    return false;
}
