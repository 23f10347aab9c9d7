/*
 * Drives the dialogs that register cats for a show, from a click or key in the main window down to
 * the rows in the database. A test queues its handlers with WhenShown first and then performs the
 * action that opens the first dialog; what a handler clicks opens the next one, so the handlers
 * form a chain. When the action returns, the dialogs are closed and the test compares the tables,
 * the messages collected in m_messages and the main grid. StartProgram has to run before m_windows
 * or m_grid is used. A failed QCOMPARE or QVERIFY in a handler leaves just that handler, so the
 * dialog's closing click may then not happen.
 */
#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"
#include "tests/support/gridtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/checklistview.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/fausstelleredit.h"
#include "dialogs/fausstellerwahl.h"
#include "dialogs/fmeldungedit.h"
#include "dialogs/ftieredit.h"
#include "dialogs/ftiermeldungedit.h"
#include "dialogs/ftierwahl.h"
#include "records/aussteller.h"
#include "records/tier.h"

#include <QCheckBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

namespace {

/** Every row of every table, to show that nothing was written. */
QString DumpTables()
{
    // The result is one text such as "Tiere:2001|...|", a line per row, so two states of the
    // database can be compared with a single QCOMPARE, which also shows where they differ.
    QString dump;
    for (const char *table : {"Ausstellungen", "AusKlassen", "Aussteller", "Tiere", "Meldungen", "TierMeldungen",
                              "TiermeldungAusklassen"}) {
        // Sorting by the first column gives the rows a fixed order; without it, two dumps of the
        // same data could differ in order alone.
        std::unique_ptr<TRecordset> rs =
            Optionen.DB().OpenSQL(QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(table)));
        if (!rs)
            return QStringLiteral("<error> ") + Optionen.DB().LastError;
        for (; !rs->Eof(); rs->MoveNext()) {
            dump += QLatin1String(table) + QLatin1Char(':');
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const TField field = rs->Fields().Item(i);
                // A null gets its own mark, so a field that changes from null to an empty string
                // still shows up as a difference.
                dump += (field.IsNull() ? QStringLiteral("<null>") : field.AsString()) + QLatin1Char('|');
            }
            dump += QLatin1Char('\n');
        }
        rs->Close();
    }
    return dump;
}

/**
 * Presses key in window the way the keyboard does: once the window is active
 * (function keys are shortcuts of the active window; the offscreen platform
 * does not give the activation back after a message closed, as a window
 * manager does), at the control that has the focus.
 */
void PressKey(QWidget *window, Qt::Key key)
{
    window->activateWindow();
    // A failing QVERIFY returns from this helper only. The calling handler goes on, and its next
    // check runs without the key having been pressed.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // focusWidget() is the child that holds the focus within this window. It is null when no child
    // has had it, and then the window itself gets the key.
    QWidget *focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key);
}

} // namespace

// QObject has to stay the first base class, because moc requires it. The private slots are the
// test functions; a slot ending in _data fills the table for the test of the same name, which then
// runs once per row.
class TestRegistration : public QObject, TProgramTestFixture
{
    Q_OBJECT

private:
    // The main window's table, owned by that window. It is null until StartProgram has found it,
    // and DoubleClickLine uses it without a check.
    QTableView *m_grid = nullptr;

    /** Ticks the classes named in the cat registration dialog's class list. */
    void TickClasses(const QStringList &names)
    {
        // Compares the full caption and only adds ticks: classes already ticked stay ticked, and a
        // name that is not in the list is passed over silently. The list belongs to the open
        // dialog, so call this from a handler of TierMeldungEdit.
        for (int i = 0; i < m_windows->TierMeldungEdit().AusKl->Count(); ++i) {
            if (names.contains(m_windows->TierMeldungEdit().AusKl->Item(i)->text()))
                m_windows->TierMeldungEdit().AusKl->SetChecked(i, true);
        }
    }

    /**
     * Enters a new cat through the cat selection ("Neue Katze") and registers it
     * with the cage numbers and classes when the registration dialog adds a cat.
     */
    void ExpectNewCat(const QString &name, const QString &sa, const QString &so, const QStringList &classes)
    {
        // Nothing is opened here. The three handlers wait for the caller to click
        // ButtonKatzeHinzufuegen, which leads through the selection, the cat's own dialog and the
        // registration dialog in this order. They run after this method has returned, so they hold
        // copies of its parameters; references would dangle.
        WhenShown(&m_windows->TierWahl(), [this] { m_windows->TierWahl().NeuButton->Click(); });
        WhenShown(&m_windows->TierEdit(), [name, this] {
            m_windows->TierEdit().ETiername->setText(name);
            m_windows->TierEdit().EGeburtsdatum->setText(QStringLiteral("01.02.2023"));
            m_windows->TierEdit().ERasse->setText(QStringLiteral("Perser"));
            // Index 2 is the female entry: the test that saves Mia later reads 'W' from Tiere.
            m_windows->TierEdit().cbGeschlecht->SetItemIndex(2);
            m_windows->TierEdit().OkButton->Click();
        });
        WhenShown(&m_windows->TierMeldungEdit(), [sa, so, classes, this] {
            // The title tells adding from changing: an existing registration opens the same dialog
            // as "Anmeldung bearbeiten ...".
            QCOMPARE(m_windows->TierMeldungEdit().windowTitle(), QStringLiteral("Katze anmelden..."));
            m_windows->TierMeldungEdit().EKaefigNummerSa->setText(sa);
            m_windows->TierMeldungEdit().EKaefigNummerSo->setText(so);
            TickClasses(classes);
            m_windows->TierMeldungEdit().OkButton->Click();
        });
    }

    void StartProgram()
    {
        ::StartProgram(m_windows);
        // A failed check inside the free function does not end this one. Without the early return,
        // the next line could work on windows that were never set up.
        if (QTest::currentTestFailed())
            return;
        m_grid = m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"));
    }

