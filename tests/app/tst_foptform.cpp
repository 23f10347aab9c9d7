#include "app/fmain.h"
#include "app/foptform.h"
#include "app/fstart.h"
#include "app/programwindows.h"
#include "base/secretstore.h"
#include "base/textfunctions.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "dialogs/fzradoart.h"
#include "dialogs/fzradosqlsvr.h"
#include "dialogs/iado.h"
#include "exchange/fbackup.h"
#include "tests/support/faultinjection.h"
#include "tests/support/gridtestsupport.h"
#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTableView>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

/** The settings of the file (sections DataBase, Printer, Ausstellung, Vorlagen), without the window places. */
QStringList Settings(const QString &path)
{
    const TIniFile ini(path);
    QStringList values;
    for (const QString &section : {QStringLiteral("DataBase"), QStringLiteral("Printer"), QStringLiteral("Ausstellung"),
                                   QStringLiteral("Vorlagen")})
        for (const QString &key : ini.ReadSection(section))
            values << section + QLatin1Char('/') + key + QLatin1Char('=') + ini.ReadString(section, key);
    return values;
}

/** Answers every plain message box (the messages before start-up is done) with OK and keeps its text. */
void AnswerMessageBoxes(QStringList &texts, const std::shared_ptr<bool> &running)
{
    WhenModal<QMessageBox>(
        [&texts, running](QMessageBox *box) {
            texts << box->text();
            box->buttons().constFirst()->click();
            if (*running)
                AnswerMessageBoxes(texts, running);
        },
        false);
}

