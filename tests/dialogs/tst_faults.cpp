// Faults of the disk and the file while the office saves, backs up or restores: a
// database file that is read-only and a disk that is full, brought about for
// real (file modes acted on as an ordinary user, a file size limit). Every
// fault leaves the database file exactly as it was and tells the user why,
// in German, through the program's own windows.

#include "tests/exchange/exchangetestsupport.h"
#include "tests/support/faultinjection.h"
#include "tests/support/gridtestsupport.h"
#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "dialogs/fausklassedit.h"
#include "dialogs/fmeldungedit.h"
#include "exchange/fbackup.h"
#include "records/ausklasse.h"

#include <QDir>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <functional>
#include <optional>
#include <utility>

namespace {

enum class TFault { ReadOnlyFile, DiskFull };
enum class TAction { RegistrationSave, EditDialogSave, Backup, Restore };

const QString ReadOnlyReason = QStringLiteral("Die Datenbankdatei ist schreibgeschützt");
const QString DiskFullReason = QStringLiteral("Auf dem Datenträger der Datenbank ist kein Platz mehr frei");
const QString BackupDiskFullReason = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");

} // namespace

Q_DECLARE_METATYPE(TFault)
Q_DECLARE_METATYPE(TAction)

class TestFaults : public QObject, TProgramTestFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_backupDir;

    /** Opens the registration of the main grid's line showing cat by a double click. */
    void DoubleClickLine(const QString &cat)
    {
        auto *grid = m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"));
        QVERIFY(grid);
        for (int row = 0; row < GridRows(grid); ++row) {
            if (CellText(grid, row, 3) == cat) {
                SetCurrentCell(grid, row, 0);
                emit grid->doubleClicked(grid->model()->index(row, 0));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no line for ") + cat));
    }

    /**
     * The save, backup or restore the user starts; true when the program
     * reported success. A backup or restore calls midway (when given) once it
     * is half done.
     */
    bool Act(TAction action, const QString &backupFile, std::function<void()> midway = {})
    {
        bool succeeded = false;
        switch (action) {
        case TAction::RegistrationSave: {
            bool stayedOpen = false;
            WhenShown(&m_windows->MeldungEdit(), [&] {
                m_windows->MeldungEdit().EditEinzelKaefig->setText(QStringLiteral("3"));
                m_windows->MeldungEdit().OkButton->Click();
                // A failed save keeps the dialog and what was typed.
                stayedOpen = m_windows->MeldungEdit().isVisible() &&
                             m_windows->MeldungEdit().EditEinzelKaefig->text() == QStringLiteral("3");
                m_windows->MeldungEdit().CancelButton->Click();
            });
            DoubleClickLine(QStringLiteral("Luna, CH"));
            succeeded = !stayedOpen;
            break;
        }
        case TAction::EditDialogSave: {
            TFAusKlassEdit dialog;
            TAusKlasse klasse;
            if (!klasse.Load(5001))
                return true;
            WhenShown(&dialog, [&] {
                dialog.Ebez->setText(QStringLiteral("Jugend neu"));
                dialog.OkButton->Click();
                // A failed save keeps the dialog and what was typed.
                if (dialog.isVisible()) {
                    QCOMPARE(dialog.Ebez->text(), QStringLiteral("Jugend neu"));
                    dialog.CancelButton->Click();
                }
            });
            succeeded = dialog.EditRecord(klasse, QStringLiteral("Ausstellungsklasse bearbeiten"));
            break;
        }
        case TAction::Backup:
        case TAction::Restore: {
            TFBackup window;
            connect(window.Prog, &QProgressBar::valueChanged, &window, [&midway](int value) {
                if (midway && value >= 500 && value < 1000)
                    std::exchange(midway, nullptr)();
            });
            QString folder = m_backupDir->path();
            if (action == TAction::Backup) {
                ChooseInFileDialog(window.FolderDlg(), folder);
                succeeded = window.DoBackup(folder);
            } else {
                ChooseInFileDialog(window.OpenDlG(), backupFile);
                succeeded = window.DoRestore(folder);
            }
            break;
        }
        }
        return succeeded;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        SetUpWindowTest();
        if (QTest::currentTestFailed())
            return;
        m_backupDir = std::make_unique<QTemporaryDir>();
        m_windows = std::make_unique<TProgramWindows>();
        m_windows->Create();
        QSignalSpy started(&m_windows->Main(), &TFmain::Gestartet);
        m_windows->Start();
        QTRY_COMPARE(started.count(), 1);
    }

    void cleanup()
    {
        TearDownWindowTest();
        m_backupDir.reset();
    }

    void faultLeavesTheDatabaseAsItWasAndSaysWhy_data()
    {
        QTest::addColumn<TFault>("fault");
        QTest::addColumn<TAction>("action");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file, registration")
            << TFault::ReadOnlyFile << TAction::RegistrationSave << ReadOnlyReason;
        QTest::newRow("read-only file, edit dialog")
            << TFault::ReadOnlyFile << TAction::EditDialogSave << ReadOnlyReason;
        QTest::newRow("read-only file, restore") << TFault::ReadOnlyFile << TAction::Restore << ReadOnlyReason;
        QTest::newRow("disk full, registration") << TFault::DiskFull << TAction::RegistrationSave << DiskFullReason;
        QTest::newRow("disk full, edit dialog") << TFault::DiskFull << TAction::EditDialogSave << DiskFullReason;
        QTest::newRow("disk full, backup") << TFault::DiskFull << TAction::Backup << BackupDiskFullReason;
        QTest::newRow("disk full, restore") << TFault::DiskFull << TAction::Restore << DiskFullReason;
    }

    void faultLeavesTheDatabaseAsItWasAndSaysWhy()
    {
        QFETCH(TFault, fault);
        QFETCH(TAction, action);
        QFETCH(QString, reason);

        QString backupFile;
        if (action == TAction::Restore) {
            // A backup that differs from what the database holds by then, so that a restore would change it.
            TRecordingObserver observer;
            QVERIFY(TBackupFile(Optionen.DB(), observer).Backup(m_backupDir->path(), &backupFile));
            QVERIFY(m_db->Exec(QStringLiteral("UPDATE Aussteller SET Nachname='Meier' WHERE AusstellerID=1001")));
            QVERIFY(m_db->Exec(QStringLiteral("DELETE FROM TiermeldungAusklassen")));
        }
        const QStringList before = DumpDatabase(m_db->Path);
        QVERIFY(before.size() > 20);
        m_messages->Messages.clear();

        bool succeeded = false;
        bool faultBegan = false;
        {
            std::optional<TActAsNobody> nobody;
            std::optional<TFilesCannotGrow> full;
            std::function<void()> midway;
            if (fault == TFault::ReadOnlyFile) {
                // Only the database file is read-only: its folder, the settings and the backup stay usable.
                const QString folder = QFileInfo(m_db->Path).absolutePath();
                QVERIFY(QFile::setPermissions(folder, FolderOpenToAll));
                QVERIFY(QFile::setPermissions(m_db->IniPath, WritableForAll));
                QVERIFY(QFile::setPermissions(m_backupDir->path(), FolderOpenToAll));
                if (!backupFile.isEmpty())
                    QVERIFY(QFile::setPermissions(backupFile, ReadOnlyForAll));
                QVERIFY(QFile::setPermissions(m_db->Path, ReadOnlyForAll));
                nobody.emplace();
                QVERIFY(nobody->Ok);
                // The program opens the file as it finds it.
                Optionen.DB().Disconnect();
                QVERIFY2(Optionen.DB().Connect(), qPrintable(Optionen.DB().LastError));
                faultBegan = true;
            } else {
                // The disk fills before a save, halfway through a backup, and halfway through a restore, with rows
                // already replaced.
                const auto fill = [&] {
                    full.emplace();
                    faultBegan = full->Ok;
                };
                if (action == TAction::Backup || action == TAction::Restore)
                    midway = fill;
                else
                    fill();
            }
            succeeded = Act(action, backupFile, midway);
        }
        QVERIFY(faultBegan);
        QVERIFY(QFile::setPermissions(m_db->Path, ReadOnlyForAll | QFileDevice::WriteOwner));

        QVERIFY(!succeeded);
        QCOMPARE(DumpDatabase(m_db->Path), before);
        if (action == TAction::Backup) // nor half a backup file
            QCOMPARE(QDir(m_backupDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        const QStringList texts = m_messages->Texts();
        QVERIFY2(!texts.filter(reason).isEmpty(), qPrintable(texts.join(QStringLiteral("\n---\n"))));
        QVERIFY2(texts.filter(QStringLiteral("erfolgreich")).isEmpty(), qPrintable(texts.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
