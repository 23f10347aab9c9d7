#pragma once

#include "print/plxline.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;
class QPaintDevice;

/**
 * Text in a rectangle as the templates expect it: word wrapping from the top
 * edge, or one single line on the bottom edge or centred; each line placed
 * left, centred or right; clipped to the rectangle; on an opaque background
 * in the painter's brush colour; "&" underlines the next character and "&&"
 * stands for one "&". Lines are as high as the font's character cell.
 */
class TPlxTextBox
{
public:
    /**
     * The text as shown: every single "&" removed (its position, in the
     * result, goes to underlined when given), every "&&" turned into "&".
     */
    static QString StripMnemonics(const QString &text, QList<int> *underlined = nullptr);

    /** Height in pixels of the font's character cell on device (null: the screen). */
    static int LineHeight(const QPaintDevice *device, const QFont &font);

    /** Height in pixels of text word-wrapped into width: its line count times LineHeight; 0 for an empty text. */
    static int MeasureHeight(const QPaintDevice *device, const QFont &font, const QString &text, int width);

    /** Draws text into rect (right and bottom exclusive) with the painter's pen colour for the glyphs. */
    static void Draw(QPainter &painter, const QFont &font, const QRect &rect, TPlxHAlign hAlign, TPlxVAlign vAlign,
                     const QString &text);
};
