/*
 * Builds the dialog for an exhibitor's name, address and contact data and ties its controls to the
 * columns of the record. Two tables drive most of it: one in the constructor pairs the controls
 * with labels and sets the tab order, the other in CreateFields pairs them with columns, lengths
 * and the rule for empty input. A new control therefore needs a row in both tables besides its own
 * creation.
 */
#include "dialogs/fausstelleredit.h"

#include "controls/dialogkeys.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/dialogparts.h"
#include "forms/sqlstringfield.h"

#include <QLabel>

namespace {

// Creates a control of the given type on parent, which owns it as a Qt child. All controls made
// here are 21 pixels high, so only position and width are passed.
template <typename Control> Control *Place(QWidget *parent, const char *name, QPoint pos, int width)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->move(pos);
    control->resize(width, 21);
    return control;
}

} // namespace

TFAusstellerEdit::TFAusstellerEdit(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FAusstellerEdit"));
    resize(585, 389);
    PlaceButtons(349, 466);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 565, 189);
    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 208, 565, 138);

    cbAnrede = Place<TOrvaneComboBox>(Panel1, "cbAnrede", {12, 24}, 117);
    cbAnrede->SetItems({QStringLiteral("Frau"), QStringLiteral("Herr"), QStringLiteral("Ehepaar"),
                        QStringLiteral("Familie"), QStringLiteral("Herr Dr."), QStringLiteral("Frau Dr.")});
    ENachname = Place<TOrvane2DEdit>(Panel1, "ENachname", {12, 66}, 271);
    EVorname = Place<TOrvane2DEdit>(Panel1, "EVorname", {288, 66}, 271);
    // Neighbours in a row are placed by hand: EStrasse ends at 12 + 339 = 351 and EHausNummer
    // starts 4 pixels further at 355. A changed width has to be carried over to the control on its
    // right.
    EStrasse = Place<TOrvane2DEdit>(Panel1, "EStrasse", {12, 113}, 339);
    EHausNummer = Place<TOrvane2DEdit>(Panel1, "EHausNummer", {355, 113}, 51);
    EPLZ = Place<TOrvane2DEdit>(Panel1, "EPLZ", {12, 156}, 67);
    EOrt = Place<TOrvane2DEdit>(Panel1, "EOrt", {83, 156}, 323);
    cbLand = Place<TOrvaneComboBox>(Panel1, "cbLand", {412, 156}, 147);
    cbLand->SetItems({QStringLiteral("Deutschland"), QStringLiteral("Österreich"), QStringLiteral("Dänemark"),
                      QStringLiteral("Holland"), QStringLiteral("Schweiz"), QStringLiteral("Frankreich"),
                      QStringLiteral("Polen"), QStringLiteral("Luxemburg"), QStringLiteral("Liechtenstein")});
    ETel = Place<TOrvane2DEdit>(Panel2, "ETel", {12, 22}, 271);
    EFax = Place<TOrvane2DEdit>(Panel2, "EFax", {288, 22}, 271);
    Eemail = Place<TOrvane2DEdit>(Panel2, "Eemail", {12, 65}, 271);
    EVerein = Place<TOrvane2DEdit>(Panel2, "EVerein", {12, 108}, 547);
    // Enter in the last field confirms the dialog.
    SetControlTag(EVerein, 1);

    // The order of the rows is also the tab order. Name is plain ASCII and goes through
    // fromLatin1; Caption is a QString because text such as "Straße" would be garbled on that way
    // when the source is UTF-8.
    const struct
    {
        QWidget *Control;
        const char *Name;
        QString Caption;
    } labels[] = {
        // "n" and "v" are Nachname's and Vorname's.
        {cbAnrede, "Label1", QStringLiteral("Anre&de")},
        {ENachname, "Label2", QStringLiteral("&Nachname")},
        {EVorname, "Label3", QStringLiteral("&Vorname")},
        {EStrasse, "Label4", QStringLiteral("&Straße")},
        {EHausNummer, "Label5", QStringLiteral("&HausNr")},
        {EPLZ, "Label6", QStringLiteral("&PLZ")},
        {EOrt, "Label7", QStringLiteral("O&rt")},
        {cbLand, "Label8", QStringLiteral("&Land")},
        {ETel, "Label9", QStringLiteral("&Telefon")},
        {EFax, "Label10", QStringLiteral("&Fax")},
        {Eemail, "Label11", QStringLiteral("&Email-Adresse")},
        {EVerein, "Label12", QStringLiteral("Vere&in")},
    };
    QWidget *previous = nullptr;
    for (const auto &l : labels) {
        // Each label sits on the panel of its control, 16 pixels above it: cbAnrede at (12, 24)
        // gets its label at (12, 8). pos() is relative to the panel, so the same sum works on
        // Panel1 and Panel2.
        MakeFieldLabel(l.Control->parentWidget(), QString::fromLatin1(l.Name), l.Caption, l.Control,
                       l.Control->pos() - QPoint(0, 16));
        // The first control has no predecessor. The chain runs on from cbLand on Panel1 to ETel on
        // Panel2.
        if (previous)
            setTabOrder(previous, l.Control);
        previous = l.Control;
    }
    setTabOrder(EVerein, OkButton);
    setTabOrder(OkButton, CancelButton);
}

void TFAusstellerEdit::CreateFields()
{
    // Column must match the name in the record's table, while DisplayName is the wording for the
    // user; they differ for "Strasse" and "Straße". Only the rows with AllowEmpty false, Anrede
    // and Nachname, insist on input.
    const struct
    {
        QWidget *Control;
        int MaxLength;
        const char *Column;
        QString DisplayName;
        bool AllowEmpty;
    } fields[] = {
        {cbAnrede, 25, "Anrede", QStringLiteral("Anrede"), false},
        {EVorname, 100, "Vorname", QStringLiteral("Vorname"), true},
        {ENachname, 100, "Nachname", QStringLiteral("Nachname"), false},
        {EStrasse, 100, "Strasse", QStringLiteral("Straße"), true},
        {EHausNummer, 50, "Hausnummer", QStringLiteral("Hausnummer"), true},
        {EPLZ, 6, "PLZ", QStringLiteral("PLZ"), true},
        {EOrt, 100, "Ort", QStringLiteral("Ort"), true},
        {cbLand, 100, "Land", QStringLiteral("Land"), true},
        {ETel, 25, "Tel", QStringLiteral("Tel"), true},
        {EFax, 25, "Fax", QStringLiteral("Fax"), true},
        {Eemail, 100, "Email", QStringLiteral("Email"), true},
        {EVerein, 100, "Verein", QStringLiteral("Verein"), true},
    };
    for (const auto &f : fields)
        FieldList.push_back(std::make_unique<TSQLstringfield>(f.Control, f.MaxLength, QString::fromLatin1(f.Column),
                                                              f.DisplayName, f.AllowEmpty));
}

void TFAusstellerEdit::FormShow()
{
    // The focus is set after the base class has done its part, so the form of address has the last
    // word on where typing starts.
    TFVSQLDLG::FormShow();
    cbAnrede->SetFocus();
}
