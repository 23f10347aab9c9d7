/*
 * Lets the user enter the name, place and date of an exhibition and save them as a TAusStellung
 * record. The constructor builds the controls, and CreateFields ties them to the record's columns
 * through FieldList. Callers use the two functions at the end: NeueAusstellung starts with a fresh
 * record, AusstellungAendern loads one by its key first, and both leave the editing to the base
 * dialog's NewRecord and EditRecord.
 */
#include "dialogs/fausstelledit.h"

#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanedatetimepicker.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/dialogparts.h"
#include "forms/f_msgdlg.h"
#include "forms/sqlorvanedatepickerfield.h"
#include "forms/sqlstringfield.h"
#include "records/ausstellung.h"

#include <QLabel>


TFAusStellEdit::TFAusStellEdit(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FAusStellEdit"));
    Position = TFormPosition::poDesigned;
    resize(572, 135);
    PlaceButtons(343, 458);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 4, 557, 97);

    Ebez = new TOrvane2DEdit(Panel1);
    Ebez->setObjectName(QStringLiteral("Ebez"));
    Ebez->setGeometry(8, 21, 537, 20);
    EOrt = new TOrvane2DEdit(Panel1);
    EOrt->setObjectName(QStringLiteral("EOrt"));
    EOrt->setGeometry(8, 64, 417, 20);
    EDatum = new TOrvaneDateTimePicker(Panel1);
    EDatum->setObjectName(QStringLiteral("EDatum"));
    EDatum->move(444, 64);
    EDatum->resize(101, EDatum->height());
    MakeFieldLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("&Bezeichnung der Ausstellung"), Ebez,
                   QPoint(8, 5));
    MakeFieldLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("O&rt"), EOrt, QPoint(8, 48));
    MakeFieldLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("&Datum:"), EDatum, QPoint(444, 48));

    // Tab goes from the name to the place, the date and then OK; a control added later has to be
    // linked into this chain at its place.
    setTabOrder(Ebez, EOrt);
    setTabOrder(EOrt, EDatum);
    setTabOrder(EDatum, OkButton);
    Ebez->setFocus();
}

void TFAusStellEdit::FormShow()
{
    // Each showing starts in the first field, not in the field used last.
    Ebez->setFocus();
    TFVSQLDLG::FormShow();
}

void TFAusStellEdit::CreateFields()
{
    // The last argument says whether the field may stay empty: an exhibition needs a name and a
    // place, but no date.
    FieldList.push_back(
        std::make_unique<TSQLstringfield>(Ebez, 255, QStringLiteral("Bez"), QStringLiteral("Bezeichnung"), false));
    FieldList.push_back(
        std::make_unique<TSQLstringfield>(EOrt, 255, QStringLiteral("Ort"), QStringLiteral("Ort"), false));
    FieldList.push_back(std::make_unique<TSQLOrvaneDatePickerfield>(EDatum, 20, QStringLiteral("Datum"),
                                                                    QStringLiteral("Datum"), true));
}

int NeueAusstellung(TFAusStellEdit &dialog)
{
    TAusStellung ausstellung;
    // The key is taken from the record only once NewRecord reports success; otherwise the result
    // is -1, which TFausStellList::new_record tells from a key by testing for > 0.
    if (dialog.NewRecord(ausstellung, QStringLiteral("Neue Ausstellung")))
        return ausstellung.ID;
    return -1;
}

bool AusstellungAendern(TFAusStellEdit &dialog, int key)
{
    TAusStellung ausstellung;
    if (!ausstellung.Load(key)) {
        MsgFehler(QStringLiteral("Fehler beim Öffnen der Ausstellung:\r\n") + ausstellung.LastError);
        return false;
    }
    return dialog.EditRecord(ausstellung, QStringLiteral("Ausstellung ändern"));
}
