#pragma once

#include <QFont>
#include <QString>

/**
 * Registers the font substitutions of the program once: Arial and
 * "MS Sans Serif" are drawn with Liberation Sans (Arial's metrics), Verdana
 * with DejaVu Sans (Verdana's proportions). The program calls this at start,
 * before any window is created; calling it again does nothing more.
 */
void RegisterFontSubstitutions();

/**
 * A font of the given family whose character height (without internal
 * leading) is pixelHeight pixels; this is what the windows' designs call a
 * font "n pixels high".
 */
QFont PixelFont(const QString &family, int pixelHeight, bool bold = false, bool underline = false);
