#pragma once

#include "exchange/backupfile.h"
#include "forms/fvorform.h"

class QFileDialog;
class QFrame;
class QLabel;
class QProgressBar;
class TBusyAnimation;
class TOrvaneImageButton;

/**
 * The window of backup and restore: while either runs it shows what is
 * done, a progress bar, a looping animation and a cancel button. The work
 * runs on the user-interface thread (in TBackupFile); at every progress
 * point the window processes pending events, so that it stays painted and
 * the cancel button can be pressed. Meanwhile the window is application
 * modal: no other window of the program can act on the database.
 */
class TFBackup : public TFVorForm, private TBackupObserver
{
    Q_OBJECT

public:
    explicit TFBackup(QWidget *parent = nullptr);
    ~TFBackup() override;

    /**
     * Lets the user choose a folder (starting at folder; a folder that does
     * not exist is emptied) and writes the backup file there. On return
     * folder holds the chosen folder without a trailing separator. True
     * when the file was written completely.
     */
    bool DoBackup(QString &folder);
    /**
     * Lets the user choose a backup file (starting in folder), asks whether
     * all data of the database is to be replaced by the file's, and
     * restores the database from it. True when every statement ran; folder
     * is not changed.
     */
    bool DoRestore(QString &folder);

    /** Starts a work: shows the window with text, the bar at 0 and the animation playing. */
    void BeginWork(const QString &text);
    /** Sets the bar to fraction (0 to 1) and processes pending events; false once the user asked to cancel. */
    bool SetProgress(double fraction) override;
    /** Ends the work and closes the window. */
    void EndWork();

    /** The cancel button: asks the running work to stop at its next progress point. */
    void OrvaneImageButton1Click();

    /** True while a backup or restore runs. */
    bool Busy = false;
    /** Set by the cancel button and by an attempt to close the window. */
    bool CancelRequested = false;

    QFrame *sDetails;
    TBusyAnimation *Animate1;
    QLabel *LabelText;
    QProgressBar *Prog;
    TOrvaneImageButton *OrvaneImageButton1;
    /** Chooses the backup file to restore; made when first asked for, as Qt's file dialogs are slow to build. */
    QFileDialog *OpenDlG();
    /** Chooses the folder of a backup; made when first asked for. */
    QFileDialog *FolderDlg();

protected:
    /** The base window's show handling, then the fixed size 296 x 194. */
    void FormShow() override;
    /** Stores the position; while a work runs the window stays open and the work is asked to stop. */
    void closeEvent(QCloseEvent *event) override;

private:
    void ProcessMessages() override;
    void Fehler(const QString &text) override;
    void Hinweis(const QString &text) override;

    QFileDialog *m_openDlG = nullptr;
    QFileDialog *m_folderDlg = nullptr;
};
