// A confirmation printed from the preview (into a PDF file, as onto any
// printer) notes in its registration when it went out, a preview closed
// without printing does not, and the overview marks a confirmation that a
// later save made out of date.

#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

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
#include <QTableWidget>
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
    QTableWidget *m_grid = nullptr;
    TFDruckdlg::TPdfFileQuestion m_pdfQuestion;

    /** The grid line of the first registration with a cat; its registration key. */
    int SelectFirstWithCat()
    {
        for (int row = 0; row < m_grid->rowCount(); ++row) {
            if (m_grid->item(row, 3)->text() != QStringLiteral("noch keine Katze")) {
                m_grid->setCurrentCell(row, 0);
                return m_grid->item(row, 0)->data(Qt::UserRole).toInt();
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
        WhenShown(FPreview, [print] {
            if (print) {
                WhenShown(Fdruckdlg, [] {
                    Fdruckdlg->DruckList->ChooseFromList(Fdruckdlg->DruckList->ItemCount() - 1);
                    Fdruckdlg->OkButton->Click();
                });
                FPreview->btndruck->Click();
            }
            QTest::keyClick(FPreview->focusWidget(), Qt::Key_Escape);
        });
        Fmain->findChild<QAction *>(QStringLiteral("Meld1"))->trigger();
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
        m_grid = Fmain->findChild<QTableWidget *>(QStringLiteral("Grid"));
        QVERIFY(m_grid->rowCount() > 0);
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
        QCOMPARE(m_grid->item(m_grid->currentRow(), 0)->toolTip(), QStringLiteral("Meldebestätigung noch nicht versandt"));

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
        QTableWidgetItem *item = m_grid->item(m_grid->currentRow(), 0);
        QVERIFY2(item->toolTip().startsWith(QStringLiteral("Meldebestätigung versandt am")), qPrintable(item->toolTip()));
        const QColor normal = item->foreground().color();

        // A later save makes it out of date.
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("update Meldungen set LetzteAenderung={ts '2099-01-01 00:00:00'} where MeldungID=%1").arg(meldungId)));
        Fmain->RefreshGrid();
        SelectFirstWithCat();
        item = m_grid->item(m_grid->currentRow(), 0);
        QVERIFY2(item->toolTip().startsWith(QStringLiteral("Meldebestätigung veraltet")), qPrintable(item->toolTip()));
        QVERIFY(item->foreground().color() != normal);
    }
};

QTEST_MAIN(TestBestaetigungsDruck)
#include "tst_bestaetigungsdruck.moc"
