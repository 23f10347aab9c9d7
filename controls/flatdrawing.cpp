/*
 * Paints the parts the flat controls share: softened frame corners and the face of a drop-down
 * button. DrawRoundCorners overpaints eight pixels of a frame that is already there, so it has to
 * run after the frame is drawn, and it takes its mixed colours from CornerBlend. DrawButton uses a
 * picture if it has one and otherwise draws the button itself. Both save and restore the painter,
 * so their pen and antialiasing settings do not reach the caller.
 */
#include "controls/flatdrawing.h"

#include "controls/panel.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

// White behind the default border (210, 133, 41) gives (241, 218, 190): red is (1785 + 630) / 10 =
// 241.5, cut to 241.
QColor CornerBlend(const QColor &background, const QColor &border)
{
    // Integer arithmetic: 0.7 and 0.3 have no exact binary form, and a
    // truncation right at an integer must not fall one below.
    return QColor((7 * background.red() + 3 * border.red()) / 10, (7 * background.green() + 3 * border.green()) / 10,
                  (7 * background.blue() + 3 * border.blue()) / 10);
}

void DrawRoundCorners(QPainter &painter, const QWidget *control, const QColor &borderColor)
{
    const int w = control->width();
    const int h = control->height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(CornerBlend(ParentBackgroundColor(control), borderColor));
    painter.drawPoint(0, 0);
    painter.drawPoint(0, h - 1);
    painter.drawPoint(w - 1, 0);
    painter.drawPoint(w - 1, h - 1);
    painter.setPen(CornerBlend(QColor(255, 255, 255), borderColor));
    painter.drawPoint(1, 1);
    painter.drawPoint(1, h - 2);
    painter.drawPoint(w - 2, 1);
    painter.drawPoint(w - 2, h - 2);
    painter.restore();
}

void DrawButton(QPainter &painter, const QPalette &palette, int buttonLeft, int buttonWidth, int height, bool pressed,
                const QImage &image, const QImage &downImage)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without a downImage a pressed button falls back to image and then looks the same as an
    // unpressed one.
    if (pressed && !downImage.isNull()) {
        painter.drawImage(buttonLeft, 1, downImage);
    } else if (!image.isNull()) {
        painter.drawImage(buttonLeft, 1, image);
    } else if (buttonWidth > 0 && height > 2) {
        const QRect area(buttonLeft, 1, buttonWidth, height - 2);
        painter.fillRect(area, palette.color(QPalette::Button));
        if (!pressed) {
            // A soft raised edge: light above and left, shade below and right.
            painter.setPen(palette.color(QPalette::Light));
            painter.drawLine(area.left(), area.top(), area.right() - 1, area.top());
            painter.drawLine(area.left(), area.top(), area.left(), area.bottom() - 1);
            painter.setPen(palette.color(QPalette::Mid));
            painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
            painter.drawLine(area.right(), area.top(), area.right(), area.bottom());
        }
        // The tip of the arrow; the loop below goes up from it, one pixel wider to each side per
        // row. Width 17 and height 25 put it at buttonLeft + 7, y = 14.
        int x0 = buttonLeft + buttonWidth / 2 - 1;
        int y0 = (height - 2) / 2 + 3;
        if (pressed) {
            ++x0;
            ++y0;
        }
        painter.setPen(QColor(0, 0, 0));
        for (int i = 0; i <= 3; ++i)
            painter.drawLine(x0 - i, y0 - i, x0 + i, y0 - i); // the last point of the line is not drawn
    }
    painter.restore();
}
