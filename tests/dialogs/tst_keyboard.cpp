// The program driven by keys alone, through its real windows on a SQLite
// database: the keys that lost work or picked the wrong row, and the keys
// that save keystrokes in the registration.

#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"
#include "tests/support/gridtestsupport.h"

#include "app/fmain.h"
#include "app/programwindows.h"
#include "controls/buttonpictures.h"
#include "controls/checklistview.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/fausstellerwahl.h"
#include "dialogs/fkatalogdlg.h"
#include "dialogs/fmeldungedit.h"
#include "dialogs/ftiermeldungedit.h"
#include "dialogs/ftierwahl.h"
#include "dialogs/furkundedlg.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

namespace {

/** Makes window active and presses key (with modifiers) at its focused control, as the keyboard does. */
void PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Shortcuts are matched against the active window, so a key sent before activation could miss
    // them.
    window->activateWindow();
    // A failed check returns from this helper alone; the calling test carries on.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Asks for the window's own focus child, not the application's; when there is none, the window
    // itself receives the key.
    QWidget *focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

/** Types text key by key at whatever control of window has the focus at each key. */
void TypeAtFocus(QWidget *window, const QString &text)
{
    // The focus is looked up again for each press and each release, because a letter that acts as
    // an access key can move it in between.
    for (const QChar ch : text) {
        QWidget *focus = window->focusWidget();
        // The character travels as the event's text with an unknown key code, so any character can
        // be typed without mapping it to a key.
        QTest::sendKeyEvent(QTest::Press, focus ? focus : window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        focus = window->focusWidget();
        QTest::sendKeyEvent(QTest::Release, focus ? focus : window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Draws the picture a button should show for caption, at that button's size, because images of
// different sizes never compare equal. An & in the caption marks the access key, so the picture
// shows whether a letter is underlined.
QImage Picture(const QString &caption, const TOrvaneImageButton *button)
{
    return ButtonPictures(caption, button->size()).Image;
}

} // namespace

// Each test starts the program on the fixture's database and works its windows by key. The windows
// block their caller, so the handler for an inner window is registered inside the handler of the
// outer one, before the key or click that opens it. Checks in a handler count for nothing if its
// window never appears, which is why several tests end by asking WindowsNeverOpened.
class TestKeyboard : public QObject, TProgramTestFixture
{
    Q_OBJECT

private:
    // Belongs to the main window of the running test; looked up again at each start.
    QTableView *m_grid = nullptr;

    // Rows a test adds for the program to show at start have to be inserted before this call.
    void StartProgram()
    {
        ::StartProgram(m_windows);
        // A failed check inside the support function returns from that function alone, so the
        // failure has to be asked for before the main window is used.
        if (QTest::currentTestFailed())
            return;
        m_grid = m_windows->Main().findChild<QTableView *>(QStringLiteral("Grid"));
    }

    /** Two more cats of Müller's, Coco and Hazel, known from the spring show and free for the autumn show. */
    void AddMuellersCats()
    {
        // The inserts rely on automatic keys: Coco becomes 2005, Hazel 2006 and the new
        // registration 3005, which the last two statements name literally. A further cat or
        // registration in the fixture would shift these numbers.
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO Tiere (tiername,geburtsdatum) VALUES ('Coco',{d '2020-01-01'})")));
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO Tiere (tiername,geburtsdatum) VALUES ('Hazel',{d '2021-02-02'})")));
        // The registration goes into show 2, while the tests work in show 1; so the cats are known
        // as Müller's but not yet registered there.
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Meldungen (ausstellerid,ausstellungid) VALUES (1001,2)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid) VALUES (2005,3005)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid) VALUES (2006,3005)")));
    }

    /** Opens the registration of the main grid's line showing cat by a double click. */
    void DoubleClickLine(const QString &cat)
    {
        // Column 3 holds the cat with its title, as in "Luna, CH"; indexOf gives -1 when no line
        // matches.
        const int row = int(Column(m_grid, 3).indexOf(cat));
        QVERIFY(row >= 0);
        // The signal emitted next does not move the current cell as a real double click would, so
        // the cell is set first.
        SetCurrentCell(m_grid, row, 0);
        // Returns after the registration dialog has closed, so callers can check the database
        // straight afterwards.
        emit m_grid->doubleClicked(m_grid->model()->index(row, 0));
    }

    // Takes the first line whose cell in column equals text exactly, but makes the cell in column
    // 0 current whichever column was searched.
    void SelectLine(int column, const QString &text)
    {
        const int row = int(Column(m_grid, column).indexOf(text));
        QVERIFY(row >= 0);
        SetCurrentCell(m_grid, row, 0);
    }

    // Gives null for an unknown object name, and callers use the result without a check.
    QAction *Action(const char *name) const { return m_windows->Main().findChild<QAction *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        // Has to come before the first window is created, because paths already looked up are not
        // redirected.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        // The program is not started here, so that a test can add its own rows first.
        SetUpWindowTest();
    }

    void cleanup()
    {
        TearDownWindowTest();
    }

    // The captions are part of the button pictures, so access keys are checked by comparing
    // images: a caption drawn without & stands for a button that shows no underline.
    void sharedAccessKeysBelongToOkAndAbbrechen()
    {
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            // "a" is Abbrechen's: the F4 buttons show no underline.
            QCOMPARE(
                m_windows->MeldungEdit().ButtonAndererAussteller->Image(),
                Picture(QStringLiteral("F4 anderer Aussteller"), m_windows->MeldungEdit().ButtonAndererAussteller));
            QCOMPARE(m_windows->MeldungEdit().CancelButton->Image(),
                     Picture(QStringLiteral("&Abbrechen"), m_windows->MeldungEdit().CancelButton));
            // "d" answers the Doppelkäfige label, so Meldung ändern shows none either.
            QCOMPARE(m_windows->MeldungEdit().ButtonMeldungAendern->Image(),
                     Picture(QStringLiteral("F9 Meldung ändern"), m_windows->MeldungEdit().ButtonMeldungAendern));
            // Registered before the click on ButtonMeldungAendern, which returns only once this
            // inner dialog has closed.
            WhenShown(&m_windows->TierMeldungEdit(), [this] {
                QCOMPARE(m_windows->TierMeldungEdit().btn_andereKAtze->Image(),
                         Picture(QStringLiteral("F4 andere Katze"), m_windows->TierMeldungEdit().btn_andereKAtze));
                // The focus is put in an edit field so that Alt+O is pressed from where a user
                // would be typing.
                m_windows->TierMeldungEdit().EKaefigNummerSa->setFocus();
                m_windows->TierMeldungEdit().EKaefigNummerSa->setText(QStringLiteral("31"));
                // Alt+O is OK's, not the Sunday field's.
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_O, Qt::AltModifier);
                QVERIFY(!m_windows->TierMeldungEdit().isVisible());
                // A cancelled dialog is hidden too; Confirmed tells that it was OK that closed it.
                QVERIFY(m_windows->TierMeldungEdit().Confirmed);
            });
            // The change button works on the current row; row 0 is Luna's entry, TierMeldung 4001.
            m_windows->MeldungEdit().grid->setCurrentCell(0, 0);
            m_windows->MeldungEdit().ButtonMeldungAendern->Click();
            // The new number is in the dialog's list first; the database is checked after OK has
            // saved the registration.
            QCOMPARE(m_windows->MeldungEdit().grid->item(0, 1)->text(), QStringLiteral("31"));
            m_windows->MeldungEdit().OkButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QCOMPARE(m_db->Value(QStringLiteral("Select KaefigNrSa from TierMeldungen where TierMeldungID=4001")),
                 QStringLiteral("31"));
        QVERIFY2(m_messages->Messages.isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('\n'))));
    }

    // A table view by default uses Tab to step to the next cell, which would change the chosen row
    // unnoticed. Both selection windows are checked for Tab leaving the grid with its row
    // unchanged.
    void tabLeavesTheSelectionGridsWithoutMovingTheSelection()
    {
        AddMuellersCats();
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            WhenShown(&m_windows->TierWahl(), [this] {
                QTableView *grid = m_windows->TierWahl().grid;
                QCOMPARE(Column(grid, 0), (QStringList{QStringLiteral("Coco"), QStringLiteral("Hazel")}));
                grid->setFocus();
                // The second row is chosen because a selection that fell back to the start would
                // look unchanged in row 0.
                SetCurrentCell(grid, 1, 0);
                PressKey(&m_windows->TierWahl(), Qt::Key_Tab);
                QVERIFY(m_windows->TierWahl().focusWidget() != grid);
                // Shift+Tab reaches a control as Key_Backtab with Shift held.
                PressKey(&m_windows->TierWahl(), Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(m_windows->TierWahl().focusWidget(), grid);
                QCOMPARE(CurrentRow(grid), 1);
                PressKey(&m_windows->TierWahl(), Qt::Key_Escape);
            });
            m_windows->MeldungEdit().ButtonKatzeHinzufuegen->Click();
            // Nothing was added, so the dialog closes without asking whether to drop changes.
            m_windows->MeldungEdit().CancelButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));

        WhenShown(&m_windows->AusstellerWahl(), [this] {
            QTableView *grid = m_windows->AusstellerWahl().grid;
            grid->setFocus();
            SetCurrentCell(grid, 0, 0);
            // Remembered because the selected key is held apart from the grid's current row, and
            // both must survive Tab.
            const int key = m_windows->AusstellerWahl().SelectedKey;
            PressKey(&m_windows->AusstellerWahl(), Qt::Key_Tab);
            QVERIFY(m_windows->AusstellerWahl().focusWidget() != grid);
            QCOMPARE(CurrentRow(grid), 0);
            QCOMPARE(m_windows->AusstellerWahl().SelectedKey, key);
            PressKey(&m_windows->AusstellerWahl(), Qt::Key_Escape);
        });
        PressKey(&m_windows->Main(), Qt::Key_F4);
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    // The same key is pressed twice with different focus: in the grid it must not reach the
    // button, on a button it must.
    void plainLettersInTheMainGridFireNoButton()
    {
        StartProgram();
        // Were "k" still the catalogue's key here, its dialog would open: closed again at once.
        WhenShown(&m_windows->KatalogDlg(), [this] { m_windows->KatalogDlg().CancelButton->Click(); });
        auto *katalog = m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btn_Katalog"));
        QSignalSpy clicks(katalog, &TOrvaneImageButton::clicked);
        m_grid->setFocus();
        PressKey(&m_windows->Main(), Qt::Key_K);
        QCOMPARE(clicks.count(), 0);
        // On a button the letter is the access key.
        katalog->setFocus();
        PressKey(&m_windows->Main(), Qt::Key_K);
        // The spy has counted since before the first press, so 1 means that the second press alone
        // clicked.
        QCOMPARE(clicks.count(), 1);
    }

    // Follows one deletion through a change of show and back, then empties the show to see which
    // control Ctrl+Z belongs to. The steps build on each other, so their order matters.
    void undoBelongsToTheWindowAndToTheOpenShow()
    {
        StartProgram();
        QAction *undo = Action("Rueckgaengig1");
        m_grid->setFocus();
        SelectLine(0, QStringLiteral("Becker, Bernd"));
        // The deletion must run without a question or notice, because the message list checked
        // after the undo may hold the restore message alone.
        PressKey(&m_windows->Main(), Qt::Key_F6);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3004")), 0);
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig: Meldung Becker löschen"));

        // Another show: nothing to undo there, and Ctrl+Z does not bring Becker back into it.
        m_windows->Main().OpenAusstellung(2);
        // The entry is withheld, not dropped, while another show is open: the action is enabled
        // again once show 1 is back.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig"));
        PressKey(&m_windows->Main(), Qt::Key_Z, Qt::ControlModifier);
        // Counted by key and not by show, so a registration restored into the wrong show would be
        // noticed as well.
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3004")), 0);

        // Back in its show, Ctrl+Z works with the focus on a button, and says what it restored.
        m_windows->Main().OpenAusstellung(1);
        QVERIFY(undo->isEnabled());
        // With the focus on a button, the key can work only if the shortcut belongs to the window
        // and not to the grid.
        m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btn_Katalog"))->setFocus();
        PressKey(&m_windows->Main(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3004")), 1);
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Die Meldung Becker wurde wiederhergestellt.")});
        // The deletion can be undone once; after that nothing is left to undo.
        QVERIFY(!undo->isEnabled());

        // F6 until the show is empty: the grid hides and the focus lands in the search field, where Ctrl+Z
        // (nothing typed there) still undoes the last deletion.
        for (int i = 0; i < 4; ++i) {
            m_grid->setFocus();
            // After each deletion the remaining lines move up, so row 0 is the next one; four
            // rounds empty the show.
            SetCurrentCell(m_grid, 0, 0);
            PressKey(&m_windows->Main(), Qt::Key_F6);
        }
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("AusstellungID=1")), 0);
        QVERIFY(!m_grid->isVisible());
        auto *such = m_windows->Main().findChild<QLineEdit *>(QStringLiteral("SuchEdit"));
        such->setFocus();
        PressKey(&m_windows->Main(), Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z brings back one registration, the last deleted, and not all four.
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("AusstellungID=1")), 1);
        QVERIFY(m_grid->isVisible());
        // Typed text in the search field is undone by the field itself.
        such->setFocus();
        TypeAtFocus(&m_windows->Main(), QStringLiteral("xy"));
        PressKey(&m_windows->Main(), Qt::Key_Z, Qt::ControlModifier);
        // Both typed letters go in a single undo step. A null QString compares equal to an empty
        // one.
        QCOMPARE(such->text(), QString());
    }

    void enterInTheAssessmentBreaksTheLineOnly()
    {
        StartProgram();
        // The certificate command works on the grid's current line, so Luna's is selected before
        // the action is triggered.
        SelectLine(3, QStringLiteral("Luna, CH"));
        WhenShown(&m_windows->UrkundeDlg(), [this] {
            QPlainTextEdit *memo = m_windows->UrkundeDlg().MemoBewertung;
            memo->setFocus();
            TypeAtFocus(&m_windows->UrkundeDlg(), QStringLiteral("gut"));
            PressKey(&m_windows->UrkundeDlg(), Qt::Key_Return);
            // Had Enter moved the focus on, "a" would press Abbrechen.
            TypeAtFocus(&m_windows->UrkundeDlg(), QStringLiteral("aber"));
            QVERIFY(m_windows->UrkundeDlg().isVisible());
            QCOMPARE(m_windows->UrkundeDlg().focusWidget(), memo);
            // Exactly one break: Enter reached the memo once and neither left it nor confirmed the
            // dialog.
            QCOMPARE(memo->toPlainText(), QStringLiteral("gut\naber"));
            PressKey(&m_windows->UrkundeDlg(), Qt::Key_Escape);
        });
        // Triggered directly, and returns when the handler's Escape has closed the dialog.
        Action("Urkundedrucken1")->trigger();
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void escapeAsksBeforeDroppingChanges()
    {
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            // Unchanged, Escape closes at once.
            PressKey(&m_windows->MeldungEdit(), Qt::Key_Escape);
            QVERIFY(!m_windows->MeldungEdit().isVisible());
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        // Checked before the second opening, so the messages counted below come from the changed
        // registration alone.
        QVERIFY(m_messages->Messages.isEmpty());

        WhenShown(&m_windows->MeldungEdit(), [this] {
            m_windows->MeldungEdit().grid->setFocus();
            m_windows->MeldungEdit().grid->setCurrentCell(1, 0);
            // F6 takes the cat in row 1 out of the dialog's list; the database keeps it until OK.
            PressKey(&m_windows->MeldungEdit(), Qt::Key_F6);
            // The recorder gives this answer to each question until it is changed: false stands
            // for keeping the changes.
            m_messages->Answer = false;
            PressKey(&m_windows->MeldungEdit(), Qt::Key_Escape);
            QVERIFY(m_windows->MeldungEdit().isVisible());
            QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Änderungen verwerfen?")});
            // The button has to ask just as Escape does; with the answer still false the dialog
            // stays open.
            m_windows->MeldungEdit().CancelButton->Click();
            QVERIFY(m_windows->MeldungEdit().isVisible());
            m_messages->Answer = true;
            PressKey(&m_windows->MeldungEdit(), Qt::Key_Escape);
            QVERIFY(!m_windows->MeldungEdit().isVisible());
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        // Three questions: Escape and Cancel answered with no, then Escape answered with yes.
        QCOMPARE(m_messages->Texts().size(), 3);
        // Both cats are still registered, so the dropped change never reached the database.
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=3001")), 2);
    }

    void enterInTheCatSearchSearches()
    {
        AddMuellersCats();
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            WhenShown(&m_windows->TierWahl(), [this] {
                QCOMPARE(m_windows->TierWahl().focusWidget(), m_windows->TierWahl().ETiername);
                // "ha" fits Hazel but not Coco, and is typed in lower case to show that case does
                // not matter.
                TypeAtFocus(&m_windows->TierWahl(), QStringLiteral("ha"));
                PressKey(&m_windows->TierWahl(), Qt::Key_Return);
                QCOMPARE(Column(m_windows->TierWahl().grid, 0), QStringList{QStringLiteral("Hazel")});
                // F8 takes the row found, which closes the selection and leads on to the cat's
                // registration.
                PressKey(&m_windows->TierWahl(), Qt::Key_F8);
            });
            // Registered beside the selection's handler, not inside it: this dialog opens after
            // the selection has closed, within the same click on ButtonKatzeHinzufuegen.
            WhenShown(&m_windows->TierMeldungEdit(), [this] {
                QVERIFY(m_windows->TierMeldungEdit().MemoTier->toPlainText().startsWith(QStringLiteral("Hazel")));
                m_windows->TierMeldungEdit().CancelButton->Click();
            });
            m_windows->MeldungEdit().ButtonKatzeHinzufuegen->Click();
            m_windows->MeldungEdit().CancelButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void everyClassColumnIsInSightAndTheSizeIsKept()
    {
        // The four added classes join the fixture's three and spread the list over four sheet
        // columns, with captions long enough to need room.
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) VALUES "
                                          "('Grand Internationaler Champion','J',3,1), ('Veteranenklasse','J',3,2), "
                                          "('Kastraten Offene Klasse','J',2,2), ('Hauskatzen','J',4,1)")));
        StartProgram();
        // Written in the first handler and read in a later one, so it is captured by reference;
        // both run before this function returns.
        int width = 0;
        WhenShown(&m_windows->MeldungEdit(), [&width, this] {
            WhenShown(&m_windows->TierMeldungEdit(), [&width, this] {
                TCheckListView *list = m_windows->TierMeldungEdit().AusKl;
                QCOMPARE(list->Count(), 7);
                for (int i = 0; i < list->Count(); ++i) {
                    const QRect item = list->Item(i)->geometry();
                    // QRect::right() is the last pixel inside the item, so it must stay below the
                    // viewport's width: in a viewport 300 wide the limit is 299.
                    QVERIFY2(item.right() < list->viewport()->width(), qPrintable(list->Item(i)->text()));
                    // Each caption is shown whole.
                    QVERIFY(item.width() >= list->Item(i)->sizeHint().width());
                }
                // Items of one sheet column stand one under another, columns side by side.
                // (In sheet order: Jugendklasse, Offene Klasse, Grand..., Hauskatzen, Champion, Kastraten...,
                // Veteranenklasse.)
                QCOMPARE(list->Item(2)->x(), list->Item(6)->x());
                QVERIFY(list->Item(0)->geometry().right() < list->Item(1)->x());
                QVERIFY(list->Item(5)->geometry().right() < list->Item(2)->x());
                QVERIFY(list->Item(2)->geometry().right() < list->Item(3)->x());
                // 40 wider than it opened, so a dialog that fell back to its first size would fail
                // the check below.
                width = m_windows->TierMeldungEdit().width() + 40;
                m_windows->TierMeldungEdit().resize(width, m_windows->TierMeldungEdit().height());
                // Closed by Cancel, so the size has to be kept even when the entry is not
                // confirmed.
                m_windows->TierMeldungEdit().CancelButton->Click();
            });
            m_windows->MeldungEdit().grid->setCurrentCell(0, 0);
            m_windows->MeldungEdit().ButtonMeldungAendern->Click();
            // The size is kept for the next time.
            WhenShown(&m_windows->TierMeldungEdit(), [&width, this] {
                QCOMPARE(m_windows->TierMeldungEdit().width(), width);
                m_windows->TierMeldungEdit().CancelButton->Click();
            });
            m_windows->MeldungEdit().ButtonMeldungAendern->Click();
            m_windows->MeldungEdit().CancelButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void newRegistrationKeyWorksWhereverTheFocusIs()
    {
        StartProgram();
        int opened = 0;
        // A handler serves one opening, so this is called again before each key press that should
        // open the selection.
        const auto expectSelection = [&opened, this] {
            WhenShown(&m_windows->AusstellerWahl(), [&opened, this] {
                ++opened;
                PressKey(&m_windows->AusstellerWahl(), Qt::Key_Escape);
            });
        };
        // On the button that was used last, and in an empty show where the grid is hidden.
        auto *neu = m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btnNeueMeldung"));
        neu->setFocus();
        expectSelection();
        PressKey(&m_windows->Main(), Qt::Key_F4);
        m_windows->Main().OpenAusstellung(2);
        // With the grid hidden F4 cannot depend on it, which is the case an empty show brings
        // about.
        QVERIFY(!m_grid->isVisible());
        expectSelection();
        PressKey(&m_windows->Main(), Qt::Key_F4);
        // Space and Enter press the focused image button.
        neu->setFocus();
        expectSelection();
        PressKey(&m_windows->Main(), Qt::Key_Space);
        expectSelection();
        PressKey(&m_windows->Main(), Qt::Key_Return);
        // Twice by F4, once by Space and once by Enter.
        QCOMPARE(opened, 4);
    }

    void theGridShowsTheRegistrationJustSaved()
    {
        StartProgram();
        WhenShown(&m_windows->AusstellerWahl(), [this] {
            // The focus is expected in the search field on opening; Enter searches, and F8 takes
            // the exhibitor found.
            TypeAtFocus(&m_windows->AusstellerWahl(), QStringLiteral("bec"));
            PressKey(&m_windows->AusstellerWahl(), Qt::Key_Return);
            PressKey(&m_windows->AusstellerWahl(), Qt::Key_F8);
        });
        // Both handlers are registered before F4, because the registration opens as soon as the
        // selection has closed, all within that one key press.
        WhenShown(&m_windows->MeldungEdit(),
                  [this] { PressKey(&m_windows->MeldungEdit(), Qt::Key_O, Qt::AltModifier); });
        auto *neu = m_windows->Main().findChild<TOrvaneImageButton *>(QStringLiteral("btnNeueMeldung"));
        neu->setFocus();
        PressKey(&m_windows->Main(), Qt::Key_F4);
        QVERIFY(WindowsNeverOpened().isEmpty());
        // F9 goes on with it at once.
        QCOMPARE(m_windows->Main().focusWidget(), m_grid);
        QCOMPARE(CellText(m_grid, CurrentRow(m_grid), 0), QStringLiteral("Becker, Bernd"));
    }

    void catRegistrationInFewKeys()
    {
        StartProgram();
        WhenShown(&m_windows->MeldungEdit(), [this] {
            WhenShown(&m_windows->TierMeldungEdit(), [this] {
                // Typing goes to whatever has the focus, so the keys that follow depend on this
                // starting point.
                QCOMPARE(m_windows->TierMeldungEdit().focusWidget(), m_windows->TierMeldungEdit().EKaefigNummerSa);
                // Max's cages 2/2 taken out first: the fields as for a new cat.
                m_windows->TierMeldungEdit().EKaefigNummerSa->clear();
                m_windows->TierMeldungEdit().EKaefigNummerSo->clear();
                TypeAtFocus(&m_windows->TierMeldungEdit(), QStringLiteral("30"));
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_Tab);
                // "+" in the empty Sunday field takes Saturday's number; typed again it is a plain character.
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_Plus);
                QCOMPARE(m_windows->TierMeldungEdit().EKaefigNummerSo->text(), QStringLiteral("30"));
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_Tab);
                // Tab enters the class list at its first class; a letter goes to the class it begins.
                QCOMPARE(m_windows->TierMeldungEdit().focusWidget(), m_windows->TierMeldungEdit().AusKl->Item(0));
                TypeAtFocus(&m_windows->TierMeldungEdit(), QStringLiteral("c"));
                // The items of the class list carry their caption as object name.
                QCOMPARE(m_windows->TierMeldungEdit().focusWidget()->objectName(), QStringLiteral("Champion"));
                // Space ticks the class the letter moved to; the letter alone changes only the
                // focus.
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_Space);
                // Enter on a class confirms the dialog.
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_Return);
                QVERIFY(!m_windows->TierMeldungEdit().isVisible());
            });
            // Row 1 is Max's entry, TierMeldung 4002, in the same registration as Luna.
            m_windows->MeldungEdit().grid->setCurrentCell(1, 0);
            m_windows->MeldungEdit().ButtonMeldungAendern->Click();
            QCOMPARE(m_windows->MeldungEdit().grid->item(1, 1)->text(), QStringLiteral("30"));
            QCOMPARE(m_windows->MeldungEdit().grid->item(1, 2)->text(), QStringLiteral("30"));
            // Columns 1 and 2 hold the cage numbers for Saturday and Sunday, column 4 the classes.
            // Offene Klasse was ticked before; Champion is the one just added.
            QCOMPARE(m_windows->MeldungEdit().grid->item(1, 4)->text(), QStringLiteral("Offene Klasse, Champion"));

            // A Saturday-only cat stays Saturday-only: nothing is filled in without the key.
            WhenShown(&m_windows->TierMeldungEdit(), [this] {
                m_windows->TierMeldungEdit().EKaefigNummerSo->clear();
                m_windows->TierMeldungEdit().EKaefigNummerSo->setFocus();
                // Tab makes the field lose the focus while empty, the moment at which a number
                // could be filled in unasked.
                PressKey(&m_windows->TierMeldungEdit(), Qt::Key_Tab);
                QCOMPARE(m_windows->TierMeldungEdit().EKaefigNummerSo->text(), QString());
                m_windows->TierMeldungEdit().OkButton->Click();
            });
            m_windows->MeldungEdit().ButtonMeldungAendern->Click();
            // The second pass starts from the dialog's own list, where the first pass left 30 for
            // both days, so the empty cell shows that clearing was taken over.
            QCOMPARE(m_windows->MeldungEdit().grid->item(1, 2)->text(), QString());
            m_windows->MeldungEdit().OkButton->Click();
        });
        DoubleClickLine(QStringLiteral("Max"));
        // || joins the three values into one text: J for Saturday, N for Sunday now that its
        // number is gone, and cage 30. A NULL in any of them would make the whole result NULL and
        // fail the comparison.
        QCOMPARE(m_db->Value(QStringLiteral("Select Samstag || Sonntag || KaefigNrSa from TierMeldungen where "
                                            "TierMeldungID=4002")),
                 QStringLiteral("JN30"));
        QVERIFY(WindowsNeverOpened().isEmpty());
    }
};

// Supplies main with an application object and runs the private slots as tests; the moc include
// has to stay because the class is defined in this .cpp file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
