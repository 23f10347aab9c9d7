/*
 * Builds the mail settings dialog in code and moves the values between its controls and a
 * TMailEinstellungen. The constructor loads the settings file into m_geladen and fills the
 * controls from it. ReadControls goes the other way: it starts from m_geladen and lays the
 * controls' values over it, so the test and OK work on the same reading. The test mail uses the
 * values as typed, without saving them. OK writes them and replaces m_geladen only after the write
 * has succeeded.
 */
#include "app/fmaileinstellungen.h"

#include "base/inifile.h"
#include "forms/f_msgdlg.h"
#include "mail/smtpversand.h"
#include "records/optionen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFMailEinstellungen::TFMailEinstellungen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMailEinstellungen"));
    setWindowTitle(QStringLiteral("E-Mail-Versand"));
    auto *form = new QFormLayout;
    // The ampersand in a caption becomes a keyboard shortcut, because QFormLayout makes the field
    // the buddy of its label.
    auto add = [&](const QString &caption, QWidget *field, const QString &name) {
        field->setObjectName(name);
        form->addRow(caption, field);
    };
    add(QStringLiteral("&Mailserver:"), EServer = new QLineEdit(this), QStringLiteral("EServer"));
    EPort = new QSpinBox(this);
    // 0 is the spin box's minimum, so the special text appears in its place. An untouched or
    // cleared port is therefore read back as 0, not as 587 or 465.
    EPort->setRange(0, 65535);
    EPort->setSpecialValueText(QStringLiteral("üblicher Port"));
    add(QStringLiteral("&Port:"), EPort, QStringLiteral("EPort"));
    CbVerschluesselung = new QComboBox(this);
    // The order of the entries counts: FillControls and ReadControls take index 1 as Tls and index
    // 0 as StartTls.
    CbVerschluesselung->addItems({QStringLiteral("STARTTLS (Port 587)"), QStringLiteral("TLS (Port 465)")});
    add(QStringLiteral("&Verschlüsselung:"), CbVerschluesselung, QStringLiteral("CbVerschluesselung"));
    add(QStringLiteral("&Benutzer:"), EBenutzer = new QLineEdit(this), QStringLiteral("EBenutzer"));
    EKennwort = new QLineEdit(this);
    EKennwort->setEchoMode(QLineEdit::Password);
    EKennwort->setPlaceholderText(QStringLiteral("unverändert"));
    add(QStringLiteral("&Kennwort:"), EKennwort, QStringLiteral("EKennwort"));
    add(QStringLiteral("Absender&name:"), EAbsenderName = new QLineEdit(this), QStringLiteral("EAbsenderName"));
    add(QStringLiteral("Absender&adresse:"), EAbsenderAdresse = new QLineEdit(this),
        QStringLiteral("EAbsenderAdresse"));
    add(QStringLiteral("Be&treff:"), EBetreff = new QLineEdit(this), QStringLiteral("EBetreff"));
    MText = new QPlainTextEdit(this);
    // Tab leaves the text for the next field, so no tab character can be typed into the mail.
    MText->setTabChangesFocus(true);
    add(QStringLiteral("Te&xt:"), MText, QStringLiteral("MText"));
    auto *felder = new QLabel(QStringLiteral("Felder: $Ausstellername$, $Anrede$, $Ausstellung$, $Ort$, $Datum$, "
                                             "$Absender$"),
                              this);
    felder->setWordWrap(true);
    form->addRow(QString(), felder);
    add(QStringLiteral("&Zertifikatsdatei:"), EZertifikate = new QLineEdit(this), QStringLiteral("EZertifikate"));
    EZertifikate->setPlaceholderText(QStringLiteral("die des Systems"));

    BtnTesten = new QPushButton(QStringLiteral("T&esten"), this);
    BtnTesten->setObjectName(QStringLiteral("BtnTesten"));
    connect(BtnTesten, &QPushButton::clicked, this, [this] { TestenClick(); });
    LabelTest = new QLabel(this);
    LabelTest->setObjectName(QStringLiteral("LabelTest"));
    LabelTest->setWordWrap(true);
    form->addRow(BtnTesten, LabelTest);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OkClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(520, 520);

    QString error;
    // A failed load does not stop the dialog. Its message goes to the label beside the test
    // button, and the controls show whatever m_geladen holds after the attempt.
    m_geladen.Load(Optionen.OpenIni(), &error);
    if (!error.isEmpty())
        LabelTest->setText(error);
    FillControls(m_geladen);
}

