// The mail settings dialog and the window "Meldebestätigungen per E-Mail",
// driven through their controls against a throwaway SMTP server on
// 127.0.0.1 (STARTTLS, login): what the list shows and ticks, what a send
// does to each line, and the password kept only encrypted.

#include "app/fmaileinstellungen.h"
#include "app/fmailversand.h"
#include "base/inifile.h"
#include "base/secretstore.h"
#include "controls/fonts.h"
#include "data/zradotable.h"
#include "records/ausstellung.h"
#include "records/optionen.h"
#include "tests/mail/smtptestserver.h"
#include "tests/support/schemadatabase.h"
#include "tests/support/windowtestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

// The slots run in the order they are declared and build on each other. The first leaves working
// server settings in the INI file, which the second needs in order to send, and the server keeps
// its mails between slots, so the second compares with a count taken beforehand.
class TestFMailVersand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ini;
    std::unique_ptr<TSmtpTestServer> m_server;
    std::unique_ptr<TMessageRecorder> m_messages;

    /** The mail settings written through the dialog's controls; the dialog's test line afterwards. */
    QString Einrichten(const QString &kennwort, bool testen)
    {
        TFMailEinstellungen dialog;
        dialog.EServer->setText(QStringLiteral("127.0.0.1"));
        dialog.EPort->setValue(m_server->Port);
        dialog.CbVerschluesselung->setCurrentIndex(0);
        dialog.EBenutzer->setText(TSmtpTestServer::Benutzer);
        // An empty kennwort leaves the field untouched, which the dialog takes as keeping the
        // stored password.
        if (!kennwort.isEmpty())
            dialog.EKennwort->setText(kennwort);
        dialog.EAbsenderName->setText(QStringLiteral("Ausstellungsbüro"));
        dialog.EAbsenderAdresse->setText(QStringLiteral("buero@example.de"));
        dialog.EZertifikate->setText(m_server->CertFile());
        if (testen)
            dialog.BtnTesten->click();
        // The test runs before OkClick, so on the first call nothing has been stored yet and the
        // result comes from the values in the controls.
        const QString test = dialog.LabelTest->text();
        dialog.OkClick();
        return test;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // On Linux, Qt takes its configuration location from this variable, so what is written
        // there lands in the temporary directory.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        RegisterFontSubstitutions();
        const QString db = m_dir.filePath(QStringLiteral("demo.db"));
        // execute returns a negative value when the program cannot be started or crashes, so
        // comparing with 0 covers that as well as a failed set-up.
        QCOMPARE(QProcess::execute(QStringLiteral(MIVO_SETUPDB), {db, QStringLiteral("--demo")}), 0);
        m_ini = m_dir.filePath(QStringLiteral("MIVO.INI"));
        Optionen.SetIniFileNameOverride(m_ini);
        Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));
        QVERIFY2(ConnectSchemaDatabase(db), qPrintable(Optionen.DB().LastError));
        m_messages = std::make_unique<TMessageRecorder>();
        m_server = std::make_unique<TSmtpTestServer>(m_dir.path());
        QVERIFY2(m_server->CertOk, qPrintable(m_server->Error));
        QVERIFY2(m_server->Start(), qPrintable(m_server->Error));
    }

    void cleanupTestCase()
    {
        m_server.reset();
        m_messages.reset();
        DisconnectSchemaDatabase();
        // Optionen is used beyond this class and must not keep the path of a file that goes away
        // with m_dir.
        Optionen.SetIniFileNameOverride(QString());
    }

    void settingsKeepThePasswordEncryptedAndTestTheServer()
    {
        QCOMPARE(Einrichten(TSmtpTestServer::Kennwort, true),
                 QStringLiteral("Die Testnachricht an buero@example.de wurde gesendet."));
        QList<QJsonObject> mails = m_server->Mails();
        QCOMPARE(mails.size(), 1);
        // The test message goes to the sender's own address, with the sender name in front.
        QCOMPARE(mails[0][QStringLiteral("to")].toString(), QStringLiteral("Ausstellungsbüro <buero@example.de>"));

        QFile file(m_ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains(TSmtpTestServer::Kennwort.toUtf8()));
        // The plain text would also be absent if no password had been stored at all, so the marker
        // has to be found as well.
        QVERIFY(stored.contains(SecretStore::Marker.toUtf8()));

        // Opened again, the field stays empty and an empty field keeps the stored password.
        {
            TFMailEinstellungen dialog;
            QVERIFY(dialog.EKennwort->text().isEmpty());
            QCOMPARE(dialog.EServer->text(), QStringLiteral("127.0.0.1"));
            QCOMPARE(dialog.MText->toPlainText(), TMailEinstellungen::StandardText());
        }
        // Nothing is typed into the password field here, so the login can succeed only if the
        // stored password is decrypted again. The server's list grows: this is its second mail.
        QCOMPARE(Einrichten(QString(), true), QStringLiteral("Die Testnachricht an buero@example.de wurde gesendet."));
        QCOMPARE(m_server->Mails().size(), 2);
        TMailEinstellungen loaded;
        QVERIFY(loaded.Load(TIniFile(m_ini)));
        QCOMPARE(loaded.Kennwort, TSmtpTestServer::Kennwort);
        QVERIFY(!QString::fromUtf8(m_server->Raw()).contains(TSmtpTestServer::Kennwort));

        // A wrong password is said in the dialog.
        QVERIFY(Einrichten(QStringLiteral("falsch"), true).contains(QStringLiteral("Anmeldung abgelehnt")));
        QCOMPARE(m_server->Mails().size(), 2);
        // Einrichten presses OK even after a failed test, so the right password is entered again
        // for the slot that follows.
        Einrichten(TSmtpTestServer::Kennwort, false);
        QVERIFY(m_messages->Messages.isEmpty());
    }

    void windowSendsTheTickedLines()
    {
        QVERIFY(Optionen.DB().execSQL(QStringLiteral("update Aussteller set email=''")));
        TAusStellung show;
        QVERIFY(show.Load(1));
        // The window works on a pointer to show, so show is declared first and outlives it.
        TFMailVersand window(&show);
        QVERIFY(window.Laden());
        QTableWidget *liste = window.Liste;
        QVERIFY(liste->rowCount() > 3);
        // Without addresses nothing is ticked.
        for (int row = 0; row < liste->rowCount(); ++row) {
            QCOMPARE(liste->item(row, 3)->text(), QStringLiteral("keine E-Mail-Adresse"));
            QCOMPARE(liste->item(row, 0)->checkState(), Qt::Unchecked);
        }
        // These are copies by value, so the exhibitor keys stay usable when Laden runs again
        // below. Entry n of Zeilen belongs to row n of the list.
        const TVersandZeile erste = window.Versand->Zeilen[0];
        const TVersandZeile zweite = window.Versand->Zeilen[1];
        // One address the server accepts and one it refuses let a single send cover both outcomes.
        // The rows change only with the next Laden.
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("update Aussteller set email='erste@example.de' where AusstellerID=%1").arg(erste.AusstellerID)));
        QVERIFY(Optionen.DB().execSQL(QStringLiteral("update Aussteller set email='abgelehnt@example.de' where "
                                                     "AusstellerID=%1")
                                          .arg(zweite.AusstellerID)));
        QVERIFY(window.Laden());
        QCOMPARE(liste->item(0, 3)->text(), QStringLiteral("nie versandt"));
        QCOMPARE(liste->item(0, 0)->checkState(), Qt::Checked);
        QCOMPARE(liste->item(1, 0)->checkState(), Qt::Checked);
        // Row 2 still has no address, so exactly two lines are ticked and the progress bar must
        // end at 2.
        QCOMPARE(liste->item(2, 0)->checkState(), Qt::Unchecked);
        window.CbEinlasskontrolle->setChecked(true);
        const qsizetype before = m_server->Mails().size();

        window.BtnSenden->click();
        // The bar counts lines dealt with, not successes: it reaches 2 of 2 although the label
        // reports 1 of 2 as sent.
        QCOMPARE(window.Fortschritt->value(), 2);
        QCOMPARE(window.Fortschritt->maximum(), 2);
        QCOMPARE(window.LabelStand->text(), QStringLiteral("1 von 2 Meldebestätigungen gesendet."));
        QVERIFY2(liste->item(0, 4)->text().startsWith(QStringLiteral("Gesendet am")), qPrintable(liste->item(0, 4)->text()));
        QCOMPARE(liste->item(0, 3)->text(), QStringLiteral("versandt, unverändert"));
        QVERIFY(!liste->item(0, 2)->text().isEmpty());
        QVERIFY2(liste->item(1, 4)->text().contains(QStringLiteral("abgelehnt")), qPrintable(liste->item(1, 4)->text()));
        QCOMPARE(liste->item(1, 3)->text(), QStringLiteral("nie versandt"));
        // Column 2 is filled by a successful send only, so the refused line keeps it empty and
        // stays "nie versandt".
        QVERIFY(liste->item(1, 2)->text().isEmpty());
        const QList<QJsonObject> mails = m_server->Mails();
        QCOMPARE(mails.size(), before + 1);
        QCOMPARE(mails.last()[QStringLiteral("rcpt_tos")].toArray().first().toString(), QStringLiteral("erste@example.de"));
        // Even with CbEinlasskontrolle ticked, the mail carries a single attachment.
        QCOMPARE(mails.last()[QStringLiteral("attachments")].toArray().size(), 1);
        QVERIFY(window.BtnSenden->isEnabled() && window.BtnSchliessen->isEnabled() && !window.BtnAbbrechen->isEnabled());
        // What failed stays ticked for another try, what went out does not.
        QCOMPARE(liste->item(0, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(liste->item(1, 0)->checkState(), Qt::Checked);
        QVERIFY(m_messages->Messages.isEmpty());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for the
// Q_OBJECT code to be compiled in.
QTEST_MAIN(TestFMailVersand)
#include "tst_fmailversand.moc"
