/*
 * Checks, pixel by pixel, the colours that panels' frames and shadows leave on the tiled
 * background texture. The tests begin with one blended pixel, go on to a shadow on white and end
 * with forms whose BackBuffer is compared at chosen points. Expected colours are worked out here,
 * in whole tenths or from a weight formula, while the texture underneath is taken from the program
 * and has its own test. Forms are composed by a direct call to ComposeBackBuffer; the last test
 * also grabs a form as painted.
 */
#include "controls/fonts.h"
#include "controls/panel.h"
#include "forms/backgroundtexture.h"
#include "forms/blending.h"
#include "forms/fvorform.h"

#include <QTest>
#include <cmath>

namespace {

/** Nearest integer of numerator / 10, halves to even: exact for blends with opacities in tenths. */
int TenthsRounded(int numerator)
{
    // Needs a numerator of zero or more; a negative one would be cut towards zero. 1505 gives q =
    // 150 and r = 5 and stays at the even 150, while 1515 gives the odd 151 and moves up to 152.
    const int q = numerator / 10;
    const int r = numerator % 10;
    if (r != 5)
        return r > 5 ? q + 1 : q;
    return q % 2 == 0 ? q : q + 1;
}

/** (1 - a) * old + a * fresh with a = tenths / 10. */
int BlendTenths(int old, int fresh, int tenths)
{
    // Sums whole tenths before dividing, so a tie is met exactly, which doubles cannot promise for
    // 0.7. 238 towards 230 with 7 tenths is 3 * 238 + 7 * 230 = 2324, rounded to 232.
    return TenthsRounded((10 - tenths) * old + tenths * fresh);
}

/** A shadow blend of a white pixel with weight w at opacity 0.4. */
int ShadedWhite(double weight)
{
    // Full weight gives 153. nearbyint follows the current rounding mode, which by default sends
    // halves to even like TenthsRounded.
    return int(std::nearbyint(255.0 * (1.0 - 0.4 * weight)));
}

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(255, 255, 255));
    return image;
}

QImage TiledTexture(QSize size)
{
    // Uses the same format the buffer is checked for, so whole images can be compared. With a
    // width of 204, x = 209 reads texture column 5.
    QImage image(size, QImage::Format_RGB888);
    const QImage &texture = BackgroundTexture();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, texture.pixelColor(x % texture.width(), y % texture.height()));
    return image;
}

struct FramePixel
{
    int x;
    int y;
    QColor color;
};

} // namespace

