/*
 * Mixes colours into the pixels of an image and builds a soft black shadow from such blends.
 * DrawShadow derives a solid core from the offsets and blurs, then adds two straight fades and
 * three round corners. Each pixel goes through BlendPixel, which clips to the image, so callers
 * may pass rectangles reaching past its edges.
 */
#include "forms/blending.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

/** Nearest integer, halves to even. Values within a hair of a half count as the half. */
int RoundHalfEven(double value)
{
    // Floating-point products can land just beside an exact half, so the hair absorbs that error.
    // With it 2.5 gives 2 and 3.5 gives 4.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    constexpr double hair = 1e-9;
    if (fraction > 0.5 + hair)
        return int(floor) + 1;
    if (fraction < 0.5 - hair)
        return int(floor);
    const int lower = int(floor);
    return lower % 2 == 0 ? lower : lower + 1;
}

int Blend(int old, int fresh, double opacity)
{
    return std::clamp(RoundHalfEven((1.0 - opacity) * old + opacity * fresh), 0, 255);
}

double Square(double v)
{
    return v * v;
}

} // namespace

void BlendPixel(QImage &bitmap, int x, int y, double opacity, int red, int green, int blue)
{
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return;
    // Three-byte pixels are written directly; other formats go through QColor, which keeps the old
    // alpha.
    if (bitmap.format() == QImage::Format_RGB888) {
        uchar *pixel = bitmap.scanLine(y) + 3 * x;
        pixel[0] = uchar(Blend(pixel[0], red, opacity));
        pixel[1] = uchar(Blend(pixel[1], green, opacity));
        pixel[2] = uchar(Blend(pixel[2], blue, opacity));
        return;
    }
    const QColor old = bitmap.pixelColor(x, y);
    bitmap.setPixelColor(x, y,
                         QColor(Blend(old.red(), red, opacity), Blend(old.green(), green, opacity),
                                Blend(old.blue(), blue, opacity), old.alpha()));
}

void DrawShadow(QImage &bitmap, int x1, int y1, int x2, int y2, double opacity, int offsetX, int offsetY, int blurX,
                int blurY)
{
    // The core shrinks by the blur on each side. With x2 = 110, offsetX = 5 and blurX = 2, X1 is
    // 113 and the fade ends at 117.
    const int X0 = x1 + offsetX + blurX;
    const int X1 = x2 + offsetX - blurX;
    const int Y0 = y1 + offsetY + blurY;
    const int Y1 = y2 + offsetY - blurY;
    auto shade = [&](int x, int y, double weight) { BlendPixel(bitmap, x, y, opacity * weight, 0, 0, 0); };

    // The solid strips below and right of the rectangle.
    for (int y = y2 + 1; y <= Y1; ++y)
        for (int x = X0; x <= X1; ++x)
            shade(x, y, 1.0);
    for (int x = x2 + 1; x <= X1; ++x)
        for (int y = Y0; y <= Y1 - 1; ++y)
            shade(x, y, 1.0);

    const int BX = 2 * blurX;
    const int BY = 2 * blurY;
    // Fades to the right and below.
    for (int x = X1 + 1; x <= X1 + BX; ++x) {
        // The weight falls quadratically: for BX = 4 it runs from 0.64 in the first column to 0.04
        // in the last.
        const double weight = Square(double(BX + X1 - x + 1) / (BX + 1));
        for (int y = Y0; y <= Y1; ++y)
            shade(x, y, weight);
    }
    for (int y = Y1 + 1; y <= Y1 + BY; ++y) {
        const double weight = Square(double(BY + Y1 - y + 1) / (BY + 1));
        for (int x = X0; x <= X1; ++x)
            shade(x, y, weight);
    }

    // Round corners: bottom-left, bottom-right, top-right.
    auto corner = [&](int x, int y, double u, double v) {
        // At u = 0 this equals the straight fade, so corners join it without a step; beyond radius
        // 1 nothing is drawn.
        const double d = 1.0 - std::sqrt(u * u + v * v);
        if (d > 0)
            shade(x, y, d * d);
    };
    for (int y = y2 + 1; y <= Y1 + BY; ++y)
        for (int x = X0 - BX; x <= X0 - 1; ++x)
            corner(x, y, std::max(0.0, double(y - Y1) / (BY + 1)), double(X0 - x) / (BX + 1));
    for (int y = Y1 + 1; y <= Y1 + BY; ++y)
        for (int x = X1 + 1; x <= X1 + BX; ++x)
            corner(x, y, double(y - Y1) / (BY + 1), double(x - X1) / (BX + 1));
    for (int y = Y0 - BY; y <= Y0 - 1; ++y)
        for (int x = X1; x <= X1 + BX; ++x)
            corner(x, y, std::max(0.0, double(Y0 - y) / (BY + 1)), std::max(0.0, double(x - X1) / (BX + 1)));
}
