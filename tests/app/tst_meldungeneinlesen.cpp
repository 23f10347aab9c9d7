// "Extras / Meldungen einlesen..." driven through the program's real windows: a file chosen in the file dialog,
// a row unticked, a column left out, the rows taken and the report shown in the preview.
#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "base/inifile.h"
#include "controls/fonts.h"
#include "dialogs/fmeldungeneinlesen.h"
#include "dialogs/fpreview.h"
#include "print/plxprint.h"
#include "print/printdata.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

// Each handler is registered before the click or action that opens its window, because that call
// blocks until the window closes. Results go into locals of the test and are compared after the
// windows have closed.
class TestMeldungenEinlesen : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    QTemporaryDir m_dir;
    std::unique_ptr<TProgramWindows> m_windows;
    // Collects the messages the program raises; the test expects none at all.
    std::unique_ptr<TMessageRecorder> m_messages;

private slots:
    void init() { m_windowCheck = std::make_unique<TWindowCheck>(); }
    void cleanup() { m_windowCheck.reset(); }

    void initTestCase()
    {
        // Qt then uses separate test locations, so the user's own settings files stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        WriteDemoSettings(m_dir);
        // A failed check inside a helper only returns from that helper, so the failure has to be
        // asked for here.
        if (QTest::currentTestFailed())
            return;
        // Created before the program starts, so that messages raised during the start are recorded
        // too.
        m_messages = std::make_unique<TMessageRecorder>();
        StartProgram(m_windows, false);
        if (QTest::currentTestFailed())
            return;
    }

    void cleanupTestCase()
    {
        // The windows go before the connection and the settings they work with.
        m_windows.reset();
        m_messages.reset();
        Optionen.DB().Disconnect();
        Optionen.Clear();
        Optionen.SetIniFileNameOverride(QString());
    }

    void reviewsAndTakesAFile()
    {
        const QString entries = QStringLiteral(MIVO_TEST_DATA_DIR "/exchange/meldungen-utf8.csv");
        // Counts the entries of three named cats in show 1. It must give 0 before the run, so that
        // the 2 at the end can only come from this file.
        const QString cats = QStringLiteral(
            "SELECT COUNT(*) FROM TierMeldungen tm JOIN Tiere t ON t.TierID=tm.TierID JOIN Meldungen m ON "
            "m.MeldungID=tm.MeldungID WHERE m.AusStellungID=1 AND t.TierName IN ('Minka','Moritz','Öskar')");
        QCOMPARE(SchemaDatabaseValue(cats), QStringLiteral("0"));
        bool reviewed = false;
        int reportRows = 0;
        QString summary;
        WhenModal<TFMeldungenEinlesen>([&](TFMeldungenEinlesen *window) {
            WhenModal<QFileDialog>([&](QFileDialog *dialog) {
                const QFileInfo info(entries);
                dialog->setDirectory(info.absolutePath());
                // This is the object name inside Qt's own file dialog, so the test needs that
                // dialog and not the native one. The folder is set first because only the bare
                // file name is typed.
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(info.fileName());
                // QFileDialog::accept is protected, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            });
            QTest::mouseClick(window->btn_Datei, Qt::LeftButton);
            QTableWidget *rows = window->gridZeilen;
            // Three rows: the first has an error and the other two can be taken, which gives the
            // sum "2 einzulesen, 1 mit Fehlern".
            QCOMPARE(rows->rowCount(), 3);
            // The demonstration show has no class "Jugend".
            QCOMPARE(rows->item(0, TFMeldungenEinlesen::spErgebnis)->text(),
                     QStringLiteral("Fehler: Klasse \"Jugend\" unbekannt"));
            QCOMPARE(rows->item(1, TFMeldungenEinlesen::spErgebnis)->text(),
                     QStringLiteral("Aussteller neu, Katze neu, Meldung neu"));
            QCOMPARE(window->lSumme->text(),
                     QStringLiteral("2 einzulesen, 1 mit Fehlern, 0 zu wählen, 0 bereits gemeldet"));

            // Jörg's row unticked; the classes column left out, so that Anna's rows need no class.
            rows->item(1, TFMeldungenEinlesen::spEinlesen)->setCheckState(Qt::Unchecked);
            QTRY_COMPARE(window->lSumme->text(),
                         QStringLiteral("1 einzulesen, 1 mit Fehlern, 0 zu wählen, 0 bereits gemeldet"));
            auto *field = window->findChild<QComboBox *>(QStringLiteral("Feld14"));
            QVERIFY(field);
            QCOMPARE(field->currentData().toString(), QStringLiteral("Klassen"));
            // Entry 0 leaves the column out. Row 0 loses its class error and counts as takeable,
            // while row 1 stays unticked: 1 + 1 = 2 to take, none with errors.
            field->setCurrentIndex(0);
            QTRY_COMPARE(window->lSumme->text(),
                         QStringLiteral("2 einzulesen, 0 mit Fehlern, 0 zu wählen, 0 bereits gemeldet"));

            WhenShown(&m_windows->Preview(), [&] {
                reportRows = int(m_windows->Preview().Document->Data()->Rows.size());
                m_windows->Preview().Document->Data()->SeekPage(1);
                m_windows->Preview().Document->Data()->FieldValue(QStringLiteral("Zusammenfassung"), summary);
                // Closing the preview lets the import window carry on with its own update, which
                // the next check waits for.
                QTest::keyClick(m_windows->Preview().focusWidget(), Qt::Key_Escape);
            });
            QTest::mouseClick(window->OkButton, Qt::LeftButton);
            QTRY_COMPARE(window->lSumme->text(),
                         QStringLiteral("0 einzulesen, 0 mit Fehlern, 0 zu wählen, 2 bereits gemeldet"));
            QVERIFY(!window->OkButton->isEnabled());
            // Reached only when the checks above passed, since a failing one leaves the lambda
            // early. The test below thus also notices a window that never opened.
            reviewed = true;
            QTest::mouseClick(window->CancelButton, Qt::LeftButton);
        });
        m_windows->Main().findChild<QAction *>(QStringLiteral("MeldungenEinlesen1"))->trigger();
        QVERIFY(reviewed);
        QCOMPARE(reportRows, 3);
        QCOMPARE(summary, QStringLiteral("2 Katzen eingelesen; 1 neue und 0 geänderte Aussteller, 2 neue Katzen, 1 "
                                         "neue und 0 ergänzte Meldungen."));
        QVERIFY2(m_messages->Messages.isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('\n'))));
        QCOMPARE(SchemaDatabaseValue(cats), QStringLiteral("2"));
        // The assignment is kept for the next file of the same form.
        const TIniFile ini(Optionen.IniFileName());
        QCOMPARE(ini.ReadString(QStringLiteral("MeldungenEinlesen"), QStringLiteral("Klassen")), QStringLiteral("-"));
        // Keys are the column headings with spaces percent-encoded, so "Name der Katze" becomes
        // "Name%20der%20Katze". A column left out is stored as "-".
        QCOMPARE(ini.ReadString(QStringLiteral("MeldungenEinlesen"), QStringLiteral("Name%20der%20Katze")),
                 QStringLiteral("TierName"));
    }
};

QTEST_MAIN(TestMeldungenEinlesen)
#include "tst_meldungeneinlesen.moc"
