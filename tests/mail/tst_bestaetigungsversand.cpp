// Confirmations by mail: where each registration's confirmation stands, and
// sending to a real SMTP server on 127.0.0.1 (STARTTLS, certificate checked,
// login): one mail per exhibitor with the exhibitor's papers as PDF, the
// date set only for mails the server accepted, a refused address and a
// server gone midway leaving the rest right, and the password kept only
// encrypted. The demonstration show is the data.

#include "smtptestserver.h"

#include "base/inifile.h"
#include "base/textfunctions.h"
#include "base/secretstore.h"
#include "controls/fonts.h"
#include "data/zradotable.h"
#include "mail/bestaetigungsversand.h"
#include "records/ausstellung.h"
#include "records/meldung.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QJsonArray>
#include <QProcess>
#include <QTest>

namespace {

/** A stored time, as the database hands it out. */
QDateTime T(const char *text)
{
    // The format stops at whole seconds, so two times made here are either equal or at least one
    // second apart. The rows of stateOfAConfirmation that differ by one second or by nothing
    // depend on this.
    return WandUhrZeitAusText(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

/** The text of a PDF file, as pdftotext reads it. */
QString PdfText(const QString &file)
{
    // The last argument "-" sends the text to standard output instead of a file, and -layout keeps
    // words in the columns they have on the page. A tool that does not start or finish in time
    // yields an empty or partial text. Callers therefore look first for words that must be there,
    // and only then for words that must not.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Asks the table itself, not the rows a TBestaetigungsVersand holds in memory, so it shows what
// was really stored. The result is compared as text, one query against another.
QString Versanddatum(int meldungId)
{
    return SchemaDatabaseValue(
        QStringLiteral("select MeldeBestaetigungdruck from Meldungen where MeldungID=%1").arg(meldungId));
}

} // namespace

// The demonstration database and the certificate are made once; every test then works on a fresh
// copy of the database and a newly started server with an empty incoming folder. Tests may
// therefore change addresses, dates and registrations freely and count mails from zero. QTest also
// runs init and cleanup around each data row, so rows do not influence each other either.
class TestBestaetigungsVersand : public QObject
{
    Q_OBJECT

private:
    // Holds all files of the run: both databases, the key folder, the certificate, the incoming
    // mails and the settings files. It is declared before m_server so that it would outlive the
    // server even without cleanupTestCase.
    QTemporaryDir m_dir;
    // The pristine demonstration database. Tests never connect to it; init copies it to m_db, and
    // that copy is the one they change.
    QString m_demo;
    QString m_db;
    std::unique_ptr<TSmtpTestServer> m_server;
    TAusStellung m_show;

    // Settings with which sending succeeds; tests spoil single values to provoke a failure. Call
    // it only after init has started the server: the port is chosen anew at each start, so
    // settings kept from an earlier test would point to the wrong one.
    TMailEinstellungen Einstellungen() const
    {
        TMailEinstellungen e;
        e.Server = QStringLiteral("127.0.0.1");
        e.Port = m_server->Port;
        e.Verschluesselung = TMailEinstellungen::StartTls;
        e.Benutzer = TSmtpTestServer::Benutzer;
        e.Kennwort = TSmtpTestServer::Kennwort;
        e.AbsenderName = QStringLiteral("Ausstellungsbüro Süd");
        e.AbsenderAdresse = QStringLiteral("buero@example.de");
        e.Betreff = TMailEinstellungen::StandardBetreff();
        e.Text = TMailEinstellungen::StandardText();
        // The server's certificate is self-signed, so no authority vouches for it. Naming the file
        // here is what makes the connection acceptable; noMailWithoutTrustOrLogin clears it and
        // expects the sending to fail.
        e.ZertifikatDatei = m_server->CertFile();
        return e;
    }

    /** Gives the first count exhibitors of the list (in its order) the addresses, the others none; the list as loaded. */
    std::vector<TVersandZeile> Adressen(const QStringList &addresses)
    {
        // All addresses go first, so that afterwards exactly the exhibitors given here have one,
        // whatever the demonstration data contains.
        if (!Optionen.DB().execSQL(QStringLiteral("update Aussteller set email=''")))
            return {};
        // The rows are loaded twice. The first Laden supplies the list's order and the exhibitors'
        // numbers for the updates, the second reads the new addresses back. With three addresses,
        // rows 0 to 2 get one and the rest stay empty; addresses beyond the end of the list are
        // dropped.
        TBestaetigungsVersand versand(&m_show, Einstellungen());
        if (!versand.Laden())
            return {};
        for (qsizetype i = 0; i < addresses.size() && i < qsizetype(versand.Zeilen.size()); ++i)
            Optionen.DB().execSQL(QStringLiteral("update Aussteller set email='%1' where AusstellerID=%2")
                                      .arg(addresses[i])
                                      .arg(versand.Zeilen[size_t(i)].AusstellerID));
        versand.Laden();
        // The caller gets a copy of the rows. It keeps the state before sending, even when another
        // TBestaetigungsVersand sends and updates its own rows.
        return versand.Zeilen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The key of the protected values lives here, for this test and the tool it starts alike.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        RegisterFontSubstitutions();
        m_demo = m_dir.filePath(QStringLiteral("demo.db"));
        // QProcess::execute gives a negative number when the program cannot be started or crashes,
        // so comparing with 0 covers these cases as well as an error the tool reports itself.
        QCOMPARE(QProcess::execute(QStringLiteral(MIVO_SETUPDB), {m_demo, QStringLiteral("--demo")}), 0);
        Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));
        m_server = std::make_unique<TSmtpTestServer>(m_dir.path());
        QVERIFY2(m_server->CertOk, qPrintable(m_server->Error));
    }

    void init()
    {
        m_db = m_dir.filePath(QStringLiteral("show.db"));
        // QFile::copy refuses to overwrite, so the previous test's copy must go first. The
        // connection follows the copy, and the show is loaded through that connection; this order
        // must stay.
        QFile::remove(m_db);
        QVERIFY(QFile::copy(m_demo, m_db));
        QVERIFY2(ConnectSchemaDatabase(m_db), qPrintable(Optionen.DB().LastError));
        QVERIFY(m_show.Load(1));
        QVERIFY2(m_server->Start(), qPrintable(m_server->Error));
    }

    // Runs after a failed test too. Some tests have already stopped the server or disconnected the
    // database themselves; Stop returns at once when the process is not running.
    void cleanup()
    {
        m_server->Stop();
        DisconnectSchemaDatabase();
    }

    void cleanupTestCase() { m_server.reset(); }

    // A confirmation counts as unchanged only if it was sent later than the last save. 1901-01-01
    // means never, just as null does. A missing or blank address matters only where a mail would
    // be due: without one, "never" and "changed" become KeineAdresse, while an unchanged
    // confirmation stays Unveraendert.
    void stateOfAConfirmation_data()
    {
        QTest::addColumn<QDateTime>("versandt");
        QTest::addColumn<QDateTime>("geaendert");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("stand");
        const QString a = QStringLiteral("a@example.de");
        QTest::newRow("column's never") << T("1901-01-01 00:00:00") << T("2026-05-01 10:00:00") << a
                                        << int(TBestaetigungsStand::NieVersandt);
        QTest::newRow("null") << QDateTime() << QDateTime() << a << int(TBestaetigungsStand::NieVersandt);
        QTest::newRow("sent after the last save") << T("2026-05-02 08:00:00") << T("2026-05-01 10:00:00") << a
                                                  << int(TBestaetigungsStand::Unveraendert);
        QTest::newRow("saved after sending") << T("2026-05-02 08:00:00") << T("2026-05-02 08:00:01") << a
                                             << int(TBestaetigungsStand::GeaendertSeitVersand);
        // With times in whole seconds, 08:00:00 against 08:00:00 cannot tell which came first. The
        // tie counts as changed, so the confirmation may go out once more, but a change is not
        // overlooked.
        QTest::newRow("saved in the second of sending") << T("2026-05-02 08:00:00") << T("2026-05-02 08:00:00") << a
                                                        << int(TBestaetigungsStand::GeaendertSeitVersand);
        QTest::newRow("never, no address") << QDateTime() << QDateTime() << QStringLiteral(" ")
                                           << int(TBestaetigungsStand::KeineAdresse);
        QTest::newRow("changed, no address") << T("2026-05-02 08:00:00") << T("2026-05-03 08:00:00") << QString()
                                             << int(TBestaetigungsStand::KeineAdresse);
        QTest::newRow("printed, unchanged, no address") << T("2026-05-02 08:00:00") << T("2026-05-01 08:00:00")
                                                        << QString() << int(TBestaetigungsStand::Unveraendert);
    }

    void stateOfAConfirmation()
    {
        QFETCH(QDateTime, versandt);
        QFETCH(QDateTime, geaendert);
        QFETCH(QString, email);
        QFETCH(int, stand);
        QCOMPARE(int(BestaetigungsStand(versandt, geaendert, email)), stand);
    }

    void oneMailPerExhibitorWithTheirPapers()
    {
        const std::vector<TVersandZeile> before = Adressen(
            {QStringLiteral("erste@example.de"), QStringLiteral("zweite@example.de"), QStringLiteral("dritte@example.de")});
        // Three exhibitors get an address, so more than five rows guarantee at least three without
        // one. The checks on untouched rows further down would otherwise have nothing to look at.
        QVERIFY(before.size() > 5);
        TBestaetigungsVersand versand(&m_show, Einstellungen());
        // Adds the control list to the papers. The search for "Einlasskontrolle" in the PDF text
        // below depends on it.
        versand.MitEinlasskontrolle = true;
        QVERIFY2(versand.Laden(), qPrintable(versand.LastError));
        // Ticked by default: never sent, with an address.
        QStringList ticked;
        for (const TVersandZeile &zeile : versand.Zeilen) {
            if (zeile.Ausgewaehlt)
                ticked << zeile.Email;
            QCOMPARE(zeile.Stand, zeile.Email.isEmpty() ? TBestaetigungsStand::KeineAdresse
                                                        : TBestaetigungsStand::NieVersandt);
        }
        QCOMPARE(ticked, QStringList({QStringLiteral("erste@example.de"), QStringLiteral("zweite@example.de"),
                                      QStringLiteral("dritte@example.de")}));
        QCOMPARE(versand.Senden(), 3);

        // Mail i is compared with row i. That holds because the three rows with an address are the
        // first three of the list and are sent in list order.
        const QList<QJsonObject> mails = m_server->Mails();
        QCOMPARE(mails.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const TVersandZeile &zeile = versand.Zeilen[size_t(i)];
            const QJsonObject &mail = mails[i];
            QVERIFY2(zeile.Gesendet, qPrintable(zeile.Ergebnis));
            QCOMPARE(mail[QStringLiteral("rcpt_tos")].toArray().toVariantList(), QVariantList({zeile.Email}));
            QCOMPARE(mail[QStringLiteral("mail_from")].toString(), QStringLiteral("buero@example.de"));
            QVERIFY(mail[QStringLiteral("login")].toBool());
            QCOMPARE(mail[QStringLiteral("from")].toString(), QStringLiteral("Ausstellungsbüro Süd <buero@example.de>"));
            QCOMPARE(mail[QStringLiteral("subject")].toString(),
                     QStringLiteral("Meldebestätigung %1 am %2").arg(m_show.Bez(), DatumText(m_show.Datum())));
            QVERIFY(mail[QStringLiteral("text")].toString().startsWith(
                QStringLiteral("Guten Tag %1,").arg(zeile.VollerName)));
            const QJsonArray attachments = mail[QStringLiteral("attachments")].toArray();
            // Confirmation and control list travel in one PDF, so there is a single attachment
            // although two papers are expected in its text.
            QCOMPARE(attachments.size(), 1);
            QCOMPARE(attachments[0][QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
            QCOMPARE(attachments[0][QStringLiteral("name")].toString(),
                     QStringLiteral("Meldebestätigung %1.pdf").arg(zeile.VollerName));
            // The exhibitor's confirmation and control list, and nobody else's.
            const QString text = PdfText(attachments[0][QStringLiteral("file")].toString());
            QVERIFY2(text.contains(QStringLiteral("Meldebestätigung")) && text.contains(QStringLiteral("Einlasskontrolle")),
                     qPrintable(text));
            QVERIFY2(text.contains(zeile.VollerName), qPrintable(text));
            // Searches by full name, so it needs demonstration data in which no exhibitor's full
            // name appears in another's papers, for instance as part of a longer name.
            for (const TVersandZeile &other : versand.Zeilen) {
                if (other.AusstellerID != zeile.AusstellerID)
                    QVERIFY2(!text.contains(other.VollerName), qPrintable(other.VollerName));
            }
            // Sent now, so no later than the registration's last change read back.
            QVERIFY(BestaetigungVersandt(zeile.Versandt));
            // Senden updates the rows it has sent: date and state are right here without another
            // Laden.
            QCOMPARE(zeile.Stand, TBestaetigungsStand::Unveraendert);
        }
        QVERIFY(!m_server->Raw().contains(TSmtpTestServer::Kennwort.toUtf8()));
        // The others keep "never".
        for (size_t i = 3; i < versand.Zeilen.size(); ++i)
            QCOMPARE(Versanddatum(versand.Zeilen[i].MeldungID), Versanddatum(before[i].MeldungID));
        // The limit lies a year above 1901-01-01, the date that means never, so only real sending
        // dates are counted. Null dates fail the comparison and drop out as well.
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"),
                                     QStringLiteral("AusstellungID=1 and MeldeBestaetigungdruck > {ts '1902-01-01 00:00:00'}")),
                 3);

        // Saving the second registration (in the same second as its mail, too) makes it due again, alone.
        TMeldung meldung;
        // The registration is loaded and saved without altering a field: the save alone must make
        // the confirmation due again.
        QVERIFY(meldung.Load(versand.Zeilen[1].MeldungID));
        QVERIFY2(meldung.Save(), qPrintable(meldung.LastError));
        QVERIFY(versand.Laden());
        QCOMPARE(versand.Zeilen[0].Stand, TBestaetigungsStand::Unveraendert);
        QCOMPARE(versand.Zeilen[1].Stand, TBestaetigungsStand::GeaendertSeitVersand);
        QCOMPARE(versand.Zeilen[2].Stand, TBestaetigungsStand::Unveraendert);
        // The ticks follow the state: a changed confirmation with an address is ticked again, the
        // unchanged ones are not, so sending the list as loaded would reach only the second
        // exhibitor.
        QVERIFY(!versand.Zeilen[0].Ausgewaehlt && versand.Zeilen[1].Ausgewaehlt && !versand.Zeilen[2].Ausgewaehlt);
    }

    void refusedAddressAndServerGoneMidway()
    {
        Adressen({QStringLiteral("a@example.de"), QStringLiteral("abgelehnt@example.de"), QStringLiteral("c@example.de"),
                  QStringLiteral("d@example.de")});
        TBestaetigungsVersand versand(&m_show, Einstellungen());
        QVERIFY(versand.Laden());
        const std::vector<TVersandZeile> before = versand.Zeilen;
        // The server goes away once the third mail is through.
        versand.NachZeile = [&](int index) {
            // The index is the row's place in Zeilen, not the number of mails sent: at index 2
            // only rows 0 and 2 have been accepted, as row 1 was refused. Stop waits for the
            // process to end, so row 3 finds no server.
            if (index == 2)
                m_server->Stop();
        };
        QCOMPARE(versand.Senden(), 2);
        // Can still be read with the server stopped: Mails looks at the files in the incoming
        // folder, and only Start empties it.
        QCOMPARE(m_server->Mails().size(), 2);
        const bool sent[] = {true, false, true, false};
        for (int i = 0; i < 4; ++i) {
            const TVersandZeile &zeile = versand.Zeilen[size_t(i)];
            QCOMPARE(zeile.Gesendet, sent[i]);
            if (sent[i])
                QVERIFY(Versanddatum(zeile.MeldungID) != Versanddatum(-1) &&
                        BestaetigungVersandt(zeile.Versandt));
            else
                QVERIFY(!BestaetigungVersandt(zeile.Versandt));
        }
        QVERIFY2(versand.Zeilen[1].Ergebnis.contains(QStringLiteral("abgelehnt@example.de abgelehnt")),
                 qPrintable(versand.Zeilen[1].Ergebnis));
        QVERIFY2(versand.Zeilen[3].Ergebnis.contains(QStringLiteral("nicht erreichbar")),
                 qPrintable(versand.Zeilen[3].Ergebnis));
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"),
                                     QStringLiteral("AusstellungID=1 and MeldeBestaetigungdruck > {ts '1902-01-01 00:00:00'}")),
                 2);
    }

    // Each row spoils one thing and leaves the other right, and the expected words in the result
    // tell whether the attempt failed for that very reason.
    void noMailWithoutTrustOrLogin_data()
    {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<bool>("zertifikat");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("wrong password") << QStringLiteral("falsch") << true << QStringLiteral("Anmeldung abgelehnt");
        QTest::newRow("certificate not trusted") << TSmtpTestServer::Kennwort << false
                                                 << QStringLiteral("Zertifikat");
    }

    void noMailWithoutTrustOrLogin()
    {
        QFETCH(QString, kennwort);
        QFETCH(bool, zertifikat);
        QFETCH(QString, meldung);
        Adressen({QStringLiteral("a@example.de"), QStringLiteral("b@example.de")});
        TMailEinstellungen einstellungen = Einstellungen();
        einstellungen.Kennwort = kennwort;
        if (!zertifikat)
            einstellungen.ZertifikatDatei.clear();
        TBestaetigungsVersand versand(&m_show, einstellungen);
        QVERIFY(versand.Laden());
        QCOMPARE(versand.Senden(), 0);
        // Both rows must carry the reason, not just the first one tried.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(versand.Zeilen[size_t(i)].Ergebnis.contains(meldung), qPrintable(versand.Zeilen[size_t(i)].Ergebnis));
        QCOMPARE(m_server->Mails().size(), 0);
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"),
                                     QStringLiteral("MeldeBestaetigungdruck > {ts '1902-01-01 00:00:00'}")),
                 0);
    }

    // Takes sending apart into Vorbereiten and Vermerken, so that a save can be placed between
    // making the PDF and noting the date.
    void registrationSavedWhileItsMailWasOnItsWay()
    {
        Adressen({QStringLiteral("a@example.de")});
        TBestaetigungsVersand versand(&m_show, Einstellungen());
        QVERIFY(versand.Laden());
        // A reference into Zeilen, valid only as long as the list is not loaded again; this test
        // calls Laden just once, before it.
        TVersandZeile &zeile = versand.Zeilen[0];
        TMailNachricht nachricht;
        QDateTime geaendert;
        // Also hands back in geaendert the last change the papers were made from. Vermerken
        // receives it below, when the stored value has moved to 2030-01-01, and must then refuse
        // to note the date.
        QVERIFY2(versand.Vorbereiten(zeile, nachricht, geaendert), qPrintable(zeile.Ergebnis));
        QVERIFY(nachricht.Anhang.startsWith("%PDF"));
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("update Meldungen set LetzteAenderung={ts '2030-01-01 12:00:00'} where MeldungID=%1")
                .arg(zeile.MeldungID)));
        QVERIFY(!versand.Vermerken(zeile, T("2029-12-31 12:00:00"), geaendert));
        QVERIFY(!BestaetigungVersandt(zeile.Versandt));
        QCOMPARE(zeile.Stand, TBestaetigungsStand::NieVersandt);
    }

    void printedConfirmationsAreNotedAsSent()
    {
        // Empty settings suffice, since noting a printed confirmation involves no mail server.
        TBestaetigungsVersand versand(&m_show, TMailEinstellungen());
        QVERIFY(versand.Laden());
        const TVersandZeile erste = versand.Zeilen[0];
        QString error;
        // One exhibitor's confirmation from the preview, then the whole pile.
        QVERIFY2(BestaetigungGedrucktVermerken(1, erste.AusstellerID, T("2030-02-01 09:30:00"), error), qPrintable(error));
        QVERIFY(versand.Laden());
        QCOMPARE(versand.Zeilen[0].Versandt, T("2030-02-01 09:30:00"));
        QCOMPARE(versand.Zeilen[0].Stand, TBestaetigungsStand::Unveraendert);
        QVERIFY(!BestaetigungVersandt(versand.Zeilen[1].Versandt));
        // -1 stands for all exhibitors of the show. The first one's date moves from February 1 to
        // February 2 along with the others, so the count equals the number of rows.
        QVERIFY2(BestaetigungGedrucktVermerken(1, -1, T("2030-02-02 10:00:00"), error), qPrintable(error));
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"),
                                     QStringLiteral("AusstellungID=1 and MeldeBestaetigungdruck={ts '2030-02-02 10:00:00'}")),
                 int(versand.Zeilen.size()));
        // Registrations without cats and other shows keep theirs.
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"), QStringLiteral("MeldeBestaetigungdruck > {ts '1902-01-01 00:00:00'}")),
                 int(versand.Zeilen.size()));
    }

    void passwordOnlyEncryptedInTheSettingsFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("MIVO.INI"));
        TIniFile ini(file);
        TMailEinstellungen einstellungen = Einstellungen();
        // Holds a real line break and also a backslash followed by n as two ordinary characters. A
        // settings value occupies one line, so the break has to be stored in another form, and
        // loading must still tell the two apart.
        einstellungen.Text = QStringLiteral("Zeile 1\nZeile 2 mit \\n");
        QString error;
        QVERIFY2(einstellungen.Save(ini, &error), qPrintable(error));
        // Reads the bytes while ini still exists, so Save must have put the values on disk by the
        // time it returns.
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        const QByteArray stored = read.readAll();
        QVERIFY(!stored.contains(TSmtpTestServer::Kennwort.toUtf8()));
        QVERIFY(stored.contains(("Kennwort=" + SecretStore::Marker).toUtf8()));
        TMailEinstellungen loaded;
        QVERIFY2(loaded.Load(TIniFile(file), &error), qPrintable(error));
        QCOMPARE(loaded.Kennwort, TSmtpTestServer::Kennwort);
        QCOMPARE(loaded.Text, einstellungen.Text);
        QCOMPARE(loaded.Port, m_server->Port);
        QCOMPARE(loaded.ZertifikatDatei, m_server->CertFile());
    }

    void mailToolSendsWhatIsDue()
    {
        Adressen({QStringLiteral("a@example.de"), QStringLiteral("b@example.de")});
        // The tool is a process of its own and opens m_db itself, so this test lets go of the
        // database first.
        DisconnectSchemaDatabase();
        const QString settings = m_dir.filePath(QStringLiteral("tool.ini"));
        QFile::remove(settings);
        {
            TIniFile ini(settings);
            TMailEinstellungen einstellungen = Einstellungen();
            // A wrong password on purpose. The tool can log in only if the one from
            // MIVO_MAIL_PASSWORD takes precedence over the settings file.
            einstellungen.Kennwort = QStringLiteral("steht-nicht-hier");
            QVERIFY(einstellungen.Save(ini));
            ini.WriteString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"), QStringLiteral(MIVO_SOURCE_DIR "/templates"));
        }
        // Runs the tool to its end and returns its exit code, or -1 if it does not start or takes
        // over two minutes; output is then left as it was. Otherwise output is replaced, with
        // standard output first and the error output after it, not in the order written.
        auto run = [&](const QStringList &extra, QString &output) {
            QProcess tool;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MIVO_MAIL_PASSWORD"), TSmtpTestServer::Kennwort);
            tool.setProcessEnvironment(env);
            tool.start(QStringLiteral(MIVO_MAIL), QStringList{QStringLiteral("--db"), m_db, QStringLiteral("--show"),
                                                              QStringLiteral("1"), QStringLiteral("--settings"), settings} +
                                                      extra);
            if (!tool.waitForFinished(120000))
                return -1;
            output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
            return tool.exitCode();
        };
        QString output;
        QCOMPARE(run({QStringLiteral("--dry-run")}, output), 0);
        QVERIFY2(output.contains(QStringLiteral("<a@example.de>: Würde an a@example.de gesendet")), qPrintable(output));
        // The dry run comes before the real one because its exhibitors must still be due; it must
        // leave the incoming folder empty.
        QCOMPARE(m_server->Mails().size(), 0);
        QCOMPARE(run({}, output), 0);
        QVERIFY2(output.contains(QStringLiteral("2 von 2 Meldebestätigungen gesendet.")), qPrintable(output));
        QCOMPARE(m_server->Mails().size(), 2);
        QVERIFY(!output.contains(TSmtpTestServer::Kennwort));
        // Nothing changed since: nothing is due.
        QCOMPARE(run({QStringLiteral("--changed-only")}, output), 0);
        QVERIFY2(output.contains(QStringLiteral("0 von 0")), qPrintable(output));
        // The server has run since init, so the count is a running total: still 2 means the last
        // call added nothing.
        QCOMPARE(m_server->Mails().size(), 2);
    }
};

// The class with Q_OBJECT stands in this source file and not in a header, so moc's output has to
// be included after it.
QTEST_MAIN(TestBestaetigungsVersand)
#include "tst_bestaetigungsversand.moc"
