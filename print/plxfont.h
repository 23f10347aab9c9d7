#pragma once

#include "print/plxline.h"

#include <QFont>
#include <QString>

class QPaintDevice;

/**
 * Fonts by name and pixel height with the height rule of the templates: a
 * positive height is the character cell (ascent + descent, internal leading
 * included), a negative height the character height without internal
 * leading (the em size). Qt takes the em size, so a cell height is converted
 * through the font's own metrics.
 */
class TPlxFont
{
public:
    /**
     * The font name with the given height in device pixels of device and the
     * given style. A height of 0 gives a small default size.
     */
    static QFont Make(const QString &name, int height, const TPlxFontStyle &style, const QPaintDevice *device);

    /** The Qt pixel (em) size that gives font the requested height on device, at least 1. */
    static int PixelSizeFor(const QFont &font, int height, const QPaintDevice *device);
};