class TestBlending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    void blendPixel_data()
    {
        QTest::addColumn<int>("old");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<int>("fresh");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.7 towards orange") << 238 << 0.7 << 230 << 232; // 71.4 + 161
        QTest::newRow("half down to even") << 100 << 0.5 << 201 << 150;  // 150.5
        QTest::newRow("half up to even") << 100 << 0.5 << 203 << 152;    // 151.5
        // In doubles 1 - 0.7 lies slightly above 0.3, which would lift 15 * 0.3 past 4.5 and round
        // it to 5. The expected 4 demands that the tie is recognised and goes to the even side.
        QTest::newRow("0.3 * 15 is a half") << 15 << 0.7 << 0 << 4;      // 4.5
        QTest::newRow("0.3 * 5 is a half") << 5 << 0.7 << 0 << 2;        // 1.5
        QTest::newRow("opacity 0") << 17 << 0.0 << 200 << 17;
        QTest::newRow("opacity 1") << 17 << 1.0 << 200 << 200;
    }
    void blendPixel()
    {
        QFETCH(int, old);
        QFETCH(double, opacity);
        QFETCH(int, fresh);
        QFETCH(int, expected);
        QImage image(3, 2, QImage::Format_RGB888);
        image.fill(QColor(old, old, old));
        BlendPixel(image, 1, 1, opacity, fresh, 0, 255);
        QCOMPARE(image.pixelColor(1, 1).red(), expected);
        QCOMPARE(image.pixelColor(0, 0), QColor(old, old, old));
        // Outside the bitmap nothing happens.
        BlendPixel(image, -1, 0, opacity, 0, 0, 0);
        // With 3 x 2 pixels, x = 3 and y = 2 are the first positions past the edge.
        BlendPixel(image, 3, 1, opacity, 0, 0, 0);
        BlendPixel(image, 0, 2, opacity, 0, 0, 0);
        QCOMPARE(image.pixelColor(0, 0), QColor(old, old, old));
    }

    void drawShadow_data()
    {
        // Rectangle (2, 2)-(12, 12), offset (3, 4), blur (2, 3): X0 = 7, X1 = 13, Y0 = 9,
        // Y1 = 13, BX = 4, BY = 6.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        QTest::newRow("strip below") << 7 << 13 << ShadedWhite(1.0);
        QTest::newRow("strip below, right end") << 13 << 13 << ShadedWhite(1.0);
        QTest::newRow("strip right, top") << 13 << 9 << ShadedWhite(1.0);
        QTest::newRow("strip right") << 13 << 12 << ShadedWhite(1.0);
        // The weight drops to zero over BX + 1 = 5 steps and is squared: x = 14 has (4/5)^2 =
        // 0.64, giving 190, and x = 17 has (1/5)^2 = 0.04, giving 251. At x = 18 nothing is left.
        QTest::newRow("right fade first") << 14 << 10 << ShadedWhite(std::pow((4 + 13 - 14 + 1) / 5.0, 2));
        QTest::newRow("right fade last") << 17 << 13 << ShadedWhite(std::pow((4 + 13 - 17 + 1) / 5.0, 2));
        QTest::newRow("bottom fade first") << 10 << 14 << ShadedWhite(std::pow((6 + 13 - 14 + 1) / 7.0, 2));
        QTest::newRow("bottom fade last") << 7 << 19 << ShadedWhite(std::pow((6 + 13 - 19 + 1) / 7.0, 2));
        // In a corner the weight is (1 - distance)^2, with the distance in fifths across and
        // sevenths down. This pixel is one column left of X0 = 7 and level with Y1 = 13, so the
        // distance is 1/5 and the weight 0.64.
        QTest::newRow("bottom-left, u taken as 0") << 6 << 13 << ShadedWhite(std::pow(1 - 1 / 5.0, 2));
        QTest::newRow("bottom-left, far") << 3 << 13 << ShadedWhite(std::pow(1 - 4 / 5.0, 2));
        QTest::newRow("bottom-left, round")
            << 6 << 16 << ShadedWhite(std::pow(1 - std::sqrt(std::pow(3 / 7.0, 2) + std::pow(1 / 5.0, 2)), 2));
        QTest::newRow("bottom-right") << 14 << 14
                                      << ShadedWhite(
                                             std::pow(1 - std::sqrt(std::pow(1 / 7.0, 2) + std::pow(1 / 5.0, 2)), 2));
        QTest::newRow("top-right, v taken as 0") << 13 << 8 << ShadedWhite(std::pow(1 - 1 / 7.0, 2));
        QTest::newRow("top-right, round")
            << 15 << 5 << ShadedWhite(std::pow(1 - std::sqrt(std::pow(4 / 7.0, 2) + std::pow(2 / 5.0, 2)), 2));
        // 6/7 up and 4/5 across make a distance of about 1.17. Without a cut-off at 1, squaring
        // the negative rest would bring a faint shadow back.
        QTest::newRow("top-right corner beyond reach") << 17 << 3 << 255;
        QTest::newRow("inside the rectangle") << 12 << 12 << 255;
        QTest::newRow("above the corner") << 13 << 2 << 255;
        QTest::newRow("beyond the right fade") << 18 << 10 << 255;
        QTest::newRow("beyond the bottom fade") << 10 << 20 << 255;
        QTest::newRow("left of the corner") << 2 << 14 << 255;
    }
    void drawShadow()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, expected);
        QImage image = White(24, 24);
        DrawShadow(image, 2, 2, 12, 12, 0.4, 3, 4, 2, 3);
        QCOMPARE(image.pixelColor(x, y), QColor(expected, expected, expected));
    }

    void shadowBeyondTheBitmapIsClipped()
    {
        QImage image = White(10, 10);
        // With right and bottom at 8 instead of 12, the full-strength corner moves from (13, 13)
        // to (9, 9), the last pixel of this bitmap. The fades fall outside and must be dropped.
        DrawShadow(image, 2, 2, 8, 8, 0.4, 3, 4, 2, 3);
        QCOMPARE(image.pixelColor(9, 9).red() < 255, true);
    }

    void texture()
    {
        const QImage &texture = BackgroundTexture();
        QCOMPARE(texture.size(), QSize(204, 204));
        QCOMPARE(texture.format(), QImage::Format_RGB888);
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 204; ++y) {
            for (int x = 0; x < 204; ++x) {
                const QColor c = texture.pixelColor(x, y);
                r += c.red();
                g += c.green();
                b += c.blue();
            }
        }
        const double n = 204.0 * 204.0;
        // Only the average tint is fixed, within 3 per channel; single pixels may differ.
        QVERIFY(std::abs(r / n - 238) < 3);
        QVERIFY(std::abs(g / n - 209) < 3);
        QVERIFY(std::abs(b / n - 137) < 3);
    }

    void panelFrame()
    {
        TFVorForm form;
        form.resize(300, 220);
        auto *panel = new TPanel(&form);
        panel->setGeometry(10, 12, 100, 50); // L 10, T 12, R 110, B 62
        form.ComposeBackBuffer();
        const QImage &buffer = form.BackBuffer;
        QCOMPARE(buffer.size(), QSize(300, 220));
        QCOMPARE(buffer.format(), QImage::Format_RGB888);
        const QImage plain = TiledTexture(buffer.size());

        // The four corners come first, then points on the edges. Pairs such as (10, 11) and (109,
        // 11) pin down where a corner pixel ends and the edge begins.
        const FramePixel frame[] = {
            {9, 11, QColor(230, 166, 68)},   {110, 11, QColor(230, 160, 67)}, {9, 62, QColor(230, 160, 67)},
            {110, 62, QColor(181, 124, 55)}, {10, 11, QColor(210, 133, 43)},  {109, 11, QColor(210, 133, 43)},
            {60, 62, QColor(214, 131, 34)},  {9, 12, QColor(213, 143, 57)},   {9, 61, QColor(213, 143, 57)},
            {110, 40, QColor(202, 135, 48)},
        };
        for (const FramePixel &p : frame) {
            // Starting from the bare texture makes this fail as well if the shadow darkens a pixel
            // of the frame.
            const QColor under = plain.pixelColor(p.x, p.y);
            const QColor expected(BlendTenths(under.red(), p.color.red(), 7),
                                  BlendTenths(under.green(), p.color.green(), 7),
                                  BlendTenths(under.blue(), p.color.blue(), 7));
            QCOMPARE(buffer.pixelColor(p.x, p.y), expected);
        }
        // The solid shadow: column R + 1 from T + 6, row B + 1 from L + 4, at opacity 0.4.
        for (const QPoint at : {QPoint(111, 18), QPoint(111, 62), QPoint(14, 63), QPoint(111, 63)}) {
            const QColor under = plain.pixelColor(at);
            QCOMPARE(buffer.pixelColor(at), QColor(BlendTenths(under.red(), 0, 4), BlendTenths(under.green(), 0, 4),
                                                   BlendTenths(under.blue(), 0, 4)));
        }
        // Untouched: the panel's own area, left of the shadow, above it, beyond its fade.
        for (const QPoint at : {QPoint(50, 30), QPoint(9, 63), QPoint(111, 11), QPoint(111, 10), QPoint(116, 40),
                                QPoint(60, 70), QPoint(8, 40)})
            QCOMPARE(buffer.pixelColor(at), plain.pixelColor(at));
        // The texture is tiled from the top-left corner.
        QCOMPARE(buffer.pixelColor(204 + 5, 150), plain.pixelColor(5, 150));
        QCOMPARE(buffer.pixelColor(299, 219), BackgroundTexture().pixelColor(299 - 204, 219 - 204));
    }

    void panelSkipRules_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("framed");
        // The form is 200 x 150.
        QTest::newRow("inside") << QRect(10, 10, 100, 50) << false << true;
        // The frame lies one pixel outside the panel, so x = 1 leaves room for it and x = 0 does
        // not.
        QTest::newRow("at x = 0") << QRect(0, 10, 100, 50) << false << false;
        QTest::newRow("at y = 0") << QRect(10, 0, 100, 50) << false << false;
        QTest::newRow("at x = 1") << QRect(1, 10, 100, 50) << false << true;
        // 96 + 100 = 196 leaves 4 of the 200 columns, which is just enough; starting at 97 leaves
        // 3.
        QTest::newRow("4 pixels from the right") << QRect(96, 10, 100, 50) << false << true;
        QTest::newRow("3 pixels from the right") << QRect(97, 10, 100, 50) << false << false;
        // 94 + 50 = 144 leaves 6 of the 150 rows, the smallest gap that still gets a frame.
        QTest::newRow("6 pixels from the bottom") << QRect(10, 94, 100, 50) << false << true;
        QTest::newRow("5 pixels from the bottom") << QRect(10, 95, 100, 50) << false << false;
        QTest::newRow("hidden") << QRect(10, 10, 100, 50) << true << false;
    }
    void panelSkipRules()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, hidden);
        QFETCH(bool, framed);
        TFVorForm form;
        form.resize(200, 150);
        auto *panel = new TPanel(&form);
        panel->setGeometry(geometry);
        // The form is never shown here, so isVisible() is false for the panel in each row. The
        // framed rows therefore need a composition that does not depend on real visibility.
        panel->setHidden(hidden);
        form.ComposeBackBuffer();
        QCOMPARE(form.BackBuffer != TiledTexture(form.size()), framed);
    }

    void nestedPanels()
    {
        TFVorForm form;
        form.resize(300, 200);
        auto *outer = new TPanel(&form);
        outer->setGeometry(10, 10, 200, 120);
        outer->SetColor(QColor(1, 2, 3));
        auto *inner = new TPanel(outer);
        // In form coordinates this is (30, 30) to (90, 70), which places the points checked below.
        inner->setGeometry(20, 20, 60, 40);
        inner->SetColor(QColor(4, 5, 6));
        form.ColorPanels();
        // ColorPanels recolours the panel lying directly on the form and leaves the one inside it
        // alone.
        QCOMPARE(outer->Color(), QColor(250, 242, 205));
        QCOMPARE(inner->Color(), QColor(4, 5, 6));

        form.ComposeBackBuffer();
        const QImage plain = TiledTexture(form.size());
        // Where the inner panel's frame would lie the buffer keeps the texture.
        for (const QPoint at : {QPoint(29, 29), QPoint(90, 29), QPoint(29, 70), QPoint(91, 76)})
            QCOMPARE(form.BackBuffer.pixelColor(at), plain.pixelColor(at));
        // Proves that the outer panel did get its frame, so the loop above does not pass on a bare
        // texture.
        QVERIFY(form.BackBuffer.pixelColor(9, 9) != plain.pixelColor(9, 9));
    }

    void panelsOnScreen()
    {
        TFVorForm form;
        form.resize(200, 150);
        auto *panel = new TPanel(&form);
        panel->setGeometry(10, 10, 100, 50);
        panel->SetBevelOuter(TBevel::bvNone);
        form.ColorPanels();
        // Renders the form with its child widgets. The buffer is composed again afterwards to
        // serve as the reference for the pixels around the panel.
        const QImage shot = form.grab().toImage();
        form.ComposeBackBuffer();
        // The panel paints itself over the buffer; the frame around it stays visible.
        QCOMPARE(shot.pixelColor(50, 30), QColor(250, 242, 205));
        QCOMPARE(shot.pixelColor(9, 9), form.BackBuffer.pixelColor(9, 9));
        QCOMPARE(shot.pixelColor(111, 30), form.BackBuffer.pixelColor(111, 30));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBlending)
#include "tst_blending.moc"