void TFMailEinstellungen::FillControls(const TMailEinstellungen &e)
{
    EServer->setText(e.Server);
    EPort->setValue(e.Port);
    // Every value other than Tls is shown as STARTTLS, and OK would then write StartTls.
    CbVerschluesselung->setCurrentIndex(e.Verschluesselung == TMailEinstellungen::Tls ? 1 : 0);
    EBenutzer->setText(e.Benutzer);
    // A stored password is never shown; an empty field keeps it.
    EKennwort->clear();
    EAbsenderName->setText(e.AbsenderName);
    EAbsenderAdresse->setText(e.AbsenderAdresse);
    EBetreff->setText(e.Betreff);
    MText->setPlainText(e.Text);
    EZertifikate->setText(e.ZertifikatDatei);
}

TMailEinstellungen TFMailEinstellungen::ReadControls() const
{
    // Starting from the loaded values keeps what no control overwrites, above all the password
    // when its field was left empty.
    TMailEinstellungen e = m_geladen;
    e.Server = EServer->text().trimmed();
    e.Port = EPort->value();
    e.Verschluesselung = CbVerschluesselung->currentIndex() == 1 ? TMailEinstellungen::Tls : TMailEinstellungen::StartTls;
    e.Benutzer = EBenutzer->text().trimmed();
    if (!EKennwort->text().isEmpty())
        e.Kennwort = EKennwort->text();
    e.AbsenderName = EAbsenderName->text().trimmed();
    e.AbsenderAdresse = EAbsenderAdresse->text().trimmed();
    // Subject and text are taken exactly as typed, and so is the password, while server, user,
    // sender and certificate file lose blanks at both ends.
    e.Betreff = EBetreff->text();
    e.Text = MText->toPlainText();
    e.ZertifikatDatei = EZertifikate->text().trimmed();
    return e;
}

void TFMailEinstellungen::TestenClick()
{
    const TMailEinstellungen e = ReadControls();
    TSmtpVersand versand(e);
    versand.ZeitLimit = 30;
    TMailNachricht nachricht;
    nachricht.An = e.AbsenderAdresse;
    nachricht.AnName = e.AbsenderName;
    nachricht.Betreff = QStringLiteral("Testnachricht");
    nachricht.Text = QStringLiteral("Diese Nachricht prüft die Einstellungen für den E-Mail-Versand.");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The mail goes out in the window's own thread, so the dialog does not react until Sende
    // returns; the wait cursor covers that time.
    const bool ok = versand.Sende(nachricht);
    QApplication::restoreOverrideCursor();
    LabelTest->setText(ok ? QStringLiteral("Die Testnachricht an %1 wurde gesendet.").arg(e.AbsenderAdresse)
                          : versand.LastError);
}

void TFMailEinstellungen::OkClick()
{
    const TMailEinstellungen e = ReadControls();
    TIniFile ini = Optionen.OpenIni();
    ini.BeginUpdate();
    QString error;
    // EndUpdate is reached only when Save succeeded. If Save fails, its text is in error; if
    // EndUpdate fails, error is still empty and the message comes from the ini file instead.
    if (!e.Save(ini, &error) || !ini.EndUpdate()) {
        MsgFehler(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n") +
                  (error.isEmpty() ? ini.LastError() : error));
        return;
    }
    // From here on a newly typed password counts as the loaded one, so a later ReadControls with
    // an empty field would keep it.
    m_geladen = e;
    accept();
}
