/*
 * Edits the program's settings on a private copy, so that changes made here reach the running
 * program only when they are applied. Showing the dialog fills OptKopie from the global Optionen
 * and the controls from OptKopie. Applying goes the other way: controls into the copy, copy to the
 * settings file, copy into Optionen, then the classes are loaded from the database now in force
 * and Uebernommen is emitted. Closing ends the copy's own database connection.
 */
#include "app/foptform.h"

#include "app/fmaileinstellungen.h"
#include "base/textfunctions.h"
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "data/zradotable.h"
#include "forms/f_msgdlg.h"
#include "forms/startprogress.h"
#include "records/ausklassenliste.h"
#include "records/optionen.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>

// Only builds the controls; OptKopie holds no settings of the program until FormShow assigns them.
TFOptForm::TFOptForm(QWidget *parent) : TFVorDLG(parent), OptKopie(std::make_unique<Toptionen>())
{
    setObjectName(QStringLiteral("FOptForm"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    // The design's 454 x 222, with one line more that says where the settings file is.
    resize(454, 250);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 438, 203);

    const QFont captionFont = PixelFont(QStringLiteral("Verdana"), 11, true);
    const QString captionColour = QStringLiteral("color: rgb(182, 85, 14);");
    SortLabel = new QLabel(QStringLiteral("Datenbank"), Panel1);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    SortLabel->setFont(captionFont);
    SortLabel->setStyleSheet(captionColour);
    SortLabel->setGeometry(8, 6, 300, 16);

    sDetails = new QFrame(Panel1);
    sDetails->setObjectName(QStringLiteral("sDetails"));
    sDetails->setGeometry(8, 24, 330, 72);
    sDetails->setStyleSheet(QStringLiteral("#sDetails { border: 1px solid rgb(210, 133, 41); }"));
    DBMemo = new QPlainTextEdit(sDetails);
    DBMemo->setObjectName(QStringLiteral("DBMemo"));
    // One pixel in from each side of the 330 x 72 frame, so that the memo does not cover the
    // border.
    DBMemo->setGeometry(1, 1, 328, 70);
    DBMemo->setReadOnly(true);
    DBMemo->setFrameShape(QFrame::NoFrame);
    DBMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(250, 242, 205); }"));
    DBMemo->setFocusPolicy(Qt::NoFocus);

    ButtonDbChange = new TOrvaneImageButton(Panel1);
    ButtonDbChange->setObjectName(QStringLiteral("ButtonDbChange"));
    SetButtonPictures(ButtonDbChange, QStringLiteral("Ä&ndern"), QSize(84, 25));
    ButtonDbChange->setGeometry(346, 24, 84, 25);
    connect(ButtonDbChange, &TOrvaneImageButton::clicked, this, [this] { ButtonDbChangeClick(); });

    EVzVorlagen = new TOrvane2DEdit(Panel1);
    EVzVorlagen->setObjectName(QStringLiteral("EVzVorlagen"));
    EVzVorlagen->setGeometry(8, 124, 390, 22);
    Label1 = new QLabel(QStringLiteral("&Verzeichnis für Vorlagen"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(captionFont);
    Label1->setStyleSheet(captionColour);
    Label1->setGeometry(8, 106, 300, 16);
    Label1->setBuddy(EVzVorlagen);

    BtnVZVorlagen = new TOrvaneImageButton(Panel1);
    BtnVZVorlagen->setObjectName(QStringLiteral("BtnVZVorlagen"));
    SetButtonPictures(BtnVZVorlagen, QStringLiteral("..."), QSize(26, 22));
    BtnVZVorlagen->setGeometry(404, 124, 26, 22);
    connect(BtnVZVorlagen, &TOrvaneImageButton::clicked, this, [this] { btnvzvorlagenClick(); });

    LabelIniDatei = new QLabel(Panel1);
    LabelIniDatei->setObjectName(QStringLiteral("LabelIniDatei"));
    LabelIniDatei->setGeometry(8, 156, 422, 40);
    LabelIniDatei->setWordWrap(true);
    LabelIniDatei->setTextInteractionFlags(Qt::TextSelectableByMouse);

    UeberButton = new TOrvaneImageButton(this);
    UeberButton->setObjectName(QStringLiteral("UeberButton"));
    SetButtonPictures(UeberButton, QStringLiteral("Ü&bernehmen"));
    // Computed once from the height set above: 250 - 26 = 224, below the panel's end at 211. The
    // resize therefore has to come first.
    UeberButton->setGeometry(8, height() - 26, 109, 25);
    connect(UeberButton, &TOrvaneImageButton::clicked, this, [this] { UeberButtonClick(); });

    MailButton = new TOrvaneImageButton(this);
    MailButton->setObjectName(QStringLiteral("MailButton"));
    SetButtonPictures(MailButton, QStringLiteral("E-&Mail..."), QSize(90, 25));
    MailButton->setGeometry(125, height() - 26, 90, 25);
    // Runs modally and separately from the copy: OptKopie is not passed in and the result is not
    // used.
    connect(MailButton, &TOrvaneImageButton::clicked, this, [this] {
        TFMailEinstellungen dialog(this);
        dialog.exec();
    });

    setTabOrder(EVzVorlagen, OkButton);
    EVzVorlagen->setFocus();
    StartStep(1, QStringLiteral("Laden...."));
}

// Defined here because deleting OptKopie needs the complete type Toptionen.
TFOptForm::~TFOptForm() = default;

void TFOptForm::FormShow()
{
    TFVorDLG::FormShow();
    // When the program's connection is closed its failure has just been reported; the copy's
    // attempt with the same data would only say it again.
    TZrADOTable &db = Optionen.DB();
    const bool silent = db.Silent;
    if (!db.Connected())
        db.Silent = true;
    // Silent has to be set before this call, since the assignment is what makes the copy connect.
    // Afterwards both objects get the earlier value back, so the quiet lasts for this one attempt.
    Optionen.AssignTo(*OptKopie);
    db.Silent = silent;
    OptKopie->DB().Silent = silent;
    FillControls();
}

void TFOptForm::FormClose()
{
    OptKopie->DB().Disconnect();
    TFVorDLG::FormClose();
}

void TFOptForm::FillControls()
{
    EVzVorlagen->setText(OptKopie->VorlagenPfad());
    DBMemo->setPlainText(OptKopie->DB().Description());
    const QString file = QDir::toNativeSeparators(OptKopie->IniFileName());
    // Both paths go through the same conversion, so a mere difference between slash and backslash
    // does not count as another file.
    if (file == QDir::toNativeSeparators(OptKopie->ProgramIniFileName()))
        LabelIniDatei->setText(QStringLiteral("Einstellungsdatei: ") + file);
    else
        LabelIniDatei->setText(
            QStringLiteral("Der Programmordner ist schreibgeschützt; die Einstellungen stehen in: ") + file);
}

// Takes over the template folder only; a changed database is already in the copy through
// ButtonDbChangeClick.
bool TFOptForm::ReadControls()
{
    OptKopie->SetVorlagenPfad(OhneBackslash(EVzVorlagen->text()));
    return true;
}

void TFOptForm::btnvzvorlagenClick()
{
    QFileDialog dialog(this, QStringLiteral("Verzeichnis für Vorlagen"), EVzVorlagen->text());
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // Cancelling leaves the text as it was. A chosen folder goes into the edit field only and
    // reaches the copy when the settings are applied.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EVzVorlagen->setText(dialog.selectedFiles().constFirst());
}

void TFOptForm::ButtonDbChangeClick()
{
    // Configures the copy's database, so the program keeps its present connection until the
    // settings are applied.
    if (OptKopie->DB().Configure(this, QStringLiteral("Datenbank konfigurieren")))
        DBMemo->setPlainText(OptKopie->DB().Description());
}

// A failed save does not stop the rest: the new settings still go into Optionen for this run, but
// the result is false. True needs the file saved, the database connected and the classes loaded.
bool TFOptForm::UeberButtonClick()
{
    ReadControls();
    const bool saved = OptKopie->Save();
    if (!saved)
        MsgFehler(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n") + OptKopie->LastError);
    TZrADOTable &db = Optionen.DB();
    bool connected = OptKopie->AssignTo(Optionen);
    if (connected) {
        // The classes belong to the database: a new one brings its own (the list reports its failure).
        connected = Optionen.AusKlassen().Load();
        // Without its classes the database is not kept open, so a failed load ends in the same
        // state as a failed connection.
        if (!connected)
            db.Disconnect();
    } else if (db.Silent) {
        // A silent connection has not reported its failure itself; otherwise the user would get
        // the message twice.
        MsgFehler(db.LastError);
    }
    // Emitted after failures too, so receivers must be prepared for a closed database.
    emit Uebernommen();
    FillControls();
    return saved && connected;
}

// After a failure the base handler is not called, leaving the dialog open for a correction.
void TFOptForm::OKButtonClick()
{
    if (UeberButtonClick())
        TFVorDLG::OKButtonClick();
}
