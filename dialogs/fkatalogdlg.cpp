/*
 * Builds a modal question with two radio buttons for a show's two days and returns the answer as a
 * number. ChooseDay writes the dates into the captions, clears the earlier choice and runs the
 * dialog. While it runs, OKButtonClick turns the checked button into Tag and refuses OK as long as
 * no button is checked. Tag therefore means something to the caller only after ChooseDay has
 * returned true.
 */
#include "dialogs/fkatalogdlg.h"

#include "base/textfunctions.h"
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "forms/f_msgdlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

TFKatalogDlg::TFKatalogDlg(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("FKatalogDlg"));
    setWindowTitle(QStringLiteral("Katalog drucken ...."));
    resize(420, 150);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 404, 100);
    Label1 = new QLabel(QStringLiteral("Bitte wählen Sie einen Tag aus:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    Label1->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
    Label1->setGeometry(10, 8, 380, 18);

    RadioGroupTag = new QGroupBox(Panel1);
    RadioGroupTag->setObjectName(QStringLiteral("RadioGroupTag"));
    RadioGroupTag->setGeometry(10, 32, 384, 56);
    auto *columns = new QHBoxLayout(RadioGroupTag);
    RadioSamstag = new QRadioButton(RadioGroupTag);
    RadioSamstag->setObjectName(QStringLiteral("RadioSamstag"));
    RadioSonntag = new QRadioButton(RadioGroupTag);
    RadioSonntag->setObjectName(QStringLiteral("RadioSonntag"));
    columns->addWidget(RadioSamstag);
    columns->addWidget(RadioSonntag);
    RadioGroupTagItems = new QButtonGroup(this);
    // The ids given here are the values that end up in Tag, so they must stay 0 for Saturday and 1
    // for Sunday.
    RadioGroupTagItems->addButton(RadioSamstag, 0);
    RadioGroupTagItems->addButton(RadioSonntag, 1);
    // Enter on a day confirms the dialog.
    SetControlTag(RadioSamstag, 1);
    SetControlTag(RadioSonntag, 1);
    setTabOrder(RadioSamstag, RadioSonntag);
    setTabOrder(RadioSonntag, OkButton);
}

bool TFKatalogDlg::ChooseDay(const QDate &datum)
{
    // The weekday names are fixed text, so datum has to be the Saturday; the second caption takes
    // the following date.
    RadioSamstag->setText(QStringLiteral("Samstag, ") + DatumText(datum));
    RadioSonntag->setText(QStringLiteral("Sonntag, ") + DatumText(datum.addDays(1)));
    // An exclusive group cannot uncheck its checked button.
    RadioGroupTagItems->setExclusive(false);
    RadioSamstag->setChecked(false);
    RadioSonntag->setChecked(false);
    RadioGroupTagItems->setExclusive(true);
    RadioSamstag->setFocus();
    exec();
    return Confirmed;
}

void TFKatalogDlg::OKButtonClick()
{
    // checkedId returns -1 when no button is checked, which is how ChooseDay leaves the group. The
    // early return keeps the previous Tag and skips the base class's OK handling.
    const int checked = RadioGroupTagItems->checkedId();
    if (checked < 0) {
        MsgFehler(QStringLiteral("Bitte wählen Sie einen Tag!"));
        return;
    }
    Tag = checked;
    TFVorDLG::OKButtonClick();
}
