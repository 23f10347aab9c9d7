/*
 * The common base of the drop-down fields: it paints the frame and button, places the edit beside
 * the button and turns mouse presses into popup calls. A derived class creates its edit, hands it
 * over through SetEdit and supplies the popup through TogglePopup. The pressed state is set by a
 * mouse press here and cleared by a release or by the popup, which may receive that release
 * instead.
 */
#include "controls/orvanedropdown.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

TOrvaneDropDown::TOrvaneDropDown(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TOrvaneDropDown::SetEdit(QLineEdit *edit)
{
    m_edit = edit;
    // Focus given to the control, by Tab for instance, lands in the edit.
    setFocusProxy(edit);
    LayoutEdit();
}

void TOrvaneDropDown::SetBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void TOrvaneDropDown::SetBorderEdgeStyle(TBorderEdgeStyle style)
{
    m_edgeStyle = style;
    update();
}

void TOrvaneDropDown::SetImage(const QImage &image)
{
    m_image = image;
    m_buttonWidth = image.width();
    update();
}

void TOrvaneDropDown::SetPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    update();
}

void TOrvaneDropDown::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    if (m_edit)
        m_edit->setFocus(Qt::OtherFocusReason);
}

void TOrvaneDropDown::AdjustHeight()
{
    // The height follows the font alone: a font 15 pixels high gives 20. A height set earlier is
    // overwritten.
    resize(width(), fontMetrics().height() + 5);
}

void TOrvaneDropDown::PlaceUnder(QWidget *popup) const
{
    // The popup's top right corner goes here. The - 1 lets it cover the control's bottom frame
    // line, so two lines do not show side by side.
    const QPoint corner = mapToGlobal(QPoint(width(), height() - 1));
    popup->move(corner.x() - popup->width(), corner.y());
}

void TOrvaneDropDown::LayoutEdit()
{
    // Width 101 and button width 17 give an edit 79 wide, covering x = 2 to 80; the dividing line
    // is at x = 82.
    if (m_edit)
        m_edit->setGeometry(2, 2, width() - m_buttonWidth - 5, height() - 4);
}

void TOrvaneDropDown::paintEvent(QPaintEvent *)
{
    PaintDropDownFace(this, m_borderColor, m_edgeStyle, m_buttonWidth, m_pressed, m_image, m_downImage);
}

void TOrvaneDropDown::resizeEvent(QResizeEvent *event)
{
    LayoutEdit();
    QWidget::resizeEvent(event);
}

void TOrvaneDropDown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        SetFocus();
        m_pressed = true;
        // Paints at once, where update() would wait for the event loop, so the button looks
        // pressed before the popup opens.
        repaint();
        if (event->position().x() > ButtonLeft())
            TogglePopup();
    }
    QWidget::mousePressEvent(event);
}

void TOrvaneDropDown::mouseReleaseEvent(QMouseEvent *event)
{
    SetPressed(false);
    QWidget::mouseReleaseEvent(event);
}

void TOrvaneDropDown::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Derived classes pass the font on here, before the height is fitted to it.
        FontChanged();
        AdjustHeight();
    }
    QWidget::changeEvent(event);
}

// Opens a QPainter on control, so it must be called from within that control's paintEvent.
void PaintDropDownFace(QWidget *control, const QColor &borderColor, TBorderEdgeStyle style, int buttonWidth,
                       bool pressed, const QImage &image, const QImage &downImage)
{
    const int w = control->width();
    const int h = control->height();
    // The 1 leaves the right frame column free: width 101 and button width 17 put the button at x
    // = 83 to 99.
    const int buttonLeft = w - buttonWidth - 1;
    QPainter painter(control);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The control's own background is white, like an edit's.
    painter.fillRect(QRect(0, 0, w, h), Qt::white);
    painter.fillRect(QRect(QPoint(buttonLeft, 1), QPoint(w - 2, h - 2)), Qt::white);
    painter.setPen(borderColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(w - buttonWidth - 2, 0, w - buttonWidth - 2, h - 1);
    if (style == FES_ROUND)
        DrawRoundCorners(painter, control, borderColor);
    DrawButton(painter, control->palette(), buttonLeft, buttonWidth, h, pressed, image, downImage);
}
