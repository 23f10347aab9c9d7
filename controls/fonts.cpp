/*
 * Maps Windows font names to free substitutes and builds fonts sized in pixels.
 */
#include "controls/fonts.h"

void RegisterFontSubstitutions()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

QFont PixelFont(const QString &family, int pixelHeight, bool bold, bool underline)
{
    QFont font(family);
    // A size in pixels, unlike one in points, does not change with the screen's DPI, so fixed
    // layouts keep fitting.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
