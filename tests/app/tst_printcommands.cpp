// The four documents of the demonstration show, each started from its
// command of the main window and shown in the preview, with the templates
// the program ships.

#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"
#include "tests/support/gridtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "base/inifile.h"
#include "controls/fonts.h"
#include "controls/orvanecombobox.h"
#include "data/zradotable.h"
#include "dialogs/fkatalogdlg.h"
#include "dialogs/fpreview.h"
#include "dialogs/furkundedlg.h"
#include "print/plxbook.h"
#include "print/plxprint.h"
#include "print/printdata.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

namespace {

/** What the preview showed while it was open. */
struct TShownDocument
{
    // The defaults stand when the preview never opens: no title, 0 pages, 0 rows and an empty
    // field.
    QString Title;
    int Pages = 0;
    // Counts the rows of the print data, not pages. A report can have 0 rows and still fill a
    // page, as the pre-show check does.
    int Rows = 0;
    // Value, on page 1, of the field whose name the caller hands to Preview.
    QString FirstField;
};

} // namespace

// All tests share one running program, started in initTestCase, and with it the grid, the recorder
// and the global Optionen. Test functions run in the order they are declared. Several of them
// require an empty message list, so a test that provokes messages has to clear them before it
// ends.
class TestPrintCommands : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    // Holds the demonstration settings. Declared before m_windows, so that even without
    // cleanupTestCase the folder is removed after the windows are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<TProgramWindows> m_windows;
    // Collects the messages the program shows. Its Answer is the reply given to a yes/no question.
    std::unique_ptr<TMessageRecorder> m_messages;
    // Owned by the main window, so it must not be used once m_windows has been reset.
    QTableView *m_grid = nullptr;

    /** Runs command and records the preview it opens; the preview is closed again. */
    TShownDocument Preview(const std::function<void()> &command, const QString &field)
    {
        // The handler is registered before command runs, since the preview has to open and close
        // within that call. It writes into shown by reference, and shown is returned directly
        // afterwards.
        TShownDocument shown;
        WhenShown(&m_windows->Preview(), [&] {
            shown.Title = m_windows->Preview().windowTitle();
            shown.Pages = m_windows->Preview().Document->PageCount;
            shown.Rows = int(m_windows->Preview().Document->Data()->Rows.size());
            // The data is placed on page 1 before the field is read, because the value depends on
            // the current position.
            m_windows->Preview().Document->Data()->SeekPage(1);
            m_windows->Preview().Document->Data()->FieldValue(field, shown.FirstField);
            // The word stays plural for a single page: a report with PageCount 1 must show "1
            // Seiten".
            QCOMPARE(m_windows->Preview().LabelSeiten->text(),
                     QString::number(shown.Pages) + QStringLiteral(" Seiten"));
            // Closes the preview by keyboard, as a user would, so that command can return.
            QTest::keyClick(m_windows->Preview().focusWidget(), Qt::Key_Escape);
        });
        command();
        return shown;
    }

    /** Selects the first grid line whose cell in column passes accept. */
    bool SelectLine(int column, const std::function<bool(const QString &)> &accept)
    {
        // Searches from the top and stops at the first match. The current cell is put in column 0,
        // whichever column was tested. Without a match the selection stays as it was and the
        // result is false.
        for (int row = 0; row < GridRows(m_grid); ++row) {
            if (accept(CellText(m_grid, row, column))) {
                SetCurrentCell(m_grid, row, 0);
                return true;
            }
        }
        return false;
    }

