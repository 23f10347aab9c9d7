// The same document on paper: printed into PDF files through QPdfWriter and
// through QPrinter, looked at with poppler's tools.

#include "plxtestsupport.h"
#include "tests/support/pagecomparison.h"
#include "print/plxprintjob.h"
#include "records/optionen.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Prints a document to PDF and judges the result from outside: pdfinfo counts the pages and
// pdftoppm turns them into images whose pixels are compared. Most tests use the three-page list
// made by Document; the golden test loads its template and reference images from the test data
// folder.
class TestPlxPrintJob : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // An empty result means that the program is not installed, which initTestCase turns into a
    // failure.
    static QString Tool(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

    // Takes the number from the "Pages:" line of pdfinfo. Without such a line, as when the file is
    // missing or unreadable, the result is -1, which matches no expected count.
    static int PdfPages(const QString &path)
    {
        QProcess info;
        info.start(Tool("pdfinfo"), {path});
        info.waitForFinished(60000);
        const QStringList lines = QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }

    // Renders one page at 50 dots per inch. With -singlefile the image is called prefix.png,
    // without a page number, so the name is known in advance. Give each call its own prefix: if
    // rendering failed, an older image of the same name would be read in its place. When there is
    // no file at all, the image is null.
    static QImage PdfPage(const QString &path, int page, const QString &prefix)
    {
        QProcess render;
        render.start(Tool("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-singlefile"), path, prefix});
        render.waitForFinished(60000);
        return QImage(prefix + QStringLiteral(".png"));
    }

    /** A three-page document: 100 numbered rows and a page header with the page's first row. */
    std::unique_ptr<TPlxPrint> Document(TTestPrintData &data)
    {
        // The rows need 50 cm and start 5 cm down the page. An A4 page of 29.7 cm has room for at
        // most 49 of them below that, so 100 rows cannot fit on two pages.
        data.AddNumberedRows(100);
        // The document is built on the address of data, so callers declare data first and it is
        // destroyed last.
        auto print = std::make_unique<TPlxPrint>(&data, 2.5);
        if (!LoadTemplateText(*print, m_dir,
                              QStringLiteral("SETFONT Arial,10pt\r\n"
                                             "SETLINE 0.1\r\n"
                                             "MOVETO 1,1\r\n"
                                             "LINETO 20,1\r\n"
                                             "TEXTOUTRECT 1,1.5,5,0.5,LEFT,TOP,$Nr$\r\n"
                                             "MOVETO 0,5\r\n"
                                             "BEGINDETAIL 0.5\r\n"
                                             "TEXTOUTRECT 1,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                             "ENDDETAIL\r\n")))
            qWarning("%s", qPrintable(print->ErrorText));
        // The resolution of the preview, about 37.8 pixels per centimetre, comes first and the
        // page assignment after it, so PageCount is known before a test prints.
        print->SetResolution(96 / 2.54, 96 / 2.54);
        print->PaginateOnScratchImage();
        return print;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        RegisterFontSubstitutions();
        // tools/install-deps.sh installs them; without them the suite fails instead of passing unseen.
        QVERIFY2(!Tool("pdfinfo").isEmpty() && !Tool("pdftoppm").isEmpty(),
                 "pdfinfo and pdftoppm (package poppler-utils) are missing");
    }

    void pdfWithCopiesAndTheViewRestored()
    {
        TTestPrintData data;
        auto print = Document(data);
        QCOMPARE(print->PageCount, 3);
        // A zoom other than 1 makes it visible whether the job puts the old value back.
        print->SetZoom(1.5);
        const QString path = m_dir.filePath(QStringLiteral("liste.pdf"));
        QString error;
        QVERIFY2(TPlxPrintJob::WritePdf(*print, path, 2, error), qPrintable(error));
        // Two complete copies, one after the other, in one file.
        QCOMPARE(PdfPages(path), 6);
        // The preview's resolution, scale and zoom are back; the page assignment of the printer stays.
        QCOMPARE(print->Scale, 2.5);
        QCOMPARE(print->Zoom, 1.5);
        QCOMPARE(print->PxPerCmX, 96 / 2.54);
        QCOMPARE(print->PageCount, 3);
        // Page 4 is page 1 again: the header line at 1 cm, the text below it.
        const QImage first = PdfPage(path, 1, m_dir.filePath(QStringLiteral("p1")));
        const QImage fourth = PdfPage(path, 4, m_dir.filePath(QStringLiteral("p4")));
        QVERIFY(!first.isNull());
        QCOMPARE(first, fourth);
        // At 50 dots per inch a centimetre is about 19.7 pixels.
        const double pxPerCm = 50 / 2.54;
        // Looks at pixel (196, 19), in the middle of the header line that runs from 1 to 20 cm; at
        // 0.1 cm the line is about two pixels thick.
        QVERIFY(qGray(first.pixel(int(10 * pxPerCm), int(1 * pxPerCm))) < 128);
        // Counts dark pixels in the box of the first detail row, 5 to 5.5 cm down and 1 to 2 cm
        // from the left, where its number is printed. One dark pixel is enough, since the shape of
        // the digits depends on the rasteriser.
        int ink = 0;
        for (int y = int(5 * pxPerCm); y < int(5.5 * pxPerCm); ++y)
            for (int x = int(1 * pxPerCm); x < int(2 * pxPerCm); ++x)
                ink += qGray(first.pixel(x, y)) < 128;
        QVERIFY(ink > 0);
    }

    void printerSurfaceGivesTheSamePages()
    {
        TTestPrintData data;
        auto print = Document(data);
        const QString path = m_dir.filePath(QStringLiteral("drucker.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Puts the origin at the corner of the paper and not at the printable area; otherwise the
        // margins would shift everything against the other PDF.
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(TPlxPrintJob::Run(*print, printer, 1));
        QCOMPARE(PdfPages(path), 3);
        const QString pdf = m_dir.filePath(QStringLiteral("liste1.pdf"));
        QString error;
        QVERIFY(TPlxPrintJob::WritePdf(*print, pdf, 1, error));
        // Printer and PDF writer place everything alike (small differences of resolution aside).
        const QImage a = PdfPage(path, 2, m_dir.filePath(QStringLiteral("a")));
        const QImage b = PdfPage(pdf, 2, m_dir.filePath(QStringLiteral("b")));
        // The loop below reads both images at the same coordinates, so they must have the same
        // size.
        QCOMPARE(a.size(), b.size());
        int differing = 0;
        // Only a change of more than half the grey range counts, so softer or harder edges of
        // letters are ignored while a shifted line is not.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 128;
        // An A4 page at this resolution has about 413 by 585 pixels, so roughly 480 of them may
        // differ.
        QVERIFY2(differing < a.width() * a.height() / 500, qPrintable(QString::number(differing)));
    }

    void pdfLooksLikeThePreview()
    {
        // The golden template printed at 300 dots per inch and rasterised at 96 matches the page drawn on the
        // preview's bitmap: the same drawing code on another surface.
        TTestPrintData data;
        // Each row is a flat list in which field names and values alternate.
        data.AddRow({QStringLiteral("Name"), QStringLiteral("Mieze"), QStringLiteral("Rasse"),
                     QStringLiteral("Europäisch Kurzhaar")});
        data.AddRow(
            {QStringLiteral("Name"), QStringLiteral("Felix"), QStringLiteral("Rasse"), QStringLiteral("Maine Coon")});
        data.AddRow(
            {QStringLiteral("Name"), QStringLiteral("Tiger"), QStringLiteral("Rasse"), QStringLiteral("Perser")});
        data.Computed.insert(QStringLiteral("AUSSTELLUNG"), QStringLiteral("Große Herbstschau 2024"));
        // The template folder is a global setting. It is put back before the result of loading is
        // checked, because a failed check leaves the function at once and would pass the changed
        // folder on to later tests.
        const QString saved = Optionen.VorlagenPfad();
        Optionen.SetVorlagenPfad(QStringLiteral(MIVO_TEST_DATA_DIR "/print"));
        TPlxPrint print(&data, 2.5);
        const bool loaded = print.LoadTemplate(QStringLiteral(MIVO_TEST_DATA_DIR "/print/golden.plx"));
        Optionen.SetVorlagenPfad(saved);
        QVERIFY2(loaded, qPrintable(print.ErrorText));
        print.SetResolution(96 / 2.54, 96 / 2.54);
        const QString path = m_dir.filePath(QStringLiteral("golden.pdf"));
        QString error;
        QVERIFY2(TPlxPrintJob::WritePdf(print, path, 1, error), qPrintable(error));
        QProcess render;
        const QString prefix = m_dir.filePath(QStringLiteral("golden-pdf"));
        // Rendered at 96 dots per inch to get the pixel size of the stored preview page.
        render.start(Tool("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                        QStringLiteral("-singlefile"), path, prefix});
        render.waitForFinished(60000);
        const QImage printed = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
        const QImage preview = QImage(QStringLiteral(MIVO_TEST_DATA_DIR "/print/golden-page.png"))
                                   .convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!printed.isNull() && !preview.isNull());
        // Saved ahead of the comparisons, so that a failing run leaves its image behind to look
        // at.
        printed.save(QStringLiteral(MIVO_BINARY_DIR "/golden-printed-actual.png"));
        // Two rasterisers: their anti-aliasing differs (most in the large title), placement must not.
        const TPageDifference fromPreview = ComparePages(printed, preview, 48);
        QVERIFY2(fromPreview.SameSize && fromPreview.Blocks < 100, qPrintable(fromPreview.Describe()));

        // Against the printed reference, made by the same rasteriser, a missing line of text or picture shows.
        const QString reference = QStringLiteral(MIVO_TEST_DATA_DIR "/print/golden-printed.png");
        // With this variable set the reference is replaced first, so the comparison after it runs
        // against the image just saved. The check against the preview still has to pass before
        // that.
        if (qEnvironmentVariableIsSet("MIVO_UPDATE_GOLDEN"))
            QVERIFY(printed.save(reference));
        const TPageDifference fromReference = ComparePages(printed, QImage(reference), 8);
        QVERIFY2(fromReference.SameSize && fromReference.Blocks == 0, qPrintable(fromReference.Describe()));
    }

    void unwritableFileIsReported()
    {
        TTestPrintData data;
        auto print = Document(data);
        QString error;
        // The folder "fehlt" was never created, so the file cannot be opened for writing.
        QVERIFY(!TPlxPrintJob::WritePdf(*print, m_dir.filePath(QStringLiteral("fehlt/liste.pdf")), 1, error));
        QVERIFY2(error.startsWith(QStringLiteral("Die Datei \"")), qPrintable(error));
        // A job that fails must leave the scale of the preview as it was, too.
        QCOMPARE(print->Scale, 2.5);
    }
};

QTEST_MAIN(TestPlxPrintJob)
#include "tst_plxprintjob.moc"
