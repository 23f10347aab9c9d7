// Rendering templates: conversions, the font height rule, pagination with
// its break rule and extra last page, text boxes, pictures, lines, field
// references, and a golden picture of a whole page.

#include "plxtestsupport.h"
#include "print/plxfont.h"
#include "print/plxtextbox.h"
#include "records/optionen.h"
#include "tests/support/pagecomparison.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {
constexpr double ScreenPxPerCm = 96.0 / 2.54;

// Concatenates the text items in drawing order with nothing between them and skips lines and
// pictures. One line of text can arrive in several pieces, for example when a single letter is
// underlined, so tests of the content compare the joined string.
QString Joined(const QList<TDrawnItem> &items)
{
    QString text;
    for (const TDrawnItem &item : items)
        if (item.Kind == TDrawnItem::TextItem)
            text += item.Text;
    return text;
}

// The preview's resolution as the tests expect it, independent of the code
// under test: 96 dots per inch with 2.5-fold oversampling (or the scale given).
constexpr double PxPerCm = 96.0 / 2.54 * 2.5;
// Px(1) is 94 (94.49), Px(2) is 189 (188.98), Px(3) is 283, and Px(1, 1.0) is 38 (37.80).
// std::lround moves halves away from zero, while the conversions test expects halves to go to
// even, so use lengths that do not land on an exact half pixel. A sum of rounded parts can differ
// from the rounded sum: Px(1) + Px(3) is 377, but Px(4) is 378.
int Px(double cm, double scale = 2.5)
{
    return int(std::lround(cm * PxPerCm / 2.5 * scale));
}
// The unrounded inverse of Px at its default scale, so Px(Cm(n)) gives n back. It lets a test add
// centimetres to an edge that was already rounded to whole pixels.
double Cm(int px)
{
    return px / PxPerCm;
}

// Returns the first text item that equals the text once surrounding blanks are trimmed, or nullptr
// if there is none. The pointer points into the caller's list, so that list must outlive it and
// must not be a temporary.
const TDrawnItem *FindText(const QList<TDrawnItem> &items, const QString &text)
{
    for (const TDrawnItem &item : items)
        if (item.Kind == TDrawnItem::TextItem && item.Text.trimmed() == text)
            return &item;
    return nullptr;
}
} // namespace

// Most tests follow one path: fill a TTestPrintData, let Make load a template given as text, let
// PaginateAndDraw record what each page draws, then compare the recorded items with pixel values
// computed by Px. Tests about clipping, the text background and the golden picture need real
// pixels, so they render with RenderPageImage instead. Data goes into TTestPrintData before
// pagination, because the rows decide the page count.
class TestPlxRender : public QObject
{
    Q_OBJECT

private:
    // Passed to LoadTemplateText for each template given as text. The directory is deleted
    // together with the test object.
    QTemporaryDir m_dir;
    // The template path found at the start of the run. Optionen is global, so cleanupTestCase has
    // to put the path back.
    QString m_savedTemplates;

    // Builds a print at a fixed 96 dpi, so the expected pixels do not depend on the machine's
    // screen. The print is given the address of data and still reads rows and computed values
    // while drawing, so data must outlive it; the tests declare data first for that reason. A
    // template that fails to load only gives a warning here, and the test then fails at its own
    // checks.
    std::unique_ptr<TPlxPrint> Make(TTestPrintData &data, const QString &text, double scale = 2.5)
    {
        auto print = std::make_unique<TPlxPrint>(&data, scale);
        if (!LoadTemplateText(*print, m_dir, text))
            qWarning("%s", qPrintable(print->ErrorText));
        print->SetResolution(ScreenPxPerCm, ScreenPxPerCm);
        return print;
    }

    // Canvas is a borrowed pointer to a painter on this function's stack. It is reset before
    // returning, because it would otherwise dangle. What remains afterwards is the result in the
    // print and the rows: PageCount and each row's page number.
    static void Paginate(TPlxPrint &print, TRecordingDevice &device)
    {
        QPainter painter(&device);
        print.Canvas = &painter;
        print.Paginate();
        print.Canvas = nullptr;
    }

    // Draws one page, counted from 1, on a fresh recording device, so the result holds the items
    // of that page alone. It does not paginate: pages that depend on rows need Paginate first.
    static QList<TDrawnItem> Draw(TPlxPrint &print, int page)
    {
        TRecordingDevice device;
        QPainter painter(&device);
        print.Canvas = &painter;
        print.DrawPage(page);
        print.Canvas = nullptr;
        // Ends painting before the recorded items are read, while the device still exists.
        painter.end();
        return device.Items();
    }

    /** Paginates on a recording device and returns what each page draws. */
    static QList<QList<TDrawnItem>> PaginateAndDraw(TPlxPrint &print)
    {
        TRecordingDevice device;
        // Has to come before the loop, whose bound PageCount is set by pagination.
        Paginate(print, device);
        QList<QList<TDrawnItem>> pages;
        // Pages count from 1 but the list from 0, so pages.at(0) is page 1.
        for (int page = 1; page <= print.PageCount; ++page)
            pages << Draw(print, page);
        return pages;
    }