private slots:
    // QtTest calls init and cleanup around each test function, so a wait is counted against the
    // function that set it and not against a later one.
    void init() { m_windowCheck = std::make_unique<TWindowCheck>(); }
    void cleanup() { m_windowCheck.reset(); }

    void initTestCase()
    {
        // Must come before anything asks for a standard path; from here on Qt returns its test
        // locations instead of the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        // Written before the program starts, so that it finds this printer as the last one chosen.
        // The first test expects the name again, in Optionen and in the file.
        WriteDemoSettings(m_dir, QStringLiteral("[Printer]\r\ndefault=Bürodrucker\r\n"));
        // A failed check inside a helper leaves only that helper. Without this question the
        // program would be started although its settings are not in place.
        if (QTest::currentTestFailed())
            return;
        // Created before the program starts, so that messages during the start are recorded too.
        m_messages = std::make_unique<TMessageRecorder>();
        StartProgram(m_windows);
        if (QTest::currentTestFailed())
            return;
        m_grid = m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"));
        // The later tests pick their exhibitor or cat from these lines, so an empty grid is
        // reported here first.
        QVERIFY(GridRows(m_grid) > 0);
    }

    void cleanupTestCase()
    {
        // The windows go first, while the recorder and the database connection they may still use
        // exist.
        m_windows.reset();
        m_messages.reset();
        Optionen.DB().Disconnect();
        Optionen.Clear();
        Optionen.SetIniFileNameOverride(QString());
    }

    void confirmationAndControlListOfTheSelectedExhibitor()
    {
        // Column 3 shows the cat. Exhibitors without one are passed over, since the confirmation
        // must have at least one row.
        QVERIFY(SelectLine(3, [](const QString &cat) { return cat != QStringLiteral("noch keine Katze"); }));
        const QString exhibitor = CellText(m_grid, CurrentRow(m_grid), 0);
        const auto meld =
            Preview([this] { m_windows->Main().findChild<QAction *>(QStringLiteral("Meld1"))->trigger(); },
                    QStringLiteral("Nachname"));
        QCOMPARE(meld.Title, QStringLiteral("Meldebestätigung"));
        QVERIFY(meld.Pages >= 1);
        QVERIFY(meld.Rows >= 1);
        // The grid shows "last name, first name" and the field only the last name, so the cell is
        // compared by its beginning: "Muster, Eva" starts with "Muster".
        QVERIFY2(exhibitor.startsWith(meld.FirstField),
                 qPrintable(exhibitor + QStringLiteral(" / ") + meld.FirstField));
        const auto taek = Preview(
            [this] {
                m_windows->Main().findChild<QAction *>(QStringLiteral("ierrztlicheEinlasskontrolle1"))->trigger();
            },
            QStringLiteral("Nachname"));
        QCOMPARE(taek.Title, QStringLiteral("Tierärztliche Einlasskontrolle"));
        // The selection has not changed, so both documents must list the same number of rows.
        QCOMPARE(taek.Rows, meld.Rows);
        QVERIFY(m_messages->Messages.isEmpty());
        // The printer chosen last is handed through the preview and stored again.
        QCOMPARE(Optionen.Drucker, QStringLiteral("Bürodrucker"));
        // A new TIniFile reads the file itself; the line above looks only at the value in memory.
        QCOMPARE(TIniFile(Optionen.IniFileName()).ReadString(QStringLiteral("Printer"), QStringLiteral("default"), {}),
                 QStringLiteral("Bürodrucker"));
    }

    void preShowCheckFromTheExtrasMenu()
    {
        // Show 1 of the demonstration database is clean; the report then has no finding rows.
        const auto report =
            Preview([this] { m_windows->Main().findChild<QAction *>(QStringLiteral("Pruefbericht1"))->trigger(); },
                    QStringLiteral("Anzahl"));
        QCOMPARE(report.Title, QStringLiteral("Prüfbericht"));
        QCOMPARE(report.Pages, 1);
        QCOMPARE(report.Rows, 0);
        // Without rows the field still has a value, and it is the word "keine", not a zero.
        QCOMPARE(report.FirstField, QStringLiteral("keine"));
        QVERIFY(m_messages->Messages.isEmpty());
    }

    void allConfirmationsFromTheExtrasMenu()
    {
        // The exhibitors with cats as the overview lists them (sorted by exhibitor when the show opens).
        QStringList overview;
        // An exhibitor fills several lines when several cats are entered. The lines A, A, B become
        // the list A, B, in grid order, which is the order expected of the parts.
        for (int row = 0; row < GridRows(m_grid); ++row) {
            const QString exhibitor = CellText(m_grid, row, 0);
            if (CellText(m_grid, row, 3) != QStringLiteral("noch keine Katze") && !overview.contains(exhibitor))
                overview << exhibitor;
        }
        // With a single exhibitor the order of the parts would prove nothing.
        QVERIFY(overview.size() > 1);

        // The recorder answers the question with yes in the first pass and no in the second, so
        // two exhibitors give four parts and then two.
        for (const bool mitEinlasskontrolle : {true, false}) {
            // Emptied in each pass, so that the count of one below covers this pass alone.
            m_messages->Messages.clear();
            m_messages->Answer = mitEinlasskontrolle;
            QString title;
            QStringList parts;
            int pages = 0;
            WhenShown(&m_windows->Preview(), [&] {
                title = m_windows->Preview().windowTitle();
                pages = m_windows->Preview().Document->PageCount;
                // The collected job is a book whose parts each have their own print data; a plain
                // document would give a null pointer here.
                auto *book = dynamic_cast<TPlxBook *>(m_windows->Preview().Document.get());
                QVERIFY(book);
                for (int i = 0; i < book->PartCount(); ++i) {
                    TPrintData &data = book->PartData(i);
                    data.SeekPage(-1);
                    QString nachname;
                    QString vorname;
                    data.FieldValue(QStringLiteral("Nachname"), nachname);
                    data.FieldValue(QStringLiteral("Vorname"), vorname);
                    // Puts the name together as the grid writes it, with no comma when the first
                    // name is empty, so that it can be compared with overview.
                    parts << data.Title + QStringLiteral(": ") + nachname +
                                 (vorname.isEmpty() ? QString() : QStringLiteral(", ") + vorname);
                }
                QTest::keyClick(m_windows->Preview().focusWidget(), Qt::Key_Escape);
            });
            m_windows->Main().findChild<QAction *>(QStringLiteral("AlleMeldebestaetigungen1"))->trigger();
            QCOMPARE(m_messages->Messages.size(), 1); // the question whether the control lists go along
            QStringList expected;
            for (const QString &exhibitor : std::as_const(overview)) {
                // Each control list follows directly after the confirmation of the same exhibitor;
                // the job is not sorted by kind of document.
                expected << QStringLiteral("Meldebestätigung: ") + exhibitor;
                if (mitEinlasskontrolle)
                    expected << QStringLiteral("Tierärztliche Einlasskontrolle: ") + exhibitor;
            }
            QCOMPARE(parts, expected);
            QCOMPARE(title, mitEinlasskontrolle ? QStringLiteral("Meldebestätigungen und Einlasskontrollen")
                                                : QStringLiteral("Meldebestätigungen"));
            // Each part takes at least one page, but a long one may take more.
            QVERIFY(pages >= parts.size());
        }
        m_messages->Answer = true;
        m_messages->Messages.clear();

        // A cat without birth date stops the job: no preview, the exhibitor named. Rolled back afterwards.
        TZrADOTable &db = Optionen.DB();
        QVERIFY(db.BeginTrans());
        // A failed check returns from the test at once. The destructor then undoes the update, and
        // after the regular rollback below it finds no open transaction and does nothing.
        struct TRollback
        {
            TZrADOTable &Db;
            ~TRollback()
            {
                if (Db.InTransaction())
                    Db.RollbackTrans();
            }
        } rollback{db};
        // Takes the part before the first comma: "Muster, Eva" gives "Muster".
        const QString nachname = overview.last().section(QStringLiteral(", "), 0, 0);
        // The name is placed between quotes in the SQL text as it stands, so an apostrophe would
        // end the literal early.
        QVERIFY(!nachname.contains(QLatin1Char('\'')));
        // Clears the birth date of one cat only, the one with the lowest TierID among those
        // entered in show 1 under this last name.
        QVERIFY(db.execSQL(QStringLiteral("update Tiere set Geburtsdatum=NULL where TierID=(Select "
                                          "min(TierMeldungen.TierID) from (TierMeldungen inner join Meldungen on "
                                          "Meldungen.MeldungID=TierMeldungen.MeldungID) inner join Aussteller on "
                                          "Aussteller.AusstellerID=Meldungen.AusstellerID where "
                                          "Meldungen.AusstellungID=1 and Aussteller.Nachname='%1')")
                               .arg(nachname)));
        // Should the preview open after all, it is closed again, so that the test fails below
        // instead of waiting.
        WhenShown(&m_windows->Preview(), [this] { m_windows->Preview().close(); });
        m_windows->Main().findChild<QAction *>(QStringLiteral("AlleMeldebestaetigungen1"))->trigger();
        QVERIFY(db.RollbackTrans());
        // The wait set above must be left over, which shows that the preview did not open.
        QCOMPARE(WindowsNeverOpened(), QStringList{QStringLiteral("FPreview")});
        // The first message is the question about the control lists, the second the refusal.
        QCOMPARE(m_messages->Messages.size(), 2);
        QVERIFY2(m_messages->Messages.last().Text.contains(overview.last() + QStringLiteral(" (Meldebestätigung)")),
                 qPrintable(m_messages->Messages.last().Text));
        // The next tests expect an empty list.
        m_messages->Messages.clear();
    }

    void certificateOfTheSelectedCat()
    {
        // Column 5 shows the classes. A cat with none is passed over, because the dialog needs an
        // entry to choose.
        QVERIFY(SelectLine(5, [](const QString &classes) {
            return classes != QStringLiteral("-") && classes != QStringLiteral("- keine -") && !classes.isEmpty();
        }));
        const QString cat = CellText(m_grid, CurrentRow(m_grid), 3);
        // Two windows follow one another, the dialog and then the preview. This handler has to be
        // set before Preview is called, since that call already presses the key.
        WhenShown(&m_windows->UrkundeDlg(), [this] {
            m_windows->UrkundeDlg().ComboBoxKlasse->ChooseFromList(0);
            m_windows->UrkundeDlg().MemoBewertung->setPlainText(QStringLiteral("Vorzüglich"));
            m_windows->UrkundeDlg().OkButton->Click();
        });
        // A key press, unlike trigger(), depends on the active window and the focus, so both are
        // settled before Ctrl+U is sent.
        m_windows->Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_windows->Main()));
        m_grid->setFocus();
        const auto urkunde =
            Preview([this] { QTest::keyClick(m_grid, Qt::Key_U, Qt::ControlModifier); }, QStringLiteral("KatzeName"));
        QCOMPARE(m_messages->Texts(), QStringList());
        QCOMPARE(urkunde.Title, QStringLiteral("Urkunde"));
        QCOMPARE(urkunde.Rows, 1);
        QVERIFY2(cat.startsWith(urkunde.FirstField), qPrintable(cat));
        // The dialog keeps the entered text after it has closed.
        QCOMPARE(m_windows->UrkundeDlg().Bewertung, QStringLiteral("Vorzüglich"));
        QVERIFY(m_messages->Messages.isEmpty());
    }

    void catalogueOfTheChosenDay()
    {
        WhenShown(&m_windows->KatalogDlg(), [this] {
            m_windows->KatalogDlg().RadioSamstag->click();
            m_windows->KatalogDlg().OkButton->Click();
        });
        const auto katalog = Preview(
            [this] { m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btn_Katalog"))->Click(); },
            QStringLiteral("Datum"));
        QCOMPARE(katalog.Title, QStringLiteral("Katalog"));
        QVERIFY(katalog.Pages >= 2);
        // The field begins with the weekday, which shows that the day chosen in the dialog reached
        // the print data.
        QVERIFY2(katalog.FirstField.startsWith(QStringLiteral("Samstag, ")), qPrintable(katalog.FirstField));
        QVERIFY(m_messages->Messages.isEmpty());

        // Cancelling the day opens no preview.
        WhenShown(&m_windows->KatalogDlg(), [this] { m_windows->KatalogDlg().CancelButton->Click(); });
        // The dialog opens and is cancelled within this click, so the preview can be checked right
        // after it.
        m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btn_Katalog"))->Click();
        QVERIFY(!m_windows->Preview().isVisible());
    }
};

// Creates the QApplication that the windows need.
QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
