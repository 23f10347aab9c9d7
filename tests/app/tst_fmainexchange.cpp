// The main window's backup, restore and exhibited-cats commands, run in the
// started program on a real database file.

#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/fonts.h"
#include "exchange/backupfile.h"
#include "exchange/fbackup.h"
#include "records/ausklasse.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

namespace {

/** Writes a backup file with the given statements. */
bool WriteBackup(const QString &path, const QString &text)
{
    // The text goes out unchanged because the file is opened without the Text flag, so the \r\n in
    // the statements reach the restore as written. Empty text counts as failure, since write()
    // then returns 0.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

} // namespace

class TestFmainExchange : public QObject, TProgramTestFixture
{
    Q_OBJECT

private:
    // New for each test and deleted with its contents in cleanup(). It serves as backup folder, as
    // the place of the restore file, or as an empty search path.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Looks the action up by object name and gives null when there is none, so a renamed action
    // breaks the callers at trigger().
    QAction *Action(const char *name) { return m_windows->Main().findChild<QAction *>(QString::fromLatin1(name)); }

    void StartProgram()
    {
        m_windows = std::make_unique<TProgramWindows>();
        m_windows->Create();
        m_windows->Start();
        // Showing may need the event loop, so this polls instead of checking once.
        QTRY_VERIFY(m_windows->Main().isVisible());
        QVERIFY(&m_windows->Backup());
        // The tests build on show 1 being open, for example when a restore keeps or removes it.
        QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
    }

private slots:
    void initTestCase()
    {
        // Redirects the standard locations to test folders, so it has to come before any window or
        // setting is used.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        SetUpWindowTest();
        // A check that fails inside a helper returns only from that helper, so the failure must be
        // queried here to stop.
        if (QTest::currentTestFailed())
            return;
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        TearDownWindowTest();
        m_dir.reset();
        // Optionen outlives the windows; without this the next test would start with a folder that
        // has just been deleted.
        Optionen.SetSicherungsPfad(QString());
    }

    void backupRemembersTheFolderForTheRun()
    {
        StartProgram();
        // The answer is arranged before the trigger, because the command runs to its final message
        // inside trigger().
        ChooseInFileDialog(m_windows->Backup().FolderDlg(), m_dir->path());
        Action("Datensichern1")->trigger();
        QCOMPARE(m_messages->Texts(), QStringList{"Die Datensicherung wurde erfolgreich durchgeführt!"});
        QCOMPARE(Optionen.SicherungsPfad(), m_dir->path());
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.mvx")}).size(), 1);
        // The restore starts in that folder.
        WhenShown(m_windows->Backup().OpenDlG(), [this] {
            QCOMPARE(QDir(m_windows->Backup().OpenDlG()->directory()).absolutePath(),
                     QDir(Optionen.SicherungsPfad()).absolutePath());
            m_windows->Backup().OpenDlG()->reject();
        });
        Action("Dateneinspielen1")->trigger();
        // The rejected dialog ends the restore silently, so the backup's message is still the only
        // one.
        QCOMPARE(m_messages->Texts().size(), 1);
    }

    void restoreReloadsClassesAndShow_data()
    {
        QTest::addColumn<bool>("showRemains");
        QTest::newRow("the open show is in the file") << true;
        QTest::newRow("the open show is gone") << false;
    }

    void restoreReloadsClassesAndShow()
    {
        QFETCH(bool, showRemains);
        StartProgram();
        // Starting from three classes, the count of one after the restore proves that the list was
        // read again.
        QCOMPARE(Optionen.AusKlassen().Count(), 3);
        const QString file = m_dir->filePath(QStringLiteral("neu.mvx"));
        QString text =
            QStringLiteral("DELETE FROM AusKlassen;\r\n"
                           "INSERT INTO AusKlassen (AusKlasseID,Bez,active,MeldebogenSpalte,MeldebogenZeile) VALUES "
                           "(9,'Neue Klasse','J',1,1);\r\n"
                           "DELETE FROM Ausstellungen;\r\n");
        if (showRemains)
            text += QStringLiteral("INSERT INTO Ausstellungen (AusstellungID,Bez,Ort,Datum) VALUES "
                                   "(1,'Wiederhergestellt','Bonn',{d '2026-10-03'});\r\n");
        text += QStringLiteral("\r\n\r\n"); // the end of the last table's block, as a backup writes it
        QVERIFY(WriteBackup(file, text));

        ChooseInFileDialog(m_windows->Backup().OpenDlG(), file);
        Action("Dateneinspielen1")->trigger();
        // The success text is the second message. value() yields an empty string if it is absent,
        // so the comparison fails without an index error.
        QCOMPARE(m_messages->Texts().value(1), QStringLiteral("Datenimport erfolgreich!"));
        QCOMPARE(Optionen.AusKlassen().Count(), 1);
        QCOMPARE(Optionen.AusKlassen().Items(0).Bez(), QStringLiteral("Neue Klasse"));
        auto *name = m_windows->Main().findChild<QLabel *>(QStringLiteral("LabelAustellungName"));
        if (showRemains) {
            QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
            QCOMPARE(name->text(), QStringLiteral("Wiederhergestellt"));
            QCOMPARE(m_messages->Texts().size(), 2);
        } else {
            // With the table left empty, show 1 cannot be reopened; -1 stands for no open show,
            // and a third message reports it.
            QCOMPARE(m_windows->Main().AktAusstellungID(), -1);
            QCOMPARE(name->text(), QStringLiteral("Bitte wählen Sie eine Ausstellung"));
            QVERIFY(m_messages->Texts().value(2).startsWith(QStringLiteral("Fehler beim Laden der Ausstellung\r\n")));
        }
    }

    void tableButtonWithoutSpreadsheetProgram()
    {
        StartProgram();
        const QByteArray path = qgetenv("PATH");
        // The folder is empty, so no program can be found through PATH. The old value returns
        // before the comparison, which would leave the function on failure and pass the changed
        // PATH on.
        qputenv("PATH", m_dir->path().toLocal8Bit());
        QTest::mouseClick(m_windows->Main().findChild<QWidget *>(QStringLiteral("btn_tiertabelle")), Qt::LeftButton);
        qputenv("PATH", path);
        QCOMPARE(m_messages->Texts(),
                 QStringList{"Excel konnte nicht gestartet werden, eventuell ist es gar nicht installiert!"});
    }
};

QTEST_MAIN(TestFmainExchange)
#include "tst_fmainexchange.moc"
