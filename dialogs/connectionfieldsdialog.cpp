/*
 * Builds a modal form of four captioned edits and runs it on a connection object's fields. The
 * constructor creates the rows from one table, the second row being named by the derived dialog.
 * Edit then copies the fields in, waits for the user and copies them back only on confirmation; it
 * neither opens nor closes the connection.
 */
#include "dialogs/connectionfieldsdialog.h"

#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "controls/passwordecho.h"
#include "data/zradotable.h"
#include "dialogs/dialogparts.h"

TConnectionFieldsDialog::TConnectionFieldsDialog(QWidget *parent, const QString &objectName, const QString &caption,
                                                 const QString &secondName, const QString &secondCaption)
    : TFVorDLG(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(287, 246);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 271, 200);

    struct TRow
    {
        // A reference to the member pointer, so the widget created in the loop is stored directly
        // in Eserver, SecondEdit, Eusername or EPassword.
        TOrvane2DEdit *&Edit;
        QString Name;
        QString Caption;
    };
    TRow rows[] = {{Eserver, QStringLiteral("Eserver"), QStringLiteral("&Server")},
                   {SecondEdit, secondName, secondCaption},
                   {Eusername, QStringLiteral("Eusername"), QStringLiteral("&Username")},
                   {EPassword, QStringLiteral("EPassword"), QStringLiteral("&Passwort")}};
    int top = 8;
    int number = 1;
    for (TRow &row : rows) {
        row.Edit = new TOrvane2DEdit(Panel1);
        row.Edit->setObjectName(row.Name);
        row.Edit->setGeometry(11, top + 16, 249, 22);
        MakeFieldLabel(Panel1, QStringLiteral("Label%1").arg(number++), row.Caption, row.Edit, QPoint(11, top));
        // Captions land at 8, 56, 104 and 152 with each edit 16 lower; the last edit ends at 190,
        // inside the panel's height of 200.
        top += 48;
    }
    SetPasswordEcho(EPassword);
    setTabOrder(Eserver, SecondEdit);
    setTabOrder(SecondEdit, Eusername);
    setTabOrder(Eusername, EPassword);
    setTabOrder(EPassword, OkButton);
}

bool TConnectionFieldsDialog::Edit(TZrADOTable &db, QString &secondField)
{
    Eserver->setText(db.SQLServer);
    SecondEdit->setText(secondField);
    Eusername->setText(db.SQLusername);
    EPassword->setText(db.SQLpassword);
    // Cleared before each run, since a dialog object used again would otherwise still hold the
    // earlier confirmation.
    Confirmed = false;
    Eserver->setFocus();
    exec();
    if (Confirmed) {
        secondField = SecondEdit->text();
        db.SQLServer = Eserver->text();
        db.SQLusername = Eusername->text();
        db.SQLpassword = EPassword->text();
    }
    // The password is not kept in the window until its next use.
    EPassword->clear();
    return Confirmed;
}
