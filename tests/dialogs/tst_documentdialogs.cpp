// The catalogue day dialog and the certificate dialog on the window test
// database, answered the way a person clicks them.

#include "tests/support/windowtestsupport.h"

#include "controls/fonts.h"
#include "controls/orvanecombobox.h"
#include "dialogs/fkatalogdlg.h"
#include "dialogs/furkundedlg.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

// Opens the catalogue day dialog and the certificate dialog through their blocking calls and
// answers them from handlers that run while the dialog is up. A handler must be registered before
// ChooseDay or ShowForCat, since those calls return only when the dialog is finished; return
// values, result fields and collected messages are checked afterwards. The dialogs are created
// once for the whole run, so what they keep carries over between tests, while the fixture around
// each test provides the database and the message recorder.
class TestDocumentDialogs : public QObject, TWindowTestFixture
{
    Q_OBJECT

private:
    // Created in initTestCase, so that test mode and font substitutions are in place before these
    // dialogs exist.
    std::unique_ptr<TF_MsgDlg> m_msgDlg;
    std::unique_ptr<TFKatalogDlg> m_katalog;
    std::unique_ptr<TFUrkundeDlg> m_urkunde;

    /** Gives every cat the particulars a certificate needs (the fixture leaves some NULL). */
    bool CompleteCats()
    {
        // There is no WHERE, so each row of Tiere is overwritten; a test that needs a NULL has to
        // set it after this call.
        return m_db->Exec(QStringLiteral("UPDATE Tiere SET geschlecht='W', fellfarbe='schwarz', chipnummer='276'"));
    }

private slots:
    void initTestCase()
    {
        // Redirects the user's standard paths to test locations, so it must run before anything
        // looks one up.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        m_msgDlg = std::make_unique<TF_MsgDlg>();
        m_katalog = std::make_unique<TFKatalogDlg>();
        m_urkunde = std::make_unique<TFUrkundeDlg>();
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation, so the message dialog outlives the two others.
        m_urkunde.reset();
        m_katalog.reset();
        m_msgDlg.reset();
    }

    void init()
    {
        // Tests change rows freely: one data row deletes the classes of 4003, and a later test
        // expects that registration to offer Champion again.
        SetUpWindowTest();
    }

    void cleanup()
    {
        TearDownWindowTest();
    }

