/*
 * Checks how the program's settings are loaded, saved, cleared and copied, and how the start
 * sequence uses them to open the database and move the splash window on. The tests share the
 * global Optionen, so init points it at an ini path in a temporary folder with no file there, and
 * cleanup disconnects and clears it again. Tests that need a database build a small SQLite file;
 * whether it holds the class table decides if Optionen.Connect succeeds. Messages are caught by a
 * TRecordingNotifier, which has to exist before the call under test, and are then compared by
 * text, kind and number.
 */
#include "app/fstart.h"
#include "base/notifier.h"
#include "records/optionen.h"
#include "app/startup.h"
#include "base/textfunctions.h"
#include "data/zradotable.h"
#include "records/ausklassenliste.h"
#include "tests/support/faultinjection.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

// Opened without text mode, so line ends come back as they are on disk and two results can be
// compared byte for byte. A file that cannot be opened gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A SQLite file with the class table only, enough for Optionen.Connect.
QString makeClassDatabase(const QTemporaryDir &dir, bool withTable)
{
    const QString path = dir.filePath(QStringLiteral("klassen.db"));
    QFile(path).open(QIODevice::WriteOnly); // an empty file is an empty database
    TZrADOTable db;
    // A failure here is reported through the empty return value and not as a message.
    db.Silent = true;
    db.Typ = 1;
    db.FileName = path;
    if (!db.Connect())
        return QString();
    if (withTable) {
        db.execSQL(QStringLiteral("CREATE TABLE AusKlassen (AusKlasseID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "Bez VARCHAR(50) NOT NULL DEFAULT '', active VARCHAR(1) NOT NULL DEFAULT 'J', "
                                  "MeldebogenSpalte INTEGER NOT NULL DEFAULT 0, "
                                  "MeldebogenZeile INTEGER NOT NULL DEFAULT 0)"));
        // Inserted against the sheet order on purpose: both classes are in row 1, but this one is
        // in column 2 and the next in column 1. Reading them by ID would put "Jugend" first.
        db.execSQL(QStringLiteral("INSERT INTO AusKlassen (Bez, active, MeldebogenSpalte, MeldebogenZeile) "
                                  "VALUES ('Jugend', 'J', 2, 1)"));
        db.execSQL(QStringLiteral("INSERT INTO AusKlassen (Bez, active, MeldebogenSpalte, MeldebogenZeile) "
                                  "VALUES ('Offene Klasse', 'N', 1, 1)"));
    } else {
        // Leaves a valid database that opens normally, so that only loading the classes can fail.
        db.execSQL(QStringLiteral("CREATE TABLE Sonstiges (x INTEGER)"));
    }
    return path;
}

} // namespace

