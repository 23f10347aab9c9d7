#pragma once

#include "controls/dialogkeys.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <Qt>

class QWidget;
class QPushButton;
class TOrvaneImageButton;

/** Where a window appears the first time it is shown in a run. */
enum class TFormPosition {
    poScreenCenter, ///< centred on the screen (the base windows' design)
    poDesigned      ///< at its own position; without a stored one at the desktop's top-left corner
};

/**
 * What every window of the program shares, whether it is a plain window
 * (TFVorForm), a dialog (TFVorDLG) or the message dialog (TF_MsgDlg): the
 * textured background with framed and shadowed panels composed in a back
 * buffer, the window's place in the settings file (section = object name),
 * the minimum size, and the key preview.
 *
 * Keys: every key pressed in the window is seen here before the focused
 * control. Enter goes to the window's default push button (QPushButton with
 * isDefault()) and Escape to its cancel button (a QPushButton with the
 * Boolean dynamic property "Cancel"), unless the focused control takes Enter
 * itself (memos); arrow keys in controls that do not use them (buttons) move
 * the focus. Every other key, and Enter or Escape without such a button,
 * goes to FormKeyDown.
 */
class TVorFormBasis : public TKeyPreview
{
public:
    TVorFormBasis(const TVorFormBasis &) = delete;
    TVorFormBasis &operator=(const TVorFormBasis &) = delete;

    /** The client area composed before it is copied to the screen (24 bits per pixel). */
    QImage BackBuffer;
    /** The window's minimum size; -1 for none of its own. Set them in the constructor. */
    int MinTrackWidth = -1;
    int MinTrackHeight = -1;
    /** Design position; poScreenCenter unless the window has a fixed position. */
    TFormPosition Position = TFormPosition::poScreenCenter;

    /** Gives every panel that is a direct child of the window the colour RGB (250, 242, 205). */
    void ColorPanels();
    /** Sets the image button's visibility and enabled state both to on. */
    static void ShowButton(TOrvaneImageButton *button, bool on);

    /** The window's colour (what shows through controls that take their parent's colour). */
    QColor Color() const;
    void SetColor(const QColor &color);

    /** The settings-file section of the window: its object name. */
    QString SectionName() const;

    /** Tiles the texture over BackBuffer (resized to the client area) and draws the panel frames and shadows. */
    void ComposeBackBuffer();

    /** See the class description; true when the key was used up. */
    bool PreviewKey(QKeyEvent *event) override;

protected:
    explicit TVorFormBasis(QWidget *window);

    /**
     * Keys the window sees before the focused control (see the class
     * description). Set key to 0 to swallow it; otherwise the control gets it too.
     */
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers shift);
    /** Moves the focus to the next (or previous) control in tab order. */
    virtual bool FocusNextPrevControl(bool next) = 0;

    /**
     * Restores Left and Top (of the client area) from the settings file, and
     * with withSize also Width and Height (plain windows and the message
     * dialog; other dialogs keep their own size). A place off the screen is
     * brought back onto it.
     */
    void RestoreWindowPlacement(bool withSize);
    /** Writes Left and Top (of the client area), and with withSize also Width and Height. */
    void SaveWindowPlacement(bool withSize);
    /** Applies the minimum size before the window is shown. */
    void ApplyMinTrackSize();
    /** Centres a poScreenCenter window the first time it is shown in a run. */
    void CentreOnFirstShow();
    /** Composes BackBuffer and copies it to the window; call from paintEvent. */
    void PaintWindow();

    QWidget *FormWindow() const { return m_window; }

private:
    QPushButton *FindButton(bool cancel) const;
    /** Puts the client area (not the window manager's frame) at left, top with the given size. */
    void PlaceClientArea(int left, int top, int width, int height);

    QWidget *m_window;
    bool m_shownBefore = false;
    bool m_storedPosition = false;
};
