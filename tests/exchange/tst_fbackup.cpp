// The backup window driven the way a person uses it: the folder and file
// dialogs, the question before a restore, the cancel button and the close
// box while the work runs, on a real database file under the offscreen
// platform.

#include "exchangetestsupport.h"

#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "exchange/busyanimation.h"
#include "exchange/fbackup.h"
#include "tests/support/windowtestsupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>

namespace {

// The hidden-file pattern and QDir::Hidden make a dot file left behind by an unfinished backup
// count as well, so an empty list proves that nothing remains. QDir::Files keeps the "." and ".."
// folders, which the second pattern would match, out of the result.
QStringList Mvx(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.mvx"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// DoBackup and DoRestore return only after their dialog has been answered. The tests therefore arm
// ChooseInFileDialog or WhenShown before the call, and read the recorded messages, the folder and
// the database after it. A fresh set of these objects is built in init() for each test and each
// data row.
class TestFBackup : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowWhileWorking();
    void backupIntoTheChosenFolder();
    void cancelledFolderDialogDoesNothing();
    void stoppingTheBackup_data();
    void stoppingTheBackup();
    void restoreAsksBeforeReplacingAllData();

private:
    std::unique_ptr<TWindowTestDatabase> m_db;
    std::unique_ptr<TMessageRecorder> m_messages;
    std::unique_ptr<TFBackup> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFBackup::initTestCase()
{
    // Leads the standard paths to Qt's separate test locations, so a run does not touch the
    // settings or data of the person running it.
    QStandardPaths::setTestModeEnabled(true);
    RegisterFontSubstitutions();
}

void TestFBackup::init()
{
    m_windowCheck = std::make_unique<TWindowCheck>();
    m_db = std::make_unique<TWindowTestDatabase>();
    // A failed check leaves init() here, so the window is not built on a database that could not
    // be opened.
    QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
    m_messages = std::make_unique<TMessageRecorder>();
    m_window = std::make_unique<TFBackup>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestFBackup::cleanup()
{
    // The check goes first, while the window and its dialogs still exist. The window goes before
    // the recorder and the database, so that both are still there while it is being destroyed.
    m_windowCheck.reset();
    m_window.reset();
    m_messages.reset();
    m_db.reset();
    m_dir.reset();
}

// Calls BeginWork, SetProgress and EndWork directly, without a backup, so that the state between
// the steps can be examined.
void TestFBackup::windowWhileWorking()
{
    TFBackup &w = *m_window;
    QCOMPARE(w.objectName(), QStringLiteral("FBackup"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Datensicherung"));
    w.BeginWork(QStringLiteral("Datensicherung wird erstellt!"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.size(), QSize(296, 194));
    QCOMPARE(w.windowModality(), Qt::ApplicationModal);
    QVERIFY(w.Busy);
    QVERIFY(!w.CancelRequested);
    QCOMPARE(w.LabelText->text(), QStringLiteral("Datensicherung wird erstellt!"));
    QCOMPARE(w.Prog->maximum(), 1000);
    QVERIFY(w.Animate1->Playing());
    // The animation loops while the work runs.
    const int first = w.Animate1->Frame();
    // Keeps handling events while it waits for another frame; a plain QVERIFY would compare at
    // once, before the animation had time to move.
    QTRY_VERIFY(w.Animate1->Frame() != first);

    // The share done is scaled to the bar's maximum: 0.2504 of 1000 is 250.4, shown as 250. The
    // result true tells the worker to go on.
    QVERIFY(w.SetProgress(0.2504));
    QCOMPARE(w.Prog->value(), 250);
    // The click only leaves a request. The worker learns of it from the false of its next
    // SetProgress, and the window stays until EndWork.
    w.OrvaneImageButton1->Click();
    QVERIFY(!w.SetProgress(0.5));
    QVERIFY(w.isVisible());

    w.EndWork();
    QVERIFY(!w.isVisible());
    QVERIFY(!w.Busy);
    // EndWork clears Busy but leaves the request standing, so it can still be read after the work
    // has ended.
    QVERIFY(w.CancelRequested);
    QVERIFY(!w.Animate1->Playing());
}

void TestFBackup::backupIntoTheChosenFolder()
{
    // A start folder that does not exist must not keep the dialog from opening; the choice comes
    // back through the same variable.
    QString folder = QStringLiteral("/gibt/es/nicht");
    ChooseInFileDialog(m_window->FolderDlg(), m_dir->path());
    QVERIFY(m_window->DoBackup(folder));
    QCOMPARE(folder, m_dir->path());
    QCOMPARE(m_messages->Texts(), QStringList{"Die Datensicherung wurde erfolgreich durchgeführt!"});
    const QStringList files = Mvx(m_dir->path());
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith(QStringLiteral("Mivo Sicherung ")));
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->FolderDlg()->windowTitle(), QStringLiteral("Verzeichnis für das Backup wählen..."));
}

void TestFBackup::cancelledFolderDialogDoesNothing()
{
    QString folder = QStringLiteral("/gibt/es/nicht");
    WhenShown(m_window->FolderDlg(), [this] { m_window->FolderDlg()->reject(); });
    QVERIFY(!m_window->DoBackup(folder));
    // Cancelling empties the passed folder; the old path does not survive in it.
    QCOMPARE(folder, QString());
    QVERIFY(m_messages->Messages.isEmpty());
    QVERIFY(!m_window->isVisible());
}

void TestFBackup::stoppingTheBackup_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("cancel button") << false;
    QTest::newRow("closing the window") << true;
}

void TestFBackup::stoppingTheBackup()
{
    QFETCH(bool, closeBox);
    TFBackup &w = *m_window;
    // At the first progress point the user cancels; the window must stay open until the work has stopped.
    bool stillOpen = false;
    bool asked = false;
    connect(w.Prog, &QProgressBar::valueChanged, &w, [&](int value) {
        // A change to 0 is no progress yet, and asked limits the test to one cancel although the
        // bar may move again afterwards.
        if (value == 0 || asked)
            return;
        asked = true;
        if (closeBox)
            w.close();
        else
            QTest::mouseClick(w.OrvaneImageButton1, Qt::LeftButton);
        // Noted here and checked after DoBackup, because a failing QVERIFY inside the lambda would
        // leave only the lambda, not the test.
        stillOpen = w.isVisible();
    });
    QString folder = m_dir->path();
    ChooseInFileDialog(w.FolderDlg(), m_dir->path());
    QVERIFY(!w.DoBackup(folder));
    QVERIFY(asked);
    QVERIFY(stillOpen);
    QCOMPARE(m_messages->Texts(), QStringList{"Die Datensicherung wurde abgebrochen!"});
    // Mvx also lists hidden files, so this rules out a partial file under a temporary name.
    QCOMPARE(Mvx(m_dir->path()), QStringList());
    QVERIFY(!w.isVisible());
}

void TestFBackup::restoreAsksBeforeReplacingAllData()
{
    TRecordingObserver observer;
    QString file;
    // The backup is made without the window, then the database is changed in two ways: rows that
    // must come back and a value that must revert.
    QVERIFY(TBackupFile(Optionen.DB(), observer).Backup(m_dir->path(), &file));
    QVERIFY(m_db->Exec(QStringLiteral("DELETE FROM TiermeldungAusklassen")));
    QVERIFY(m_db->Exec(QStringLiteral("UPDATE Aussteller SET Nachname='Meier' WHERE AusstellerID=1001")));

    // Nein: nothing changes.
    m_messages->Answer = false;
    QString folder = m_dir->path();
    ChooseInFileDialog(m_window->OpenDlG(), file);
    QVERIFY(!m_window->DoRestore(folder));
    QCOMPARE(m_messages->Texts(), QStringList{"Sollen alle Daten der Datenbank durch die Daten der Sicherung\r\n" +
                                              file + "\r\nersetzt werden?"});
    QCOMPARE(m_db->Count(QStringLiteral("TiermeldungAusklassen")), 0);
    QVERIFY(!m_window->isVisible());

    // Ja: the file's data replaces the database's.
    m_messages->Messages.clear();
    // With the earlier question cleared, the two messages counted below are the new question and
    // the report of success.
    m_messages->Answer = true;
    ChooseInFileDialog(m_window->OpenDlG(), file);
    QVERIFY(m_window->DoRestore(folder));
    QCOMPARE(folder, m_dir->path());
    QCOMPARE(m_messages->Texts().size(), 2);
    QCOMPARE(m_messages->Texts().last(), QStringLiteral("Datenimport erfolgreich!"));
    QCOMPARE(m_db->Count(QStringLiteral("TiermeldungAusklassen")), 5);
    QCOMPARE(m_db->Value(QStringLiteral("SELECT Nachname FROM Aussteller WHERE AusstellerID=1001")),
             QStringLiteral("Müller"));
    QCOMPARE(m_window->OpenDlG()->nameFilters(), QStringList{"Mivo Daten (*.mvx)"});
    QCOMPARE(m_window->OpenDlG()->defaultSuffix(), QStringLiteral("mvx"));
}

QTEST_MAIN(TestFBackup)
#include "tst_fbackup.moc"
