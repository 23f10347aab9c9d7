#pragma once

#include "forms/vorformbasis.h"

#include <QDialog>

class QPushButton;
class TOrvaneImageButton;

/**
 * The base of every dialog: the look of TFVorForm, an OK and a cancel
 * button, the answer Confirmed and the keyboard rules of dialogs. The caller
 * shows the dialog modally (exec()) and then reads Confirmed.
 *
 * Keys: Enter in a control whose tag (the "Tag" property, see
 * SetControlTag) is 0 moves to the next control; in a control whose tag is
 * not 0 it confirms the dialog (OKButtonClick). Escape always cancels
 * (CancelButtonClick). Arrow up and down move between controls whose tag is
 * 0. Closing the dialog with its close box leaves Confirmed false.
 */
class TFVorDLG : public QDialog, public TVorFormBasis
{
    Q_OBJECT

public:
    explicit TFVorDLG(QWidget *parent = nullptr);

    /** False when the dialog is shown, true once it was closed through the OK action. */
    bool Confirmed = false;

    TOrvaneImageButton *OkButton;
    TOrvaneImageButton *CancelButton;
    /** Hidden default button: receives Enter. */
    QPushButton *entertaste;
    /** Hidden cancel button: receives Escape. */
    QPushButton *Escapebutton;

    /** Confirmed := false and close. Derived dialogs may override. */
    virtual void CancelButtonClick();
    /** Confirmed := true and close. Derived dialogs validate or save first and call this only when the dialog may
     * close. */
    virtual void OKButtonClick();

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    /** Runs before each showing: panel colours, Confirmed := false, position from the settings file. */
    virtual void FormShow();
    /** Runs when the dialog closes: writes Left and Top. */
    virtual void FormClose();

    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    bool FocusNextPrevControl(bool next) override;
    void entertasteClick();
    void EscapebuttonClick();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
