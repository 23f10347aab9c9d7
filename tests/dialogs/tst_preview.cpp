// The preview and the printer dialog, driven the way a person does: pages
// and zoom typed or chosen, a document printed into a PDF file through the
// printer dialog, and the failures that must open no window.

#include "tests/print/plxtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "dialogs/fdruckdlg.h"
#include "dialogs/fpreview.h"
#include "print/plxprint.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

/**
 * A document of numbered rows whose Load adds the rows (or fails), and which
 * tells the test when it is freed.
 */
class TNumberedData : public TTestPrintData
{
public:
    // A negative row count makes Load fail; zero or more rows load normally. The flag behind freed
    // must outlive this object, because the destructor writes to it; a null pointer means nobody
    // asks.
    TNumberedData(int rows, bool *freed) : m_rows(rows), m_freed(freed) {}
    ~TNumberedData() override
    {
        if (m_freed)
            *m_freed = true;
    }

    bool Load() override
    {
        // The text set here is what the failing test expects as the single message on screen, so
        // the wording is repeated in the row "data source fails".
        if (m_rows < 0) {
            ErrorText = QStringLiteral("Die Tabelle fehlt.");
            return false;
        }
        AddNumberedRows(m_rows);
        return true;
    }

private:
    int m_rows;
    bool *m_freed;
};

// A page header with the number of the page's first row, 51 rows of 0.5 cm to the page: 120 rows give 3 pages.
const QString ListTemplate = QStringLiteral("SETFONT Arial,10pt\r\n"
                                            "TEXTOUTRECT 1,1,10,1,LEFT,TOP,$Nr$\r\n"
                                            "MOVETO 0,3\r\n"
                                            "BEGINDETAIL 0.5\r\n"
                                            "TEXTOUTRECT 2,+0,5,0.5,LEFT,TOP,$Nr$\r\n"
                                            "ENDDETAIL\r\n");

