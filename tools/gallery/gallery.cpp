// mivo-gallery OUTDIR: renders every control in its states, a base dialog
// with panels and the message dialog to PNG files, so that the look of the
// program can be inspected without starting it. Run it with
// QT_QPA_PLATFORM=offscreen on a machine without a display.

#include "records/optionen.h"
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvanedatetimepicker.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "forms/backgroundtexture.h"
#include "forms/f_msgdlg.h"
#include "forms/fvordlg.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Set by main before the first picture is rendered; Save puts it in front of each file name.
QString g_outDir;

// Writes one picture into the output folder and reports the path on standard output, or the
// failure on standard error. QImage picks the format from the suffix, so name has to end in one it
// can write, such as .png.
bool Save(const QImage &image, const QString &name)
{
    const QString path = g_outDir + QLatin1Char('/') + name;
    if (!image.save(path)) {
        QTextStream(stderr) << "Kann " << path << " nicht schreiben\n";
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

// Renders the widget together with its children into an image, without needing a screenshot of the
// display.
QImage Grab(QWidget *widget)
{
    return widget->grab().toImage();
}

// The parent owns the label, so callers need not keep the pointer. The size is adjusted last
// because it depends on the text and the font set before; a label sized earlier could cut off its
// text.
QLabel *Caption(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(182, 85, 14));
    label->setPalette(palette);
    label->move(x, y);
    label->adjustSize();
    return label;
}

/** All button pictures of a few captions, state by state, on the window texture. */
bool RenderButtons()
{
    const QStringList captions{QStringLiteral("&OK"), QStringLiteral("&Abbrechen"), QStringLiteral("&Ja"),
                               QStringLiteral("&Nein"), QStringLiteral("&Neue Meldung")};
    const QStringList states{QStringLiteral("normal"), QStringLiteral("über"), QStringLiteral("gedrückt"),
                             QStringLiteral("gesperrt")};
    // The sheet is a grid with one row per caption and one column per state, below a strip of 30
    // pixels for the state names. With five captions and four states it measures 20 + 4 * 125 =
    // 520 by 30 + 5 * 37 = 215 pixels.
    const int cellW = 125;
    const int cellH = 37;
    QImage sheet(20 + cellW * int(states.size()), 30 + cellH * int(captions.size()), QImage::Format_RGB888);
    QPainter painter(&sheet);
    const QImage &texture = BackgroundTexture();
    // Tiles the texture from the top left corner; tiles reaching past the right or bottom edge are
    // clipped by the painter. The steps are the texture's own size, so both loops need a texture
    // that is not empty.
    for (int y = 0; y < sheet.height(); y += texture.height())
        for (int x = 0; x < sheet.width(); x += texture.width())
            painter.drawImage(x, y, texture);
    painter.setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    painter.setPen(QColor(182, 85, 14));
    for (int s = 0; s < states.size(); ++s)
        painter.drawText(10 + s * cellW, 18, states[s]);
    for (int c = 0; c < captions.size(); ++c) {
        const TButtonPictures pictures = ButtonPictures(captions[c]);
        // The order has to match the names in states, since the column index s selects both the
        // heading and the picture. A further state needs an entry in both lists and a higher bound
        // in the loop below.
        const QImage images[] = {pictures.Image, pictures.OverImage, pictures.DownImage, pictures.DisableImage};
        for (int s = 0; s < 4; ++s)
            painter.drawImage(10 + s * cellW, 30 + c * cellH, images[s]);
    }
    // Ends painting before the sheet is written, so no painter is still active on the image.
    painter.end();
    return Save(sheet, QStringLiteral("buttons.png"));
}

/** The flat controls on a cream panel: edits, date picker and combo box, closed and pressed. */
bool RenderFlatControls()
{
    // The window owns the panel and the panel owns the controls, so all of them go away with this
    // local object.
    QWidget window;
    window.resize(460, 190);
    auto *panel = new TPanel(&window);
    panel->SetColor(QColor(250, 242, 205));
    panel->SetBevelOuter(TBevel::bvNone);
    panel->setGeometry(0, 0, 460, 190);

    Caption(panel, QStringLiteral("Name (runde Ecken)"), 10, 10);
    auto *edit = new TOrvane2DEdit(panel);
    edit->setGeometry(10, 26, 200, 20);
    edit->setText(QStringLiteral("Müller"));
    Caption(panel, QStringLiteral("Ort (FES_NORMAL)"), 240, 10);
    auto *square = new TOrvane2DEdit(panel);
    square->SetBorderEdgeStyle(FES_NORMAL);
    square->setGeometry(240, 26, 200, 20);
    square->setText(QStringLiteral("Köln"));

    Caption(panel, QStringLiteral("Datum"), 10, 60);
    auto *picker = new TOrvaneDateTimePicker(panel);
    picker->move(10, 76);
    picker->SetDate(QDate(2010, 3, 5));
    Caption(panel, QStringLiteral("Datum (gedrückt)"), 240, 60);
    auto *pressed = new TOrvaneDateTimePicker(panel);
    pressed->move(240, 76);
    pressed->SetDate(QDate(2010, 3, 6));
    // Sets the pressed look directly, as no mouse is involved here; the picker on the left shows
    // the normal look for comparison.
    pressed->SetPressed(true);

    Caption(panel, QStringLiteral("Land"), 10, 110);
    auto *combo = new TOrvaneComboBox(panel);
    // Only position and width are chosen here; the combo box keeps the height it already has.
    combo->setGeometry(10, 126, 200, combo->height());
    combo->SetItems({QStringLiteral("Deutschland"), QStringLiteral("Dänemark"), QStringLiteral("Holland")});
    combo->SetStyle(csDropDownList);
    // Index 0 refers to the list set above and selects "Deutschland".
    combo->SetItemIndex(0);
    Caption(panel, QStringLiteral("Anrede (gesperrt)"), 240, 110);
    auto *disabled = new TOrvaneComboBox(panel);
    disabled->setGeometry(240, 126, 200, disabled->height());
    disabled->SetText(QStringLiteral("Frau"));
    disabled->setEnabled(false);

    window.show();
    // This picture is taken before the list and the calendar are opened, so it shows both controls
    // closed.
    const bool ok = Save(Grab(&window), QStringLiteral("flat-controls.png"));

    // The open drop-down list and the calendar popup, each on its own.
    combo->ToggleList();
    // The list is grabbed between ToggleList and CloseList, while it is open; the calendar below
    // follows the same order.
    const bool list = Save(Grab(combo->DropList()), QStringLiteral("combo-list.png"));
    combo->CloseList();
    picker->ToggleCalendar();
    const bool calendar = Save(Grab(picker->CalendarPopup()), QStringLiteral("calendar.png"));
    picker->CloseCalendar();
    // Each result is kept in its own variable and combined only here, so one file that cannot be
    // written does not keep the others from being made.
    return ok && list && calendar;
}

/** A base dialog with two framed panels, as a data dialog would use it. */
bool RenderDialog()
{
    TFVorDLG dialog;
    dialog.setObjectName(QStringLiteral("FGalerie"));
    dialog.setWindowTitle(QStringLiteral("Aussteller"));
    // The panels below fill this width: the left one spans 8 to 408, a gap of 16 follows, and the
    // right one spans 424 to 631, which leaves a margin of 8 at the right as at the left.
    dialog.resize(639, 229);
    auto *top = new TPanel(&dialog);
    top->setGeometry(8, 8, 400, 185);
    top->SetBevelOuter(TBevel::bvNone);
    auto *side = new TPanel(&dialog);
    side->setGeometry(424, 8, 207, 185);
    side->SetBevelOuter(TBevel::bvNone);

    Caption(top, QStringLiteral("Name"), 10, 8);
    auto *name = new TOrvane2DEdit(top);
    name->setGeometry(10, 24, 180, 20);
    name->setText(QStringLiteral("Müller"));
    Caption(top, QStringLiteral("Vorname"), 210, 8);
    auto *first = new TOrvane2DEdit(top);
    first->setGeometry(210, 24, 180, 20);
    first->setText(QStringLiteral("Jürgen"));
    Caption(top, QStringLiteral("Land"), 10, 56);
    auto *country = new TOrvaneComboBox(top);
    country->setGeometry(10, 72, 180, country->height());
    country->SetItems({QStringLiteral("Deutschland"), QStringLiteral("Dänemark")});
    country->SetItemIndex(0);
    Caption(top, QStringLiteral("Eintritt"), 210, 56);
    auto *date = new TOrvaneDateTimePicker(top);
    date->move(210, 72);
    date->SetDate(QDate(2010, 3, 5));

    Caption(side, QStringLiteral("Gruppe"), 10, 8);
    const QStringList groups{QStringLiteral("&Sa"), QStringLiteral("S&o")};
    for (int i = 0; i < groups.size(); ++i) {
        auto *button = new TOrvaneImageButton(side);
        SetButtonPictures(button, groups[i], QSize(85, 25));
        // Buttons 85 wide at a step of 95 leave a gap of 10: they start at 10 and 105, and the
        // second ends at 190, level with the right edge of the wide button below.
        button->move(10 + i * 95, 26);
        button->SetCheckGroup(1);
    }
    // The side panel holds just the two group buttons at this point, in the order of their
    // creation, so first() is "&Sa". Checking it shows one button of the group checked beside one
    // that is not.
    side->findChildren<TOrvaneImageButton *>().first()->SetChecked(true);
    auto *off = new TOrvaneImageButton(side);
    SetButtonPictures(off, QStringLiteral("&Löschen"), QSize(180, 25));
    off->move(10, 64);
    off->setEnabled(false);

    dialog.show();
    const bool ok = Save(Grab(&dialog), QStringLiteral("dialog.png"));
    dialog.hide();
    return ok;
}

/** The message dialog with a question and with a long error text. */
bool RenderMessages()
{
    // One dialog serves all messages, so whatever a pass does not set again carries over from the
    // pass before.
    TF_MsgDlg dialog;
    const struct
    {
        const char *file;
        QString caption;
        QString heading;
        bool question;
        QString text;
    } messages[] = {
        {"msg-frage.png", QStringLiteral("Achtung"), QStringLiteral("Frage"), true,
         QStringLiteral("Soll die Meldung wirklich gelöscht werden?")},
        {"msg-fehler.png", QStringLiteral("Warnung"), QStringLiteral("Fehler"), false,
         QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: Die Datei "
                        "/home/ausstellung/daten/mivo.sqlite lässt sich nicht öffnen, weil sie fehlt oder "
                        "schreibgeschützt ist.\r\nBitte prüfen Sie die Einstellungen.")},
        {"msg-hinweis.png", QStringLiteral("Information"), QStringLiteral("Hinweis"), false,
         QStringLiteral("MIVO wird nun beendet")},
    };
    bool ok = true;
    for (const auto &message : messages) {
        dialog.MsgText = message.text;
        dialog.setWindowTitle(message.caption);
        // All three buttons are set in each pass because the previous message may have needed the
        // other set: a question takes Ja and Nein, everything else takes OK alone.
        TVorFormBasis::ShowButton(dialog.BtnJa, message.question);
        TVorFormBasis::ShowButton(dialog.btnNein, message.question);
        TVorFormBasis::ShowButton(dialog.BtnOk, !message.question);
        dialog.Label1->setText(message.heading);
        dialog.show();
        // Save stands on the left of && so that it runs even when an earlier picture failed; with
        // ok first, the remaining messages would be skipped.
        ok = Save(Grab(&dialog), QLatin1String(message.file)) && ok;
        dialog.hide();
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A wrong call ends with 2, while a folder or picture that cannot be written ends with 1, so a
    // script can tell them apart.
    if (argc != 2) {
        QTextStream(stderr) << "Aufruf: mivo-gallery AUSGABEORDNER\n";
        return 2;
    }
    g_outDir = QString::fromLocal8Bit(argv[1]);
    // mkpath creates missing parent folders too and also succeeds when the folder already exists.
    if (!QDir().mkpath(g_outDir)) {
        QTextStream(stderr) << "Kann den Ordner " << g_outDir << " nicht anlegen\n";
        return 1;
    }
    // Done before any rendering, because the captions request their font by name.
    RegisterFontSubstitutions();
    // Window positions go to a settings file of their own, never beside the program.
    QTemporaryDir settings;
    // The temporary folder is deleted when settings goes out of scope at the end of main, so the
    // path stays valid for all the rendering below.
    Optionen.SetIniFileNameOverride(settings.filePath(QStringLiteral("GALLERY.INI")));

    bool ok = RenderButtons();
    // The call comes before && ok, so each group is rendered even after a failure, and a single
    // failure still makes the exit status 1.
    ok = RenderFlatControls() && ok;
    ok = RenderDialog() && ok;
    ok = RenderMessages() && ok;
    Optionen.SetIniFileNameOverride(QString());
    return ok ? 0 : 1;
}
