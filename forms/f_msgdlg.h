#pragma once

#include "forms/vorformbasis.h"

#include <QDialog>
#include <functional>

class QLabel;
class QTextEdit;
class TOrvaneImageButton;
class TPanel;

/**
 * The program's modal message dialog, made for each message shown through MsgFrage, MsgFehler
 * and MsgHinweis. It sizes itself to the message: the text area is at least
 * 200 and at most 500 pixels wide and as high as the wrapped lines need.
 */
class TF_MsgDlg : public QDialog, public TVorFormBasis
{
    Q_OBJECT

public:
    explicit TF_MsgDlg(QWidget *parent = nullptr);
    ~TF_MsgDlg() override;

    /** The text to show; line breaks are CR LF (a lone LF breaks a line too). */
    QString MsgText;
    /** True when the question was answered with Ja. */
    bool Answer = false;

    TPanel *Panel1;
    QLabel *Label1;
    QTextEdit *Memo1;
    TOrvaneImageButton *BtnJa;
    TOrvaneImageButton *btnNein;
    TOrvaneImageButton *BtnOk;

    void setVisible(bool visible) override;
    void done(int result) override;

    void BtnJaClick();
    void BtnNeinClick();
    void BtnOKClick();

protected:
    /** Position and size from the settings file, then the layout for MsgText. */
    virtual void FormShow();
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    bool FocusNextPrevControl(bool next) override;

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Layout();
};

/** Asks text with the buttons Ja and Nein; true for Ja. Modal. */
bool MsgFrage(const QString &text);
/** Shows an error with an OK button; first resets the mouse cursor to the normal arrow. Modal. */
void MsgFehler(const QString &text);
/** Shows a notice with an OK button. Modal. */
void MsgHinweis(const QString &text);

/**
 * For tests only: called (from the event loop) each time the message dialog
 * has been shown, so that a test can read the message and answer it, e.g.
 * by clicking a button or sending Enter. Returns the previous hook; pass an
 * empty function to remove it.
 */
using TMsgDlgShowHook = std::function<void(TF_MsgDlg &dialog)>;
TMsgDlgShowHook SetMsgDlgShowHook(TMsgDlgShowHook hook);