/** In the kind dialog choose the file database; in the file dialog name file (a new file is created on "Ja"). */
void ChooseDatabaseFile(const QString &file)
{
    WhenModal<TFZrADOArt>([](TFZrADOArt *art) {
        art->RadioItems->button(1)->click();
        art->OkButton->Click();
    });
    WhenModal<QFileDialog>([file](QFileDialog *dialog) {
        SelectInFileDialog(dialog, file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

/**
 * Everything the process logs while it lives: Qt's messages (qDebug,
 * qWarning, ...) through a message handler, and whatever reaches the
 * standard error output, which is sent to a file meanwhile.
 */
class TLogCapture
{
public:
    TLogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&TLogCapture::handler);
        if (m_stderrFile.open()) {
            std::fflush(stderr);
            m_savedStderr = ::dup(STDERR_FILENO);
            ::dup2(m_stderrFile.handle(), STDERR_FILENO);
        }
    }
    ~TLogCapture() { Stop(); }
    TLogCapture(const TLogCapture &) = delete;
    TLogCapture &operator=(const TLogCapture &) = delete;

    /** Ends the capture and returns all that was logged. */
    QString Stop()
    {
        if (m_stopped)
            return m_text;
        m_stopped = true;
        qInstallMessageHandler(m_previous);
        if (m_savedStderr >= 0) {
            std::fflush(stderr);
            ::dup2(m_savedStderr, STDERR_FILENO);
            ::close(m_savedStderr);
            m_stderrFile.seek(0);
        }
        m_text = s_lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(m_stderrFile.readAll());
        return m_text;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines << message; }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
    QTemporaryFile m_stderrFile;
    int m_savedStderr = -1;
    bool m_stopped = false;
    QString m_text;
};

} // namespace

class TestFOptForm : public QObject, TProgramTestFixture
{
    Q_OBJECT

private:
    QStringList m_boxes;
    std::shared_ptr<bool> m_answering;

    void StartProgram()
    {
        m_windows = std::make_unique<TProgramWindows>();
        m_windows->Create();
        m_windows->Start();
    }

    /** Starts the program on the test database and waits until the last show is open. */
    void StartNormally()
    {
        StartProgram();
        QSignalSpy spy(&m_windows->Main(), &TFmain::Gestartet);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
    }

    /** Opens "Einstellungen" from the main window and runs action in the dialog. */
    void InSettings(std::function<void(TFOptForm *)> action)
    {
        WhenModal<TFOptForm>(std::move(action));
        m_windows->Main().findChild<QAction *>(QStringLiteral("Einstellungen1"))->trigger();
    }

    /** Ends the program as the user does and puts the settings object back for the next start. */
    void EndProgram()
    {
        m_windows.reset();
        Optionen.DB().Disconnect();
        Optionen.Clear();
        Optionen.DB().Silent = false;
        Optionen.AusKlassen().Clear();
    }

    void DropWindows() override
    {
        if (m_answering)
            *m_answering = false;
        EndProgram();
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
        // The program connects by itself at start.
        Optionen.DB().Disconnect();
        Optionen.DB().Silent = false;
        m_boxes.clear();
        m_answering = std::make_shared<bool>(true);
        AnswerMessageBoxes(m_boxes, m_answering);
    }

    void cleanup()
    {
        TearDownWindowTest();
    }

    // Without a settings file: the connection message, the settings dialog in front of the splash, cancel,
    // the closing notice, and no start.
    void firstStartWithoutSettingsFileEnds()
    {
        QFile::remove(m_db->IniPath);
        bool dialogSeen = false;
        WhenModal<TFOptForm>([&](TFOptForm *dialog) {
            dialogSeen = true;
            QVERIFY(m_windows->Splash()->isVisible());
            QVERIFY(!(m_windows->Splash()->windowFlags() & Qt::WindowStaysOnTopHint));
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(dialog->DBMemo->toPlainText(), QStringLiteral("ODBC:\t"));
            dialog->CancelButton->Click();
        });
        StartProgram();
        QSignalSpy started(&m_windows->Main(), &TFmain::Gestartet);
        QTRY_COMPARE(m_boxes.size(), 2);
        QVERIFY(dialogSeen);
        QVERIFY2(m_boxes.at(0).startsWith(
                     QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: ")),
                 qPrintable(m_boxes.at(0)));
        QCOMPARE(m_boxes.at(1), ProgrammName() + QStringLiteral(" wird nun beendet"));
        QCOMPARE(started.count(), 0);
        QVERIFY(!Optionen.DB().Connected());
        // Only the windows' places were written.
        QCOMPARE(Settings(m_db->IniPath), QStringList());
    }

    // An old settings file in Windows-1252 names a database that is gone. The user creates a new one in the
    // settings dialog; the program goes on starting, and the next start opens it.
    void firstStartWithNewDatabaseGoesOnAndTheNextStartOpensIt()
    {
        const QString folder = QFileInfo(m_db->Path).absolutePath();
        const QString templates = folder + QStringLiteral("/Vorlagen für Büro");
        const QString file = folder + QStringLiteral("/neu.db");
        {
            QFile ini(m_db->IniPath);
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(QStringLiteral("[DataBase]\r\nTyp=1\r\nFileName=%1/fehlt.db\r\nSQLpassword=Geheim123\r\n"
                                     "[Vorlagen]\r\nPfad=%2\r\n")
                          .arg(folder, templates)
                          .toLatin1());
        }
        bool applied = false;
        WhenModal<TFOptForm>([&](TFOptForm *dialog) {
            QCOMPARE(dialog->EVzVorlagen->text(), templates);
            ChooseDatabaseFile(file);
            dialog->ButtonDbChange->Click();
            QCOMPARE(dialog->DBMemo->toPlainText(), QStringLiteral("MS-JET:\tFile=") + file);
            dialog->OkButton->Click();
            applied = !dialog->isVisible();
        });
        StartProgram();
        QSignalSpy started(&m_windows->Main(), &TFmain::Gestartet);
        QTRY_COMPARE(started.count(), 1);
        QVERIFY(applied);
        QCOMPARE(m_boxes.size(), 1); // the connection message only, no closing notice
        QCOMPARE(m_messages->Messages.size(), 1);
        QVERIFY(m_messages->Messages.first().Text.contains(QStringLiteral("neue, leere Datenbank")));
        QVERIFY(!m_windows->Splash()->isVisible());
        QVERIFY(Optionen.DB().Silent);

        const QByteArray bytes = ReadBytes(m_db->IniPath);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY2(text.contains(QStringLiteral("Pfad=") + templates), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("FileName=") + file));
        QVERIFY(!text.contains(QStringLiteral("Geheim123")));
        QVERIFY(text.contains(QStringLiteral("SQLpassword=") + SecretStore::Marker));

        EndProgram();
        m_boxes.clear();
        m_messages->Messages.clear();
        StartProgram();
        QSignalSpy again(&m_windows->Main(), &TFmain::Gestartet);
        QTRY_COMPARE(again.count(), 1);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(Optionen.DB().FileName, file);
        QCOMPARE(Optionen.DB().SQLpassword, QStringLiteral("Geheim123"));
        QVERIFY(Optionen.DB().Connected());
    }

    void cancelAfterAKindChangeLeavesFileAndConnectionUntouched()
    {
        StartNormally();
        const QStringList before = Settings(m_db->IniPath);
        InSettings([](TFOptForm *dialog) {
            WhenModal<TFZrADOArt>([](TFZrADOArt *art) {
                art->RadioItems->button(2)->click();
                art->OkButton->Click();
            });
            WhenModal<TFZrAdoSqlSVR>([](TFZrAdoSqlSVR *sql) {
                sql->Eserver->setText(QStringLiteral("anderer-server"));
                sql->OkButton->Click();
            });
            dialog->ButtonDbChange->Click();
            QVERIFY(dialog->DBMemo->toPlainText().startsWith(QStringLiteral("SQL-Server:\tanderer-server")));
            dialog->CancelButton->Click();
        });
        QCOMPARE(Settings(m_db->IniPath), before);
        QCOMPARE(Optionen.DB().Typ, 1);
        QCOMPARE(Optionen.DB().FileName, m_db->Path);
        QVERIFY(Optionen.DB().Connected());
        QCOMPARE(m_db->Count(QStringLiteral("Ausstellungen")), 2);
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
    }

    // Apply, then cancel: what was applied stays. The folder loses its trailing backslash, printer and last
    // show reach the file unchanged, the class list is read again and the open show reopened.
    void applyThenCancelKeepsWhatWasApplied()
    {
        TIniFile(m_db->IniPath)
            .WriteString(QStringLiteral("Printer"), QStringLiteral("default"), QStringLiteral("Laser Büro"));
        StartNormally();
        QCOMPARE(Optionen.AusKlassen().Count(), 3);
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) "
                                          "VALUES ('Kastraten','J',2,2)")));
        const int rows = GridRows(m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid")));
        const QString chosen = QFileInfo(m_db->Path).absolutePath();
        InSettings([&](TFOptForm *dialog) {
            QVERIFY(dialog->LabelIniDatei->text().contains(m_db->IniPath));
            WhenModal<QFileDialog>([&](QFileDialog *folder) {
                QCOMPARE(folder->objectName(), QStringLiteral("FolderDialog"));
                folder->setDirectory(chosen);
                QTRY_COMPARE(folder->selectedFiles().value(0), chosen);
                QMetaObject::invokeMethod(folder, "accept");
            });
            dialog->BtnVZVorlagen->Click();
            QCOMPARE(dialog->EVzVorlagen->text(), chosen);
            QCOMPARE(TIniFile(m_db->IniPath).ReadString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad")), QString());
            dialog->EVzVorlagen->setText(QStringLiteral("/opt/mivo/vorlagen\\"));
            dialog->UeberButton->Click();
            QVERIFY(dialog->isVisible());
            dialog->CancelButton->Click();
        });
        const TIniFile ini(m_db->IniPath);
        QCOMPARE(ini.ReadString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad")),
                 QStringLiteral("/opt/mivo/vorlagen"));
        QCOMPARE(ini.ReadString(QStringLiteral("Printer"), QStringLiteral("Default")), QStringLiteral("Laser Büro"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 0), 1);
        QCOMPARE(Optionen.VorlagenPfad(), QStringLiteral("/opt/mivo/vorlagen"));
        QCOMPARE(Optionen.Drucker, QStringLiteral("Laser Büro"));
        QVERIFY(Optionen.DB().Connected());
        QVERIFY(Optionen.DB().Silent);
        QCOMPARE(Optionen.AusKlassen().Count(), 4);
        QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
        QCOMPARE(GridRows(m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"))), rows);
        QVERIFY(m_messages->Messages.isEmpty());
    }

    // A new, empty database has neither the open show nor classes: the show is closed.
    void applyingANewDatabaseClosesAShowItLacks()
    {
        StartNormally();
        const QString file = QFileInfo(m_db->Path).absolutePath() + QStringLiteral("/leer.db");
        InSettings([&](TFOptForm *dialog) {
            ChooseDatabaseFile(file);
            dialog->ButtonDbChange->Click();
            dialog->OkButton->Click();
        });
        QCOMPARE(Optionen.DB().FileName, file);
        QVERIFY(Optionen.DB().Connected());
        QCOMPARE(Optionen.AusKlassen().Count(), 0);
        QCOMPARE(m_windows->Main().AktAusstellungID(), -1);
        QCOMPARE(m_windows->Main().findChild<QLabel *>(QStringLiteral("LabelAustellungName"))->text(),
                 QStringLiteral("Bitte wählen Sie eine Ausstellung"));
        const TIniFile ini(m_db->IniPath);
        QCOMPARE(ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("FileName")), file);
    }

    // A connection that does not open after the apply is said with its reason; OK keeps the dialog open, and
    // the window is cleared without losing the last show in the settings.
    void failedReconnectIsReported()
    {
        StartNormally();
        const QString file = QFileInfo(m_db->Path).absolutePath() + QStringLiteral("/kein.db");
        {
            QFile junk(file);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray(4096, 'x'));
        }
        bool stayedOpen = false;
        InSettings([&](TFOptForm *dialog) {
            ChooseDatabaseFile(file);
            dialog->ButtonDbChange->Click();
            QVERIFY(m_messages->Messages.isEmpty());
            dialog->OkButton->Click();
            stayedOpen = dialog->isVisible();
            dialog->CancelButton->Click();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(m_messages->Messages.size(), 1);
        QVERIFY2(m_messages->Messages.first().Text.startsWith(
                     QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: ")),
                 qPrintable(m_messages->Messages.first().Text));
        QVERIFY(!Optionen.DB().Connected());
        QCOMPARE(m_windows->Main().AktAusstellungID(), -1);
        QCOMPARE(TIniFile(m_db->IniPath).ReadInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 0), 1);

        // Back to the database that holds the last show: the switch opens it again.
        m_messages->Messages.clear();
        InSettings([&](TFOptForm *dialog) {
            ChooseDatabaseFile(m_db->Path);
            dialog->ButtonDbChange->Click();
            dialog->OkButton->Click();
        });
        QVERIFY(m_messages->Messages.isEmpty());
        QVERIFY(Optionen.DB().Connected());
        QCOMPARE(Optionen.DB().FileName, m_db->Path);
        QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
        QVERIFY(GridRows(m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"))) > 0);
    }

    // A settings folder that cannot be written: the file moves to the user's configuration folder and the
    // dialog says so; when that cannot be written either, the apply says why.
    void unwritableSettingsFolderFallsBackAndFailuresAreReported()
    {
        StartNormally();
        const QString folder = QFileInfo(m_db->Path).absolutePath();
        {
            QFile notAFolder(folder + QStringLiteral("/programm"));
            QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        }
        const QString userFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/mivo/FALLBACK.INI");
        QFile::remove(userFile);
        Optionen.SetIniFileNameOverride(folder + QStringLiteral("/programm/FALLBACK.INI"));
        QCOMPARE(Optionen.IniFileName(), userFile);
        InSettings([&](TFOptForm *dialog) {
            QVERIFY2(dialog->LabelIniDatei->text().contains(QStringLiteral("schreibgeschützt")),
                     qPrintable(dialog->LabelIniDatei->text()));
            QVERIFY(dialog->LabelIniDatei->text().contains(userFile));
            dialog->OkButton->Click();
        });
        QCOMPARE(TIniFile(userFile).ReadString(QStringLiteral("DataBase"), QStringLiteral("FileName")), m_db->Path);
        QVERIFY(m_messages->Messages.isEmpty());

        QVERIFY(QFile::remove(userFile));
        QVERIFY(QDir().mkpath(userFile)); // a folder in the file's place cannot be written
        bool stayedOpen = false;
        InSettings([&](TFOptForm *dialog) {
            dialog->OkButton->Click();
            stayedOpen = dialog->isVisible();
            dialog->CancelButton->Click();
        });
        QDir(userFile).removeRecursively();
        Optionen.SetIniFileNameOverride(m_db->IniPath);
        QVERIFY(stayedOpen);
        // The closing message dialog could not save its place either: told once, at the first window.
        QCOMPARE(m_messages->Messages.size(), 2);
        QVERIFY2(m_messages->Messages.first().Text.startsWith(
                     QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\nDie Einstellungsdatei")),
                 qPrintable(m_messages->Messages.first().Text));
        QVERIFY(m_messages->Messages.last().Text.startsWith(
            QStringLiteral("Die Fensterposition konnte nicht gespeichert werden:\r\nDie Einstellungsdatei")));
        // The running program still took the settings.
        QVERIFY(Optionen.DB().Connected());
    }

    // A read-only settings file, and a read-only copy in the user's folder: the apply and the first window
    // that cannot save its place say why, and the file stays as it was.
    void readOnlySettingsFileStaysAsItWas()
    {
        StartNormally();
        const QString userFile =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mivo/MIVO.INI");
        QVERIFY(QDir().mkpath(QFileInfo(userFile).absolutePath()));
        QFile::remove(userFile);
        QVERIFY(QFile::copy(m_db->IniPath, userFile));
        // The database stays usable for the apply's reconnect.
        QVERIFY(QFile::setPermissions(QFileInfo(m_db->Path).absolutePath(), FolderOpenToAll));
        QVERIFY(QFile::setPermissions(m_db->Path, WritableForAll));
        QVERIFY(QFile::setPermissions(userFile, ReadOnlyForAll));
        QVERIFY(QFile::setPermissions(m_db->IniPath, ReadOnlyForAll));
        const QByteArray before = ReadBytes(m_db->IniPath);
        bool stayedOpen = false;
        {
            TActAsNobody nobody;
            QVERIFY(nobody.Ok);
            InSettings([&](TFOptForm *dialog) {
                dialog->EVzVorlagen->setText(QStringLiteral("/anderswo"));
                dialog->OkButton->Click();
                stayedOpen = dialog->isVisible();
                dialog->CancelButton->Click();
            });
            InSettings([](TFOptForm *dialog) { dialog->CancelButton->Click(); });
        }
        QFile::remove(userFile);
        QVERIFY(stayedOpen);
        QCOMPARE(ReadBytes(m_db->IniPath), before);
        const QStringList texts = m_messages->Texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(
            texts[0].startsWith(
                QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\nDie Einstellungsdatei")) &&
                texts[0].endsWith(QStringLiteral("kann nicht geschrieben werden: Die Datei ist schreibgeschützt.")),
            qPrintable(texts[0]));
        QVERIFY2(texts[1].startsWith(QStringLiteral("Die Fensterposition konnte nicht gespeichert werden:\r\n")) &&
                     texts[1].endsWith(QStringLiteral("Die Datei ist schreibgeschützt.")),
                 qPrintable(texts[1]));
    }

    // A server password typed into the connection dialog is never seen in clear: not in the settings file,
    // the dialog's description of the connection, a message on the failed connect, a log line, or a backup
    // made on that connection object. (The program writes no crash reports.)
    void serverPasswordNeverInClear()
    {
        const QString password = QStringLiteral("Geheim'Pa55;{x}");
        // Pieces that no protected value (base64) can hold, and that a quoted or cut password still shows.
        const QStringList pieces{password, QStringLiteral("Geheim"), QStringLiteral("Pa55;")};
        const auto leaks = [&](const QString &text) {
            QStringList found;
            for (const QString &piece : pieces)
                if (text.contains(piece))
                    found << piece;
            return found.join(QLatin1Char(' '));
        };
        TLogCapture log;
        StartNormally();
        QString memo;
        bool stayedOpen = false;
        InSettings([&](TFOptForm *dialog) {
            WhenModal<TFZrADOArt>([](TFZrADOArt *art) {
                art->RadioItems->button(2)->click();
                art->OkButton->Click();
            });
            WhenModal<TFZrAdoSqlSVR>([&](TFZrAdoSqlSVR *sql) {
                sql->Eserver->setText(QStringLiteral("127.0.0.1,1"));
                sql->EDataBase->setText(QStringLiteral("Katzen"));
                sql->Eusername->setText(QStringLiteral("buero"));
                sql->EPassword->setText(password);
                sql->OkButton->Click();
            });
            dialog->ButtonDbChange->Click();
            memo = dialog->DBMemo->toPlainText();
            dialog->OkButton->Click();
            stayedOpen = dialog->isVisible();
            dialog->CancelButton->Click();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(Optionen.DB().SQLpassword, password);
        QVERIFY(!Optionen.DB().Connected());
        QVERIFY2(!m_messages->Messages.isEmpty(), "the failed connect was not reported");

        // A backup made on the connection object that still holds the password.
        QTemporaryDir backupFolder;
        Optionen.DB().Typ = 1;
        Optionen.DB().FileName = m_db->Path;
        QVERIFY(Optionen.DB().Connect());
        {
            TFBackup window;
            QString folder;
            ChooseInFileDialog(window.FolderDlg(), backupFolder.path());
            QVERIFY(window.DoBackup(folder));
        }
        const QStringList backups = QDir(backupFolder.path()).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
        // The capture works: a warning and a line on the error output are in it.
        qWarning("Protokollprobe");
        std::fprintf(stderr, "Fehlerausgabeprobe\n");
        const QString logged = log.Stop();
        QVERIFY(logged.contains(QStringLiteral("Protokollprobe")) &&
                logged.contains(QStringLiteral("Fehlerausgabeprobe")));

        const QByteArray settings = ReadBytes(m_db->IniPath);
        QVERIFY(settings.contains("SQLpassword="));
        QVERIFY2(leaks(QString::fromUtf8(settings)).isEmpty(), settings.constData());
        QVERIFY2(leaks(memo).isEmpty(), qPrintable(memo));
        for (const QString &text : m_messages->Texts() + m_boxes)
            QVERIFY2(leaks(text).isEmpty(), qPrintable(text));
        QVERIFY2(leaks(logged).isEmpty(), qPrintable(logged));
        const QString backup = QString::fromUtf8(ReadBytes(backupFolder.filePath(backups.first())));
        QVERIFY(backup.contains(QStringLiteral("INSERT INTO")));
        QVERIFY2(leaks(backup).isEmpty(), qPrintable(leaks(backup)));
    }
};

QTEST_MAIN(TestFOptForm)
#include "tst_foptform.moc"
