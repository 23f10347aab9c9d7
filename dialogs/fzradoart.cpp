/*
 * Lets the user pick one of four database kinds, using radio buttons whose ids are the kind
 * numbers 0 to 3. ChooseArt clears the confirmation, preselects the caller's kind, runs the dialog
 * modally and reads the checked id back only after a confirmation. OKButtonClick checks the choice
 * before the base class handles the click, so an empty selection keeps the dialog open.
 */
#include "dialogs/fzradoart.h"

#include "controls/buttonpictures.h"
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/panel.h"
#include "forms/f_msgdlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFZrADOArt::TFZrADOArt(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("FZrADOArt"));
    resize(328, 214);
    SetButtonPictures(OkButton, QStringLiteral("--> &weiter"));

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 312, 170);

    const QString colour = QStringLiteral("color: rgb(182, 85, 14);");
    Label1 = new QLabel(QStringLiteral("Bitte wählen Sie die Art der Datenbank:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    Label1->setStyleSheet(colour);
    Label1->setGeometry(8, 8, 296, 18);

    RadioGroup1 = new QGroupBox(Panel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(8, 32, 296, 130);
    RadioGroup1->setFont(PixelFont(QStringLiteral("Verdana"), 11));
    RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(250, 242, 205); border: 1px solid "
                                              "rgb(210, 133, 41); } QRadioButton { color: rgb(182, 85, 14); }"));
    auto *layout = new QVBoxLayout(RadioGroup1);
    RadioItems = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("ODBC (z. Bsp. SQL-Server, Paradox, ...)"),
                             QStringLiteral("MS-Jet (Access, Excel, ...)"), QStringLiteral("SQL-Server"),
                             QStringLiteral("IMB iSeries DA 400")};
    // The loop index becomes the button's id and so the kind number that callers receive.
    // Reordering the texts would change the meaning of every number: "SQL-Server" is 2 because it
    // stands third.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(items[i], RadioGroup1);
        button->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        // Enter on a kind confirms the dialog.
        SetControlTag(button, 1);
        RadioItems->addButton(button, i);
        layout->addWidget(button);
    }
}

int TFZrADOArt::ItemIndex() const
{
    return RadioItems->checkedId();
}

void TFZrADOArt::SetItemIndex(int index)
{
    // An index without a button, such as -1, gives a null pointer here and falls through to the
    // branch that clears the selection.
    if (QAbstractButton *button = RadioItems->button(index)) {
        button->setChecked(true);
        button->setFocus();
        return;
    }
    // An exclusive group cannot uncheck its button: lift the rule for a moment.
    RadioItems->setExclusive(false);
    for (QAbstractButton *button : RadioItems->buttons())
        button->setChecked(false);
    RadioItems->setExclusive(true);
    // Focus alone does not check the button, so ItemIndex still gives -1 and the user has to
    // choose.
    RadioItems->button(0)->setFocus();
}

void TFZrADOArt::OKButtonClick()
{
    if (ItemIndex() < 0) {
        MsgFehler(QStringLiteral("Bitte wählen Sie etwas aus!"));
        return;
    }
    TFVorDLG::OKButtonClick();
}

bool TFZrADOArt::ChooseArt(const QString &caption, int &kind)
{
    // Reset before exec, so that a confirmation from an earlier showing of the same dialog does
    // not count for this one.
    Confirmed = false;
    setWindowTitle(caption);
    SetItemIndex(kind);
    exec();
    if (Confirmed)
        kind = ItemIndex();
    return Confirmed;
}
