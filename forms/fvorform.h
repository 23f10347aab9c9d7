#pragma once

#include "forms/vorformbasis.h"

#include <QWidget>

/**
 * The base of every plain window: textured background with framed, shadowed
 * panels, position and size kept in the settings file section named after
 * the window's object name, a minimum size, and the key preview (see
 * TVorFormBasis). Derived windows set their object name (e.g. "Fmain") and,
 * where they have one, MinTrackWidth/MinTrackHeight in their constructor.
 */
class TFVorForm : public QWidget, public TVorFormBasis
{
    Q_OBJECT

public:
    explicit TFVorForm(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    /**
     * Runs each time before the window is shown: panel colours, then position
     * and size from the settings file, clamped to the screen. Derived windows
     * call the base first.
     */
    virtual void FormShow();
    /** Runs when the window is closed: writes Left, Top, Width and Height. */
    virtual void FormClose();

    bool FocusNextPrevControl(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
