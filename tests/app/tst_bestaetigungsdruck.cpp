// A confirmation printed from the preview (into a PDF file, as onto any
// printer) notes in its registration when it went out, a preview closed
// without printing does not, and the overview marks a confirmation that a
// later save made out of date.

#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"
#include "tests/support/gridtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/fonts.h"
#include "controls/orvanecombobox.h"
#include "data/zradotable.h"
#include "dialogs/fdruckdlg.h"
#include "dialogs/fpreview.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QAction>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

class TestBestaetigungsDruck : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    QTemporaryDir m_dir;
    std::unique_ptr<TProgramWindows> m_windows;
    std::unique_ptr<TMessageRecorder> m_messages;
    QTableView *m_grid = nullptr;
    TFDruckdlg::TPdfFileQuestion m_pdfQuestion;

    /** The grid line of the first registration with a cat; its registration key. */
    int SelectFirstWithCat()
    {
        for (int row = 0; row < GridRows(m_grid); ++row) {
            if (CellText(m_grid, row, 3) != QStringLiteral("noch keine Katze")) {
                SetCurrentCell(m_grid, row, 0);
                return m_grid->model()->index(row, 0).data(Qt::UserRole).toInt();
            }
        }
        return -1;
    }

    QString Versandt(int meldungId)
    {
        return SchemaDatabaseValue(
            QStringLiteral("select MeldeBestaetigungdruck from Meldungen where MeldungID=%1").arg(meldungId));
    }

    /** Opens the confirmation of the selected line in the preview; with print, prints it into a PDF file. */
    void Meldebestaetigung(bool print)
    {
        WhenShown(&m_windows->Preview(), [print, this] {
            if (print) {
                WhenShown(&m_windows->Druckdlg(), [this] {
                    m_windows->Druckdlg().DruckList->ChooseFromList(m_windows->Druckdlg().DruckList->ItemCount() - 1);
                    m_windows->Druckdlg().OkButton->Click();
                });
                m_windows->Preview().btndruck->Click();
            }
            QTest::keyClick(m_windows->Preview().focusWidget(), Qt::Key_Escape);
        });
        m_windows->Main().findChild<QAction *>(QStringLiteral("Meld1"))->trigger();
    }

private slots:
    void init() { m_windowCheck = std::make_unique<TWindowCheck>(); }
    void cleanup() { m_windowCheck.reset(); }

    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        WriteDemoSettings(m_dir);
        if (QTest::currentTestFailed())
            return;
        m_pdfQuestion = TFDruckdlg::SetPdfFileQuestion(
            [this](QWidget *, const QString &) { return m_dir.filePath(QStringLiteral("bestaetigung.pdf")); });
        m_messages = std::make_unique<TMessageRecorder>();
        StartProgram(m_windows, false);
        if (QTest::currentTestFailed())
            return;
        m_grid = m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"));
        QVERIFY(GridRows(m_grid) > 0);
    }

    void cleanupTestCase()
    {
        m_windows.reset();
        m_messages.reset();
        TFDruckdlg::SetPdfFileQuestion(m_pdfQuestion);
        Optionen.DB().Disconnect();
        Optionen.Clear();
        Optionen.SetIniFileNameOverride(QString());
    }

    void printedConfirmationIsNotedAndMarkedWhenOutOfDate()
    {
        const int meldungId = SelectFirstWithCat();
        QVERIFY(meldungId > 0);
        const QString never = Versandt(meldungId);
        QCOMPARE(m_grid->model()->index(CurrentRow(m_grid), 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Meldebestätigung noch nicht versandt"));

        // Looked at only: nothing noted.
        Meldebestaetigung(false);
        QCOMPARE(Versandt(meldungId), never);

        Meldebestaetigung(true);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("bestaetigung.pdf"))));
        QVERIFY2(m_messages->Messages.isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('\n'))));
        const QString sent = Versandt(meldungId);
        QVERIFY(sent != never);
        // The other registrations keep theirs.
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"), QStringLiteral("MeldeBestaetigungdruck > {ts '1902-01-01 00:00:00'}")), 1);
        SelectFirstWithCat();
        QModelIndex item = m_grid->model()->index(CurrentRow(m_grid), 0);
        QVERIFY2(item.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Meldebestätigung versandt am")), qPrintable(item.data(Qt::ToolTipRole).toString()));
        const QColor normal = item.data(Qt::ForegroundRole).value<QColor>();

        // A later save makes it out of date.
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("update Meldungen set LetzteAenderung={ts '2099-01-01 00:00:00'} where MeldungID=%1").arg(meldungId)));
        m_windows->Main().RefreshGrid();
        SelectFirstWithCat();
        item = m_grid->model()->index(CurrentRow(m_grid), 0);
        QVERIFY2(item.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Meldebestätigung veraltet")), qPrintable(item.data(Qt::ToolTipRole).toString()));
        QVERIFY(item.data(Qt::ForegroundRole).value<QColor>() != normal);
    }
};

QTEST_MAIN(TestBestaetigungsDruck)
#include "tst_bestaetigungsdruck.moc"
