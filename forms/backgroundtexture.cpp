#include "forms/backgroundtexture.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int Size = 204;

/**
 * Smooth noise that repeats every Size pixels: random values on a lattice of
 * cellsX x cellsY cells (both dividing Size), interpolated with a smooth step.
 */
class TPeriodicNoise
{
public:
    TPeriodicNoise(int cellsX, int cellsY, std::mt19937 &random) : m_cellsX(cellsX), m_cellsY(cellsY)
    {
        m_values.resize(size_t(cellsX) * size_t(cellsY));
        for (double &v : m_values)
            v = double(random()) / double(std::mt19937::max()) * 2.0 - 1.0;
    }

    double At(int x, int y) const
    {
        const double fx = double(x) * m_cellsX / Size;
        const double fy = double(y) * m_cellsY / Size;
        const int ix = int(fx);
        const int iy = int(fy);
        const double tx = Smooth(fx - ix);
        const double ty = Smooth(fy - iy);
        const double a = Value(ix, iy) + (Value(ix + 1, iy) - Value(ix, iy)) * tx;
        const double b = Value(ix, iy + 1) + (Value(ix + 1, iy + 1) - Value(ix, iy + 1)) * tx;
        return a + (b - a) * ty;
    }

private:
    static double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
    double Value(int cx, int cy) const
    {
        return m_values[size_t(cy % m_cellsY) * size_t(m_cellsX) + size_t(cx % m_cellsX)];
    }

    int m_cellsX;
    int m_cellsY;
    std::vector<double> m_values;
};

QImage MakeTexture()
{
    std::mt19937 random(20100305u); // fixed seed: the same texture in every run
    // Long, thin fibres running across, a finer grain and a faint diagonal weave.
    const TPeriodicNoise fibres(6, 102, random);
    const TPeriodicNoise grain(34, 68, random);
    const TPeriodicNoise cloud(4, 4, random);
    QImage image(Size, Size, QImage::Format_RGB888);
    for (int y = 0; y < Size; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < Size; ++x) {
            const double weave = std::sin(2.0 * std::numbers::pi * (3.0 * x + 2.0 * y) / Size * 6.0);
            const double l = 0.55 * fibres.At(x, y) + 0.25 * grain.At(x, y) + 0.35 * cloud.At(x, y) + 0.12 * weave;
            line[3 * x + 0] = uchar(std::clamp(238.0 + 7.0 * l, 0.0, 255.0));
            line[3 * x + 1] = uchar(std::clamp(209.0 + 9.0 * l, 0.0, 255.0));
            line[3 * x + 2] = uchar(std::clamp(137.0 + 13.0 * l, 0.0, 255.0));
        }
    }
    return image;
}

} // namespace

const QImage &BackgroundTexture()
{
    static const QImage texture = MakeTexture();
    return texture;
}
