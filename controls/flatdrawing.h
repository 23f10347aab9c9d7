#pragma once

#include <QColor>
#include <QImage>

class QPainter;
class QPalette;
class QWidget;

/** Corner look of the flat controls' frames. */
enum TBorderEdgeStyle { FES_NORMAL = 0, FES_ROUND = 1 };

/** The default frame colour of the flat controls. */
inline QColor DefaultBorderColor()
{
    return QColor(210, 133, 41);
}

/**
 * Softens the corners of a flat control's frame (drawn before) with painter
 * on control: the four corner pixels get 70 % of the colour behind the
 * control (ParentBackgroundColor) and 30 % of borderColor, the four pixels
 * one step inside get 70 % white and 30 % borderColor; each channel is
 * truncated.
 */
void DrawRoundCorners(QPainter &painter, const QWidget *control, const QColor &borderColor);

/** Per channel trunc(0.7 * background + 0.3 * border), computed exactly. */
QColor CornerBlend(const QColor &background, const QColor &border);

/**
 * Draws the drop-down button of the date picker and the combo box at
 * x = buttonLeft, y = 1, buttonWidth wide and height - 2 high: downImage when
 * pressed and it holds a picture, else image if it holds one, else a button
 * in the palette's button colour (raised, or flat when pressed) with a small
 * black arrow pointing down.
 */
void DrawButton(QPainter &painter, const QPalette &palette, int buttonLeft, int buttonWidth, int height, bool pressed,
                const QImage &image, const QImage &downImage);
