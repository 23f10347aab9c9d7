/*
 * Shows the data of one cat and its exhibitor and takes the class and the assessment for the
 * certificate. ShowForCat loads and fills everything, runs the dialog modally and reports whether
 * it was confirmed. Bewertung goes both ways: its text is proposed on opening and replaced on OK,
 * while Klasse is only set on OK. Bewertung keeps "\r\n" line breaks and the editor "\n", so both
 * directions convert.
 */
#include "dialogs/furkundedlg.h"

#include "base/textfunctions.h"
#include "controls/fonts.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "forms/f_msgdlg.h"
#include "records/urkundenangaben.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The bold flag also selects colour and width: captions are orange and 100 wide, values plain and
// 300 wide. Captions at x 10 thus end before the values at x 114.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, QPoint pos, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(PixelFont(QStringLiteral("Verdana"), 11, bold));
    if (bold)
        label->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
    label->setGeometry(pos.x(), pos.y(), bold ? 100 : 300, 18);
    return label;
}

} // namespace

TFUrkundeDlg::TFUrkundeDlg(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("FUrkundeDlg"));
    setWindowTitle(QStringLiteral("Urkunde drucken ...."));
    resize(440, 400);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 424, 150);
    // Each row ties a caption to the member that receives its value label. The members are unset
    // until the loop below writes through these addresses.
    struct
    {
        const char *Caption, *CaptionName, *ValueName;
        QLabel **Value;
    } const rows[] = {
        {"Titel:", "Label1", "LabelTitel", &LabelTitel},
        {"Name:", "Label2", "LabelName", &LabelName},
        {"Rasse:", "Label4", "LabelRasse", &LabelRasse},
        {"Farbe:", "Label6", "LabelFarbe", &LabelFarbe},
        {"Geschlecht:", "Label3", "LabelGeschlecht", &LabelGeschlecht},
        {"Geburtsdatum:", "Label9", "LabelGesburtsdatum", &LabelGesburtsdatum},
        {"Aussteller:", "Label11", "LabelAussteller", &LabelAussteller},
    };
    int y = 8;
    for (const auto &row : rows) {
        MakeLabel(Panel1, QString::fromLatin1(row.CaptionName), QString::fromUtf8(row.Caption), QPoint(10, y), true);
        *row.Value = MakeLabel(Panel1, QString::fromLatin1(row.ValueName), QString(), QPoint(114, y), false);
        // Seven rows 19 apart start at 8, so the last begins at 122 and ends at 140, inside the
        // panel's height of 150. An eighth row needs a taller panel.
        y += 19;
    }

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 166, 424, 196);
    ComboBoxKlasse = new TOrvaneComboBox(Panel2);
    ComboBoxKlasse->setObjectName(QStringLiteral("ComboBoxKlasse"));
    ComboBoxKlasse->SetStyle(csDropDownList);
    ComboBoxKlasse->setGeometry(10, 26, 404, ComboBoxKlasse->height());
    Label17 = MakeLabel(Panel2, QStringLiteral("Label17"), QStringLiteral("&Klasse:"), QPoint(10, 8), true);
    // The buddy is the inner edit because that is the widget which takes the keyboard focus.
    Label17->setBuddy(ComboBoxKlasse->ComboEdit());
    Label5 = MakeLabel(Panel2, QStringLiteral("Label5"), QStringLiteral("&Bewertung:"), QPoint(10, 56), true);

    lDetails = new QFrame(Panel2);
    lDetails->setObjectName(QStringLiteral("lDetails"));
    lDetails->setGeometry(10, 74, 404, 112);
    // The selector matches the object name set above and keeps the border to this frame; renaming
    // the frame would lose it.
    lDetails->setStyleSheet(QStringLiteral("#lDetails { border: 1px solid rgb(210, 133, 41); }"));
    MemoBewertung = new QPlainTextEdit(Panel2);
    MemoBewertung->setObjectName(QStringLiteral("MemoBewertung"));
    MemoBewertung->setFrameShape(QFrame::NoFrame);
    MemoBewertung->setFont(PixelFont(QStringLiteral("Verdana"), 11));
    QPalette palette = MemoBewertung->palette();
    palette.setColor(QPalette::Base, QColor(254, 253, 245));
    MemoBewertung->setPalette(palette);
    MemoBewertung->setGeometry(11, 75, 402, 110);
    Label5->setBuddy(MemoBewertung);

    setTabOrder(ComboBoxKlasse->ComboEdit(), MemoBewertung);
    setTabOrder(MemoBewertung, OkButton);
}

bool TFUrkundeDlg::ShowForCat(int key)
{
    TUrkundenAngaben angaben;
    QString error;
    // On failure the message is shown and the dialog does not open; labels, Klasse and Bewertung
    // keep their earlier values.
    if (!LadeUrkundenAngaben(key, angaben, error)) {
        MsgFehler(error);
        return false;
    }
    // The blank stays also without a first name.
    LabelAussteller->setText(angaben.Vorname + QLatin1Char(' ') + angaben.Nachname);
    LabelTitel->setText(angaben.KatzeTitel);
    LabelName->setText(angaben.KatzeName);
    LabelRasse->setText(angaben.KatzeRasse);
    LabelFarbe->setText(angaben.KatzeFarbe);
    const QString geschlecht = GeschlechtText(angaben.Geschlecht);
    // A value that GeschlechtText has no text for is shown as stored, not as an empty field.
    LabelGeschlecht->setText(geschlecht.isEmpty() ? angaben.Geschlecht : geschlecht);
    LabelGesburtsdatum->setText(angaben.KatzeGeburtsdatum);
    ComboBoxKlasse->SetItems(angaben.Klassen);
    // No class is preselected, so the user has to pick one before OK is accepted.
    ComboBoxKlasse->SetItemIndex(-1);

    // Converts a copy, so that cancelling leaves Bewertung unchanged.
    QString memo = Bewertung;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemoBewertung->setPlainText(memo);
    ComboBoxKlasse->SetFocus();
    exec();
    return Confirmed;
}

void TFUrkundeDlg::OKButtonClick()
{
    if (ComboBoxKlasse->ItemIndex() < 0) {
        MsgFehler(QStringLiteral("Bitte wählen Sie die Klasse!"));
        ComboBoxKlasse->SetFocus();
        return;
    }
    // The results are stored before the base handler ends the dialog, so they are ready when exec
    // returns. Nothing is stored when the class is missing.
    Klasse = ComboBoxKlasse->Text();
    Bewertung = MemoBewertung->toPlainText();
    // The editor returns plain "\n", so "A\nB" becomes "A\r\nB" without doubling a "\r".
    Bewertung.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    TFVorDLG::OKButtonClick();
}
