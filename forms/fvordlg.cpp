/*
 * Runs a modal dialog whose answer is left in Confirmed. Before the window appears, setVisible
 * calls FormShow, which clears the answer and restores the position; the OK and cancel actions set
 * the answer and call close(), and done() then calls FormClose to save the position. Keys act
 * through FormKeyDown or the two zero-sized buttons and end in the same virtual actions, so an
 * override of OKButtonClick or CancelButtonClick covers mouse and keyboard alike. The size is
 * locked from showEvent to hideEvent.
 */
#include "forms/fvordlg.h"

#include "controls/anchors.h"
#include "controls/buttonpictures.h"
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "forms/startprogress.h"

#include <QKeyEvent>
#include <QPushButton>

TFVorDLG::TFVorDLG(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      TVorFormBasis(this)
{
    setObjectName(QStringLiteral("FVorDLG"));
    // With this attribute Qt does not clear the background, so paintEvent has to fill the whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setModal(true);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
    SetColor(QColor(238, 233, 230));
    resize(639, 229);

    OkButton = new TOrvaneImageButton(this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    SetButtonPictures(OkButton, QStringLiteral("&OK"));
    OkButton->SetHotKey(QStringLiteral("o"));
    OkButton->setGeometry(396, 203, 109, 25);
    SetAnchors(OkButton, Qt::RightEdge | Qt::BottomEdge);
    connect(OkButton, &TOrvaneImageButton::clicked, this, [this] { OKButtonClick(); });

    CancelButton = new TOrvaneImageButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    SetButtonPictures(CancelButton, QStringLiteral("&Abbrechen"));
    CancelButton->SetHotKey(QStringLiteral("a"));
    CancelButton->setGeometry(522, 203, 109, 25);
    SetAnchors(CancelButton, Qt::RightEdge | Qt::BottomEdge);
    connect(CancelButton, &TOrvaneImageButton::clicked, this, [this] { CancelButtonClick(); });
    setTabOrder(OkButton, CancelButton);

    entertaste = new QPushButton(this);
    entertaste->setObjectName(QStringLiteral("entertaste"));
    entertaste->setGeometry(0, 0, 0, 0);
    entertaste->setFocusPolicy(Qt::NoFocus);
    entertaste->setAutoDefault(false);
    entertaste->setDefault(true);
    connect(entertaste, &QPushButton::clicked, this, [this] { entertasteClick(); });

    Escapebutton = new QPushButton(QStringLiteral("Escapebutton"), this);
    Escapebutton->setObjectName(QStringLiteral("Escapebutton"));
    Escapebutton->setGeometry(0, 0, 0, 0);
    Escapebutton->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are autoDefault unless told otherwise; left on, this button could
    // become the default in place of entertaste and receive Enter.
    Escapebutton->setAutoDefault(false);
    Escapebutton->setProperty("Cancel", true);
    connect(Escapebutton, &QPushButton::clicked, this, [this] { EscapebuttonClick(); });

    StartStep(1, QStringLiteral("Laden...."));
}

void TFVorDLG::CancelButtonClick()
{
    Confirmed = false;
    close();
}

void TFVorDLG::OKButtonClick()
{
    Confirmed = true;
    close();
}

void TFVorDLG::setVisible(bool visible)
{
    // A call on a dialog that is already visible skips the preparation, so Confirmed and the
    // position are not reset while the user works.
    if (visible && !isVisible()) {
        ApplyMinTrackSize();
        FormShow();
        CentreOnFirstShow();
    }
    QDialog::setVisible(visible);
    if (visible) {
        // focusWidget() names the child that last asked for the focus, possibly while the dialog
        // was still hidden; only now can it really receive it.
        if (QWidget *control = focusWidget())
            control->setFocus(Qt::OtherFocusReason);
    }
}

void TFVorDLG::done(int result)
{
    // close() gets here through QDialog's closeEvent and reject(), so exec() returns Rejected even
    // after OK and callers have to read Confirmed. The test must come before QDialog::done, which
    // hides the window; a call on a hidden dialog saves nothing.
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void TFVorDLG::FormShow()
{
    ColorPanels();
    Confirmed = false;
    RestoreWindowPlacement(false);
}

void TFVorDLG::FormClose()
{
    SaveWindowPlacement(false);
}

void TFVorDLG::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    QWidget *control = focusWidget();
    if (!control)
        return;
    // In a multi-line field Enter breaks the line and the arrow keys move
    // the cursor; the focus stays, or the next letters would hit a button.
    if (TakesEnter(control) && key != Qt::Key_Escape)
        return;
    // A combo box chooses its items with them.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && control->property("WantArrows").toBool())
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ControlTag(control) == 0)
            FocusNextPrevControl(true);
        if (ControlTag(focusWidget()) != 0)
            OKButtonClick();
        break;
    case Qt::Key_Escape:
        CancelButtonClick();
        break;
    case Qt::Key_Up:
        if (ControlTag(control) == 0)
            FocusNextPrevControl(false);
        break;
    case Qt::Key_Down:
        if (ControlTag(control) == 0)
            FocusNextPrevControl(true);
        break;
    default:
        break;
    }
}

bool TFVorDLG::FocusNextPrevControl(bool next)
{
    return focusNextPrevChild(next);
}

void TFVorDLG::entertasteClick()
{
    QWidget *control = focusWidget();
    if (!control)
        return;
    // Enter on a button presses it, like Space.
    if (auto *button = qobject_cast<TOrvaneImageButton *>(control)) {
        // A disabled button swallows Enter: neither a click nor a focus move follows.
        if (button->isEnabled())
            button->Click();
        return;
    }
    if (ControlTag(control) != 0)
        OKButtonClick();
    else
        FocusNextPrevControl(true);
}

void TFVorDLG::EscapebuttonClick()
{
    CancelButtonClick();
}

void TFVorDLG::paintEvent(QPaintEvent *)
{
    PaintWindow();
}

void TFVorDLG::resizeEvent(QResizeEvent *event)
{
    update();
    QDialog::resizeEvent(event);
}

void TFVorDLG::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape were handled by the key preview; keep QDialog's own
    // accept and reject from running a second time.
    if (IsEnterOrEscape(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFVorDLG::showEvent(QShowEvent *event)
{
    // A dialog border: the user cannot resize the dialog while it is shown.
    setFixedSize(size());
    QDialog::showEvent(event);
}

void TFVorDLG::hideEvent(QHideEvent *event)
{
    // Lifts the limits that setFixedSize left, so that code can resize the hidden dialog before
    // its next showing. ApplyMinTrackSize comes afterwards because setMinimumSize(0, 0) has just
    // wiped the minimum size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ApplyMinTrackSize();
    QDialog::hideEvent(event);
}
