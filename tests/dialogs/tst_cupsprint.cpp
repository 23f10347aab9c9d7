// Run by cups_print_test.sh against a CUPS queue it started, in two steps:
// with MIVO_CUPS_QUEUE it prints a three-page document through the preview
// and the printer dialog on that queue; with MIVO_CUPS_PDF it compares the
// PDF the queue wrote, page by page as images, with the same document
// written by the print engine. Without either it skips.

#include "tests/print/plxtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "dialogs/fdruckdlg.h"
#include "dialogs/fpreview.h"
#include "print/plxprintjob.h"

#include <QProcess>
#include <QStandardPaths>

#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

namespace {

// Supplies the same 120 numbered rows each time, so a document built here can be compared with one
// printed in an earlier run.
class TListData : public TTestPrintData
{
public:
    // Tests that build a TPlxPrint themselves call this first; those going through ShowPreview
    // hand the object over unloaded.
    bool Load() override
    {
        AddNumberedRows(120);
        return true;
    }
};

} // namespace

// Each test reads its own environment variable and skips when that is empty, so one program serves
// the printing step, the comparing step and the refusing queue.
class TestCupsPrint : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    QTemporaryDir m_dir;

private slots:
    void init() { m_windowCheck = std::make_unique<TWindowCheck>(); }
    void cleanup() { m_windowCheck.reset(); }

    // Qt Test does not run this as a test although it stands among the slots, because it takes
    // parameters and returns a value.
    static QImage PdfPage(const QString &path, int page, const QString &prefix)
    {
        QProcess render;
        // Renders a single page at 50 dots per inch. With -singlefile the picture is called
        // prefix.png without a page number, so the next page with the same prefix overwrites it;
        // the image is therefore loaded before the function returns.
        render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                      QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                      path, prefix});
        render.waitForFinished(60000);
        return QImage(prefix + QStringLiteral(".png"));
    }

    static int PdfPages(const QString &path)
    {
        QProcess info;
        info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
        info.waitForFinished(60000);
        // A line such as "Pages:   3" loses its first six characters and the blanks, which leaves
        // 3.
        for (const QString &line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        // No "Pages:" line was found, for example because the tool is missing or could not read
        // the file; -1 never matches an expected page count.
        return -1;
    }

    void initTestCase()
    {
        // Skipping here skips every test of the class, before any settings are changed.
        if (qEnvironmentVariableIsEmpty("MIVO_CUPS_QUEUE") && qEnvironmentVariableIsEmpty("MIVO_CUPS_PDF") &&
            qEnvironmentVariableIsEmpty("MIVO_CUPS_REFUSING_QUEUE"))
            QSKIP("runs only under cups_print_test.sh, which starts the queue");
        RegisterFontSubstitutions();
        Optionen.SetIniFileNameOverride(m_dir.filePath(QStringLiteral("MIVO.INI")));
        Optionen.SetVorlagenPfad(m_dir.path());
        // This layout and the 120 rows of TListData together fill three pages. Changing either
        // means changing the page counts expected below.
        QVERIFY(WriteTemplate(m_dir.filePath(QStringLiteral("LISTE.PLX")),
                              QStringLiteral("SETFONT Arial,10pt\r\n"
                                             "TEXTOUTRECT 1,1,10,1,LEFT,TOP,$Nr$\r\n"
                                             "MOVETO 0,3\r\n"
                                             "BEGINDETAIL 0.5\r\n"
                                             "TEXTOUTRECT 2,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                             "ENDDETAIL\r\n")));
    }

    void queuePdfHoldsTheDocumentsPages()
    {
        const QString queuePdf = qEnvironmentVariable("MIVO_CUPS_PDF");
        if (queuePdf.isEmpty())
            QSKIP("the queue has not printed yet");
        TListData data;
        QVERIFY(data.Load());
        // The reference uses the same rows and template but goes straight from the print engine to
        // a file, so differences come from the way through the queue.
        TPlxPrint document(&data, 2.5);
        QVERIFY(document.LoadTemplate(m_dir.filePath(QStringLiteral("LISTE.PLX"))));
        // Dots per centimetre: 96 per inch divided by 2.54 is about 37.8. It is set before
        // paginating, which measures at this resolution.
        document.SetResolution(96 / 2.54, 96 / 2.54);
        document.PaginateOnScratchImage();
        const QString reference = m_dir.filePath(QStringLiteral("reference.pdf"));
        QString error;
        QVERIFY2(TPlxPrintJob::WritePdf(document, reference, 1, error), qPrintable(error));
        QCOMPARE(PdfPages(queuePdf), 3);
        QCOMPARE(PdfPages(reference), 3);
        for (int page = 1; page <= 3; ++page) {
            const QImage printed = PdfPage(queuePdf, page, m_dir.filePath(QStringLiteral("queue")));
            const QImage expected = PdfPage(reference, page, m_dir.filePath(QStringLiteral("reference")));
            QVERIFY(!printed.isNull());
            // Equal sizes are also needed by the loop below, which reads both images at the same
            // coordinates.
            QCOMPARE(printed.size(), expected.size());
            int differing = 0;
            int ink = 0;
            for (int y = 0; y < printed.height(); ++y) {
                for (int x = 0; x < printed.width(); ++x) {
                    // The comparison counts as 0 or 1. Grey 255 against 100 differs by 155 and is
                    // counted; 255 against 200 differs by 55 and is not, so slightly different
                    // smoothing of letter edges does not matter.
                    differing += qAbs(qGray(printed.pixel(x, y)) - qGray(expected.pixel(x, y))) > 128;
                    ink += qGray(printed.pixel(x, y)) < 128;
                }
            }
            // Two blank pages would match perfectly, so the printed page must show some dark
            // pixels as well.
            QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
            // Fewer than one pixel in 500 may differ: an image of 400 by 500 pixels must stay
            // below 400.
            QVERIFY2(differing < printed.width() * printed.height() / 500, qPrintable(QString::number(differing)));
        }
    }

    void cleanupTestCase()
    {
        Optionen.SetVorlagenPfad(QString());
        Optionen.SetIniFileNameOverride(QString());
    }

    void printsThroughTheQueue()
    {
        const QString queue = qEnvironmentVariable("MIVO_CUPS_QUEUE");
        if (queue.isEmpty())
            QSKIP("no queue to print on");
        // On failure the message lists the printers that were found, which tells a missing queue
        // from a misspelt one.
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(QLatin1Char(','))));
        TF_MsgDlg msgDlg;
        TFPreview preview;
        TFDruckdlg druckdlg;
        // Gives the preview this test's own printer dialog, the one the handler below waits for.
        preview.Druckdlg = [&]() -> TFDruckdlg & { return druckdlg; };
        TMessageRecorder messages;
        bool printed = false;
        WhenShown(&preview, [&] {
            // Registered before the click, because the click returns only when the printer dialog
            // is closed.
            WhenShown(&druckdlg, [&] {
                // The printer chosen before is preselected.
                QCOMPARE(druckdlg.DruckList->Text(), queue);
                druckdlg.OkButton->Click();
            });
            preview.btndruck->Click();
            // Reached only when the click has returned. Without this flag the test could pass
            // although the handler never ran.
            printed = true;
            preview.close();
        });
        QString printer = queue;
        preview.ShowPreview(QStringLiteral("LISTE.PLX"), std::make_unique<TListData>(), printer);
        QVERIFY(printed);
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(printer, queue);
    }

    void aQueueThatRefusesTheJobIsReported()
    {
        const QString queue = qEnvironmentVariable("MIVO_CUPS_REFUSING_QUEUE");
        if (queue.isEmpty())
            QSKIP("no queue to refuse jobs");
        TF_MsgDlg msgDlg;
        TFPreview preview;
        TFDruckdlg druckdlg;
        preview.Druckdlg = [&]() -> TFDruckdlg & { return druckdlg; };
        TMessageRecorder messages;
        // Makes the queue reject new jobs and gives "Wartung" as the reason, which the last
        // message of this test must quote.
        auto refuse = [&queue] {
            return QProcess::execute(QStringLiteral("cupsreject"),
                                     {QStringLiteral("-r"), QStringLiteral("Wartung"), queue}) == 0;
        };

        // The queue stops taking jobs while the job is being drawn: the job is reported as refused.
        TListData data;
        QVERIFY(data.Load());
        TPlxPrint document(&data, 2.5);
        QVERIFY(document.LoadTemplate(m_dir.filePath(QStringLiteral("LISTE.PLX"))));
        document.SetResolution(96 / 2.54, 96 / 2.54);
        QString printer = queue;
        WhenShown(&druckdlg, [&] { druckdlg.OkButton->Click(); });
        // The queue still takes jobs at this point, so the printer can be chosen and the print
        // begun; 1 stands for OK in the dialog.
        QCOMPARE(druckdlg.ChoosePrinter(QStringLiteral("Liste"), printer, false), 1);
        QPrinter *device = druckdlg.BeginPrint(QStringLiteral("Liste"));
        QVERIFY(device);
        // The callback gets the number of pages done. Acting at 1 closes the queue once, in the
        // middle of the three-page document and before EndPrint.
        const auto result = TPlxPrintJob::Print(document, *device, 1, [&](int done, int) {
            if (done == 1)
                QVERIFY(refuse());
        });
        // Drawing the pages succeeds although the queue has closed. The refusal comes to light
        // only in EndPrint, which must report it and return false.
        QCOMPARE(result, TPlxPrintJob::TResult::Printed);
        QVERIFY(!druckdlg.EndPrint(result));
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY2(messages.Texts().constFirst().startsWith(
                     QStringLiteral("Der Drucker \"%1\" hat den Druckauftrag nicht angenommen.\r\n").arg(queue)),
                 qPrintable(messages.Texts().constFirst()));

        // A queue that refuses jobs is named before anything is drawn; the preview stays as it was.
        messages.Messages.clear();
        // Relies on the queue still refusing jobs since the first half, so the two halves cannot
        // change places.
        WhenShown(&preview, [&] {
            WhenShown(&druckdlg, [&] { druckdlg.OkButton->Click(); });
            preview.btndruck->Click();
            QCOMPARE(preview.LabelSeiten->text(), QStringLiteral("3 Seiten"));
            preview.close();
        });
        preview.ShowPreview(QStringLiteral("LISTE.PLX"), std::make_unique<TListData>(), printer);
        // Exactly one message is expected, with the reason from cupsreject on its second line.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Der Drucker \"%1\" nimmt zur Zeit keine "
                                                              "Druckaufträge an.\r\nWartung")
                                                   .arg(queue)});
    }
};

// Supplies main with a QApplication for the preview and dialogs; the moc file below belongs to the
// test class declared in this source file.
QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
