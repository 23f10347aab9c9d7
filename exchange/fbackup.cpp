/*
 * Shows a window while a backup is written or read back, and passes the user's wish to stop on to
 * the work. DoBackup and DoRestore ask for a folder or a file, call BeginWork, let a TBackupFile
 * run with this window as its observer, and finish with EndWork. The work reports through
 * SetProgress, which handles waiting events; a click or an attempt to close that arrives there
 * only sets CancelRequested, and SetProgress hands that back as its result. Busy decides whether
 * the window may close.
 */
#include "exchange/fbackup.h"

#include "base/textfunctions.h"
#include "controls/buttonpictures.h"
#include "controls/orvaneimagebutton.h"
#include "exchange/busyanimation.h"
#include "forms/f_msgdlg.h"
#include "records/optionen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

constexpr int FormWidth = 296;
constexpr int FormHeight = 194;

} // namespace

TFBackup::TFBackup(QWidget *parent) : TFVorForm(parent)
{
    setObjectName(QStringLiteral("FBackup"));
    setWindowTitle(QStringLiteral("Datensicherung"));
    // A dialog border: fixed size, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(FormWidth, FormHeight);

    sDetails = new QFrame(this);
    sDetails->setObjectName(QStringLiteral("sDetails"));
    sDetails->setGeometry(8, 8, FormWidth - 16, 82);
    sDetails->setStyleSheet(QStringLiteral("QFrame#sDetails { border: 1px solid rgb(210, 133, 41); }"));
    Animate1 = new TBusyAnimation(sDetails);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(1, 1, sDetails->width() - 2, sDetails->height() - 2);

    LabelText = new QLabel(this);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    LabelText->setGeometry(8, 98, FormWidth - 16, 18);

    Prog = new QProgressBar(this);
    Prog->setObjectName(QStringLiteral("Prog"));
    Prog->setGeometry(8, 120, FormWidth - 16, 16);
    // Thousandths of the work, matching the factor in SetProgress.
    Prog->setRange(0, 1000);
    Prog->setTextVisible(false);

    OrvaneImageButton1 = new TOrvaneImageButton(this);
    OrvaneImageButton1->setObjectName(QStringLiteral("OrvaneImageButton1"));
    SetButtonPictures(OrvaneImageButton1, QStringLiteral("&Abbrechen"));
    OrvaneImageButton1->setGeometry((FormWidth - StandardButtonSize.width()) / 2, 152, StandardButtonSize.width(),
                                    StandardButtonSize.height());
    connect(OrvaneImageButton1, &TOrvaneImageButton::clicked, this, &TFBackup::OrvaneImageButton1Click);
}

TFBackup::~TFBackup() = default;

QFileDialog *TFBackup::OpenDlG()
{
    // Built on the first call and kept for later ones; as a child of this window it is deleted
    // together with it.
    if (!m_openDlG) {
        m_openDlG = new QFileDialog(this);
        m_openDlG->setObjectName(QStringLiteral("OpenDlG"));
        m_openDlG->setFileMode(QFileDialog::ExistingFile);
        m_openDlG->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDlG->setNameFilter(QStringLiteral("Mivo Daten (*.mvx)"));
        m_openDlG->setDefaultSuffix(QStringLiteral("mvx"));
    }
    return m_openDlG;
}

QFileDialog *TFBackup::FolderDlg()
{
    if (!m_folderDlg) {
        m_folderDlg = new QFileDialog(this);
        m_folderDlg->setObjectName(QStringLiteral("FolderDlg"));
        m_folderDlg->setWindowTitle(QStringLiteral("Verzeichnis für das Backup wählen..."));
        m_folderDlg->setFileMode(QFileDialog::Directory);
        m_folderDlg->setOption(QFileDialog::ShowDirsOnly, true);
        // Choosing only: no folder is created, renamed or deleted from here.
        m_folderDlg->setOption(QFileDialog::ReadOnly, true);
    }
    return m_folderDlg;
}

