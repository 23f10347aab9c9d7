#pragma once

/**
 * Registers once, for the whole program, the fonts that stand in for the
 * Windows fonts named by templates and windows: Arial and "MS Sans Serif"
 * become Liberation Sans (Arial's metrics), Verdana becomes DejaVu Sans
 * (Verdana's proportions). Safe to call more than once.
 */
void RegisterPrintFontSubstitutions();
