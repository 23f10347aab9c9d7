#include "print/plxfont.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

namespace {
// Pixel size at which the cell-to-em ratio of a font is measured; large
// enough that hinting does not distort the ratio.
constexpr int ReferencePixelSize = 1000;
// The size a font gets when a template asks for height 0.
constexpr int DefaultPixelSize = 12;
} // namespace

int TPlxFont::PixelSizeFor(const QFont &font, int height, const QPaintDevice *device)
{
    if (height == 0)
        return DefaultPixelSize;
    if (height < 0)
        return -height;
    QFont reference(font);
    reference.setPixelSize(ReferencePixelSize);
    const QFontMetricsF metrics = device ? QFontMetricsF(reference, device) : QFontMetricsF(reference);
    const double cell = metrics.ascent() + metrics.descent();
    if (cell <= 0.0)
        return height;
    return std::max(1, static_cast<int>(std::lround(height * ReferencePixelSize / cell)));
}

QFont TPlxFont::Make(const QString &name, int height, const TPlxFontStyle &style, const QPaintDevice *device)
{
    QFont font(name);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setPixelSize(PixelSizeFor(font, height, device));
    return font;
}
