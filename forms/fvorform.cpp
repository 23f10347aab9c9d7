/*
 * Gives plain windows their drawn background and stored placement: setVisible restores position
 * and size just before the window appears, and closeEvent saves them.
 */
#include "forms/fvorform.h"

#include "controls/fonts.h"

#include <QCloseEvent>

TFVorForm::TFVorForm(QWidget *parent) : QWidget(parent, Qt::Window), TVorFormBasis(this)
{
    setObjectName(QStringLiteral("FVorForm"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
    SetColor(QColor(238, 233, 230));
}

void TFVorForm::setVisible(bool visible)
{
    // Only the change from hidden to visible restores the placement; showing a visible window
    // again leaves it where the user has moved it.
    if (visible && !isVisible()) {
        ApplyMinTrackSize();
        FormShow();
        CentreOnFirstShow();
    }
    QWidget::setVisible(visible);
}

void TFVorForm::FormShow()
{
    RestoreWindowPlacement(true);
}

void TFVorForm::FormClose()
{
    SaveWindowPlacement(true);
}

bool TFVorForm::FocusNextPrevControl(bool next)
{
    return focusNextPrevChild(next);
}

void TFVorForm::paintEvent(QPaintEvent *)
{
    PaintWindow();
}

void TFVorForm::resizeEvent(QResizeEvent *event)
{
    update();
    QWidget::resizeEvent(event);
}

void TFVorForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}
