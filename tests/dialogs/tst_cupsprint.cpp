// Run by cups_print_test.sh against a CUPS queue it started: prints a
// three-page document through the preview and the printer dialog on the
// queue named in MIVO_CUPS_QUEUE. The script checks the queue's PDF.

#include "tests/print/plxtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "dialogs/fdruckdlg.h"
#include "dialogs/fpreview.h"

#include <QPrinterInfo>
#include <QTest>

namespace {

class TListData : public TTestPrintData
{
public:
    bool Load() override
    {
        AddNumberedRows(120);
        return true;
    }
};

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("MIVO_CUPS_QUEUE"))
            QSKIP("runs only under cups_print_test.sh, which starts the queue");
        RegisterFontSubstitutions();
        Optionen.SetIniFileNameOverride(m_dir.filePath(QStringLiteral("MIVO.INI")));
        Optionen.SetVorlagenPfad(m_dir.path());
    }

    void cleanupTestCase()
    {
        Optionen.SetVorlagenPfad(QString());
        Optionen.SetIniFileNameOverride(QString());
    }

    void printsThroughTheQueue()
    {
        const QString queue = qEnvironmentVariable("MIVO_CUPS_QUEUE");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(QLatin1Char(','))));
        QVERIFY(WriteTemplate(m_dir.filePath(QStringLiteral("LISTE.PLX")),
                              QStringLiteral("SETFONT Arial,12pt\r\n"
                                             "TEXTOUTRECT 1,1,10,1,LEFT,TOP,$Nr$\r\n"
                                             "MOVETO 0,3\r\n"
                                             "BEGINDETAIL 0.5\r\n"
                                             "TEXTOUTRECT 2,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                             "ENDDETAIL\r\n")));
        TF_MsgDlg msgDlg;
        TFPreview preview;
        TFDruckdlg druckdlg;
        Fdruckdlg = &druckdlg;
        TMessageRecorder messages;
        bool printed = false;
        WhenShown(&preview, [&] {
            WhenShown(&druckdlg, [&] {
                // The printer chosen before is preselected.
                QCOMPARE(druckdlg.DruckList->Text(), queue);
                druckdlg.OkButton->Click();
            });
            preview.btndruck->Click();
            printed = true;
            preview.close();
        });
        QString printer = queue;
        preview.ShowPreview(QStringLiteral("LISTE.PLX"), std::make_unique<TListData>(), printer);
        Fdruckdlg = nullptr;
        QVERIFY(printed);
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(printer, queue);
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