    void catalogueDayMustBeChosen()
    {
        WhenShown(m_katalog.get(), [this] {
            QCOMPARE(m_katalog->windowTitle(), QStringLiteral("Katalog drucken ...."));
            QCOMPARE(m_katalog->RadioSamstag->text(), QStringLiteral("Samstag, 03.10.2026"));
            // The second day is derived from the one passed in: 03.10.2026 gives 04.10.2026.
            QCOMPARE(m_katalog->RadioSonntag->text(), QStringLiteral("Sonntag, 04.10.2026"));
            // A button group reports -1 while none of its buttons is checked.
            QCOMPARE(m_katalog->RadioGroupTagItems->checkedId(), -1);
            // OK without a choice must give the message and leave the dialog open, otherwise the
            // second OK below would have nothing to answer.
            m_katalog->OkButton->Click();
            QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Bitte wählen Sie einen Tag!")});
            QVERIFY(m_katalog->isVisible());
            m_katalog->RadioSonntag->click();
            m_katalog->OkButton->Click();
        });
        QVERIFY(m_katalog->ChooseDay(QDate(2026, 10, 3)));
        QCOMPARE(m_katalog->Tag, 1);

        // The next time no day is chosen; Escape cancels.
        WhenShown(m_katalog.get(), [this] {
            QCOMPARE(m_katalog->RadioGroupTagItems->checkedId(), -1);
            // The weekday names are fixed captions: 31.12.2026 is a Thursday and still stands
            // beside Samstag. The date also makes the second day cross the year.
            QCOMPARE(m_katalog->RadioSamstag->text(), QStringLiteral("Samstag, 31.12.2026"));
            QCOMPARE(m_katalog->RadioSonntag->text(), QStringLiteral("Sonntag, 01.01.2027"));
            QTest::keyClick(m_katalog->focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(!m_katalog->ChooseDay(QDate(2026, 12, 31)));
    }

    // Each row gives the key, an SQL statement that breaks the data (empty for none) and the one
    // message expected.
    void certificateOpensNoDialogWithoutCatOrClasses_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("message");
        QTest::newRow("registration without a cat")
            << -1 << QString() << QStringLiteral("Datenbankfehler: Meldung nicht gefunden!");
        QTest::newRow("cat registration deleted")
            << 4003 << QStringLiteral("DELETE FROM TierMeldungen WHERE TierMeldungID=4003")
            << QStringLiteral("Datenbankfehler: Meldung nicht gefunden!");
        // The registration itself stays, so the lookup succeeds and the command ends at the empty
        // class list.
        QTest::newRow("no classes") << 4003 << QStringLiteral("DELETE FROM TierMeldungAusklassen WHERE TierMeldungID=4003")
                                    << QStringLiteral("In dieser Meldung sind keine Ausstellungsklassen festgelegt!");
    }

    void certificateOpensNoDialogWithoutCatOrClasses()
    {
        QFETCH(int, key);
        QFETCH(QString, prepare);
        QFETCH(QString, message);
        // Without this a NULL particular could end the command first and hide the case under test.
        QVERIFY(CompleteCats());
        if (!prepare.isEmpty())
            QVERIFY(m_db->Exec(prepare));
        bool shown = false;
        // The zero timer fires in the event loop of a dialog opened by mistake and closes it, so
        // the test fails instead of hanging.
        QTimer::singleShot(0, m_urkunde.get(), [&] {
            if (m_urkunde->isVisible()) {
                shown = true;
                m_urkunde->close();
            }
        });
        QVERIFY(!m_urkunde->ShowForCat(key));
        QVERIFY(!shown);
        QCOMPARE(m_messages->Texts(), QStringList{message});
    }

    void aParticularThatIsNullEndsTheCommand()
    {
        QVERIFY(CompleteCats());
        // Set after CompleteCats, so the colour is the one particular missing from the cat of
        // registration 4001.
        QVERIFY(m_db->Exec(QStringLiteral("UPDATE Tiere SET fellfarbe=NULL WHERE TierID=2001")));
        bool shown = false;
        QTimer::singleShot(0, m_urkunde.get(), [&] {
            if (m_urkunde->isVisible()) {
                shown = true;
                m_urkunde->close();
            }
        });
        QVERIFY(!m_urkunde->ShowForCat(4001));
        QVERIFY(!shown);
        QCOMPARE(m_messages->Messages.size(), 1);
        // The message has to name the field that was NULL; the rest of its wording is left open.
        QVERIFY2(m_messages->Texts().constFirst().contains(QLatin1String("KatzeFarbe")),
                 qPrintable(m_messages->Texts().constFirst()));
    }

    void certificateClassAndAssessment()
    {
        QVERIFY(CompleteCats());
        // The dialog object is shared and keeps these values between calls, which the second half
        // of this test relies on.
        m_urkunde->Klasse.clear();
        m_urkunde->Bewertung.clear();
        WhenShown(m_urkunde.get(), [this] {
            QCOMPARE(m_urkunde->windowTitle(), QStringLiteral("Urkunde drucken ...."));
            QCOMPARE(m_urkunde->LabelName->text(), QStringLiteral("Luna"));
            QCOMPARE(m_urkunde->LabelTitel->text(), QStringLiteral("CH"));
            QCOMPARE(m_urkunde->LabelRasse->text(), QStringLiteral("Perser"));
            QCOMPARE(m_urkunde->LabelFarbe->text(), QStringLiteral("schwarz"));
            QCOMPARE(m_urkunde->LabelGeschlecht->text(), QStringLiteral("weiblich"));
            QCOMPARE(m_urkunde->LabelGesburtsdatum->text(), QStringLiteral("01.05.2022"));
            QCOMPARE(m_urkunde->LabelAussteller->text(), QStringLiteral("Anna Müller"));
            QCOMPARE(m_urkunde->ComboBoxKlasse->Items(),
                     (QStringList{QStringLiteral("Jugendklasse"), QStringLiteral("Offene Klasse")}));
            QCOMPARE(m_urkunde->ComboBoxKlasse->ItemIndex(), -1);
            m_urkunde->OkButton->Click();
            QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Bitte wählen Sie die Klasse!")});
            QVERIFY(m_urkunde->isVisible());
            // Index 1 is Offene Klasse in the list checked above, the value expected in Klasse.
            m_urkunde->ComboBoxKlasse->ChooseFromList(1);
            m_urkunde->MemoBewertung->setFocus();
            TypeText(m_urkunde->MemoBewertung, QStringLiteral("Sehr schön"));
            // Enter in the memo starts a new line instead of confirming the dialog.
            QTest::keyClick(m_urkunde->MemoBewertung, Qt::Key_Return);
            QVERIFY(m_urkunde->isVisible());
            TypeText(m_urkunde->MemoBewertung, QStringLiteral("guter Typ"));
            m_urkunde->OkButton->Click();
        });
        QVERIFY(m_urkunde->ShowForCat(4001));
        QCOMPARE(m_urkunde->Klasse, QStringLiteral("Offene Klasse"));
        // The memo separates lines with \n, but Bewertung holds \r\n; on reopening, the text is
        // back to \n.
        QCOMPARE(m_urkunde->Bewertung, QStringLiteral("Sehr schön\r\nguter Typ"));

        // The next certificate offers the assessment again; cancelling keeps class and assessment.
        WhenShown(m_urkunde.get(), [this] {
            QCOMPARE(m_urkunde->MemoBewertung->toPlainText(), QStringLiteral("Sehr schön\nguter Typ"));
            // First and last name are joined by a space that stays when the first name is empty.
            QCOMPARE(m_urkunde->LabelAussteller->text(), QStringLiteral(" Zander"));
            QCOMPARE(m_urkunde->ComboBoxKlasse->Items(), QStringList{QStringLiteral("Champion")});
            // Both inputs are changed before cancelling, so unchanged results show that Cancel
            // copies neither of them out.
            m_urkunde->ComboBoxKlasse->ChooseFromList(0);
            m_urkunde->MemoBewertung->setPlainText(QStringLiteral("anders"));
            m_urkunde->CancelButton->Click();
        });
        QVERIFY(!m_urkunde->ShowForCat(4003));
        QCOMPARE(m_urkunde->Klasse, QStringLiteral("Offene Klasse"));
        QCOMPARE(m_urkunde->Bewertung, QStringLiteral("Sehr schön\r\nguter Typ"));
    }
};

// Supplies main with an application object; the moc include is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(TestDocumentDialogs)
#include "tst_documentdialogs.moc"