class TestOptionen : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run, so the ini path is the same for every test and init has to
    // remove what the last one wrote.
    QTemporaryDir m_dir;
    QString m_ini;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_ini = m_dir.filePath(QStringLiteral("MIVO.INI"));
        QFile::remove(m_ini);
        Optionen.SetIniFileNameOverride(m_ini);
        // A successful Connect turns Silent on, which would otherwise carry over into the next
        // test.
        Optionen.DB().Silent = false;
    }

    // Runs after failed tests as well, so the connection is closed here and not at the end of a
    // test. It is closed before Clear, which sets Typ back to -1.
    void cleanup()
    {
        Optionen.DB().Disconnect();
        Optionen.Clear();
        Optionen.AusKlassen().Clear();
        Optionen.DB().Silent = false;
        Optionen.SetIniFileNameOverride(QString());
    }

    void iniFileFollowsProgramFile()
    {
        // A null override brings back the default path, whose file name is the program name in
        // capitals with ".INI" added.
        Optionen.SetIniFileNameOverride(QString());
        QVERIFY(Optionen.IniFileName().endsWith(QStringLiteral("/TST_OPTIONEN.INI")));
        QCOMPARE(ProgrammName(), QStringLiteral("TST_OPTIONEN"));
    }

    void missingFileGivesDefaults()
    {
        // Loading without a file is not the same as Clear: Typ and LetzteAusstellung become 0
        // here, while Clear leaves them at -1. Loading must not create the file either.
        Optionen.Load();
        QCOMPARE(Optionen.DB().Typ, 0);
        QCOMPARE(Optionen.LetzteAusstellung, 0);
        QCOMPARE(Optionen.Drucker, QString());
        QCOMPARE(Optionen.VorlagenPfad(), QString());
        QVERIFY(!QFile::exists(m_ini));
    }

    void clearResetsButKeepsBackupFolder()
    {
        // The slash at the end is dropped when the path is set, so "/tmp/sicher/" is read back as
        // "/tmp/sicher".
        Optionen.SetSicherungsPfad(QStringLiteral("/tmp/sicher/"));
        Optionen.Drucker = QStringLiteral("Laser");
        Optionen.Clear();
        QCOMPARE(Optionen.LetzteAusstellung, -1);
        QCOMPARE(Optionen.Drucker, QString());
        QCOMPARE(Optionen.DB().Typ, -1);
        QCOMPARE(Optionen.SicherungsPfad(), QStringLiteral("/tmp/sicher"));
        // Clear keeps this folder, so cleanup would not reset it and the next test would inherit
        // it.
        Optionen.SetSicherungsPfad(QString());
    }

    void saveWritesKeysInOrderAndProtectsSecrets()
    {
        Optionen.Clear();
        Optionen.DB().Typ = 2;
        Optionen.DB().SQLServer = QStringLiteral("srv");
        Optionen.DB().SQLDataBase = QStringLiteral("Katzen");
        Optionen.DB().SQLusername = QStringLiteral("büro");
        Optionen.DB().SQLpassword = QStringLiteral("Geheim123");
        Optionen.DB().ODBCdata = QStringLiteral("DSN=x;PWD=Odbc456");
        Optionen.Drucker = QStringLiteral("Laser im Büro");
        Optionen.LetzteAusstellung = 7;
        // A backslash at the end is removed as well, even after a path with forward slashes; the
        // file must hold "Pfad=/opt/vorlagen".
        Optionen.SetVorlagenPfad(QStringLiteral("/opt/vorlagen\\"));
        QVERIFY(Optionen.Save());

        const QString text = QString::fromUtf8(readAll(m_ini));
        // Neither the password nor the one inside the ODBC connect text may be readable in the
        // file. The list below therefore names only the keys of these two entries, not their
        // values.
        QVERIFY2(!text.contains(QStringLiteral("Geheim123")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Odbc456")));
        const QStringList expectedOrder = {
            QStringLiteral("[DataBase]"), QStringLiteral("ODBCdata="), QStringLiteral("Typ=2"),
            QStringLiteral("FileName="), QStringLiteral("SQLServer=srv"), QStringLiteral("SQLpassword="),
            QStringLiteral("SQLDataBase=Katzen"), QStringLiteral("SQLusername=büro"),
            QStringLiteral("initialcatalog="), QStringLiteral("[Printer]"), QStringLiteral("default=Laser im Büro"),
            QStringLiteral("[Ausstellung]"), QStringLiteral("Letzte=7"), QStringLiteral("[Vorlagen]"),
            QStringLiteral("Pfad=/opt/vorlagen")};
        // Each search begins behind the previous match, so a part that is present but too early
        // counts as missing. If "[Printer]" stood before "initialcatalog=", the search for it
        // would return -1.
        qsizetype at = 0;
        for (const QString &part : expectedOrder) {
            const qsizetype found = text.indexOf(part, at);
            QVERIFY2(found >= 0, qPrintable(part + QStringLiteral(" missing or out of order in\n") + text));
            at = found + part.size();
        }

        // Emptied first, so that the values compared below, the passwords in plain text among
        // them, can only come from the file.
        Optionen.Clear();
        Optionen.Load();
        QCOMPARE(Optionen.DB().Typ, 2);
        QCOMPARE(Optionen.DB().SQLpassword, QStringLiteral("Geheim123"));
        QCOMPARE(Optionen.DB().ODBCdata, QStringLiteral("DSN=x;PWD=Odbc456"));
        QCOMPARE(Optionen.DB().SQLusername, QStringLiteral("büro"));
        QCOMPARE(Optionen.Drucker, QStringLiteral("Laser im Büro"));
        QCOMPARE(Optionen.LetzteAusstellung, 7);
        QCOMPARE(Optionen.VorlagenPfad(), QStringLiteral("/opt/vorlagen"));
    }

    // The disk fills while the settings are saved, with room for the first keys but not for the rest:
    // the file keeps every old value, not a mix of old and new.
    void saveThatCannotCompleteLeavesTheOldFileWhole()
    {
        {
            // The inner block closes the file, so its content is on disk before it is read back.
            QFile file(m_ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[DataBase]\nODBCdata=\nTyp=1\nFileName=/daten/alt.db\nSQLServer=\nSQLpassword=\n"
                       "SQLDataBase=\nSQLusername=\ninitialcatalog=\n");
        }
        const QByteArray before = readAll(m_ini);
        Optionen.Load();
        Optionen.DB().FileName = QStringLiteral("/daten/neu.db");  // as long as the old name: it would fit
        Optionen.SetVorlagenPfad(QStringLiteral("/opt/vorlagen")); // new sections: the file has to grow
        // Starts as true, so that the check below passes only if Save itself reported the failure.
        bool saved = true;
        {
            // The limit is the size of the old file. Overwriting it in place would get the new
            // FileName in and fail only at the added sections, and the byte comparison below would
            // show that.
            TFilesCannotGrow full(rlim_t(before.size()));
            QVERIFY(full.Ok);
            saved = Optionen.Save();
        }
        QVERIFY(!saved);
        QCOMPARE(readAll(m_ini), before);
        QCOMPARE(Optionen.LastError,
                 QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden: Auf dem Datenträger ist "
                                "kein Platz mehr frei.")
                     .arg(m_ini));
    }

    void readsOldPlainFileWithOtherCase()
    {
        QFile f(m_ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Sections and keys are found whatever their case, lines may end in CR LF, and a password
        // stored in plain text is still accepted.
        f.write("[database]\r\nTYP=1\r\nfilename=/daten/katzen.db\r\nsqlPassword=alt\r\n"
                "[PRINTER]\r\nDefault=Tinte\r\n[ausstellung]\r\nletzte=0\r\n[Vorlagen]\r\nPfad=C:\\Vorlagen\\\r\n");
        f.close();
        Optionen.Load();
        QCOMPARE(Optionen.DB().Typ, 1);
        QCOMPARE(Optionen.DB().FileName, QStringLiteral("/daten/katzen.db"));
        QCOMPARE(Optionen.DB().SQLpassword, QStringLiteral("alt"));
        QCOMPARE(Optionen.Drucker, QStringLiteral("Tinte"));
        QCOMPARE(Optionen.LetzteAusstellung, 0);
        QCOMPARE(Optionen.VorlagenPfad(), QStringLiteral("C:\\Vorlagen"));
        // The next save rewrites the old password protected, into the same keys.
        QVERIFY(Optionen.Save());
        const QByteArray text = readAll(m_ini);
        QVERIFY(!text.contains("=alt"));
        // The section may keep its old spelling or take the new one, but it must not appear twice,
        // or the file would hold two sets of the same keys.
        QCOMPARE(text.count("[DataBase]") + text.count("[database]"), 1);
        QVERIFY(text.contains("Default=Tinte") || text.contains("Default=\r"));
    }

    void connectLoadsClassesAndMakesSilent()
    {
        QTemporaryDir dir;
        const QString db = makeClassDatabase(dir, true);
        QVERIFY(!db.isEmpty());
        Optionen.Clear();
        Optionen.DB().Typ = 1;
        Optionen.DB().FileName = db;
        // Declared before Connect, so that it would catch any message of that call.
        TRecordingNotifier messages;
        QVERIFY(Optionen.Connect());
        QVERIFY(Optionen.DB().Silent);
        QVERIFY(messages.Messages.isEmpty());
        // The class with active = 'N' is loaded too, which makes two. Both are in row 1, so the
        // column decides and "Offene Klasse" in column 1 comes first.
        QCOMPARE(Optionen.AusKlassen().Count(), 2);
        // Sheet order: row, then column.
        QCOMPARE(Optionen.AusKlassen().Items(0).Bez(), QStringLiteral("Offene Klasse"));
    }

    void failingClassLoadClosesConnection()
    {
        QTemporaryDir dir;
        const QString db = makeClassDatabase(dir, false);
        Optionen.Clear();
        Optionen.DB().Typ = 1;
        Optionen.DB().FileName = db;
        TRecordingNotifier messages;
        QVERIFY(!Optionen.Connect());
        // The database itself could be opened, but without its classes the connection is not kept.
        // A caller therefore never has to deal with a half-prepared connection after a failure.
        QVERIFY(!Optionen.DB().Connected());
        QCOMPARE(messages.Messages.size(), 1);
        // Only the fixed start of the text is compared; what follows it is shown if the check
        // fails.
        QVERIFY2(messages.Messages.first().startsWith(QStringLiteral("Fehler beim Laden der Ausstellungsklassen:")),
                 qPrintable(messages.Messages.first()));
    }

    void assignToCopiesAndConnectsTarget()
    {
        QTemporaryDir dir;
        const QString db = makeClassDatabase(dir, true);
        Optionen.Clear();
        Optionen.DB().Typ = 1;
        Optionen.DB().FileName = db;
        Optionen.Drucker = QStringLiteral("P");
        Optionen.LetzteAusstellung = 3;
        Optionen.SetVorlagenPfad(QStringLiteral("/v"));
        // Set only to prove that it is not carried over: the copy's backup folder must stay empty.
        Optionen.SetSicherungsPfad(QStringLiteral("/s"));
        Toptionen copy;
        // The source is never connected in this test, so the connection checked below is one that
        // AssignTo opened for the copy.
        QVERIFY(Optionen.AssignTo(copy));
        QVERIFY(copy.DB().Connected());
        QCOMPARE(copy.DB().FileName, db);
        QCOMPARE(copy.Drucker, QStringLiteral("P"));
        QCOMPARE(copy.LetzteAusstellung, 3);
        QCOMPARE(copy.VorlagenPfad(), QStringLiteral("/v"));
        QCOMPARE(copy.SicherungsPfad(), QString());
        Optionen.SetSicherungsPfad(QString());
    }

    // With no settings file the kind is ODBC with an empty connect text: the
    // connection error is shown, then the program says it ends and quits.
    void startupWithoutIniEnds()
    {
        TFStart splash;
        TRecordingNotifier messages;
        bool settingsShown = false;
        // The callback stands for the settings dialog, which is offered when the connection fails.
        // It changes nothing here, so the sequence gives up and returns false.
        QVERIFY(!RunStartupSequence(&splash, nullptr, [&] { settingsShown = true; }));
        QVERIFY(settingsShown);
        QCOMPARE(messages.Messages.size(), 2);
        QVERIFY2(messages.Messages.at(0).startsWith(
                     QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: ")),
                 qPrintable(messages.Messages.at(0)));
        QCOMPARE(messages.Messages.at(1), QStringLiteral("TST_OPTIONEN wird nun beendet"));
        QCOMPARE(messages.Kinds.at(1), TMessageKind::Hinweis);
        // The splash window stays at the step that failed, three steps in, with the text of
        // opening the database.
        QCOMPARE(splash.Position(), 3);
        QCOMPARE(splash.Text(), QStringLiteral("Datenbank öffnen...."));
    }

    void startupOpensDatabase()
    {
        QTemporaryDir dir;
        const QString db = makeClassDatabase(dir, true);
        // Written to the path that init set as override, which is where the start sequence looks
        // for its settings.
        TIniFile ini(m_ini);
        ini.WriteInteger(QStringLiteral("DataBase"), QStringLiteral("Typ"), 1);
        ini.WriteString(QStringLiteral("DataBase"), QStringLiteral("FileName"), db);
        TFStart splash;
        // Shown first, so that the check for an invisible window below proves that the sequence
        // took it away.
        splash.show();
        QWidget mainWindow;
        TRecordingNotifier messages;
        // No callback is passed, since the settings dialog is not needed when the database opens
        // at the first try.
        QVERIFY(RunStartupSequence(&splash, &mainWindow));
        QVERIFY(messages.Messages.isEmpty());
        QVERIFY(Optionen.DB().Silent);
        QVERIFY(!splash.isVisible());
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("TST_OPTIONEN 2.00"));
        // From now on a failing statement is only stored, never shown.
        QVERIFY(!Optionen.DB().OpenSQL(QStringLiteral("select * from Fehlt")));
        QVERIFY(messages.Messages.isEmpty());
        QVERIFY(Optionen.DB().LastError.startsWith(QStringLiteral("OpenSQL fehlgeschlagen! Grund:\r\n")));
    }

    // A database file another program keeps locked: after a few seconds the user is asked whether to try again,
    // and the next try opens it once the other program let go.
    void startupAsksAgainWhileAnotherProgramHoldsTheFile()
    {
        QTemporaryDir dir;
        const QString db = makeClassDatabase(dir, true);
        TIniFile ini(m_ini);
        ini.WriteInteger(QStringLiteral("DataBase"), QStringLiteral("Typ"), 1);
        ini.WriteString(QStringLiteral("DataBase"), QStringLiteral("FileName"), db);
        // A second connection in the same process plays the other program.
        TZrADOTable other;
        other.Typ = 1;
        other.FileName = db;
        other.Silent = true;
        QVERIFY(other.Connect());
        // BEGIN EXCLUSIVE takes SQLite's lock on the file at once, without waiting for a write,
        // and holds it until the ROLLBACK.
        QVERIFY2(other.execSQL(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(other.LastError));

        // Answers the question by letting the other program go.
        struct TReleasingNotifier : TRecordingNotifier
        {
            // Not owned. It has to be set before the sequence starts, because Show uses it as soon
            // as the question comes.
            TZrADOTable *Other = nullptr;
            bool Show(TMessageKind kind, const QString &text) override
            {
                if (kind == TMessageKind::Frage)
                    Other->execSQL(QStringLiteral("ROLLBACK"));
                // The lock is already gone when the answer is returned, so the try that follows it
                // finds the file free.
                return TRecordingNotifier::Show(kind, text);
            }
        } messages;
        messages.Other = &other;
        TFStart splash;
        splash.show();
        QWidget mainWindow;
        bool settingsShown = false;
        QVERIFY(RunStartupSequence(&splash, &mainWindow, [&] { settingsShown = true; }));
        QVERIFY(!settingsShown);
        // Exactly one message: the question came once, the second try succeeded, and no connection
        // error was shown in between.
        QCOMPARE(messages.Kinds, QList<TMessageKind>{TMessageKind::Frage});
        QVERIFY2(messages.Messages.first().startsWith(
                     QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.\r\n")),
                 qPrintable(messages.Messages.first()));
        QVERIFY(messages.Messages.first().endsWith(QStringLiteral("Erneut versuchen?")));
        QVERIFY(Optionen.DB().Connected());

        // "Nein" ends the program without the settings dialog.
        Optionen.DB().Disconnect();
        QVERIFY2(other.execSQL(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(other.LastError));
        // Takes over from the notifier above, which is still alive but would release the lock when
        // asked. The answer false stands for "Nein".
        TRecordingNotifier refusing;
        refusing.Answer = false;
        QVERIFY(!RunStartupSequence(&splash, &mainWindow, [&] { settingsShown = true; }));
        QVERIFY(!settingsShown);
        // The question is followed directly by the closing notice. Unlike a start without
        // settings, a refused retry shows no connection error.
        QCOMPARE(refusing.Kinds, (QList<TMessageKind>{TMessageKind::Frage, TMessageKind::Hinweis}));
        QCOMPARE(refusing.Messages.last(), QStringLiteral("TST_OPTIONEN wird nun beendet"));
        // Ends the transaction before the connection and then the temporary folder are destroyed.
        other.execSQL(QStringLiteral("ROLLBACK"));
    }

    void splashWindow()
    {
        TFStart splash;
        QCOMPARE(splash.windowTitle(), QStringLiteral("Start"));
        QCOMPARE(splash.size(), QSize(450, 224));
        QCOMPARE(splash.Position(), 0);
        QCOMPARE(splash.Maximum(), 35);
        // Step adds to the position and replaces the text: 1 + 2 gives 3, with the text of the
        // second call.
        splash.Step(1, QStringLiteral("Laden...."));
        splash.Step(2, QStringLiteral("Einstellungen...."));
        QCOMPARE(splash.Position(), 3);
        QCOMPARE(splash.Text(), QStringLiteral("Einstellungen...."));
        // Steps in quick succession are painted together; the last one is always shown.
        splash.Step(100, QStringLiteral("Fertig"));
        // 3 + 100 would be 103, but the position stops at the maximum of 35.
        QCOMPARE(splash.Position(), 35);
        // Reads the child widgets themselves, because steps painted together could leave them
        // behind the values that Position and Text return.
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Fertig"));
        QCOMPARE(splash.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value(), 35);
    }
};

// Creates the application object the widgets need and runs the private slots in the order of their
// declaration, each test between init and cleanup. The moc file is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOptionen)
#include "tst_optionen.moc"