    TOrvaneImageButton *NeueMeldungButton() const
    {
        // Looked up by object name, so renaming the button in the main window makes this return
        // null and the caller's Click() fail.
        return m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btnNeueMeldung"));
    }

    /** Opens the registration of the main grid's line showing cat by a double click. */
    void DoubleClickLine(const QString &cat)
    {
        // Column 3 holds the cat's name, or "noch keine Katze" for a registration without cats.
        // indexOf gives the first match, so the text should occur once in the grid, and -1 when
        // there is none, which the next check catches.
        const int row = int(Column(m_grid, 3).indexOf(cat));
        QVERIFY(row >= 0);
        SetCurrentCell(m_grid, row, 0);
        // Emits the signal directly, which avoids depending on mouse positions. The connected code
        // runs within this statement, so the dialog has been opened, handled and closed when it
        // returns.
        emit m_grid->doubleClicked(m_grid->model()->index(row, 0));
    }

private slots:
    void initTestCase()
    {
        // Turns the standard locations into Qt's test directories, so that a run does not touch
        // the user's own settings and data. It has to come before anything asks for such a path.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        // Qt Test calls init before every test function and again for every data row, so a row
        // never sees what an earlier row wrote through the windows.
        SetUpWindowTest();
    }

    void cleanup()
    {
        // Runs after a failed test too, which keeps the failure from spreading to the next one.
        TearDownWindowTest();
    }