// Looks the program up in the search path. The result is empty when it is not installed, which the
// PDF test uses to skip itself before starting a process.
QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs pdfinfo on the file and reads the number behind "Pages:" in its output. Returns -1 when no
// such line appears, for instance because the program could not start, so that no real page count
// can match a failed run.
int PdfPages(const QString &path)
{
    QProcess info;
    info.start(Tool("pdfinfo"), {path});
    info.waitForFinished(60000);
    // The label "Pages:" is six characters long, so mid(6) leaves the padded number: "Pages:   6"
    // becomes "   6", trimmed to "6".
    for (const QString &line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Extracts the text of a single page by giving pdftotext the same number, counted from 1, as first
// and last page; the final "-" sends the text to standard output instead of a file. The text is
// empty when the program yields nothing.
QString PdfText(const QString &path, int page)
{
    QProcess text;
    text.start(Tool("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Searches the whole tree below the window, not just direct children. The result is null when no
// object has both this name and the type T, so a renamed control shows up at the first use of the
// pointer.
template <typename T = QWidget> T *Child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

/** Moves the focus away from the focused control, as a click elsewhere does. */
void Leave(QWidget *control)
{
    // sendEvent runs the control's handler before it returns, so the caller can check the effect
    // on the next line, and the event may live on the stack because ownership stays here.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(control, &out);
}

} // namespace

// The test functions share one preview and one printer dialog, created once in initTestCase. Each
// test therefore has to leave both closed, while the message recorder and the window check are
// made anew for each test and data row.
class TestPreview : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    // Holds the template, the settings file and the PDF files, and is deleted with its contents
    // when the test object goes. Declared before the windows so that it outlives them.
    QTemporaryDir m_dir;
    std::unique_ptr<TFPreview> m_preview;
    std::unique_ptr<TFDruckdlg> m_druckdlg;
    std::unique_ptr<TF_MsgDlg> m_msgDlg;
    // Replaced before each test, so the comparisons of Texts() and Messages see only what the
    // current test or data row caused.
    std::unique_ptr<TMessageRecorder> m_messages;

    /** Shows a document of rows numbered rows with the template text; action runs while the preview is open. */
    bool Show(int rows, const QString &templateText, const std::function<void()> &action, bool *freed = nullptr)
    {
        // The template is rewritten for each document because the tests use the same file name
        // with different contents.
        if (!WriteTemplate(m_dir.filePath(QStringLiteral("LISTE.PLX")), templateText))
            return false;
        bool opened = false;
        // Must be set up before ShowPreview, which returns only after the preview has closed. A
        // failed check inside action leaves just that lambda, so close() is still reached and the
        // modal loop ends; the failure itself is already recorded by Qt Test.
        WhenShown(m_preview.get(), [&] {
            opened = true;
            action();
            m_preview->close();
        });
        QString printer = QStringLiteral("Bürodrucker");
        m_preview->ShowPreview(QStringLiteral("LISTE.PLX"), std::make_unique<TNumberedData>(rows, freed), printer);
        return opened;
    }

    /** Shows a document that must fail: true when a preview window opened all the same (it is closed at once). */
    bool ShowFailing(int rows, const QString &templateText, const QString &fileName, bool *freed)
    {
        // Callers expect false, so returning true when the template cannot be written makes the
        // test fail instead of passing without having tried anything.
        if (!WriteTemplate(m_dir.filePath(QStringLiteral("LISTE.PLX")), templateText))
            return true;
        // Gives this call its own number, and the increment after ShowPreview makes that number
        // stale. For example the first call runs as 1 and leaves the counter at 2, so a timer that
        // fires late still holds 1 and does nothing.
        const int generation = ++m_generation;
        bool opened = false;
        // Fires inside the preview's modal loop if it opens, or harmlessly in a later test.
        QTimer::singleShot(0, m_preview.get(), [this, generation, &opened] {
            // The generation must be compared first: a late timer must neither close the preview
            // of another test nor write to opened, which is a local variable of a call that has
            // already returned.
            if (generation == m_generation && m_preview->isVisible()) {
                opened = true;
                m_preview->close();
            }
        });
        QString printer;
        m_preview->ShowPreview(fileName, std::make_unique<TNumberedData>(rows, freed), printer);
        ++m_generation;
        return opened;
    }

    // Counts up twice per ShowFailing call, on entry and after ShowPreview, so a number is never
    // used by two calls.
    int m_generation = 0;

    // Replaces the content of a line edit as a user would: focus, select everything, type. The
    // widget must be a QLineEdit or derived from it, since the cast is needed for selectAll. The
    // entry is not committed here; callers press Enter or leave the field afterwards.
    void Type(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        auto *line = qobject_cast<QLineEdit *>(edit);
        line->selectAll();
        TypeText(edit, text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Moves the standard writable locations to test directories, so that a run does not touch
        // the settings and data of the user who starts it.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        // The settings file and the template folder are redirected before the windows are created,
        // so nothing the windows do from their construction on works with the real ones.
        Optionen.SetIniFileNameOverride(m_dir.filePath(QStringLiteral("MIVO.INI")));
        Optionen.SetVorlagenPfad(m_dir.path());
        m_msgDlg = std::make_unique<TF_MsgDlg>();
        m_preview = std::make_unique<TFPreview>();
        m_druckdlg = std::make_unique<TFDruckdlg>();
        // Hands the preview the dialog owned by this test. Only so does
        // WhenShown(m_druckdlg.get(), ...) wait for the very window that the print button opens.
        m_preview->Druckdlg = [this]() -> TFDruckdlg & { return *m_druckdlg; };
    }

    void cleanupTestCase()
    {
        // The windows go before the overrides are taken back, so they never run against the real
        // settings. The preview's Druckdlg callback dereferences m_druckdlg and must not be called
        // from here on.
        m_druckdlg.reset();
        m_preview.reset();
        m_msgDlg.reset();
        Optionen.SetVorlagenPfad(QString());
        Optionen.SetIniFileNameOverride(QString());
    }

    void init()
    {
        m_windowCheck = std::make_unique<TWindowCheck>();
        m_messages = std::make_unique<TMessageRecorder>();
    }
    void cleanup()
    {
        m_windowCheck.reset();
        m_messages.reset();
    }

    void opensOnTheFirstPageAtFullSize()
    {
        bool freed = false;
        // The flag is passed along so that the end of the test can tell whether closing the
        // preview released the data source.
        QVERIFY(Show(
            120, ListTemplate,
            [this] {
                QCOMPARE(m_preview->windowTitle(), QStringLiteral("Testdokument"));
                // With 51 rows to the page, 120 rows are spread as 51, 51 and 18.
                QCOMPARE(Child<QLabel>(m_preview.get(), "LabelSeiten")->text(), QStringLiteral("3 Seiten"));
                QCOMPARE(m_preview->CurrentPage, 1);
                QCOMPARE(Child<QLineEdit>(m_preview.get(), "EPage")->text(), QStringLiteral("1"));
                QVERIFY(!m_preview->btnback->isEnabled());
                QVERIFY(m_preview->btnnext->isEnabled());
                QVERIFY(!m_preview->btnexcel->isVisible());
                QCOMPARE(m_preview->cZoom->Text(), QStringLiteral("100 %"));
                // A4 at 96 dots per inch, with the frame and the room for the shadow.
                QCOMPARE(m_preview->Image1->size(), QSize(794 + 8, 1122 + 8));
                QCOMPARE(m_preview->Image1->pos(), QPoint(10, 10));
                const QImage image = m_preview->Image1->pixmap().toImage();
                // The frame is one pixel wide around the 794 x 1122 page, so its corners lie at
                // (0, 0) and (795, 1123), and (400, 1) is the first row of paper below its top
                // edge. That leaves columns 796 to 801 for the shadow; the top right corner at
                // (801, 0) still has the plain background colour.
                QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
                QCOMPARE(image.pixelColor(795, 1123), QColor(Qt::black));
                QCOMPARE(image.pixelColor(400, 1), QColor(Qt::white));
                QCOMPARE(image.pixelColor(801, 0), QColor(192, 220, 192));
                // The shadow darkens the scroll box's colour right of the frame.
                QVERIFY(qGray(image.pixel(798, 600)) < qGray(qRgb(192, 220, 192)));
                // Ink of the first detail rows from 3 cm down and 2 cm across (one pixel of frame).
                int ink = 0;
                // At 96 dots per inch 3 cm are 113.4 and 2 cm are 75.6 pixels; with the frame the
                // text area starts near (76, 114). The 36 pixels of height cover almost two rows
                // of 0.5 cm, about 19 pixels each. Counting dark pixels instead of comparing a
                // picture keeps the check independent of the exact font rendering.
                for (int y = 114; y < 150; ++y)
                    for (int x = 76; x < 120; ++x)
                        ink += qGray(image.pixel(x, y)) < 128;
                QVERIFY(ink > 20);
                m_preview->btnnextClick();
                m_preview->btnnextClick();
                QCOMPARE(m_preview->CurrentPage, 3);
                QVERIFY(m_preview->btnback->isEnabled());
                QVERIFY(!m_preview->btnnext->isEnabled());
                // Calls the handler directly, which works although the button is disabled by now.
                // The handler itself has to stop at the last page.
                m_preview->btnnextClick();
                QCOMPARE(m_preview->CurrentPage, 3);
                QVERIFY(!m_messages->Messages.size());
            },
            &freed));
        // Checked after Show has returned: closing the preview must free the data source and drop
        // the document, not merely hide the window.
        QVERIFY(freed);
        QVERIFY(!m_preview->Document);
        QVERIFY(!m_preview->isVisible());
    }

    void aOnePageDocumentHasNoPageButtons()
    {
        // Five rows fit on the first page, so it is the first and the last page at once and both
        // buttons are off.
        QVERIFY(Show(5, ListTemplate, [this] {
            QCOMPARE(Child<QLabel>(m_preview.get(), "LabelSeiten")->text(), QStringLiteral("1 Seiten"));
            QVERIFY(!m_preview->btnback->isEnabled());
            QVERIFY(!m_preview->btnnext->isEnabled());
        }));
    }

    void typedPageNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("page");
        // The test starts on page 2 of 3, so each result tells what happened: 1 or 3 means the
        // number was limited to the nearest existing page or accepted, 2 means the page did not
        // change.
        QTest::newRow("zero") << QStringLiteral("0") << false << 1;
        QTest::newRow("negative") << QStringLiteral("-5") << false << 1;
        QTest::newRow("beyond the end") << QStringLiteral("99") << true << 3;
        QTest::newRow("blanks around") << QStringLiteral(" 3 ") << true << 3;
        QTest::newRow("no number") << QStringLiteral("abc") << false << 2;
        QTest::newRow("no number, Enter") << QStringLiteral("2x") << true << 2;
    }

    void typedPageNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(int, page);
        QVERIFY(Show(120, ListTemplate, [&] {
            // Starts in the middle, where moving in either direction is possible and visible.
            m_preview->ShowPage(2);
            Type(m_preview->EPage, typed);
            // An entry takes effect in two ways, by Enter or by leaving the field. The rows are
            // divided between them.
            if (enter)
                QTest::keyClick(m_preview->EPage, Qt::Key_Return);
            else
                Leave(m_preview->EPage);
            QCOMPARE(m_preview->CurrentPage, page);
            QCOMPARE(m_preview->btnnext->isEnabled(), page < 3);
        }));
    }

    void zoomRules_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        // The columns are the entry, the resulting zoom in percent and the text the combo box
        // shows afterwards. Each row begins at 100 percent, whatever the row before it left
        // behind.
        QTest::newRow("typed 75") << QStringLiteral("75") << 75 << QStringLiteral("75 %");
        QTest::newRow("typed with sign") << QStringLiteral("150 %") << 150 << QStringLiteral("150 %");
        QTest::newRow("item 200 %") << QStringLiteral("200 %") << 200 << QStringLiteral("200 %");
        // No number: the view stays as it was.
        QTest::newRow("no number") << QStringLiteral("abc") << 100 << QStringLiteral("abc");
        // Zero is treated like text that is no number: the zoom remains at 100 and the typed text
        // stays in the box.
        QTest::newRow("zero") << QStringLiteral("0") << 100 << QStringLiteral("0");
        // Limited to 400 percent, and the text is corrected to the value really used.
        QTest::newRow("beyond the largest") << QStringLiteral("5000") << 400 << QStringLiteral("400 %");
        // (1054 - 30) * 100 / 794 = 128.97
        QTest::newRow("page width") << QStringLiteral("- Seitenbreite -") << 129 << QStringLiteral("129 %");
        // (800 - 70) * 100 / 1122 = 65.06
        QTest::newRow("page height") << QStringLiteral("- Seitehöhe -") << 65 << QStringLiteral("65 %");
    }

    void zoomRules()
    {
        QFETCH(QString, entry);
        QFETCH(int, percent);
        QFETCH(QString, shown);
        QVERIFY(Show(120, ListTemplate, [&] {
            // The page width and page height rows depend on the window size, so the window is
            // first put into the normal state, in which it accepts a given size.
            m_preview->showNormal();
            // setGeometry sets the inner area without the title bar and borders, whereas the
            // expected values are worked out from an outer size of 1054 x 800. The difference
            // between the two is measured here and subtracted below.
            const QSize frame = m_preview->frameGeometry().size() - m_preview->size();
            m_preview->setGeometry(
                QRect(QPoint(0, 0) + QPoint(frame.width(), frame.height()) / 2, QSize(1054, 800) - frame));
            // Window systems may apply a new size with a delay, so this waits for it instead of
            // comparing once.
            QTRY_COMPARE(m_preview->frameGeometry().size(), QSize(1054, 800));
            // An entry found in the list is chosen from it; for the others indexOf gives -1 and
            // the text is typed and confirmed with Enter.
            const int item = int(m_preview->cZoom->Items().indexOf(entry));
            if (item >= 0) {
                m_preview->cZoom->ChooseFromList(item);
            } else {
                m_preview->cZoom->SetFocus();
                // Entering the combo offers the percentage for typing.
                QCOMPARE(m_preview->cZoom->Text(), QStringLiteral("100"));
                Type(m_preview->cZoom->ComboEdit(), entry);
                QTest::keyClick(m_preview->cZoom->ComboEdit(), Qt::Key_Return);
            }
            QCOMPARE(m_preview->cZoom->Text(), shown);
            // Zoom is a factor, 1.29 for 129 percent. Rounding removes the floating point
            // remainder before the comparison.
            QCOMPARE(qRound(m_preview->Document->Zoom * 100), percent);
            QCOMPARE(m_preview->Image1->width(), m_preview->Document->ScreenWidth() + 8);
            // The integer division cuts off the fraction, for example 794 * 129 / 100 = 1024, so a
            // difference of one pixel from the document's own rounding is allowed.
            QVERIFY(qAbs(m_preview->Document->ScreenWidth() - 794 * percent / 100) <= 1);
        }));
    }

    void failuresOpenNoWindowAndFreeTheDataSource_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("message");
        // The %1 stands for the temporary folder and is filled in by the test function.
        const QString path = QStringLiteral("%1/LISTE.PLX");
        QString twelve;
        for (int i = 0; i < 11; ++i)
            twelve += QStringLiteral("# Zeile %1\r\n").arg(i + 1);
        QTest::newRow("data source fails") << -1 << ListTemplate << QStringLiteral("Die Tabelle fehlt.");
        QTest::newRow("template fails on line 12")
            << 3 << twelve + QStringLiteral("MOVETO 1,x\r\n")
            << QStringLiteral("Error opening ") + path +
                   QStringLiteral("\r\nLine 12: \"x\" ist keine Zahl (2ter Parameter)");
    }

    void failuresOpenNoWindowAndFreeTheDataSource()
    {
        QFETCH(int, rows);
        QFETCH(QString, templateText);
        QFETCH(QString, message);
        bool freed = false;
        QVERIFY(!ShowFailing(rows, templateText, QStringLiteral("LISTE.PLX"), &freed));
        QVERIFY(freed);
        QVERIFY(!m_preview->Document);
        // Comparing the whole list also proves that there was exactly one message. The text of the
        // failing data source has no %1, and arg() would print a warning for it, hence the
        // distinction.
        QCOMPARE(m_messages->Texts(),
                 QStringList{message.contains(QLatin1String("%1")) ? message.arg(m_dir.path()) : message});
    }

    void aMissingTemplateFileIsReported()
    {
        bool freed = false;
        // ShowFailing writes a valid LISTE.PLX, but the preview is asked for another name, so the
        // absent file is the only reason to fail.
        QVERIFY(!ShowFailing(3, ListTemplate, QStringLiteral("FEHLT.PLX"), &freed));
        QVERIFY(freed);
        QCOMPARE(m_messages->Messages.size(), 1);
        // Only the beginning is fixed; the reason after the line break is left open and printed
        // when the check fails.
        QVERIFY2(m_messages->Messages[0].Text.startsWith(QStringLiteral("Error opening ") + m_dir.path() +
                                                         QStringLiteral("/FEHLT.PLX\r\n")),
                 qPrintable(m_messages->Messages[0].Text));
        QVERIFY(!m_preview->isVisible());
    }

    void printerDialogRules()
    {
        // No printers on the test machine: the list holds the two entries of the program.
        struct TStep
        {
            QString Printer;
            QString Kopien;
            bool Ok;
            QStringList Messages;
        };
        QString pdfAsked;
        // Answers the question for the PDF file name without opening a file dialog, and keeps the
        // suggested name for the checks below. The former question is put back at the end.
        auto previous = TFDruckdlg::SetPdfFileQuestion([&](QWidget *, const QString &suggested) {
            pdfAsked = suggested;
            return m_dir.filePath(QStringLiteral("ausdruck.pdf"));
        });
        QString printer = QStringLiteral("Vergangener Drucker");
        // Runs while ChoosePrinter, called further down, is waiting. Each refused OK must leave
        // the dialog open, because the next step works on the same window; only the last click
        // ends it.
        WhenShown(m_druckdlg.get(), [&] {
            QCOMPARE(m_druckdlg->windowTitle(), QStringLiteral("Katalog"));
            QCOMPARE(m_druckdlg->DruckList->Items().first(), QStringLiteral("- bitte wählen -"));
            QCOMPARE(m_druckdlg->DruckList->Items().last(), QStringLiteral("PDF-Datei ..."));
            // A stored printer that is gone preselects the request to choose.
            QCOMPARE(m_druckdlg->DruckList->ItemIndex(), 0);
            QCOMPARE(m_druckdlg->Kopien->text(), QStringLiteral("1"));
            m_druckdlg->OkButton->Click();
            QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Bitte wählen Sie einen Drucker!")});
            QVERIFY(m_druckdlg->isVisible());
            m_druckdlg->DruckList->ChooseFromList(m_druckdlg->DruckList->ItemCount() - 1);
            // A zero, a word and an empty field are all refused as the number of copies.
            for (const char *bad : {"0", "zwei", ""}) {
                m_druckdlg->Kopien->setText(QString::fromLatin1(bad));
                m_druckdlg->OkButton->Click();
                QCOMPARE(m_messages->Texts().last(),
                         QStringLiteral("Bitte wählen Sie eine korrekte Anzahl für die Ausdrucke!"));
                QVERIFY(m_druckdlg->isVisible());
            }
            m_druckdlg->Kopien->setText(QStringLiteral("2"));
            // The pages are checked against the document's page count.
            QCOMPARE(m_druckdlg->SeiteVon->text(), QString());
            QCOMPARE(m_druckdlg->SeiteBis->text(), QString());
            const QString keineSeite =
                QStringLiteral("Das Dokument hat 3 Seiten: Bitte geben Sie für die Seiten Zahlen von 1 bis 3 an!");
            // The limits come from the page count 3 given to ChoosePrinter. A single filled field
            // is checked as well, as the rows with "4" show, and the last row has two valid pages
            // in the wrong order, which gets a message of its own.
            const struct
            {
                const char *von;
                const char *bis;
                QString message;
            } badPages[] = {
                {"0", "", keineSeite},
                {"4", "", keineSeite},
                {"", "4", keineSeite},
                {"zwei", "3", keineSeite},
                {"3", "2",
                 QStringLiteral("Die Seite 3 liegt hinter der Seite 2: Bitte geben Sie die Seiten in der richtigen "
                                "Reihenfolge an!")},
            };
            for (const auto &bad : badPages) {
                m_druckdlg->SeiteVon->setText(QString::fromLatin1(bad.von));
                m_druckdlg->SeiteBis->setText(QString::fromLatin1(bad.bis));
                m_druckdlg->OkButton->Click();
                QCOMPARE(m_messages->Texts().last(), bad.message);
                QVERIFY(m_druckdlg->isVisible());
            }
            // The file name must not be asked for until all entries are valid.
            QVERIFY(pdfAsked.isEmpty());
            m_druckdlg->SeiteVon->setText(QStringLiteral("2"));
            m_druckdlg->SeiteBis->setText(QStringLiteral("3"));
            m_druckdlg->OkButton->Click();
        });
        // The return value is the number of copies. The page range is left in ErsteSeite and
        // LetzteSeite, the chosen entry in printer, which replaces the name that was gone.
        QCOMPARE(m_druckdlg->ChoosePrinter(QStringLiteral("Katalog"), printer, false, 3), 2);
        QCOMPARE(m_druckdlg->ErsteSeite, 2);
        QCOMPARE(m_druckdlg->LetzteSeite, 3);
        QCOMPARE(printer, QStringLiteral("PDF-Datei ..."));
        QVERIFY2(pdfAsked.endsWith(QStringLiteral("/Katalog.pdf")), qPrintable(pdfAsked));
        QCOMPARE(m_druckdlg->PdfFileName, m_dir.filePath(QStringLiteral("ausdruck.pdf")));

        // The chosen entry is preselected the next time, the pages are all again; cancelling returns -1 and keeps
        // the name.
        WhenShown(m_druckdlg.get(), [&] {
            QCOMPARE(m_druckdlg->DruckList->Text(), QStringLiteral("PDF-Datei ..."));
            QCOMPARE(m_druckdlg->SeiteVon->text(), QString());
            QCOMPARE(m_druckdlg->SeiteBis->text(), QString());
            QTest::keyClick(m_druckdlg->focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(m_druckdlg->ChoosePrinter(QStringLiteral("Katalog"), printer, true), -1);
        QCOMPARE(printer, QStringLiteral("PDF-Datei ..."));
        TFDruckdlg::SetPdfFileQuestion(previous);
    }

    void theDocumentsOrientationOutlastsThePrintersOwnSettings()
    {
        QString printer = QStringLiteral("PDF-Datei ...");
        bool setupShown = false;
        WhenShown(m_druckdlg.get(), [&] {
            QCOMPARE(m_druckdlg->DevMode->pageLayout().orientation(), QPageLayout::Landscape);
            // The printer's own dialog: the user turns the page and confirms.
            QTimer::singleShot(0, [&] {
                auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                // The active modal window must be a second dialog. Were it the printer dialog
                // itself, accept() would close the wrong window.
                QVERIFY(setup && setup != m_druckdlg.get());
                setupShown = true;
                // Changes the printer object directly, in place of the settings a user would make
                // in the dialog. After accept() the orientation must be landscape again, as
                // ChoosePrinter was told.
                m_druckdlg->DevMode->setPageOrientation(QPageLayout::Portrait);
                setup->accept();
            });
            m_druckdlg->drcksetupbutton->Click();
            QVERIFY(setupShown);
            QCOMPARE(m_druckdlg->DevMode->pageLayout().orientation(), QPageLayout::Landscape);
            m_druckdlg->CancelButton->Click();
        });
        QCOMPARE(m_druckdlg->ChoosePrinter(QStringLiteral("Liste quer"), printer, true), -1);
    }

    void anUnwritablePdfFileIsReportedAndNothingPrinted()
    {
        // The answer names a folder that does not exist, so the file cannot be created.
        auto previous = TFDruckdlg::SetPdfFileQuestion(
            [&](QWidget *, const QString &) { return m_dir.filePath(QStringLiteral("fehlt/ausdruck.pdf")); });
        QVERIFY(Show(120, ListTemplate, [this] {
            WhenShown(m_druckdlg.get(), [this] {
                m_druckdlg->DruckList->ChooseFromList(m_druckdlg->DruckList->ItemCount() - 1);
                m_druckdlg->OkButton->Click();
            });
            m_preview->btndruckClick();
            QCOMPARE(m_messages->Texts(),
                     QStringList{QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.\r\n"
                                                "Den Ordner \"%2\" gibt es nicht.")
                                     .arg(m_dir.filePath(QStringLiteral("fehlt/ausdruck.pdf")),
                                          m_dir.filePath(QStringLiteral("fehlt")))});
            // The preview stays open with its pages after the failed attempt, and the missing
            // folder is not created on the quiet, as the check after Show confirms.
            QCOMPARE(Child<QLabel>(m_preview.get(), "LabelSeiten")->text(), QStringLiteral("3 Seiten"));
        }));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("fehlt"))));
        TFDruckdlg::SetPdfFileQuestion(previous);
    }

    void copiesAndPagesPrintedIntoAPdfFile_data()
    {
        QTest::addColumn<QString>("kopien");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QList<int>>("pages");
        // Copies come as complete sets, 1 2 3 1 2 3 and not 1 1 2 2 3 3. An empty first page means
        // from the start, an empty last page up to the end.
        QTest::newRow("two copies") << "2"
                                    << ""
                                    << "" << QList<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("page 2 twice") << "2"
                                      << "2"
                                      << "2" << QList<int>{2, 2};
        QTest::newRow("from page 2") << "1"
                                     << "2"
                                     << "" << QList<int>{2, 3};
        QTest::newRow("up to page 2, twice") << "2"
                                             << ""
                                             << "2" << QList<int>{1, 2, 1, 2};
    }

    void copiesAndPagesPrintedIntoAPdfFile()
    {
        QFETCH(QString, kopien);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QList<int>, pages);
        if (Tool("pdfinfo").isEmpty() || Tool("pdftotext").isEmpty())
            QSKIP("poppler-utils are not installed");
        // The name contains all three entries, so each data row writes a file of its own and
        // cannot read the result of another.
        const QString path = m_dir.filePath(QStringLiteral("Kopien %1 von %2 bis %3.pdf").arg(kopien, von, bis));
        auto previous = TFDruckdlg::SetPdfFileQuestion([&](QWidget *, const QString &) { return path; });
        QString chosen;
        // One list for each of the three pages, with page 1 at index 0.
        QList<QList<int>> previewPages(3);
        QVERIFY(Show(120, ListTemplate, [&] {
            // The numbers each page of the preview shows: its first row in the header, then its rows.
            for (const auto &row : m_preview->Document->Data()->Rows) {
                // The header repeats the number of the page's first row, so that number is entered
                // twice: a page with the rows 7, 8 and 9 gives 7, 7, 8, 9. This is read before
                // printing, while the rows still carry the page numbers of the screen.
                QList<int> &numbers = previewPages[row->Page - 1];
                if (numbers.isEmpty())
                    numbers << row->ValueByName(QStringLiteral("Nr")).Text.toInt();
                numbers << row->ValueByName(QStringLiteral("Nr")).Text.toInt();
            }
            QCOMPARE(m_preview->Document->PageCount, 3);
            // Page 3 and 150 percent differ from the state after opening, so the checks after
            // printing would notice a preview that was merely reset.
            m_preview->ShowPage(3);
            m_preview->ApplyZoom(1.5);
            WhenShown(m_druckdlg.get(), [&] {
                m_druckdlg->DruckList->ChooseFromList(m_druckdlg->DruckList->ItemCount() - 1);
                m_druckdlg->Kopien->setText(kopien);
                m_druckdlg->SeiteVon->setText(von);
                m_druckdlg->SeiteBis->setText(bis);
                m_druckdlg->OkButton->Click();
            });
            m_preview->btndruck->Click();
            QVERIFY(!m_druckdlg->isVisible());
            // Back to the screen's pages, the page and the zoom as they were.
            QCOMPARE(Child<QLabel>(m_preview.get(), "LabelSeiten")->text(), QStringLiteral("3 Seiten"));
            QCOMPARE(m_preview->CurrentPage, 3);
            QCOMPARE(m_preview->Document->Zoom, 1.5);
            QCOMPARE(m_preview->Document->Scale, 2.5);
            QCOMPARE(m_preview->cZoom->Text(), QStringLiteral("150 %"));
            // Copied while the preview is still open, and compared after it has closed.
            chosen = m_preview->PrinterName;
        }));
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(chosen, QStringLiteral("PDF-Datei ..."));
        // The file must hold the pages of all copies together, for instance six for two copies of
        // three pages.
        QCOMPARE(PdfPages(path), int(pages.size()));
        // The chosen pages of each copy, each with the numbers the preview shows on that page.
        for (int page = 1; page <= pages.size(); ++page) {
            QList<int> numbers;
            const QString text = PdfText(path, page);
            // Splits at any white space, so the layout does not matter. A word that is no number
            // becomes 0 and spoils the comparison, so unexpected text on the page is noticed too.
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                numbers << word.toInt();
            // Sorting brings the header's number next to its equal from the first row, whatever
            // order pdftotext delivers. The preview's list is not sorted, so this relies on the
            // rows being numbered upwards.
            std::sort(numbers.begin(), numbers.end());
            // PDF pages count from 1, the lists from 0. For "page 2 twice" the second PDF page
            // looks up pages.at(1), which is 2, and compares with previewPages[1].
            QVERIFY2(numbers == previewPages[pages.at(page - 1) - 1], qPrintable(text));
        }
        TFDruckdlg::SetPdfFileQuestion(previous);
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
