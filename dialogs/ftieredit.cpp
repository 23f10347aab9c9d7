/*
 * Builds the entry form for one animal and ties each entry control to a database column. The
 * constructor creates and places the controls from two tables; CreateFields then wraps them in
 * field objects and adds these to FieldList of the base class TFVSQLDLG. The field objects are
 * given the control pointers, so the controls must exist before CreateFields runs. A new entry
 * needs a member, a row in the layout table and a field in CreateFields.
 */
#include "dialogs/ftieredit.h"

#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/dialogparts.h"
#include "dialogs/sqlmwfield.h"
#include "forms/sqldatefield.h"
#include "forms/sqlstringfield.h"

#include <QLabel>

TFTierEdit::TFTierEdit(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FTierEdit"));
    resize(494, 488);
    PlaceButtons(253, 374);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 469, 437);

    cbGeschlecht = new TOrvaneComboBox(Panel1);
    cbGeschlecht->setObjectName(QStringLiteral("cbGeschlecht"));
    // Only the five texts of the code table can be chosen; typing a letter picks one.
    cbGeschlecht->SetStyle(csDropDownList);

    // Holds the addresses of the member pointers, so the loop below can create each edit and store
    // it in its member.
    const struct
    {
        TOrvane2DEdit **Edit;
        const char *Name;
    } edits[] = {
        {&ETiername, "ETiername"},
        {&ETitel, "ETitel"},
        {&EGeburtsdatum, "EGeburtsdatum"},
        {&ERasse, "ERasse"},
        {&EAugenfarbe, "EAugenfarbe"},
        {&EFellfarbe, "EFellfarbe"},
        {&EZuechter, "EZuechter"},
        {&EZuchtbuchnummer, "EZuchtbuchnummer"},
        {&EChipnr, "EChipnr"},
        {&EVater, "EVater"},
        {&EMutter, "EMutter"},
    };
    for (const auto &e : edits) {
        *e.Edit = new TOrvane2DEdit(Panel1);
        (*e.Edit)->setObjectName(QString::fromLatin1(e.Name));
    }

    // Copies the pointer values, so it must come after the loop that creates the edits. The order
    // of the rows sets both the tab order and the label numbers. Each caption needs an access key
    // of its own, because Qt treats a shared one as ambiguous.
    const struct
    {
        QWidget *Control;
        QRect Rect;
        QString Caption;
    } layout[] = {
        {ETiername, {8, 19, 453, 21}, QStringLiteral("&Name")},
        {ETitel, {8, 62, 453, 21}, QStringLiteral("&Titel")},
        {EGeburtsdatum, {8, 105, 113, 21}, QStringLiteral("&Geburtsdatum")},
        {ERasse, {127, 105, 334, 21}, QStringLiteral("&Rasse")},
        // "g" is Geburtsdatum's.
        {cbGeschlecht, {8, 148, 161, 21}, QStringLiteral("G&eschlecht")},
        {EAugenfarbe, {8, 190, 222, 21}, QStringLiteral("A&ugenfarbe")},
        {EFellfarbe, {239, 190, 222, 21}, QStringLiteral("&Fellfarbe")},
        {EZuechter, {8, 233, 453, 21}, QStringLiteral("&Züchter")},
        {EZuchtbuchnummer, {8, 276, 222, 21}, QStringLiteral("Zuc&htbuchnummer")},
        {EChipnr, {8, 319, 222, 21}, QStringLiteral("&Chipnummer")},
        {EVater, {8, 362, 453, 21}, QStringLiteral("&Vater")},
        {EMutter, {8, 405, 453, 21}, QStringLiteral("&Mutter")},
    };
    QWidget *previous = nullptr;
    int number = 0;
    for (const auto &l : layout) {
        l.Control->setGeometry(l.Rect);
        // The label sits 16 pixels above its control: ETiername at y = 19 gets "Label1" at y = 3.
        MakeFieldLabel(Panel1, QStringLiteral("Label%1").arg(++number), l.Caption, l.Control,
                       l.Rect.topLeft() - QPoint(0, 16));
        // The first control has no predecessor; every later one is chained to the row before it.
        if (previous)
            setTabOrder(previous, l.Control);
        previous = l.Control;
    }
    setTabOrder(EMutter, OkButton);
    setTabOrder(OkButton, CancelButton);
}

// Lengths, column names and the permission to stay empty are set here, independently of the layout
// order. ETiername is the one text field that passes false for allowEmpty.
void TFTierEdit::CreateFields()
{
    auto text = [this](TOrvane2DEdit *edit, int maxLength, const char *column, const QString &displayName,
                       bool allowEmpty) {
        // Column names go through fromLatin1 and must stay plain ASCII, as in "Zuechter"; the
        // display name "Züchter" is a QString and may hold an umlaut.
        FieldList.push_back(
            std::make_unique<TSQLstringfield>(edit, maxLength, QString::fromLatin1(column), displayName, allowEmpty));
    };
    text(ETiername, 255, "Tiername", QStringLiteral("Name"), false);
    text(ETitel, 200, "Titel", QStringLiteral("Titel"), true);
    FieldList.push_back(std::make_unique<TSQLDatefield>(EGeburtsdatum, 20, QStringLiteral("Geburtsdatum"),
                                                        QStringLiteral("Geburtsdatum"), false));
    text(ERasse, 100, "Rasse", QStringLiteral("Rasse"), true);
    text(EFellfarbe, 100, "Fellfarbe", QStringLiteral("Fellfarbe"), true);
    FieldList.push_back(
        std::make_unique<TSQLMWField>(cbGeschlecht, QStringLiteral("Geschlecht"), QStringLiteral("Geschlecht"), true));
    text(EAugenfarbe, 100, "Augenfarbe", QStringLiteral("Augenfarbe"), true);
    text(EZuechter, 100, "Zuechter", QStringLiteral("Züchter"), true);
    text(EZuchtbuchnummer, 50, "Zuchtbuchnummer", QStringLiteral("Zuchtbuchnummer"), true);
    text(EChipnr, 50, "Chipnummer", QStringLiteral("Chipnummer"), true);
    text(EVater, 100, "Vater", QStringLiteral("Vater"), true);
    text(EMutter, 100, "Mutter", QStringLiteral("Mutter"), true);
}

// The focus is set before the base class runs, so whatever that does with the focus has the last
// word.
void TFTierEdit::FormShow()
{
    ETiername->setFocus();
    TFVSQLDLG::FormShow();
}
