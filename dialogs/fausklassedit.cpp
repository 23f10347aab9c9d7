/*
 * Lays out the form for one exhibition class, with its name and its row and column on the
 * registration form, and ties each edit to a named column. The constructor only builds the
 * controls; CreateFields adds the field objects that work on those edits, so it depends on the
 * constructor's widgets. FormShow puts the cursor in the name before handing over to the base
 * class.
 */
#include "dialogs/fausklassedit.h"

#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/dialogparts.h"
#include "forms/sqlintegerfield.h"
#include "forms/sqlstringfield.h"

#include <QLabel>

TFAusKlassEdit::TFAusKlassEdit(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FAusKlassEdit"));
    resize(602, 162);
    PlaceButtons(369, 490);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 4, 589, 125);

    Ebez = new TOrvane2DEdit(Panel1);
    Ebez->setObjectName(QStringLiteral("Ebez"));
    Ebez->setGeometry(8, 21, 573, 20);
    EZeile = new TOrvane2DEdit(Panel1);
    EZeile->setObjectName(QStringLiteral("EZeile"));
    EZeile->setGeometry(8, 96, 61, 20);
    ESpalte = new TOrvane2DEdit(Panel1);
    ESpalte->setObjectName(QStringLiteral("ESpalte"));
    ESpalte->setGeometry(84, 96, 61, 20);
    // The edits are created before their captions because a caption takes its edit as buddy; it
    // sits 16 pixels above it.
    MakeFieldLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("&Bezeichnung der Ausstellungsklasse:"), Ebez,
                   QPoint(8, 5));
    // A heading for the two position fields below, so it has no buddy and no access letter.
    MakeFieldLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("Position auf dem Meldeformular:"), nullptr,
                   QPoint(8, 56));
    MakeFieldLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("&Zeile:"), EZeile, QPoint(8, 80));
    MakeFieldLabel(Panel1, QStringLiteral("Label4"), QStringLiteral("&Spalte:"), ESpalte, QPoint(84, 80));

    setTabOrder(Ebez, EZeile);
    setTabOrder(EZeile, ESpalte);
    setTabOrder(ESpalte, OkButton);
}

void TFAusKlassEdit::CreateFields()
{
    // FieldList owns the field objects, while the edits they work on belong to Panel1.
    FieldList.push_back(std::make_unique<TSQLstringfield>(Ebez, 255, QStringLiteral("Bez"),
                                                          QStringLiteral("Ausstellungsklasse"), true));
    FieldList.push_back(std::make_unique<TSQLIntegerfield>(EZeile, 5, QStringLiteral("MeldebogenZeile"),
                                                           QStringLiteral("Zeile im Meldeformular"), true));
    FieldList.push_back(std::make_unique<TSQLIntegerfield>(ESpalte, 5, QStringLiteral("MeldebogenSpalte"),
                                                           QStringLiteral("Spalte im Meldeformular"), true));
}

void TFAusKlassEdit::FormShow()
{
    Ebez->setFocus();
    TFVSQLDLG::FormShow();
}