    // Follows one registration through its whole life: new exhibitor, two new cats, save, display
    // in the main grid, and finally the same exhibitor picked again, which must lead to the stored
    // registration and not to a second one.
    void newExhibitorWithTwoNewCatsIsSavedAndShownAndFoundAgain()
    {
        StartProgram();
        // The handlers for the three dialogs are queued now, but they run only inside the click on
        // NeueMeldungButton() further down.
        WhenShown(&m_windows->AusstellerWahl(), [this] {
            QCOMPARE(m_windows->AusstellerWahl().windowTitle(), QStringLiteral("Aussteller festlegen"));
            // Every active exhibitor is listed at first.
            QCOMPARE(GridRows(m_windows->AusstellerWahl().grid), 4);
            m_windows->AusstellerWahl().NeuButton->Click();
        });
        WhenShown(&m_windows->AusstellerEdit(), [this] {
            QCOMPARE(m_windows->AusstellerEdit().windowTitle(), QStringLiteral("Neuer Aussteller"));
            QCOMPARE(m_windows->AusstellerEdit().cbLand->Text(), QStringLiteral("Deutschland"));
            m_windows->AusstellerEdit().cbAnrede->SetText(QStringLiteral("Herr"));
            // The apostrophe is deliberate: it would end an SQL string early if the name were put
            // into a statement unquoted.
            m_windows->AusstellerEdit().ENachname->setText(QStringLiteral("O'Brien"));
            m_windows->AusstellerEdit().EVorname->setText(QStringLiteral("Seán"));
            m_windows->AusstellerEdit().EOrt->setText(QStringLiteral("Köln"));
            m_windows->AusstellerEdit().OkButton->Click();
        });
        WhenShown(&m_windows->MeldungEdit(), [this] {
            QCOMPARE(m_windows->MeldungEdit().windowTitle(), QStringLiteral("Neue Meldung"));
            QVERIFY(m_windows->MeldungEdit().MemoAusSteller->toPlainText().startsWith(
                QStringLiteral("Herr Seán O'Brien\n")));
            // A registration without cats shows the lNothing label in place of the grid and the
            // cat details.
            QVERIFY(m_windows->MeldungEdit().lNothing->isVisible());
            QVERIFY(!m_windows->MeldungEdit().grid->isVisible());
            QVERIFY(!m_windows->MeldungEdit().MemoKatze->isVisible());

            // Has to stand before the click that adds the cat, since the dialogs are worked
            // through during that click. The same holds for the second cat.
            ExpectNewCat(QStringLiteral("Mia"), QStringLiteral("12"), QStringLiteral("12"),
                         {QStringLiteral("Jugendklasse")});
            m_windows->MeldungEdit().ButtonKatzeHinzufuegen->Click();
            // Saturday only for the second cat.
            ExpectNewCat(QStringLiteral("Tom"), QStringLiteral("14"), QString(),
                         {QStringLiteral("Offene Klasse"), QStringLiteral("Champion")});
            m_windows->MeldungEdit().ButtonKatzeHinzufuegen->Click();
            QVERIFY(m_windows->MeldungEdit().grid->isVisible());
            QCOMPARE(Column(m_windows->MeldungEdit().grid, 0),
                     (QStringList{QStringLiteral("Mia"), QStringLiteral("Tom")}));
            // Column 4 joins a cat's classes with a comma and a space, in the order of the class
            // list.
            QCOMPARE(Column(m_windows->MeldungEdit().grid, 4),
                     (QStringList{QStringLiteral("Jugendklasse"), QStringLiteral("Offene Klasse, Champion")}));
            // Both cats are in the dialog's grid by now, but TierMeldungen still has the four rows
            // it started with: registrations are written by the OK button of this dialog, not by
            // that of TierMeldungEdit.
            QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen")), 4);

            m_windows->MeldungEdit().EditEinzelKaefig->setText(QStringLiteral("2"));
            m_windows->MeldungEdit().EditDoppelKaefig->setText(QStringLiteral("0"));
            // Entered with a decimal comma and one decimal; the database check below expects
            // 45.50, and the reopened dialog shows "45,50".
            m_windows->MeldungEdit().EditPreis->setText(QStringLiteral("45,5"));
            m_windows->MeldungEdit().OkButton->Click();
        });
        // The whole chain of dialogs runs inside this call, so the lines after it see the saved
        // state.
        NeueMeldungButton()->Click();
        // Prints the collected messages on failure, because an unexpected message box is the most
        // likely reason for the later checks to fail as well.
        QVERIFY2(m_messages->Messages.isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('\n'))));

        // The new MeldungID is not known beforehand and is looked up through the exhibitor. The
        // doubled apostrophe is SQL's way of writing one inside a string.
        const QString meldung = m_db->Value(QStringLiteral("Select MeldungID from Meldungen m, Aussteller a where "
                                                           "m.AusstellerID=a.AusstellerID and a.Nachname='O''Brien'"));
        // Formatted by the database, so the comparison does not depend on how a stored 45.5 would
        // be turned into text.
        QCOMPARE(m_db->Value(QStringLiteral("Select printf('%.2f', Preis) from Meldungen where MeldungID=") + meldung),
                 QStringLiteral("45.50"));
        QCOMPARE(m_db->Value(QStringLiteral("Select EinzelKaefige from Meldungen where MeldungID=") + meldung),
                 QStringLiteral("2"));
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=") + meldung), 2);
        // The day flags follow from the cage numbers: Tom has 14 for Saturday and nothing for
        // Sunday, which gives 'J' and 'N'.
        QCOMPARE(m_db->Value(QStringLiteral("Select Samstag || Sonntag from TierMeldungen t, Tiere c where "
                                            "t.TierID=c.TierID and c.Tiername='Tom'")),
                 QStringLiteral("JN"));
        QCOMPARE(m_db->Value(QStringLiteral("Select Geschlecht from Tiere where Tiername='Mia'")), QStringLiteral("W"));
        // One class for Mia plus two for Tom makes three rows.
        QCOMPARE(m_db->Count(QStringLiteral("TiermeldungAusklassen"),
                             QStringLiteral("TierMeldungID in (Select TierMeldungID from TierMeldungen where "
                                            "MeldungID=") +
                                 meldung + QLatin1Char(')')),
                 3);

        // The main grid shows one line per cat with cages and classes.
        int rows = 0;
        for (int row = 0; row < GridRows(m_grid); ++row) {
            if (CellText(m_grid, row, 0) != QStringLiteral("O'Brien, Seán"))
                continue;
            ++rows;
            const QString cat = CellText(m_grid, row, 3);
            // Cage Saturday, cage Sunday and classes, taken from columns 1, 2 and 5. Tom's empty
            // Sunday has to appear as an empty cell.
            const QStringList expected =
                cat == QStringLiteral("Mia")
                    ? QStringList{QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("Jugendklasse")}
                    : QStringList{QStringLiteral("14"), QString(), QStringLiteral("Offene Klasse, Champion")};
            QCOMPARE(
                (QStringList{CellText(m_grid, row, 1), CellText(m_grid, row, 2), CellText(m_grid, row, 5)}),
                expected);
        }
        // Without this count the loop would also pass if the grid showed no line at all for the
        // exhibitor.
        QCOMPARE(rows, 2);

        // The same exhibitor chosen again (found by a surname with an apostrophe) opens that registration.
        WhenShown(&m_windows->AusstellerWahl(), [this] {
            m_windows->AusstellerWahl().ENachname->setText(QStringLiteral("O'Brien"));
            m_windows->AusstellerWahl().ENachname->setFocus();
            // Return in the surname field starts the search; it does not accept the dialog. F8
            // below then takes the exhibitor found.
            QTest::keyClick(m_windows->AusstellerWahl().ENachname, Qt::Key_Return);
            QCOMPARE(Column(m_windows->AusstellerWahl().grid, 0), QStringList{QStringLiteral("O'Brien, Seán")});
            PressKey(&m_windows->AusstellerWahl(), Qt::Key_F8);
        });
        WhenShown(&m_windows->MeldungEdit(), [this] {
            // This title, instead of "Neue Meldung", is the proof that the stored registration was
            // opened.
            QCOMPARE(m_windows->MeldungEdit().windowTitle(), QStringLiteral("Meldung ändern"));
            QCOMPARE(Column(m_windows->MeldungEdit().grid, 0),
                     (QStringList{QStringLiteral("Mia"), QStringLiteral("Tom")}));
            QCOMPARE(m_windows->MeldungEdit().EditPreis->text(), QStringLiteral("45,50"));
            // Nothing was changed, so Cancel closes without asking; the check for an empty message
            // list at the end relies on that.
            m_windows->MeldungEdit().CancelButton->Click();
        });
        const int meldungen = m_db->Count(QStringLiteral("Meldungen"));
        // The dialogs closed, the main window takes the keys again (no window manager hands it back here).
        m_windows->Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_windows->Main()));
        m_grid->setFocus();
        // F4 in the main grid starts the same sequence as the button for a new registration. The
        // count taken before it must not grow, because the exhibitor already has one.
        QTest::keyClick(m_grid, Qt::Key_F4);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen")), meldungen);
        QVERIFY(m_messages->Messages.isEmpty());
    }

    // Removes both cats, tries to remove a third, changes the fee and then discards it all.
    // Removing a cat must therefore change the dialog's list only and not the tables.
    void removingACatAndCancellingLeavesEveryTableUnchanged()
    {
        StartProgram();
        // Taken after the program has started, so anything written while starting up is not
        // mistaken for a change by the dialog.
        const QString before = DumpTables();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            QCOMPARE(Column(m_windows->MeldungEdit().grid, 0),
                     (QStringList{QStringLiteral("Luna, CH"), QStringLiteral("Max")}));
            // Row 1 is Max. Once he is removed, the selection has to move to the remaining row 0
            // and not point past the end.
            m_windows->MeldungEdit().grid->setCurrentCell(1, 0);
            PressKey(&m_windows->MeldungEdit(), Qt::Key_F6);
            QCOMPARE(Column(m_windows->MeldungEdit().grid, 0), QStringList{QStringLiteral("Luna, CH")});
            QCOMPARE(m_windows->MeldungEdit().grid->currentRow(), 0);
            m_windows->MeldungEdit().grid->setCurrentCell(0, 0);
            m_windows->MeldungEdit().ButtonKatzeEntfernen->Click();
            QVERIFY(m_windows->MeldungEdit().lNothing->isVisible());
            // The list is empty now, so this click has nothing to remove and brings up "Bitte
            // wählen Sie eine Katze aus!", the first of the two messages expected below.
            m_windows->MeldungEdit().ButtonKatzeEntfernen->Click();
            m_windows->MeldungEdit().EditPreis->setText(QStringLiteral("99"));
            // Escape acts like Cancel: with changes pending it asks whether to discard them. That
            // is the second message.
            PressKey(&m_windows->MeldungEdit(), Qt::Key_Escape);
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QCOMPARE(m_messages->Texts(), (QStringList{QStringLiteral("Bitte wählen Sie eine Katze aus!"),
                                                   QStringLiteral("Änderungen verwerfen?")}));
        QCOMPARE(DumpTables(), before);
    }

    void catSelectionListsOnlyCatsNotYetInTheShow()
    {
        // Müller's cat Kira was registered in the spring show only.
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO Tiere (tiername,geburtsdatum) VALUES ('Kira',{d '2019-09-09'})")));
        // The ids 2005 and 3005 in the next statement are those the new cat and the new
        // registration receive here. Adding a cat or a registration to the prepared test data
        // would shift them.
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Meldungen (ausstellerid,ausstellungid) VALUES (1001,2)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid) VALUES (2005,3005)")));
        StartProgram();
        TAusSteller mueller;
        // 1001 is Müller, who has registered cats before; 1002 is Becker, who has not. Execute
        // uses the exhibitor for the option "Nur Katzen von ...".
        QVERIFY(mueller.Load(1001));
        TAusSteller becker;
        QVERIFY(becker.Load(1002));

        WhenShown(&m_windows->TierWahl(), [this] {
            // The caption is built from the exhibitor passed to Execute, and the option starts out
            // ticked, which narrows the first list to Kira.
            QCOMPARE(m_windows->TierWahl().cbAusStelleronly->text(), QStringLiteral("Nur Katzen von Anna Müller"));
            QVERIFY(m_windows->TierWahl().cbAusStelleronly->isChecked());
            QCOMPARE(Column(m_windows->TierWahl().grid, 0), QStringList{QStringLiteral("Kira")});
            QCOMPARE(CellText(m_windows->TierWahl().grid, 0, 1), QStringLiteral("09.09.2019"));
            QVERIFY(m_windows->TierWahl().mDetails->toPlainText().startsWith(QStringLiteral("Kira - ")));
            m_windows->TierWahl().cbAusStelleronly->setChecked(false);
            m_windows->TierWahl().btnsuch->Click();
            // Luna and Max are already in this show for Müller, whatever the option.
            QCOMPARE(Column(m_windows->TierWahl().grid, 0),
                     (QStringList{QStringLiteral("Bella"), QStringLiteral("Kira"), QStringLiteral("Zorro")}));
            m_windows->TierWahl().ETiername->setText(QStringLiteral("z"));
            // In this dialog OkButton runs the search and leaves the window open; btn_uebernehmen
            // is the one that takes the cat. The lower case "z" finds Zorro, so case does not
            // matter.
            m_windows->TierWahl().OkButton->Click();
            QCOMPARE(Column(m_windows->TierWahl().grid, 0), QStringList{QStringLiteral("Zorro")});
            // Taken as a plain character, "%" matches no name. As a wildcard it would list all
            // three cats.
            m_windows->TierWahl().ETiername->setText(QStringLiteral("%"));
            m_windows->TierWahl().btnsuch->Click();
            QVERIFY(m_windows->TierWahl().lNotFound->isVisible());
            // F8 with an empty result has to ask for a choice and keep the dialog open, since the
            // search for Kira continues in it.
            PressKey(&m_windows->TierWahl(), Qt::Key_F8);
            m_windows->TierWahl().ETiername->setText(QStringLiteral("Kira"));
            m_windows->TierWahl().btnsuch->Click();
            m_windows->TierWahl().btn_uebernehmen->Click();
        });
        // The caller owns the returned cat. A dialog closed without a choice returns a null
        // pointer, as the call for Becker at the end checks.
        std::unique_ptr<TTier> kira = m_windows->TierWahl().Execute(mueller);
        QVERIFY(kira);
        QCOMPARE(kira->ID, 2005);
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Bitte wählen Sie erst eine Katze")});

        // An exhibitor who never registered a cat gets none with the option ticked.
        WhenShown(&m_windows->TierWahl(), [this] {
            QVERIFY(m_windows->TierWahl().lNotFound->isVisible());
            QCOMPARE(m_windows->TierWahl().lNotFound->text(), QStringLiteral("keine Katze gefunden"));
            m_windows->TierWahl().OrvaneImageButton1->Click();
        });
        QVERIFY(!m_windows->TierWahl().Execute(becker));
    }

    void exhibitorSearchTakesTypedTextAsPlainText_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QStringList>("names");
        // The test also inserts an "OBrien" without the apostrophe, which must not be found: the
        // character counts in the search and is not dropped.
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien") << QString() << QStringList{QStringLiteral("O'Brien")};
        // The text is matched from the start of the surname. "Mueller" is left out because ü is
        // not treated as ue, and "Müllerin" because she is inserted as inactive.
        QTest::newRow("umlaut prefix") << QStringLiteral("Mü") << QString()
                                       << QStringList{QStringLiteral("Mülheim, Jan"), QStringLiteral("Müller, Anna")};
        // Both fields must match: "mül" alone would also fit Müller, and the town leaves just
        // Mülheim from Köln.
        QTest::newRow("lower case umlaut")
            << QStringLiteral("mül") << QStringLiteral("kö") << QStringList{QStringLiteral("Mülheim, Jan")};
        QTest::newRow("percent") << QStringLiteral("%") << QString() << QStringList();
        // As a wildcard the underscore would stand for any character, and "M_" would match names
        // such as Müller.
        QTest::newRow("underscore") << QStringLiteral("M_") << QString() << QStringList();
        // Put into the statement as it is, this text would close the string and turn the rest of
        // the query into a comment. As plain text it finds nobody.
        QTest::newRow("comment dashes") << QStringLiteral("x' --") << QString() << QStringList();
    }

    void exhibitorSearchTakesTypedTextAsPlainText()
    {
        QFETCH(QString, surname);
        QFETCH(QString, town);
        QFETCH(QStringList, names);
        for (const char *sql : {"INSERT INTO Aussteller (vorname,nachname,ort) VALUES ('','O''Brien','Cork')",
                                "INSERT INTO Aussteller (vorname,nachname,ort) VALUES ('','OBrien','Cork')",
                                "INSERT INTO Aussteller (vorname,nachname,ort) VALUES ('Jan','Mülheim','Köln')",
                                "INSERT INTO Aussteller (vorname,nachname,ort) VALUES ('Eva','Mueller','Kiel')",
                                "INSERT INTO Aussteller (vorname,nachname,active) VALUES ('Ina','Müllerin','N')"})
            QVERIFY(m_db->Exec(QString::fromUtf8(sql)));
        StartProgram();
        // The handler covers both outcomes: with hits the grid is visible and lNotFound hidden,
        // without hits the other way round.
        WhenShown(&m_windows->AusstellerWahl(), [surname, town, names, this] {
            m_windows->AusstellerWahl().ENachname->setText(surname);
            m_windows->AusstellerWahl().Eort->setText(town);
            m_windows->AusstellerWahl().Eort->setFocus();
            QTest::keyClick(m_windows->AusstellerWahl().Eort, Qt::Key_Return);
            QCOMPARE(m_windows->AusstellerWahl().grid->isVisible(), !names.isEmpty());
            QCOMPARE(m_windows->AusstellerWahl().lNotFound->isVisible(), names.isEmpty());
            QCOMPARE(Column(m_windows->AusstellerWahl().grid, 0), names);
            if (names.isEmpty()) {
                // Trying to accept an empty result must bring up the message checked at the end
                // and leave the dialog open.
                m_windows->AusstellerWahl().btn_uebernehmen->Click();
                QVERIFY(m_windows->AusstellerWahl().isVisible());
            }
            PressKey(&m_windows->AusstellerWahl(), Qt::Key_Escape);
        });
        // -1 is the answer for a dialog left without a choice, here through Escape.
        QCOMPARE(m_windows->AusstellerWahl().Execute(), -1);
        QCOMPARE(m_messages->Texts(), names.isEmpty()
                                          ? QStringList{QStringLiteral("Bitte wählen Sie erst einen Aussteller")}
                                          : QStringList());
    }

    // Lets the save fail inside the database and then removes the cause while the dialog is still
    // open. The first OK may leave no part of the registration behind, and the second must store
    // it exactly once.
    void failedSaveKeepsTheDialogOpenAndOkCanBeTriedAgain()
    {
        StartProgram();
        // The trigger rejects the class rows, one of three tables the save has to write. This
        // shows that the cat's registration and the changed cage count do not stay behind when a
        // later part fails.
        QVERIFY(m_db->Exec(QStringLiteral("CREATE TRIGGER gesperrt BEFORE INSERT ON TiermeldungAusklassen "
                                          "BEGIN SELECT RAISE(ABORT, 'Tabelle gesperrt'); END")));
        WhenShown(&m_windows->MeldungEdit(), [this] {
            // Becker has never registered a cat: untick the option to find Zorro.
            WhenShown(&m_windows->TierWahl(), [this] {
                m_windows->TierWahl().cbAusStelleronly->setChecked(false);
                m_windows->TierWahl().ETiername->setText(QStringLiteral("Zor"));
                m_windows->TierWahl().btnsuch->Click();
                SetCurrentCell(m_windows->TierWahl().grid, 0, 0);
                // A double click on a line of the selection takes that cat, as btn_uebernehmen
                // does.
                emit m_windows->TierWahl().grid->doubleClicked(m_windows->TierWahl().grid->model()->index(0, 0));
            });
            WhenShown(&m_windows->TierMeldungEdit(), [this] {
                m_windows->TierMeldungEdit().EKaefigNummerSo->setText(QStringLiteral("7"));
                TickClasses({QStringLiteral("Champion")});
                m_windows->TierMeldungEdit().OkButton->Click();
            });
            PressKey(&m_windows->MeldungEdit(), Qt::Key_F7);
            m_windows->MeldungEdit().EditEinzelKaefig->setText(QStringLiteral("3"));
            // Three decimals on purpose: the amount is rounded to two, so the field reads "45,56"
            // after the attempt to save and 45.56 is stored.
            m_windows->MeldungEdit().EditPreis->setText(QStringLiteral("45,555"));
            m_windows->MeldungEdit().OkButton->Click();
            QVERIFY(m_windows->MeldungEdit().isVisible());
            QCOMPARE(m_messages->Messages.size(), 1);
            QVERIFY(m_messages->Messages[0].Text.startsWith(QStringLiteral("Fehler beim Speichern:\r\n")));
            QVERIFY(m_messages->Messages[0].Text.contains(QStringLiteral("Tabelle gesperrt")));
            // Nothing was written, and nothing the user entered is lost.
            QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=3004")), 0);
            // The old value 1 has to be there still, although 3 was entered and the save had
            // begun.
            QCOMPARE(m_db->Value(QStringLiteral("Select EinzelKaefige from Meldungen where MeldungID=3004")),
                     QStringLiteral("1"));
            QCOMPARE(Column(m_windows->MeldungEdit().grid, 0), QStringList{QStringLiteral("Zorro")});
            QCOMPARE(m_windows->MeldungEdit().EditEinzelKaefig->text(), QStringLiteral("3"));
            QCOMPARE(m_windows->MeldungEdit().EditPreis->text(), QStringLiteral("45,56"));

            // Dropped while the dialog is open, so the next click on OK repeats the save with
            // exactly the entries kept from the first attempt.
            QVERIFY(m_db->Exec(QStringLiteral("DROP TRIGGER gesperrt")));
            m_windows->MeldungEdit().OkButton->Click();
            QVERIFY(!m_windows->MeldungEdit().isVisible());
        });
        DoubleClickLine(QStringLiteral("noch keine Katze"));
        // Still the one message from the failed attempt: the second OK went through silently.
        QCOMPARE(m_messages->Messages.size(), 1);
        // Exactly one row, so the failed attempt left nothing that the retry would have doubled.
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=3004")), 1);
        QCOMPARE(m_db->Count(QStringLiteral("TiermeldungAusklassen"),
                             QStringLiteral("TierMeldungID in (Select TierMeldungID from TierMeldungen where "
                                            "MeldungID=3004)")),
                 1);
        QCOMPARE(m_db->Value(QStringLiteral("Select printf('%.2f', Preis) || '/' || EinzelKaefige from Meldungen "
                                            "where MeldungID=3004")),
                 QStringLiteral("45.56/3"));
        // The main grid must have been reloaded after the save and show the cat in place of "noch
        // keine Katze".
        QVERIFY(Column(m_grid, 3).contains(QStringLiteral("Zorro")));
    }

    // An exhibitor may have one registration per show. Handing Becker's registration to Müller,
    // who has one already, is refused, while handing it to Neumann, who has none, is stored.
    void otherExhibitorAlreadyRegisteredInTheShowIsRefused()
    {
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Aussteller (vorname,nachname) VALUES ('Nina','Neumann')")));
        const QString neumann =
            m_db->Value(QStringLiteral("Select AusstellerID from Aussteller where Nachname='Neumann'"));
        StartProgram();
        // Queues the selection of one exhibitor for the next opening of AusstellerWahl. Call it
        // before clicking ButtonAndererAussteller. The surname has to lead to a single line,
        // because F8 takes the line that is current after the search.
        const auto choose = [this](const QString &surname, const QString &line) {
            WhenShown(&m_windows->AusstellerWahl(), [surname, line, this] {
                m_windows->AusstellerWahl().ENachname->setText(surname);
                m_windows->AusstellerWahl().ENachname->setFocus();
                QTest::keyClick(m_windows->AusstellerWahl().ENachname, Qt::Key_Return);
                QCOMPARE(Column(m_windows->AusstellerWahl().grid, 0), QStringList{line});
                PressKey(&m_windows->AusstellerWahl(), Qt::Key_F8);
            });
        };
        WhenShown(&m_windows->MeldungEdit(), [this, choose] {
            // Becker's registration; Müller has one of her own in this show.
            QVERIFY(m_windows->MeldungEdit().MemoAusSteller->toPlainText().contains(QStringLiteral("Becker")));
            choose(QStringLiteral("Müller"), QStringLiteral("Müller, Anna"));
            m_windows->MeldungEdit().ButtonAndererAussteller->Click();
            QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral(
                                              "Anna Müller ist in dieser Ausstellung bereits gemeldet. Eine zweite "
                                              "Meldung ist nicht möglich; bitte ändern Sie die vorhandene Meldung.")});
            // After the refusal the dialog must still hold the old exhibitor; otherwise OK would
            // save the registration under the wrong one.
            QVERIFY(m_windows->MeldungEdit().MemoAusSteller->toPlainText().contains(QStringLiteral("Becker")));
            // Neumann has none: the registration can pass to her.
            choose(QStringLiteral("Neumann"), QStringLiteral("Neumann, Nina"));
            m_windows->MeldungEdit().ButtonAndererAussteller->Click();
            QCOMPARE(m_messages->Messages.size(), 1);
            QVERIFY(m_windows->MeldungEdit().MemoAusSteller->toPlainText().contains(QStringLiteral("Neumann")));
            m_windows->MeldungEdit().OkButton->Click();
            QVERIFY(!m_windows->MeldungEdit().isVisible());
        });
        DoubleClickLine(QStringLiteral("noch keine Katze"));
        QCOMPARE(m_messages->Messages.size(), 1);
        QCOMPARE(m_db->Value(QStringLiteral("Select AusStellerID from Meldungen where MeldungID=3004")), neumann);
        // Müller's own registration is neither doubled nor lost by the refused attempt.
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("AusStellerID=1001")), 1);
    }

    // The other desk changes one column and the user edits a different one. The save is refused
    // all the same, so the check covers the record as a whole and not just the edited field.
    void recordChangedAtAnotherDeskKeepsTheDialogOpenWithTheInput_data()
    {
        QTest::addColumn<bool>("cat");
        QTest::addColumn<QString>("otherDesk");
        // Object name of the edit the user types into; the next column names the database field
        // behind it, which must keep its old value.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("exhibitor")
            << false << "UPDATE Aussteller SET Tel='0561 999' WHERE AusstellerID=1002"
            << "EStrasse"
            << "Strasse"
            << "Fehler beim Speichern:\r\nTAusSteller: Der Aussteller wurde inzwischen an einem anderen Arbeitsplatz "
               "geändert oder gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen Sie den Aussteller neu.";
        QTest::newRow("cat") << true << "UPDATE Tiere SET Rasse='Kartäuser Kurzhaar' WHERE TierID=2004"
                             << "EFellfarbe"
                             << "FellFarbe"
                             << "Fehler beim Speichern:\r\nTTier: Die Katze wurde inzwischen an einem anderen "
                                "Arbeitsplatz geändert oder gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte "
                                "öffnen Sie die Katze neu.";
    }
    void recordChangedAtAnotherDeskKeepsTheDialogOpenWithTheInput()
    {
        QFETCH(bool, cat);
        QFETCH(QString, otherDesk);
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(QString, message);
        // The exhibitor dialog asks for a salutation.
        QVERIFY(m_db->Exec(QStringLiteral("UPDATE Aussteller SET Anrede='Herr' WHERE AusstellerID=1002")));
        StartProgram();
        // Both dialogs are handled through their common base class. One cast is enough: it gives
        // the conditional expression its type, and the other pointer converts to it.
        TFVSQLDLG *dialog = cat ? static_cast<TFVSQLDLG *>(&m_windows->TierEdit()) : &m_windows->AusstellerEdit();
        std::unique_ptr<TSqlObj> record;
        if (cat)
            record = std::make_unique<TTier>();
        else
            record = std::make_unique<TAusSteller>();
        QVERIFY(record->Load(cat ? 2004 : 1002));
        // The three texts are filled in by one arg() call and the id by a second one, which
        // replaces the remaining %4.
        const QString before = m_db->Value(QStringLiteral("Select %1 from %2 where %3=%4")
                                               .arg(column, record->TableName, record->KeyField)
                                               .arg(record->ID));
        // Capturing by reference works here because the handler runs during EditRecord below,
        // while the local variables still exist.
        WhenShown(dialog, [&] {
            // Meanwhile another desk saves a change of its own.
            QVERIFY(m_db->Exec(otherDesk));
            auto *edit = dialog->findChild<TOrvane2DEdit *>(control);
            QVERIFY(edit);
            edit->setText(QStringLiteral("Neu getippt"));
            dialog->OkButton->Click();
            QVERIFY(dialog->isVisible());
            QCOMPARE(m_messages->Texts(), QStringList{message});
            // The refused text stays in the field, so the user can still read or copy what was
            // typed.
            QCOMPARE(edit->text(), QStringLiteral("Neu getippt"));
            dialog->CancelButton->Click();
        });
        QVERIFY(!dialog->EditRecord(*record, QStringLiteral("ändern")));
        QCOMPARE(m_db->Value(QStringLiteral("Select %1 from %2 where %3=%4")
                                 .arg(column, record->TableName, record->KeyField)
                                 .arg(record->ID)),
                 before);
        // Rebuilds a condition from the other desk's statement: "UPDATE Aussteller SET Tel='0561
        // 999' WHERE AusstellerID=1002" becomes "Tel='0561 999' and AusstellerID=1002". One hit
        // means that the other desk's change has survived.
        QCOMPARE(m_db->Count(record->TableName,
                             otherDesk.section(QStringLiteral(" WHERE "), 0, 0).section(QStringLiteral(" SET "), 1) +
                                 QStringLiteral(" and ") + otherDesk.section(QStringLiteral(" WHERE "), 1)),
                 1);
    }

    // Guards the way from number to text and back: 12.50 is shown as "12,50", and saving without
    // an edit must neither alter the amount nor bring up a message.
    void registrationSavedUntouchedKeepsItsFee()
    {
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            QCOMPARE(m_windows->MeldungEdit().EditPreis->text(), QStringLiteral("12,50"));
            m_windows->MeldungEdit().OkButton->Click();
        });
        // Enter on the grid opens the line's registration.
        SetCurrentCell(m_grid, int(Column(m_grid, 3).indexOf(QStringLiteral("Luna, CH"))), 0);
        m_grid->setFocus();
        QTest::keyClick(m_grid, Qt::Key_Return);
        QVERIFY(!m_windows->MeldungEdit().isVisible());
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(m_db->Value(QStringLiteral("Select printf('%.2f', Preis) from Meldungen where MeldungID=3001")),
                 QStringLiteral("12.50"));
        // The save must not drop or double the two cats, although nothing about them was changed.
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=3001")), 2);
    }

    void badInputIsRefusedWithItsMessageAndFocus_data()
    {
        // Object name of the edit that gets the bad text. The same edit must have the focus after
        // the refusal.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters as single cages") << QStringLiteral("EditEinzelKaefig") << QStringLiteral("zwei")
                                                 << QStringLiteral("Anzahl Einzelkäfige: Der Inhalt ist keine Zahl!");
        QTest::newRow("empty double cages") << QStringLiteral("EditDoppelKaefig") << QString()
                                            << QStringLiteral("Anzahl Doppelkäfige: Das Feld darf nicht leer sein!");
        // Digits and commas alone are not enough: a second comma makes the amount invalid.
        QTest::newRow("fee no amount") << QStringLiteral("EditPreis") << QStringLiteral("12,5,0")
                                       << QStringLiteral("Preis: Der Inhalt ist kein gültiger Wert!");
    }

    void badInputIsRefusedWithItsMessageAndFocus()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        StartProgram();
        const QString before = DumpTables();
        WhenShown(&m_windows->MeldungEdit(), [field, text, this] {
            // All three fields are edits of the same class, so one lookup by name serves every
            // row.
            auto *edit = m_windows->MeldungEdit().findChild<TOrvane2DEdit *>(field);
            edit->setText(text);
            m_windows->MeldungEdit().OkButton->Click();
            QVERIFY(m_windows->MeldungEdit().isVisible());
            // Asks the dialog for its own focus widget, which does not depend on the window being
            // the active one.
            QCOMPARE(m_windows->MeldungEdit().focusWidget(), edit);
            m_windows->MeldungEdit().CancelButton->Click();
        });
        SetCurrentCell(m_grid, int(Column(m_grid, 3).indexOf(QStringLiteral("Bella"))), 0);
        m_grid->setFocus();
        // F9 opens the registration of the current line, the same as Enter or a double click does
        // in the other tests.
        QTest::keyClick(m_grid, Qt::Key_F9);
        // Abbrechen after a changed field asks first (answered Ja).
        QCOMPARE(m_messages->Texts(), (QStringList{message, QStringLiteral("Änderungen verwerfen?")}));
        QCOMPARE(DumpTables(), before);
    }

    // Checks the position of the class boxes, the two refusals on OK and the way the corrected
    // entries travel from TierMeldungEdit to the grid of MeldungEdit and then to the database.
    void catRegistrationDialogLaysOutTheSheetAndChecksItsEntries()
    {
        // Bella's Sunday is not flagged, although a cage number is stored for it.
        QVERIFY(
            m_db->Exec(QStringLiteral("UPDATE TierMeldungen SET KaefigNrSo='7', Sonntag='N' WHERE TierMeldungID=4003")));
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            WhenShown(&m_windows->TierMeldungEdit(), [this] {
                QCOMPARE(m_windows->TierMeldungEdit().windowTitle(), QStringLiteral("Anmeldung bearbeiten ..."));
                QCOMPARE(m_windows->TierMeldungEdit().EKaefigNummerSa->text(), QStringLiteral("9"));
                // The stored 7 is not shown, because the day flag decides whether a cage number
                // counts.
                QCOMPARE(m_windows->TierMeldungEdit().EKaefigNummerSo->text(), QString());
                QVERIFY(m_windows->TierMeldungEdit().MemoTier->toPlainText().startsWith(QStringLiteral("Bella - ")));
                TCheckListView *list = m_windows->TierMeldungEdit().AusKl;
                QCOMPARE(list->Count(), 3);
                // The second sheet column begins after the first column's longest caption.
                const int column2 = 8 + qMax(list->Item(0)->width(), list->Item(2)->width()) + 16;
                QCOMPARE(list->Item(0)->text(), QStringLiteral("Jugendklasse"));
                QCOMPARE(list->Item(0)->pos(), QPoint(8, 2));
                QCOMPARE(list->Item(1)->pos(), QPoint(column2, 2));
                // Rows are 18 pixels apart: 2 for the first, 20 for the second.
                QCOMPARE(list->Item(2)->pos(), QPoint(8, 20));
                QCOMPARE((QList<bool>{list->Checked(0), list->Checked(1), list->Checked(2)}),
                         (QList<bool>{false, false, true}));

                // Two faulty states in turn: first a cage but no class, then a class but no cage.
                // Each OK must report its own fault and leave the dialog open.
                list->SetChecked(2, false);
                m_windows->TierMeldungEdit().OkButton->Click();
                m_windows->TierMeldungEdit().EKaefigNummerSa->clear();
                list->SetChecked(1, true);
                m_windows->TierMeldungEdit().OkButton->Click();
                QVERIFY(m_windows->TierMeldungEdit().isVisible());
                QCOMPARE(m_messages->Texts(),
                         (QStringList{QStringLiteral("Bitte geben Sie mindestens eine Ausstellungklasse an!"),
                                      QStringLiteral("Bitte geben Sie mindestens eine Käfignummer für einen "
                                                     "Ausstellungstag an!")}));
                // The spaces are entered on purpose; the grid must show the number just as it was
                // typed.
                m_windows->TierMeldungEdit().EKaefigNummerSo->setText(QStringLiteral(" 8 "));
                m_windows->TierMeldungEdit().OkButton->Click();
            });
            // Opens TierMeldungEdit for the selected cat, so the handler queued above runs within
            // this click.
            m_windows->MeldungEdit().ButtonMeldungAendern->Click();
            QCOMPARE(m_windows->MeldungEdit().grid->item(0, 1)->text(), QString());
            QCOMPARE(m_windows->MeldungEdit().grid->item(0, 2)->text(), QStringLiteral(" 8 "));
            QCOMPARE(m_windows->MeldungEdit().grid->item(0, 4)->text(), QStringLiteral("Offene Klasse"));
            m_windows->MeldungEdit().OkButton->Click();
        });
        DoubleClickLine(QStringLiteral("Bella"));
        // The flags have swapped: Saturday's cage was cleared, giving 'N', and Sunday got one,
        // giving 'J'. The class text follows directly after them.
        QCOMPARE(m_db->Value(QStringLiteral("Select Samstag || Sonntag || Ausklassen from TierMeldungen where "
                                            "TierMeldungID=4003")),
                 QStringLiteral("NJOffene Klasse"));
        // The class row now holds the newly ticked class in place of the one unticked.
        QCOMPARE(m_db->Value(QStringLiteral("Select AusKlasseID from TiermeldungAusklassen where TierMeldungID=4003")),
                 QStringLiteral("5002"));
    }

    void sexAdapterShowsAndStoresOneCode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Index to pick in the box; a negative value leaves the selection as it was loaded.
        QTest::addColumn<int>("choose");
        QTest::addColumn<QString>("written");
        // The code is case sensitive: the small "m" stands for the castrated male and has to come
        // back as a small letter.
        QTest::newRow("castrated male") << QStringLiteral("m") << QStringLiteral("männlich (Kastrat)") << -2
                                        << QStringLiteral("m");
        // No entry belongs to "Q", so the box shows nothing, and saving with nothing selected
        // stores an empty value.
        QTest::newRow("unknown code left so") << QStringLiteral("Q") << QString() << -2 << QString();
        // Index 4 is the last of the five entries and is stored as "X", replacing the "W" loaded
        // before.
        QTest::newRow("litter chosen") << QStringLiteral("W") << QStringLiteral("weiblich") << 4 << QStringLiteral("X");
    }

    void sexAdapterShowsAndStoresOneCode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, choose);
        QFETCH(QString, written);
        QVERIFY(m_db->Exec(QStringLiteral("UPDATE Tiere SET Geschlecht='%1' WHERE TierID=2003").arg(stored)));
        StartProgram();
        TTier tier;
        QVERIFY(tier.Load(2003));
        WhenShown(&m_windows->TierEdit(), [shown, choose, this] {
            QCOMPARE(m_windows->TierEdit().cbGeschlecht->Text(), shown);
            // Five entries give the indexes 0 to 4; an entry added or moved would shift the codes
            // the other tests choose by index.
            QCOMPARE(m_windows->TierEdit().cbGeschlecht->ItemCount(), 5);
            if (choose >= 0)
                m_windows->TierEdit().cbGeschlecht->SetItemIndex(choose);
            m_windows->TierEdit().OkButton->Click();
        });
        // True means the dialog was closed by a successful save, so the value read next is the one
        // just written.
        QVERIFY(m_windows->TierEdit().EditRecord(tier, QStringLiteral("Tier ändern")));
        QCOMPARE(m_db->Value(QStringLiteral("Select Geschlecht from Tiere WHERE TierID=2003")), written);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file and its generated code must see the full
// class.
QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
