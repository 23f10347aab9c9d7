/*
 * Drives the dialogs that choose and edit a database connection, some directly and some through
 * TZrADOTable::Configure. Each test first registers handlers that play the user, then makes the
 * blocking call that opens the windows, and afterwards checks what was written back to the
 * connection. A fresh TIAdo and window check surround each test, while the temporary folder and
 * the settings file serve the whole run. Connection kinds are plain numbers here: 0 leads to the
 * ODBC dialog, 1 to a database file and 2 to the SQL Server dialog.
 */
#include "base/notifier.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "data/odbcdatabase.h"
#include "data/odbcfunctions.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "dialogs/fodbcverbindung.h"
#include "dialogs/fzradoart.h"
#include "dialogs/fzradoda400.h"
#include "dialogs/fzradosqlsvr.h"
#include "dialogs/iado.h"
#include "tests/support/windowtestsupport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

/** The registered name of the SQLite 3 ODBC driver (package libsqliteodbc), or empty. */
QString SqliteDriverName()
{
    // The comparison ignores case, but the name is returned as the driver manager spells it, since
    // the caller looks it up in the driver list and puts it into the connect text.
    const QStringList drivers = TOdbcDatabase::InstalledDrivers();
    for (const QString &name : drivers)
        if (name.compare(QStringLiteral("SQLite3"), Qt::CaseInsensitive) == 0)
            return name;
    // An empty name tells the caller to skip its test instead of failing it.
    return {};
}

} // namespace

