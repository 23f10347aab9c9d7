/*
 * Checks where TFVorForm windows appear and what they save in the settings section named after
 * them. Store() writes such a section, a TFTestWindow is shown, and its geometry and colour are
 * compared with what the stored values call for. A window reads its values when shown and writes
 * them when closed, so the order of storing, showing, hiding and closing matters here. Places at
 * the edges are computed from the primary screen and follow its resolution.
 */
#include "controls/fonts.h"
#include "controls/panel.h"
#include "forms/fvorform.h"
#include "records/optionen.h"
#include "tests/support/settingstestsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

// The colour of a window with no stored place or an incomplete one; with all four values stored,
// restore_data() expects TextureTone.
const QColor DesignColor(238, 233, 230);
const QColor TextureTone(246, 218, 146);

QSize Screen()
{
    // The whole screen, including parts a task bar may cover, because the edge cases are reckoned
    // from its outer edges.
    return QGuiApplication::primaryScreen()->geometry().size();
}

/** A window as derived windows make them: its own name and design size. */
class TFTestWindow : public TFVorForm
{
public:
    explicit TFTestWindow(TFormPosition position)
    {
        // Must match the section name in Store(), or the stored values would have no effect on the
        // window.
        setObjectName(QStringLiteral("FTestWindow"));
        Position = position;
        resize(400, 300);
    }
};

} // namespace

class TestFVorForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTemporarySettings> m_settings;

    void Store(int left, int top, int width, int height)
    {
        TIniFile ini = Optionen.OpenIni();
        const QString section = QStringLiteral("FTestWindow");
        const std::pair<const char *, int> keys[] = {
            {"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}};
        for (const auto &[key, value] : keys) {
            // Leaves the key out of the section, so -1 itself cannot be stored through this
            // helper.
            if (value != -1)
                QVERIFY(ini.WriteInteger(section, QLatin1String(key), value));
        }
    }

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    void init()
    {
        m_settings = std::make_unique<TTemporarySettings>();
    }

    void cleanup()
    {
        m_settings.reset();
    }

    void restore_data()
    {
        QTest::addColumn<QRect>("stored"); // -1 for a missing key
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QColor>("color");
        const QSize screen = Screen();
        const int sw = screen.width();
        const int sh = screen.height();
        QTest::newRow("no section: top-left, design size")
            << QRect(-1, -1, -1, -1) << QRect(0, 0, 400, 300) << DesignColor;
        QTest::newRow("stored") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200) << TextureTone;
        // On a screen 800 wide the window is stored at 700 and would reach to 1000. It moves left
        // to 500 and keeps its size.
        QTest::newRow("partly off the right edge")
            << QRect(sw - 100, 20, 300, 200) << QRect(sw - 300, 20, 300, 200) << TextureTone;
        QTest::newRow("partly off the bottom edge")
            << QRect(10, sh - 50, 300, 200) << QRect(10, sh - 200, 300, 200) << TextureTone;
        // Moving is not enough here: the width is cut to that of the screen and the left edge goes
        // to 0.
        QTest::newRow("wider than the screen") << QRect(50, 20, sw + 100, 200) << QRect(0, 20, sw, 200) << TextureTone;
        QTest::newRow("higher than the screen") << QRect(10, 30, 300, sh + 10) << QRect(10, 0, 300, sh) << TextureTone;
        QTest::newRow("left of and above the desktop")
            << QRect(-50, -7, 300, 200) << QRect(0, 0, 300, 200) << TextureTone;
        // The stored width is used by itself and the height falls back to the design's 300, but
        // the missing key keeps the colour at DesignColor.
        QTest::newRow("width without height") << QRect(10, 20, 300, -1) << QRect(10, 20, 300, 300) << DesignColor;
    }
    void restore()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        QFETCH(QColor, color);
        Store(stored.x(), stored.y(), stored.width(), stored.height());
        TFTestWindow window(TFormPosition::poDesigned);
        window.show();
        // A stored place is the client area's; without one, or beyond the corner, the whole window goes there.
        const QPoint corner = stored.x() < 0 || stored.y() < 0 ? window.pos() : window.geometry().topLeft();
        QCOMPARE(QRect(corner, window.size()), expected);
        QCOMPARE(window.Color(), color);
    }

    // Places far off any screen (as a broken settings file or a lost monitor leaves them) come back onto the
    // screen, whatever the numbers, up to the ends of the integer range.
    void farOffScreenComesBack_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width"); // -1 for a missing key
        QTest::addColumn<int>("height");
        constexpr int Min = std::numeric_limits<int>::min();
        constexpr int Max = std::numeric_limits<int>::max();
        QTest::newRow("far left and above") << Min << Min << 300 << 200;
        // Left plus width exceeds the integer range here, so finding the right edge by a plain int
        // addition would overflow.
        QTest::newRow("far right and below") << Max << Max << 300 << 200;
        QTest::newRow("far right, no size") << Max << 10 << -1 << -1;
        QTest::newRow("far below, width only") << 10 << Max << 300 << -1;
        QTest::newRow("largest size") << Max - 5 << 10 << Max << Max;
    }
    void farOffScreenComesBack()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        Store(left, top, width, height);
        TFTestWindow window(TFormPosition::poDesigned);
        window.show();
        // The exact place is left open: the corner need only lie on the screen, at least 100
        // pixels from the right and bottom edges.
        const QRect placed = window.geometry();
        const QString where = QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                  .arg(placed.x())
                                  .arg(placed.y())
                                  .arg(placed.width())
                                  .arg(placed.height())
                                  .arg(Screen().width())
                                  .arg(Screen().height());
        // Its corner on the screen, and no larger than the screen (a window as large as the screen may be
        // nudged by the platform's frame).
        QVERIFY2(placed.x() >= 0 && placed.y() >= 0 && placed.x() + 100 <= Screen().width() &&
                     placed.y() + 100 <= Screen().height() && placed.width() <= Screen().width() &&
                     placed.height() <= Screen().height(),
                 qPrintable(where));
        // Cutting an oversized window down must not leave it with an empty or negative size.
        QVERIFY(window.width() > 0 && window.height() > 0);
    }

    void centredOnFirstShow()
    {
        const QSize screen = Screen();
        TFTestWindow window(TFormPosition::poScreenCenter);
        window.show();
        QCOMPARE(window.pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 300) / 2));
        QCOMPARE(window.Color(), DesignColor);
        window.hide();

        TFTestWindow sized(TFormPosition::poScreenCenter);
        // Stored after the window was constructed, so the values must be read on showing. The
        // first showing takes the size from them but centres the window regardless of the stored
        // place.
        Store(10, 20, 300, 200);
        sized.show();
        QCOMPARE(QRect(sized.pos(), sized.size()),
                 QRect((screen.width() - 300) / 2, (screen.height() - 200) / 2, 300, 200));
        // From the second showing on the stored position applies.
        sized.hide();
        // Had hide() saved the centred place, the window would come back there and not at (10,
        // 20).
        sized.show();
        QCOMPARE(sized.geometry().topLeft(), QPoint(10, 20));
    }

    void savedOnClose()
    {
        TFTestWindow window(TFormPosition::poDesigned);
        window.show();
        window.setGeometry(33, 44, 350, 250);
        window.close();
        // Opened after close(), which does the writing; the default of -1 would reveal a key that
        // was not written.
        const TIniFile ini = Optionen.OpenIni();
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestWindow"), QStringLiteral("Left"), -1), 33);
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestWindow"), QStringLiteral("Top"), -1), 44);
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestWindow"), QStringLiteral("Width"), -1), 350);
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestWindow"), QStringLiteral("Height"), -1), 250);

        // Shown again in the same run it comes back where it was.
        window.show();
        QCOMPARE(window.geometry(), QRect(33, 44, 350, 250));
    }

    void minimumSize()
    {
        TFTestWindow window(TFormPosition::poDesigned);
        QCOMPARE(window.MinTrackWidth, -1);
        QCOMPARE(window.MinTrackHeight, -1);
        // Set before show(), which turns the two values into the window's minimum size.
        window.MinTrackWidth = 637;
        window.MinTrackHeight = 238;
        window.show();
        QCOMPARE(window.minimumSize(), QSize(637, 238));
        // Qt raises a smaller request to the minimum, so 100 by 100 becomes 637 by 238.
        window.resize(100, 100);
        QCOMPARE(window.size(), QSize(637, 238));
    }

    void colorPanels()
    {
        TFTestWindow window(TFormPosition::poDesigned);
        auto *panel = new TPanel(&window);
        auto *nested = new TPanel(panel);
        window.show();
        // Showing the window colours the panel placed directly on it. The nested one gets no
        // colour of its own, hence the invalid value, and EffectiveColor() yields that of the
        // panel around it.
        QCOMPARE(panel->Color(), QColor(250, 242, 205));
        QVERIFY(!nested->Color().isValid());
        QCOMPARE(nested->EffectiveColor(), QColor(250, 242, 205));
    }
};

QTEST_MAIN(TestFVorForm)
#include "tst_fvorform.moc"