void TFBackup::FormShow()
{
    TFVorForm::FormShow();
    resize(FormWidth, FormHeight);
}

void TFBackup::closeEvent(QCloseEvent *event)
{
    FormClose();
    // Closing while the work runs is a request to cancel it; the work closes the window when it ends.
    if (Busy)
        event->ignore();
    else
        event->accept();
    // Also set when the window closes with no work running; BeginWork clears it before the next
    // work.
    CancelRequested = true;
}

void TFBackup::OrvaneImageButton1Click()
{
    CancelRequested = true;
}

void TFBackup::BeginWork(const QString &text)
{
    // EndWork leaves this set, so without the reset the first SetProgress of a new work would
    // return false and stop it.
    CancelRequested = false;
    Busy = true;
    Prog->setRange(0, 1000);
    Prog->setValue(0);
    LabelText->setText(text);
    // The rest of the program must not act on the database while the work processes events.
    setWindowModality(Qt::ApplicationModal);
    // Qt applies a change of modality when a window is shown, so this has to come after
    // setWindowModality.
    show();
    Animate1->Play();
}

bool TFBackup::SetProgress(double fraction)
{
    // A fraction of 0.25 sets the bar to 250. The bar is set before the events are processed, so
    // that they can already repaint it, and CancelRequested is read after them, so that a click
    // handled in this call counts at once.
    Prog->setValue(int(std::lround(fraction * 1000)));
    ProcessMessages();
    return !CancelRequested;
}

void TFBackup::EndWork()
{
    // Has to be cleared before close(), because closeEvent refuses to close the window while it is
    // set.
    Busy = false;
    CancelRequested = true;
    Animate1->Stop();
    close();
}

void TFBackup::ProcessMessages()
{
    // The one place where the work lets the window repaint and the cancel button be pressed.
    QCoreApplication::processEvents();
}

void TFBackup::Fehler(const QString &text)
{
    MsgFehler(text);
}

void TFBackup::Hinweis(const QString &text)
{
    MsgHinweis(text);
}

bool TFBackup::DoBackup(QString &folder)
{
    // The work processes events while it runs, so a second call could arrive before the first has
    // returned.
    if (Busy)
        return false;
    // The caller's folder is emptied here even if the dialog is cancelled afterwards; the dialog
    // then starts in the home folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder.clear();
    FolderDlg()->setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    if (FolderDlg()->exec() != QDialog::Accepted || FolderDlg()->selectedFiles().isEmpty())
        return false;
    folder = OhneBackslash(FolderDlg()->selectedFiles().constFirst());

    // Started only after the dialog, so a cancelled choice leaves Busy unset and has no window to
    // close.
    BeginWork(QStringLiteral("Datensicherung wird erstellt!"));
    TBackupFile backup(Optionen.DB(), *this);
    const bool ok = backup.Backup(folder);
    // Runs whatever the result was: without it Busy would stay set, the window would stay open and
    // later calls would be refused.
    EndWork();
    return ok;
}

bool TFBackup::DoRestore(QString &folder)
{
    if (Busy)
        return false;
    // Without a usable folder the dialog simply stays where it was, and the caller's value is left
    // alone.
    if (!folder.isEmpty() && QDir(folder).exists())
        OpenDlG()->setDirectory(folder);
    if (OpenDlG()->exec() != QDialog::Accepted || OpenDlG()->selectedFiles().isEmpty())
        return false;
    const QString fileName = OpenDlG()->selectedFiles().constFirst();
    // The question comes before BeginWork, so a refusal returns with the database untouched.
    if (!MsgFrage(QStringLiteral("Sollen alle Daten der Datenbank durch die Daten der Sicherung\r\n") + fileName +
                  QStringLiteral("\r\nersetzt werden?")))
        return false;

    BeginWork(QStringLiteral("Daten einlesen..."));
    TBackupFile restore(Optionen.DB(), *this);
    const bool ok = restore.Restore(fileName);
    EndWork();
    return ok;
}