class TestConnectionDialogs : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    // Rebuilt for each test; it holds the OpenDialog1 that Configure uses to ask for a database
    // file.
    std::unique_ptr<TIAdo> m_iAdo;
    // Shared by all tests, so files made by one are still there for the next; each test uses its
    // own file names.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Test mode makes QStandardPaths return separate folders, which keeps the user's own
        // settings and data out of the run.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        Optionen.SetIniFileNameOverride(m_dir.filePath(QStringLiteral("MIVO.INI")));
    }
    void cleanupTestCase() { Optionen.SetIniFileNameOverride(QString()); }
    void init()
    {
        // Made anew for each test, so a window that never opened is charged to the test that
        // waited for it.
        m_windowCheck = std::make_unique<TWindowCheck>();
        m_iAdo = std::make_unique<TIAdo>();
    }
    void cleanup()
    {
        // The check goes first, while the dialogs held by TIAdo still exist.
        m_windowCheck.reset();
        m_iAdo.reset();
    }

    void kindDialogWantsAChoice()
    {
        TFZrADOArt dialog;
        TMessageRecorder messages;
        int kind = -1;
        // The handler runs inside ChooseArt below. A failed QCOMPARE in it leaves only the lambda,
        // not the test function, but still marks the test as failed.
        WhenModal<TFZrADOArt>([&](TFZrADOArt *art) {
            QCOMPARE(art->windowTitle(), QStringLiteral("Datenbank konfigurieren"));
            QCOMPARE(art->ItemIndex(), -1);
            // With nothing chosen, OK must show the message and leave the dialog open, so that the
            // user can still choose.
            art->OkButton->Click();
            QVERIFY(art->isVisible());
            QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Bitte wählen Sie etwas aus!")});
            // Clicks near the corner instead of the centre: a radio button reacts only on its
            // circle and text, and the centre of a wide button may lie outside both.
            QTest::mouseClick(art->findChild<QRadioButton *>(QStringLiteral("RadioItem2")), Qt::LeftButton, {},
                              QPoint(5, 5));
            art->OkButton->Click();
        });
        QVERIFY(dialog.ChooseArt(QStringLiteral("Datenbank konfigurieren"), kind));
        QCOMPARE(kind, 2);

        // Cancel keeps the kind, whatever was clicked.
        WhenModal<TFZrADOArt>([&](TFZrADOArt *art) {
            // The kind passed in is preselected, so the 2 from the first round shows up here.
            // Clicking item 0 and then cancelling must leave it at 2.
            QCOMPARE(art->ItemIndex(), 2);
            art->RadioItems->button(0)->click();
            art->CancelButton->Click();
        });
        QVERIFY(!dialog.ChooseArt(QStringLiteral("x"), kind));
        QCOMPARE(kind, 2);
    }

    // Cancelling keeps all four fields even after typing; OK writes them back as typed.
    void connectionDialogsWriteBackOnlyWhenConfirmed()
    {
        TZrADOTable db;
        db.SQLServer = QStringLiteral("alt-server");
        db.SQLDataBase = QStringLiteral("Katzen");
        db.SQLusername = QStringLiteral("büro");
        db.SQLpassword = QStringLiteral("Alt123");
        TFZrAdoSqlSVR sqlServer;
        QCOMPARE(sqlServer.windowTitle(), QStringLiteral("SQL-Server"));
        QCOMPARE(sqlServer.EPassword->echoMode(), QLineEdit::Password);
        // The style hint returns the masking character as a number, hence the int around the
        // asterisk.
        QCOMPARE(sqlServer.EPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                         sqlServer.EPassword),
                 int('*'));
        WhenShown(&sqlServer, [&] {
            QCOMPARE(sqlServer.EDataBase->text(), QStringLiteral("Katzen"));
            QCOMPARE(sqlServer.EPassword->text(), QStringLiteral("Alt123"));
            // Two fields are really changed before Cancel; otherwise the unchanged values
            // afterwards would prove nothing.
            TypeText(sqlServer.Eserver, QStringLiteral("neu"));
            TypeText(sqlServer.EPassword, QStringLiteral("neu"));
            sqlServer.CancelButton->Click();
        });
        QVERIFY(!sqlServer.EditConnection(db));
        QCOMPARE(db.SQLServer, QStringLiteral("alt-server"));
        QCOMPARE(db.SQLpassword, QStringLiteral("Alt123"));

        WhenShown(&sqlServer, [&] {
            // The blanks at both ends must survive, as must the semicolon in the password below:
            // the dialog neither trims nor rejects what was typed. The doubled backslash is a
            // single one in the field.
            sqlServer.Eserver->setText(QStringLiteral(" srv\\inst "));
            // An emptied field must overwrite the old value "Katzen" instead of counting as left
            // alone.
            sqlServer.EDataBase->clear();
            sqlServer.EPassword->setText(QStringLiteral("Neu;456"));
            sqlServer.OkButton->Click();
        });
        QVERIFY(sqlServer.EditConnection(db));
        QCOMPARE(db.SQLServer, QStringLiteral(" srv\\inst "));
        QCOMPARE(db.SQLDataBase, QString());
        // This field was not touched in the dialog, so OK writes back the value it was opened
        // with.
        QCOMPARE(db.SQLusername, QStringLiteral("büro"));
        QCOMPARE(db.SQLpassword, QStringLiteral("Neu;456"));

        TFZrADODA400 iSeries;
        QCOMPARE(iSeries.windowTitle(), QStringLiteral("IBM iSeries OLE DB für DA400"));
        WhenShown(&iSeries, [&] {
            iSeries.EInitialCatalog->setText(QStringLiteral("KATZLIB"));
            iSeries.OkButton->Click();
        });
        QVERIFY(iSeries.EditConnection(db));
        QCOMPARE(db.initialcatalog, QStringLiteral("KATZLIB"));
        // The catalogue has a field of its own in the connection: SQLDataBase is still empty from
        // the SQL Server round above and must stay so.
        QCOMPARE(db.SQLDataBase, QString());
    }

    // Kind 1: a name that does not exist yet becomes a new, empty database with the schema.
    void configureCreatesANewDatabaseFile()
    {
        TMessageRecorder messages;
        TZrADOTable db;
        db.Silent = true;
        db.FileName = m_dir.filePath(QStringLiteral("alt.mivo"));
        const QString file = m_dir.filePath(QStringLiteral("neu.mivo"));
        // Both handlers are registered before Configure, which opens the kind dialog first and the
        // file dialog after it.
        WhenModal<TFZrADOArt>([](TFZrADOArt *art) {
            art->RadioItems->button(1)->click();
            art->OkButton->Click();
        });
        WhenModal<QFileDialog>([&](QFileDialog *dialog) {
            QCOMPARE(dialog, m_iAdo->OpenDialog1());
            SelectInFileDialog(dialog, file);
            // accept is protected in QFileDialog, so it is called by name through the meta object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QVERIFY(db.Configure(nullptr, QStringLiteral("Datenbank konfigurieren")));
        QCOMPARE(messages.Messages.size(), 1);
        QVERIFY2(messages.Messages.first().Text.contains(QStringLiteral("neue, leere Datenbank")),
                 qPrintable(messages.Messages.first().Text));
        QCOMPARE(db.Typ, 1);
        QCOMPARE(db.FileName, file);
        QVERIFY2(db.Connected(), qPrintable(db.LastError));
        // One query checks two things: the table exists, so the schema was created, and the count
        // of 0 shows that no rows came with it.
        auto rs = db.OpenSQL(QStringLiteral("select count(*) from Ausstellungen"));
        QVERIFY2(rs, qPrintable(db.LastError));
        QCOMPARE(rs->Fields().Item(0).AsString(), QStringLiteral("0"));
        // Closed before the second Configure, which drops the connection this recordset was read
        // from.
        rs->Close();

        // Cancelling the file dialog leaves the connection closed and reports false.
        WhenModal<TFZrADOArt>([](TFZrADOArt *art) {
            QCOMPARE(art->ItemIndex(), 1);
            art->OkButton->Click();
        });
        // The file dialog opens on the file in use, here the one created in the first half.
        WhenModal<QFileDialog>([&](QFileDialog *dialog) {
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("neu.mivo"));
            dialog->reject();
        });
        // Cancelling costs the connection but not the file name, so the database can still be
        // opened again.
        QVERIFY(!db.Configure(nullptr, QStringLiteral("x")));
        QVERIFY(!db.Connected());
        QCOMPARE(db.FileName, file);
    }

    void configureSqlServerCancelStillReconnects()
    {
        TZrADOTable db;
        db.Silent = true;
        db.Typ = 2;
        // Host and port in SQL Server notation: port 1 on the local machine, where normally
        // nothing answers. The attempt is meant to fail without needing a server.
        db.SQLServer = QStringLiteral("127.0.0.1,1");
        WhenModal<TFZrADOArt>([](TFZrADOArt *art) {
            QCOMPARE(art->ItemIndex(), 2);
            art->OkButton->Click();
        });
        WhenModal<TFZrAdoSqlSVR>([](TFZrAdoSqlSVR *dialog) {
            dialog->Eserver->setText(QStringLiteral("anders"));
            dialog->CancelButton->Click();
        });
        // Emptied first, so that the text found afterwards must come from the attempt made by
        // Configure.
        db.LastError.clear();
        // True although the connection failed: after a cancelled SQL Server dialog Configure
        // carries on with the old values. The file and ODBC dialogs report false when cancelled.
        QVERIFY(db.Configure(nullptr, QStringLiteral("x")));
        QCOMPARE(db.SQLServer, QStringLiteral("127.0.0.1,1"));
        QVERIFY(db.LastError.startsWith(
            QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: ")));
    }

    void odbcConnectTextForTheSqliteDriverConnects()
    {
        const QString driver = SqliteDriverName();
        if (driver.isEmpty())
            QSKIP("the SQLite ODBC driver (package libsqliteodbc) is not registered");
        TRecordingNotifier notices;
        TMessageRecorder messages;
        TZrADOTable db;
        db.Silent = true;
        db.Typ = 0;
        const QString file = m_dir.filePath(QStringLiteral("odbc.db"));
        // Typ 0 is already preselected, so OK is enough to reach the ODBC dialog.
        WhenModal<TFZrADOArt>([](TFZrADOArt *art) { art->OkButton->Click(); });
        WhenModal<TFODBCVerbindung>([&](TFODBCVerbindung *dialog) {
            QVERIFY(dialog->MemoVerbindung->toPlainText().isEmpty());
            // The driver comes from the driver manager's list.
            const int index = dialog->cbTreiber->findText(driver);
            // findText gives -1 for a missing entry, and position 0 is not accepted for a driver
            // either.
            QVERIFY(index > 0);
            dialog->cbTreiber->setCurrentIndex(index);
            // Setting the index in code does not emit activated, which Qt sends only for a choice
            // by the user, so the signal is sent by hand.
            emit dialog->cbTreiber->activated(index);
            QCOMPARE(dialog->MemoVerbindung->toPlainText(), QStringLiteral("DRIVER={%1}").arg(driver));
            // For a driver named SQLite3 the memo now holds DRIVER={SQLite3};Database= followed by
            // the path of odbc.db.
            dialog->MemoVerbindung->setPlainText(dialog->MemoVerbindung->toPlainText() + QStringLiteral(";Database=") +
                                                 file);
            dialog->btnTesten->Click();
            QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Die Verbindung wurde erfolgreich hergestellt.")});
            QVERIFY(notices.Messages.isEmpty());
            dialog->OkButton->Click();
        });
        QVERIFY(db.Configure(nullptr, QStringLiteral("x")));
        // The driver's completed text drops the DRIVER entry; it is put back so the text connects again.
        QVERIFY2(db.ODBCdata.startsWith(QStringLiteral("DRIVER={%1};").arg(driver)), qPrintable(db.ODBCdata));
        QVERIFY2(db.ODBCdata.contains(QStringLiteral("Database=") + file, Qt::CaseInsensitive),
                 qPrintable(db.ODBCdata));
        QVERIFY2(db.Connected(), qPrintable(db.LastError));
        // The kind of database has to be recognised from the connection itself, as Typ says only
        // that it is ODBC.
        QCOMPARE(db.Backend(), TSqlBackend::SQLite);
        QVERIFY(notices.Messages.isEmpty());
    }

    // A failing connect text shows the driver manager's records without the password, and the dialog stays.
    void wrongOdbcConnectTextShowsTheDiagnosticRecords()
    {
        TRecordingNotifier notices;
        // The braces keep the semicolon inside the password; without them the value would end at
        // "Geheim".
        QString text = QStringLiteral("DRIVER={Kein solcher Treiber};UID=kasse;PWD={Geheim;123}");
        WhenModal<TFODBCVerbindung>([&](TFODBCVerbindung *dialog) {
            // The dialog takes the text apart: the memo shows it without the PWD entry, and the
            // password field gets the bare value without braces. ConnectText must put both
            // together into exactly the text that came in.
            QCOMPARE(dialog->MemoVerbindung->toPlainText(), QStringLiteral("DRIVER={Kein solcher Treiber};UID=kasse"));
            QCOMPARE(dialog->EPassword->text(), QStringLiteral("Geheim;123"));
            QCOMPARE(dialog->EPassword->echoMode(), QLineEdit::Password);
            QCOMPARE(dialog->ConnectText(), text);
            dialog->OkButton->Click();
            // A failed attempt must not close the dialog, so that the text can be corrected.
            QVERIFY(dialog->isVisible());
            dialog->CancelButton->Click();
        });
        QVERIFY(!ODBCDriverConnect(nullptr, text));
        QCOMPARE(text, QStringLiteral("DRIVER={Kein solcher Treiber};UID=kasse;PWD={Geheim;123}"));
        QCOMPARE(notices.Messages.size(), 1);
        const QString message = notices.Messages.first();
        QCOMPARE(notices.Kinds.first(), TMessageKind::Fehler);
        const QStringList lines = message.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("Datenbankfehler #-1"));
        // One heading is followed by three lines for each diagnostic record: one record makes 4
        // lines, two make 7. At least one record is required.
        QVERIFY(lines.size() >= 4 && (lines.size() - 1) % 3 == 0);
        for (qsizetype i = 1; i < lines.size(); i += 3) {
            QVERIFY2(lines.at(i).startsWith(QStringLiteral("SQL Error State:")), qPrintable(message));
            QVERIFY(lines.at(i + 1).startsWith(QStringLiteral("Native Error Code: ")));
            QVERIFY(lines.at(i + 2).startsWith(QStringLiteral("ODBC Error: ")));
        }
        QVERIFY(message.contains(QStringLiteral("Kein solcher Treiber")));
        // Looking for the part before the semicolon also finds a password that was only partly
        // removed.
        QVERIFY(!message.contains(QStringLiteral("Geheim")));
    }

    void cancellingTheOdbcDialogSaysNothing()
    {
        TRecordingNotifier notices;
        TZrADOTable db;
        db.Typ = 0;
        db.ODBCdata = QStringLiteral("DSN=Katzen");
        WhenModal<TFZrADOArt>([](TFZrADOArt *art) { art->OkButton->Click(); });
        // Escape rejects the dialog like Cancel, but comes in by the keyboard.
        WhenModal<TFODBCVerbindung>([](TFODBCVerbindung *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!db.Configure(nullptr, QStringLiteral("x")));
        QCOMPARE(db.ODBCdata, QStringLiteral("DSN=Katzen"));
        QVERIFY(!db.Connected());
        QVERIFY(notices.Messages.isEmpty());
    }
};

// Supplies main with a QApplication, which the dialogs need. The moc file is included below
// because the test class is declared in this source file.
QTEST_MAIN(TestConnectionDialogs)
#include "tst_connectiondialogs.moc"
