#pragma once

class QImage;

/**
 * Blends the pixel at column x, row y of bitmap towards (red, green, blue):
 * each channel becomes (1 - opacity) * old + opacity * new, rounded to the
 * nearest integer, halves to even. A pixel outside the bitmap is left alone.
 */
void BlendPixel(QImage &bitmap, int x, int y, double opacity, int red, int green, int blue);

/**
 * Draws the soft black shadow of the rectangle (x1, y1)-(x2, y2), corners
 * inclusive, offset by (offsetX, offsetY) and faded over blurX columns and
 * blurY rows on each side; opacity is the darkest blend. Used for the panel
 * shadows of the windows and the page shadow of the preview.
 */
void DrawShadow(QImage &bitmap, int x1, int y1, int x2, int y2, double opacity, int offsetX, int offsetY, int blurX,
                int blurY);
