#pragma once
// Compares a drawn page with its reference picture so that a line of text or
// a picture that went missing (or moved) fails, while the small differences
// of glyph anti-aliasing pass: both pages are cut into blocks of 8 x 8
// pixels and a block differs when its mean grey differs by more than a
// quarter of the scale. A 9 point text line covers a row of such blocks, a
// glyph's anti-aliased edge never fills one.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

struct TPageDifference
{
    bool SameSize = false;
    /** Blocks that differ, with the top-left pixel of the first few. */
    int Blocks = 0;
    QList<QPoint> First;

    QString Describe() const
    {
        if (!SameSize)
            return QStringLiteral("the pages differ in size");
        QString text = QStringLiteral("%1 blocks of 8 x 8 pixels differ").arg(Blocks);
        for (const QPoint &p : First)
            text += QStringLiteral(", at (%1, %2)").arg(p.x()).arg(p.y());
        return text;
    }
};

inline TPageDifference ComparePages(const QImage &actual, const QImage &expected, int threshold = 64)
{
    constexpr int block = 8;
    TPageDifference result;
    const QImage a = actual.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = expected.convertToFormat(QImage::Format_Grayscale8);
    result.SameSize = a.size() == b.size();
    if (!result.SameSize)
        return result;
    for (int by = 0; by + block <= a.height(); by += block) {
        for (int bx = 0; bx + block <= a.width(); bx += block) {
            int sumA = 0;
            int sumB = 0;
            for (int y = by; y < by + block; ++y) {
                const uchar *lineA = a.constScanLine(y);
                const uchar *lineB = b.constScanLine(y);
                for (int x = bx; x < bx + block; ++x) {
                    sumA += lineA[x];
                    sumB += lineB[x];
                }
            }
            if (qAbs(sumA - sumB) > threshold * block * block) {
                ++result.Blocks;
                if (result.First.size() < 5)
                    result.First << QPoint(bx, by);
            }
        }
    }
    return result;
}