    /** Ascent of the font of "SETFONT Arial,10pt" on the recording device at the preview's resolution. */
    int Ascent(TPlxPrint &print, double size = 0.4)
    {
        TRecordingDevice device;
        // The default size of 0.4 cm is 10pt at 0.04 cm per point; PixelY turns it into 37.8,
        // rounded to a cell height of 38 pixels. The same device is used for the font and its
        // metrics, so both follow one resolution.
        const QFont font = TPlxFont::Make(QStringLiteral("Arial"), print.PixelY(size), {}, &device);
        // Recorded text points lie on the baseline. Tests subtract this ascent to get the top edge
        // of the line, which is what the template's y coordinate sets.
        return QFontMetrics(font, &device).ascent();
    }

private slots:
    // Runs once before the first test. The substitutions must be registered before any font is
    // made, because the tests expect fixed families, such as Liberation Sans for Arial, with known
    // metrics.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        RegisterFontSubstitutions();
        // Must be read before the next line overwrites it.
        m_savedTemplates = Optionen.VorlagenPfad();
        Optionen.SetVorlagenPfad(QStringLiteral(MIVO_TEST_DATA_DIR "/print"));
    }
    void cleanupTestCase() { Optionen.SetVorlagenPfad(m_savedTemplates); }

    void conversions()
    {
        TTestPrintData data;
        TPlxPrint print(&data, 1.0);
        // Different resolutions across and down show a mix-up of the two axes. With 1 dot per cm
        // across and 2 down, PixelY(1.25) is 2.5 and goes to 2, and PixelY(1.75) is 3.5 and goes
        // to 4.
        print.SetResolution(1.0, 2.0);
        // Halves go to the even neighbour.
        QCOMPARE(print.PixelX(2.5), 2);
        QCOMPARE(print.PixelX(3.5), 4);
        QCOMPARE(print.PixelX(-2.5), -2);
        QCOMPARE(print.PixelY(1.25), 2);
        QCOMPARE(print.PixelY(1.75), 4);
        QCOMPARE(print.CmY(3), 1.5); // not rounded
        // Zoom multiplies the resolution in both directions of the conversion: 1.25 cm becomes 2.5
        // and rounds to 2 pixels, and 5 pixels become 5 / 2 = 2.5 cm.
        print.SetZoom(2.0);
        QCOMPARE(print.PixelX(1.25), 2);
        QCOMPARE(print.CmX(5), 2.5);
    }

    // The numbers come from A4, 21.0 by 29.7 cm. In the preview 29.7 cm is 2806.3, so 2806 pixels,
    // and the screen height is 2806 / 2.5 = 1122.4, so 1122. At scale 1.0 the same length is
    // 1122.52, so 1123. The screen size is therefore expected to follow from the rounded page
    // pixels and not from the centimetres, which would give 1123 in the preview too.
    void pageSizes_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("preview portrait") << true << 2.5 << 1.0 << QSize(1984, 2806) << QSize(794, 1122);
        QTest::newRow("preview landscape") << false << 2.5 << 1.0 << QSize(2806, 1984) << QSize(1122, 794);
        QTest::newRow("preview at 50 %") << true << 2.5 << 0.5 << QSize(992, 1403) << QSize(397, 561);
        QTest::newRow("printer") << true << 1.0 << 1.0 << QSize(794, 1123) << QSize(794, 1123);
    }
    void pageSizes()
    {
        QFETCH(bool, portrait);
        QFETCH(double, scale);
        QFETCH(double, zoom);
        QFETCH(QSize, pixels);
        QFETCH(QSize, screen);
        TTestPrintData data;
        data.Portrait = portrait;
        TPlxPrint print(&data, scale);
        print.SetResolution(ScreenPxPerCm, ScreenPxPerCm);
        // Zoom is set after the resolution, and the page size must follow it: at 0.5 the width is
        // 992 pixels, and 992 / 2.5 = 396.8 gives 397 on the screen.
        print.SetZoom(zoom);
        QCOMPARE(QSize(print.PageWidthPx, print.PageHeightPx), pixels);
        QCOMPARE(QSize(print.ScreenWidth(), print.ScreenHeight()), screen);
    }

    // The test data is left at its own orientation; the template's SETORIENTATION 1 alone has to
    // turn the page to 29.7 by 21.0 cm, and Portrait() has to report the template's choice.
    void templateOrientationDecidesThePage()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETORIENTATION 1\r\n"));
        QCOMPARE(print->PageWidthCm, 29.7);
        QCOMPARE(print->PageHeightCm, 21.0);
        QVERIFY(!print->Portrait());
    }

    // The sign of the height selects the rule: positive rows set the height of the whole character
    // cell, negative rows the character height. The family column names the substitute, so a
    // missing test font fails there and not with a puzzling height.
    void fontHeightRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("height");
        QTest::newRow("Arial cell") << "Arial"
                                    << "Liberation Sans" << 45;
        QTest::newRow("Arial small cell") << "Arial"
                                          << "Liberation Sans" << 13;
        QTest::newRow("MS Sans Serif cell") << "MS Sans Serif"
                                            << "Liberation Sans" << 20;
        QTest::newRow("Verdana cell") << "Verdana"
                                      << "DejaVu Sans" << 45;
        QTest::newRow("Arial character height") << "Arial"
                                                << "Liberation Sans" << -40;
        QTest::newRow("Verdana character height") << "Verdana"
                                                  << "DejaVu Sans" << -40;
    }
    void fontHeightRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, height);
        QImage surface(10, 10, QImage::Format_RGB32);
        // The surface is passed to the font and to the metrics below, so both are measured at one
        // resolution. Of the three style flags the first is bold.
        const QFont font = TPlxFont::Make(name, height, TPlxFontStyle{true, false, false}, &surface);
        QCOMPARE(QFontInfo(font).family(), family);
        QVERIFY(font.bold());
        const QFontMetrics metrics(font, &surface);
        const int cell = metrics.ascent() + metrics.descent();
        // The cell height may be off by one pixel, since pixel sizes and font metrics are whole
        // numbers and not every cell height can be hit exactly.
        if (height > 0) {
            // Positive: the character cell, internal leading included.
            QVERIFY2(qAbs(cell - height) <= 1, qPrintable(QString::number(cell)));
        } else {
            // Negative: the characters without internal leading, so the cell is taller.
            QCOMPARE(font.pixelSize(), -height);
            QVERIFY2(cell > -height, qPrintable(QString::number(cell)));
        }
    }

    void setFontUsesPixelYOfTheSize()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,12pt,bold,italic,underline\r\n"));
        TRecordingDevice device;
        QPainter painter(&device);
        print->Canvas = &painter;
        // No pagination is needed here: drawing the page runs SETFONT, which leaves the chosen
        // font in print->Font for the checks below.
        print->DrawPage(1);
        print->Canvas = nullptr;
        // 12pt = 0.48 cm, at 96 dpi with 2.5-fold oversampling 45.35 -> a cell of 45 pixels.
        const QFontMetrics metrics(print->Font, &device);
        const int cell = metrics.ascent() + metrics.descent();
        QVERIFY2(qAbs(cell - 45) <= 1, qPrintable(QString::number(cell)));
        QVERIFY(print->Font.bold() && print->Font.italic() && print->Font.underline());
    }

    // Rows of 0.5 cm start at y = 5, so row 47 ends at 28.5 cm, while a 48th row would end at 29.0
    // on a page 29.7 cm high and has to move on. 100 rows therefore split into 47, 47 and 6.
    void pagination47RowsOnTheFirstPage()
    {
        TTestPrintData data;
        data.AddNumberedRows(100);
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "MOVETO 0,5\r\n"
                                               "BEGINDETAIL 0.5\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "ENDDETAIL\r\n"));
        const auto pages = PaginateAndDraw(*print);
        QCOMPARE(print->PageCount, 3);
        for (int i = 0; i < 100; ++i) {
            // Pagination stores the page number in each row. With i counted from 0, rows 1 to 47
            // are on page 1, 48 to 94 on page 2 and 95 to 100 on page 3.
            const int expected = i < 47 ? 1 : i < 94 ? 2 : 3;
            QCOMPARE(data.Rows.at(size_t(i))->Page, expected);
        }
        const QList<TDrawnItem> page1 = pages.at(0);
        // The template has no text outside the detail block, so the number of items equals the
        // number of rows on the page. A wrong count ends the test here, before the loop reads past
        // the list.
        QCOMPARE(page1.size(), 47);
        const int ascent = Ascent(*print);
        for (int i = 0; i < 47; ++i) {
            QCOMPARE(page1.at(i).Text, QString::number(i + 1));
            // Row i starts at y = 5.0 + 0.5 i cm: 5.0, 5.5, ... 28.0.
            QCOMPARE(qRound(page1.at(i).Point.y()) - ascent, Px(5.0 + 0.5 * i));
        }
        // Row 48 opens page 2, below that page's every-page commands.
        const QList<TDrawnItem> page2 = pages.at(1);
        QCOMPARE(page2.first().Text, QStringLiteral("48"));
        // The detail block starts at the same place on each page, because MOVETO 0,5 runs again
        // before it.
        QCOMPARE(page2.first().Point, page1.first().Point);
        QCOMPARE(page2.size(), 47);
        QCOMPARE(pages.at(2).size(), 6);
        QCOMPARE(pages.at(2).last().Text, QStringLiteral("100"));
    }

    // Without a height BEGINDETAIL does not advance, even though the text box inside moves the
    // position by itself: each row starts again from the same place. At 0.5 cm a row, 120 rows
    // would need three pages; here they stay on one.
    void detailHeightZeroKeepsAllRowsOnOnePlace()
    {
        TTestPrintData data;
        data.AddNumberedRows(120);
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "MOVETO 0,5\r\n"
                                               "BEGINDETAIL\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "ENDDETAIL\r\n"));
        const auto pages = PaginateAndDraw(*print);
        QCOMPARE(print->PageCount, 1);
        QCOMPARE(pages.at(0).size(), 120);
        for (const TDrawnItem &item : pages.at(0))
            QCOMPARE(item.Point, pages.at(0).first().Point);
    }

    // Expected texts are listed in drawing order, without the first-page text. sumTop is the y in
    // cm where the last-page commands begin after MOVETO ,+1: 5 + 1 = 6.0 on the extra page, and 5
    // + 3 * 0.5 + 1 = 7.5 after three rows.
    void lastPageAndHeaderFields_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QStringList>("lastPageTexts");
        QTest::addColumn<double>("sumTop");
        // 94 rows fill two pages up to y = 28.5; the last-page commands (1 cm further down) no longer fit, so an
        // extra page without rows follows. Its header field has no row; computed values still work; the last-page
        // commands continue where the every-page commands ended (y = 5).
        QTest::newRow("extra page") << 94 << 3
                                    << QStringList{"EOF or unknown Field \"Nr\"", "Seite ohne Zeilen", "Gesamt", "1"}
                                    << 6.0;
        // 50 rows: 3 rows on page 2 end at y = 6.5; the last-page commands follow the last row.
        QTest::newRow("last page with rows")
            << 50 << 2 << QStringList{"48", "Seite ohne Zeilen", "48", "49", "50", "Gesamt", "1"} << 7.5;
    }
    void lastPageAndHeaderFields()
    {
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        QFETCH(QStringList, lastPageTexts);
        QFETCH(double, sumTop);
        TTestPrintData data;
        data.AddNumberedRows(rows);
        // The key is in capitals while the template writes $Summe$, so the lookup must not depend
        // on the case used in the template.
        data.Computed.insert(QStringLiteral("SUMME"), QStringLiteral("Gesamt"));
        // The header repeats on each page, IFFIRSTPAGE limits its commands to page 1, and
        // IFNEWPAGE returns to commands for each page. In the last block NONEWLINE keeps y
        // unchanged, so the second box stands beside the sum and not below it.
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 1,1,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "IFFIRSTPAGE\r\n"
                                               "TEXTOUTRECT 8,1,5,0.5,LEFT,TOP,Seite eins\r\n"
                                               "IFNEWPAGE\r\n"
                                               "TEXTOUTRECT 12,1,5,0.5,LEFT,TOP,Seite ohne Zeilen\r\n"
                                               "MOVETO 0,5\r\n"
                                               "BEGINDETAIL 0.5\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "ENDDETAIL\r\n"
                                               "IFLASTPAGE\r\n"
                                               "MOVETO ,+1\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Summe$,NONEWLINE\r\n"
                                               "TEXTOUTRECT 8,+0,5,0.5,LEFT,TOP,$Nr$\r\n"));
        const auto pages = PaginateAndDraw(*print);
        QCOMPARE(print->PageCount, pageCount);
        QStringList texts;
        for (const TDrawnItem &item : pages.last())
            texts << item.Text;
        // Page 1's extras are not repeated; every-page and first-page commands run in file order.
        texts.removeAll(QStringLiteral("Seite eins"));
        // On a page with rows the header shows that page's first row and the detail rows come before the last-page
        // commands, whose column field sees the document's first row.
        QCOMPARE(texts, lastPageTexts);
        const TDrawnItem *sum = FindText(pages.last(), QStringLiteral("Gesamt"));
        // Stops the test if the sum was not drawn, since the next line reads through the pointer.
        QVERIFY(sum);
        QCOMPARE(qRound(sum->Point.y()) - Ascent(*print), Px(sumTop));
        // The header field of page 2 shows page 2's first row, and page 1 has the first-page text.
        QCOMPARE(pages.at(1).first().Text, QStringLiteral("48"));
        QVERIFY(FindText(pages.at(0), QStringLiteral("Seite eins")));
        QVERIFY(!FindText(pages.at(1), QStringLiteral("Seite eins")));
        // Only the last page carries the last-page commands.
        QVERIFY(!FindText(pages.at(0), QStringLiteral("Gesamt")));
    }

    // Every template can print the page number and the page count, the extra last page included.
    void pageNumberAndPageCountOnEveryPage()
    {
        // 94 rows fill two pages exactly, so the count of 3 includes the extra page. The header on
        // page 1 can show it only if pagination finished before drawing. $Seite$, $SEITEN$ and
        // $seite$ also check that case does not matter.
        TTestPrintData data;
        data.AddNumberedRows(94);
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 1,1,2,0.5,LEFT,TOP,$Seite$,NONEWLINE\r\n"
                                               "TEXTOUTRECT 4,1,2,0.5,LEFT,TOP,\"von\",NONEWLINE\r\n"
                                               "TEXTOUTRECT 7,1,2,0.5,LEFT,TOP,$SEITEN$\r\n"
                                               "MOVETO 0,5\r\n"
                                               "BEGINDETAIL 0.5\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "ENDDETAIL\r\n"
                                               "IFLASTPAGE\r\n"
                                               "MOVETO ,+1\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$seite$\r\n"));
        const auto pages = PaginateAndDraw(*print);
        QCOMPARE(print->PageCount, 3);
        for (int page = 1; page <= 3; ++page) {
            const QList<TDrawnItem> &items = pages.at(page - 1);
            // The header draws its three texts first, so they are items 0 to 2; the size check
            // keeps the indexes valid.
            QVERIFY(items.size() >= 3);
            QCOMPARE(items.at(0).Text, QString::number(page));
            QCOMPARE(items.at(1).Text, QStringLiteral("von"));
            QCOMPARE(items.at(2).Text, QStringLiteral("3"));
        }
        QCOMPARE(pages.at(2).last().Text, QStringLiteral("3"));
        // Drawn again out of order, each page keeps its own number.
        QCOMPARE(Draw(*print, 2).at(0).Text, QStringLiteral("2"));
    }

    // Without rows the detail block draws nothing at all, not even an error text for $Nr$, but the
    // document still has one page. That page is both first and last, so header and last-page text
    // both appear.
    void noRowsGiveOnePage()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 1,1,5,0.5,LEFT,TOP,Kopf\r\n"
                                               "BEGINDETAIL 0.5\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "ENDDETAIL\r\n"
                                               "IFLASTPAGE\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,Ende\r\n"));
        const auto pages = PaginateAndDraw(*print);
        QCOMPARE(print->PageCount, 1);
        QCOMPARE(Joined(pages.at(0)), QStringLiteral("KopfEnde"));
    }

    // Three rows make a single page, so 0 and 5 are out of range on either side. Such a page gets
    // neither rows nor last-page commands, and drawing it is not an error.
    void pageOutsideTheDocumentDrawsTheEveryPageCommandsOnly()
    {
        TTestPrintData data;
        data.AddNumberedRows(3);
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 1,1,5,0.5,LEFT,TOP,Kopf\r\n"
                                               "BEGINDETAIL 0.5\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                               "ENDDETAIL\r\n"
                                               "IFLASTPAGE\r\n"
                                               "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,Ende\r\n"));
        TRecordingDevice device;
        Paginate(*print, device);
        QCOMPARE(Joined(Draw(*print, 1)), QStringLiteral("Kopf123Ende"));
        QCOMPARE(Joined(Draw(*print, 0)), QStringLiteral("Kopf"));
        QCOMPARE(Joined(Draw(*print, 5)), QStringLiteral("Kopf"));
    }

    // Height 0 makes a box as tall as its text. After a box the position moves to its right edge
    // and, unless NONEWLINE is given, to its bottom. The boxes thus start at x = 2, 6 and 9 cm,
    // each edge being a sum of rounded widths: 189, 189 + 378 = 567 and 567 + 283 = 850 pixels.
    void noNewLineAndRelativePositions()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 2,3,4,0,LEFT,TOP,Erster,NONEWLINE\r\n"
                                               "TEXTOUTRECT ,,3,0,LEFT,TOP,Zweiter\r\n"
                                               "TEXTOUTRECT +0,+0,3,0,LEFT,TOP,Dritter\r\n"
                                               "MOVETO 1,+0.5\r\n"
                                               "TEXTOUTRECT +0,+0,3,0,LEFT,TOP,Vierter\r\n"
                                               "MOVETO 2,-0.5\r\n"
                                               "TEXTOUTRECT +0,+0,3,0,LEFT,TOP,Fünfter\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QCOMPARE(page.size(), 5);
        const int left = Px(2);
        const int top = Px(3);
        // One text line as the box code measures it. A box of automatic height adds one pixel to
        // it, hence the lineHeight + 1 in the checks below.
        const int lineHeight = TPlxTextBox::LineHeight(nullptr, print->Font);
        QCOMPARE(page.at(0).Point.x(), double(left));
        // Beside the first box, on its top edge.
        QCOMPARE(page.at(1).Point.x(), double(left + Px(4)));
        QCOMPARE(page.at(1).Point.y(), page.at(0).Point.y());
        // Below the second box (one line and one pixel), to its right.
        QCOMPARE(page.at(2).Point.x(), double(left + Px(4) + Px(3)));
        QCOMPARE(page.at(2).Point.y(), page.at(0).Point.y() + lineHeight + 1);
        // MOVETO 1,+0.5 sets x and moves y down; MOVETO 2,-0.5 moves y up again.
        const int thirdBottom = top + 2 * (lineHeight + 1);
        QCOMPARE(page.at(3).Point.x(), double(Px(1)));
        // Both points are baselines in the same font, so the ascent cancels out. The bottom edge
        // goes back to centimetres before 0.5 is added, because a relative move adds centimetres
        // to the position and is rounded once at the end.
        QCOMPARE(qRound(page.at(3).Point.y() - page.at(0).Point.y()), Px(thirdBottom / PxPerCm + 0.5) - top);
        QCOMPARE(page.at(4).Point.x(), double(Px(2)));
        QCOMPARE(page.at(4).Text, QStringLiteral("Fünfter"));
    }

    // The width of 1.8 cm is 170 pixels, too narrow for two of the words side by side, so each
    // word gets its own line.
    void autoHeightGrowsWithTheText()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 1,2,1.8,0,LEFT,TOP,Katze Kater Kätzchen\r\n"
                                               "TEXTOUTRECT 1,+0,5,0,LEFT,TOP,Weiter\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QStringList lines;
        for (const TDrawnItem &item : page)
            lines << item.Text.trimmed();
        QCOMPARE(lines, (QStringList{"Katze", "Kater", "Kätzchen", "Weiter"}));
        const int lineHeight = TPlxTextBox::LineHeight(nullptr, print->Font);
        QCOMPARE(page.at(1).Point.y() - page.at(0).Point.y(), double(lineHeight));
        // Three lines plus one device pixel.
        QCOMPARE(page.at(3).Point.y() - page.at(0).Point.y(), double(3 * lineHeight + 1));
        // Measuring alone gives the same: three line heights.
        QCOMPARE(TPlxTextBox::MeasureHeight(nullptr, print->Font, QStringLiteral("Katze Kater Kätzchen"), Px(1.8)),
                 3 * lineHeight);
    }

    // The box has no lines and so no text height, but it still moves the position by its width and
    // by the one pixel added to automatic heights. The next text starts at 94 + 283 = 377 across
    // and 189 + 1 = 190 down.
    void emptyTextDrawsNothingButMoves()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "TEXTOUTRECT 1,2,3,0,LEFT,TOP,\r\n"
                                               "TEXTOUTRECT +0,+0,3,0,LEFT,TOP,Danach\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.at(0).Point.x(), double(Px(1) + Px(3)));
        QCOMPARE(qRound(page.at(0).Point.y()) - Ascent(*print), Px(2) + 1);
    }

    void singleLineAlignments_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("expectedLeft");   // 0 left edge, 1 centred, 2 right edge
        QTest::addColumn<int>("expectedBottom"); // 0 top, 1 centred, 2 bottom
        QTest::newRow("right bottom") << "RIGHT,BOTTOM" << 2 << 2;
        QTest::newRow("center center") << "CENTER,CENTER" << 1 << 1;
        QTest::newRow("left top") << "LEFT,TOP" << 0 << 0;
    }
    // The box runs from 189 to 945 across (189 + 756) and from 189 to 472 down (189 + 283). Text
    // width and ascent are measured here separately from the drawing, so each edge may differ by
    // one pixel.
    void singleLineAlignments()
    {
        QFETCH(QString, align);
        QFETCH(int, expectedLeft);
        QFETCH(int, expectedBottom);
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\nTEXTOUTRECT 2,2,8,3,") + align +
                                    QStringLiteral(",Mitte\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QCOMPARE(page.size(), 1);
        const QFontMetricsF metrics(print->Font);
        const double width = metrics.horizontalAdvance(QStringLiteral("Mitte"));
        const int left = Px(2);
        const int right = left + Px(8);
        const int top = Px(2);
        const int bottom = top + Px(3);
        const int lineHeight = TPlxTextBox::LineHeight(nullptr, print->Font);
        const double x = page.at(0).Point.x();
        const double lineTop = page.at(0).Point.y() - Ascent(*print);
        const double expectedX = expectedLeft == 0   ? left
                                 : expectedLeft == 2 ? right - width
                                                     : std::floor(left + (right - left - width) / 2);
        QVERIFY2(qAbs(x - expectedX) <= 1.0, qPrintable(QStringLiteral("%1 %2").arg(x).arg(expectedX)));
        const double expectedTop = expectedBottom == 0   ? top
                                   : expectedBottom == 2 ? bottom - lineHeight
                                                         : top + (bottom - top - lineHeight) / 2;
        QVERIFY2(qAbs(lineTop - expectedTop) <= 1.0, qPrintable(QStringLiteral("%1 %2").arg(lineTop).arg(expectedTop)));
    }

    // A single ampersand disappears and underlines the next character, a doubled one shows as one
    // ampersand without underline, and one at the very end is dropped because no character
    // follows.
    void mnemonicPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("underlined");
        QTest::newRow("prefix") << "&Datei"
                                << "Datei"
                                << "D";
        QTest::newRow("double ampersand") << "Müller && Sohn"
                                          << "Müller & Sohn"
                                          << "";
        QTest::newRow("both") << "A&&B &Katze"
                              << "A&B Katze"
                              << "K";
        QTest::newRow("trailing ampersand") << "Ende&"
                                            << "Ende"
                                            << "";
    }
    void mnemonicPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, underlined);
        // The stripping is checked on its own as well as through the drawn page, as both must give
        // the same visible text.
        QCOMPARE(TPlxTextBox::StripMnemonics(text), shown);
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\nTEXTOUTRECT 2,2,8,1,LEFT,TOP,\"") + text +
                                    QStringLiteral("\"\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QCOMPARE(Joined(page), shown);
        QString drawnUnderlined;
        // The marked letter is drawn as an item of its own, so collecting the underlined items
        // gives that letter and nothing of the word around it.
        for (const TDrawnItem &item : page)
            if (item.Underlined)
                drawnUnderlined += item.Text;
        QCOMPARE(drawnUnderlined, underlined);
    }

    // A value with CR LF: the mark after the break underlines its own letter.
    void underlineAfterALineBreak()
    {
        TTestPrintData data;
        // Lines of the template end in CR LF themselves, so a break inside a text has to come from
        // a field value.
        data.Computed.insert(QStringLiteral("T"), QStringLiteral("Erste Zeile\r\nZweite &Zeile"));
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\nTEXTOUTRECT 2,2,8,0,LEFT,TOP,$T$\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QString drawnUnderlined;
        for (const TDrawnItem &item : page)
            if (item.Underlined)
                drawnUnderlined += item.Text;
        QCOMPARE(drawnUnderlined, QStringLiteral("Z"));
    }

    // 14pt is 0.56 cm, a line of about 21 pixels at scale 1.0, and the box is 23 pixels high. The
    // first line fits, while the wrapped lines after it must be cut off at the bottom edge.
    void fixedHeightBoxClipsItsLines()
    {
        TTestPrintData data;
        auto print = Make(data,
                          QStringLiteral("SETFONT Arial,14pt\r\n"
                                         "TEXTOUTRECT 1,1,2,0.6,LEFT,TOP,Wort Wort Wort Wort Wort\r\n"),
                          1.0);
        TRecordingDevice device;
        // RenderPageImage draws from the result of pagination, so this has to run first.
        Paginate(*print, device);
        const QImage page = print->RenderPageImage(1);
        const int left = Px(1, 1.0);
        const int top = Px(1, 1.0);
        const int bottom = top + Px(0.6, 1.0);
        int inside = 0;
        int below = 0;
        // Counts dark pixels in the 60 pixel rows from the top of the box, 38 to 97, with the box
        // ending at 61. The columns reach 3 cm, past the box width of 2 cm.
        for (int y = top; y < top + 60; ++y)
            for (int x = left; x < left + Px(3, 1.0); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    ++(y < bottom ? inside : below);
        // Shows that text was drawn at all; without it, an empty page would pass the check for
        // nothing below the box.
        QVERIFY(inside > 20);
        QCOMPARE(below, 0);
    }

    // The order in the template matters: the line comes first and the text after it, so the text's
    // background can cover the line.
    void textHasAnOpaqueWhiteBackground()
    {
        TTestPrintData data;
        auto print = Make(data,
                          QStringLiteral("SETLINE 0.5\r\n"
                                         "MOVETO 0,2.2\r\n"
                                         "LINETO 10,2.2\r\n"
                                         "SETFONT Arial,14pt\r\n"
                                         "TEXTOUTRECT 1,2,8,1,LEFT,TOP,iiiiiiii\r\n"),
                          1.0);
        print->PaginateOnScratchImage();
        const QImage page = print->RenderPageImage(1);
        // Between the glyphs the thick line is covered by the text's white background; beyond the text it is not.
        const int y = Px(2.2, 1.0);
        int whiteOverText = 0;
        for (int x = Px(1, 1.0); x < Px(1.6, 1.0); ++x)
            if (qGray(page.pixel(x, y)) > 200)
                ++whiteOverText;
        QVERIFY(whiteOverText > 3);
        QCOMPARE(qGray(page.pixel(Px(9.5, 1.0), y)), 0);
    }

    // Bitmap, JPEG and metafile must give the same rectangles, so the three files share the
    // proportions of 200 to 100.
    void graphicKeepsItsProportions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("bitmap") << "colour-200x100.bmp";
        QTest::newRow("jpeg") << "colour-200x100.jpg";
        QTest::newRow("metafile") << "inkscape-200x100.wmf";
    }
    void graphicKeepsItsProportions()
    {
        QFETCH(QString, file);
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "GRAPHIC 1,2,4,0,") +
                                    file +
                                    QStringLiteral("\r\n"
                                                   "TEXTOUTRECT +0,+0,3,0,LEFT,TOP,Daneben\r\n"
                                                   "GRAPHIC 1,10,4,3,") +
                                    file + QStringLiteral("\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QList<QRectF> pictures;
        const TDrawnItem *text = nullptr;
        // Separates the two pictures, in drawing order, from the one text. The text pointer stays
        // valid because page lives until the end of the test.
        for (const TDrawnItem &item : page) {
            if (item.Kind == TDrawnItem::Picture)
                pictures << item.Rect;
            else if (item.Kind == TDrawnItem::TextItem)
                text = &item;
        }
        QCOMPARE(pictures.size(), 2);
        // 4 cm wide and, like the picture of 200 x 100 pixels, 2 cm high.
        QCOMPARE(pictures.at(0), QRectF(Px(1), Px(2), Px(4), Px(2)));
        // A fixed height stretches it.
        QCOMPARE(pictures.at(1), QRectF(Px(1), Px(10), Px(4), Px(3)));
        // The position stays on the picture's top edge, to its right.
        QVERIFY(text);
        QCOMPARE(text->Point.x(), double(Px(1) + Px(4)));
        QCOMPARE(qRound(text->Point.y()) - Ascent(*print), Px(2));
    }

    // The pen and the position are separate: a text box moves the position only, while MOVETO and
    // LINETO move both. The first line therefore starts at the MOVETO point, yet its relative end
    // counts from the corner of the box.
    void lineToStartsAtThePenNotAtTheTextBox()
    {
        TTestPrintData data;
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\n"
                                               "SETLINE 0.02\r\n"
                                               "MOVETO 1,1\r\n"
                                               "TEXTOUTRECT 5,5,2,1,LEFT,TOP,Box\r\n"
                                               "LINETO +1,+0\r\n"
                                               "LINETO 3,+1\r\n"));
        const auto page = PaginateAndDraw(*print).at(0);
        QList<TDrawnItem> lines;
        for (const TDrawnItem &item : page)
            if (item.Kind == TDrawnItem::Line)
                lines << item;
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).Point, QPointF(Px(1), Px(1)));
        // The text box moved the position to its bottom-right corner (about 7, 6); LINETO +1,+0 goes 1 cm right.
        const double boxRight = Cm(Px(5) + Px(2));
        const double boxBottom = Cm(Px(5) + Px(1));
        QCOMPARE(lines.at(0).End, QPointF(Px(boxRight + 1), Px(boxBottom)));
        QCOMPARE(lines.at(1).Point, lines.at(0).End);
        // Here x is absolute and y relative: from 566 down by 1 cm is 660.49, so the second line
        // ends at (283, 660).
        QCOMPARE(lines.at(1).End, QPointF(Px(3), Px(boxBottom + 1)));
    }

    // A text is a reference only if the whole of it stands between two dollar signs; otherwise it
    // is printed as it is, dollars included. An unknown name prints an error text instead of
    // failing. That text differs from the one on a page without rows, which begins with EOF.
    void fieldReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("column, other case") << "$vorname$"
                                            << "Anna";
        QTest::newRow("computed") << "$Summe$"
                                  << "42";
        QTest::newRow("unknown column") << "$Nachnahme$"
                                        << "Unknown Field \"Nachnahme\"";
        QTest::newRow("dollar inside") << "Preis $Summe$ Euro"
                                       << "Preis $Summe$ Euro";
        QTest::newRow("dollar at one end only") << "$Summe"
                                                << "$Summe";
    }
    void fieldReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TTestPrintData data;
        data.AddRow({QStringLiteral("Vorname"), QStringLiteral("Anna")});
        data.Computed.insert(QStringLiteral("SUMME"), QStringLiteral("42"));
        // The quotes are part of the template and do not appear in the output.
        auto print = Make(data, QStringLiteral("SETFONT Arial,10pt\r\nTEXTOUTRECT 1,1,15,1,LEFT,TOP,\"") + text +
                                    QStringLiteral("\"\r\n"));
        QCOMPARE(Joined(PaginateAndDraw(*print).at(0)), shown);
    }

    // Compares a complete page, drawn at scale 1.0, with a stored picture. Setting
    // MIVO_UPDATE_GOLDEN writes that picture anew and skips the comparison, so check the new
    // picture by eye before keeping it.
    void goldenPage()
    {
        TTestPrintData data;
        data.AddRow({QStringLiteral("Name"), QStringLiteral("Mieze"), QStringLiteral("Rasse"),
                     QStringLiteral("Europäisch Kurzhaar")});
        data.AddRow(
            {QStringLiteral("Name"), QStringLiteral("Felix"), QStringLiteral("Rasse"), QStringLiteral("Maine Coon")});
        data.AddRow(
            {QStringLiteral("Name"), QStringLiteral("Tiger"), QStringLiteral("Rasse"), QStringLiteral("Perser")});
        data.Computed.insert(QStringLiteral("AUSSTELLUNG"), QStringLiteral("Große Herbstschau 2024"));
        std::unique_ptr<TPlxPrint> print = std::make_unique<TPlxPrint>(&data, 1.0);
        const QString path = QStringLiteral(MIVO_TEST_DATA_DIR "/print/golden.plx");
        // Loads the template from the test data instead of using Make, so a load error ends the
        // test with its message.
        QVERIFY2(print->LoadTemplate(path), qPrintable(print->ErrorText));
        print->SetResolution(ScreenPxPerCm, ScreenPxPerCm);
        QVERIFY(print->PaginateOnScratchImage());
        QCOMPARE(print->PageCount, 1);
        // Both pictures are brought to the same pixel format, because a loaded PNG need not have
        // the format of the rendered page.
        const QImage page = print->RenderPageImage(1).convertToFormat(QImage::Format_RGB32);
        const QString goldenPath = QStringLiteral(MIVO_TEST_DATA_DIR "/print/golden-page.png");
        if (qEnvironmentVariableIsSet("MIVO_UPDATE_GOLDEN")) {
            QVERIFY(page.save(goldenPath));
            QSKIP("golden picture written");
        }
        // Saved before the comparison, so that a failed run leaves the actual page behind to look
        // at.
        page.save(QStringLiteral(MIVO_BINARY_DIR "/golden-page-actual.png"));
        QImage golden(goldenPath);
        QVERIFY2(!golden.isNull(), "golden picture missing; run with MIVO_UPDATE_GOLDEN=1");
        golden = golden.convertToFormat(QImage::Format_RGB32);
        // Drawn by the same code and rasteriser: a missing line of text or picture, or a changed letter, shows.
        const TPageDifference difference = ComparePages(page, golden, 8);
        QVERIFY2(difference.SameSize && difference.Blocks == 0, qPrintable(difference.Describe()));
    }
};

// Creates the application object, which fonts and painting need, and runs the private slots. The
// .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPlxRender)
#include "tst_plxrender.moc"
