// The program driven by keys alone, through its real windows on a SQLite
// database: the keys that lost work or picked the wrong row, and the keys
// that save keystrokes in the registration.

#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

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
#include <QTableWidget>
#include <QTextEdit>

namespace {

QStringList Column(const QTableWidget *grid, int column)
{
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

/** Makes window active and presses key (with modifiers) at its focused control, as the keyboard does. */
void PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

/** Types text key by key at whatever control of window has the focus at each key. */
void TypeAtFocus(QWidget *window, const QString &text)
{
    for (const QChar ch : text) {
        QWidget *focus = window->focusWidget();
        QTest::sendKeyEvent(QTest::Press, focus ? focus : window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        focus = window->focusWidget();
        QTest::sendKeyEvent(QTest::Release, focus ? focus : window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QImage Picture(const QString &caption, const TOrvaneImageButton *button)
{
    return ButtonPictures(caption, button->size()).Image;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;
    std::unique_ptr<TWindowTestDatabase> m_db;
    std::unique_ptr<TProgramWindows> m_windows;
    std::unique_ptr<TMessageRecorder> m_messages;
    QTableWidget *m_grid = nullptr;

    void StartProgram()
    {
        ::StartProgram(m_windows);
        if (QTest::currentTestFailed())
            return;
        m_grid = Fmain->findChild<QTableWidget *>(QStringLiteral("Grid"));
    }

    /** Two more cats of Müller's, Coco and Hazel, known from the spring show and free for the autumn show. */
    void AddMuellersCats()
    {
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO Tiere (tiername,geburtsdatum) VALUES ('Coco',{d '2020-01-01'})")));
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO Tiere (tiername,geburtsdatum) VALUES ('Hazel',{d '2021-02-02'})")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Meldungen (ausstellerid,ausstellungid) VALUES (1001,2)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid) VALUES (2005,3005)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid) VALUES (2006,3005)")));
    }

    /** Opens the registration of the main grid's line showing cat by a double click. */
    void DoubleClickLine(const QString &cat)
    {
        const int row = int(Column(m_grid, 3).indexOf(cat));
        QVERIFY(row >= 0);
        m_grid->setCurrentCell(row, 0);
        emit m_grid->cellDoubleClicked(row, 0);
    }

    void SelectLine(int column, const QString &text)
    {
        const int row = int(Column(m_grid, column).indexOf(text));
        QVERIFY(row >= 0);
        m_grid->setCurrentCell(row, 0);
    }

    QAction *Action(const char *name) const { return Fmain->findChild<QAction *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        m_windowCheck = std::make_unique<TWindowCheck>();
        m_db = std::make_unique<TWindowTestDatabase>();
        QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
        m_messages = std::make_unique<TMessageRecorder>();
    }

    void cleanup()
    {
        m_windowCheck.reset();
        m_windows.reset();
        m_messages.reset();
        m_db.reset();
    }

    void sharedAccessKeysBelongToOkAndAbbrechen()
    {
        StartProgram();
        WhenShown(FMeldungEdit, [] {
            // "a" is Abbrechen's: the F4 buttons show no underline.
            QCOMPARE(FMeldungEdit->ButtonAndererAussteller->Image(),
                     Picture(QStringLiteral("F4 anderer Aussteller"), FMeldungEdit->ButtonAndererAussteller));
            QCOMPARE(FMeldungEdit->CancelButton->Image(),
                     Picture(QStringLiteral("&Abbrechen"), FMeldungEdit->CancelButton));
            // "d" answers the Doppelkäfige label, so Meldung ändern shows none either.
            QCOMPARE(FMeldungEdit->ButtonMeldungAendern->Image(),
                     Picture(QStringLiteral("F9 Meldung ändern"), FMeldungEdit->ButtonMeldungAendern));
            WhenShown(FTierMeldungEdit, [] {
                QCOMPARE(FTierMeldungEdit->btn_andereKAtze->Image(),
                         Picture(QStringLiteral("F4 andere Katze"), FTierMeldungEdit->btn_andereKAtze));
                FTierMeldungEdit->EKaefigNummerSa->setFocus();
                FTierMeldungEdit->EKaefigNummerSa->setText(QStringLiteral("31"));
                // Alt+O is OK's, not the Sunday field's.
                PressKey(FTierMeldungEdit, Qt::Key_O, Qt::AltModifier);
                QVERIFY(!FTierMeldungEdit->isVisible());
                QVERIFY(FTierMeldungEdit->Confirmed);
            });
            FMeldungEdit->grid->setCurrentCell(0, 0);
            FMeldungEdit->ButtonMeldungAendern->Click();
            QCOMPARE(FMeldungEdit->grid->item(0, 1)->text(), QStringLiteral("31"));
            FMeldungEdit->OkButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QCOMPARE(m_db->Value(QStringLiteral("Select KaefigNrSa from TierMeldungen where TierMeldungID=4001")),
                 QStringLiteral("31"));
        QVERIFY2(m_messages->Messages.isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('\n'))));
    }

    void tabLeavesTheSelectionGridsWithoutMovingTheSelection()
    {
        AddMuellersCats();
        StartProgram();
        WhenShown(FMeldungEdit, [] {
            WhenShown(FTierWahl, [] {
                QTableWidget *grid = FTierWahl->grid;
                QCOMPARE(Column(grid, 0), (QStringList{QStringLiteral("Coco"), QStringLiteral("Hazel")}));
                grid->setFocus();
                grid->setCurrentCell(1, 0);
                PressKey(FTierWahl, Qt::Key_Tab);
                QVERIFY(FTierWahl->focusWidget() != grid);
                PressKey(FTierWahl, Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(FTierWahl->focusWidget(), grid);
                QCOMPARE(grid->currentRow(), 1);
                PressKey(FTierWahl, Qt::Key_Escape);
            });
            FMeldungEdit->ButtonKatzeHinzufuegen->Click();
            FMeldungEdit->CancelButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));

        WhenShown(FAusstellerWahl, [] {
            QTableWidget *grid = FAusstellerWahl->grid;
            grid->setFocus();
            grid->setCurrentCell(0, 0);
            const int key = FAusstellerWahl->SelectedKey;
            PressKey(FAusstellerWahl, Qt::Key_Tab);
            QVERIFY(FAusstellerWahl->focusWidget() != grid);
            QCOMPARE(grid->currentRow(), 0);
            QCOMPARE(FAusstellerWahl->SelectedKey, key);
            PressKey(FAusstellerWahl, Qt::Key_Escape);
        });
        PressKey(Fmain, Qt::Key_F4);
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void plainLettersInTheMainGridFireNoButton()
    {
        StartProgram();
        // Were "k" still the catalogue's key here, its dialog would open: closed again at once.
        WhenShown(FKatalogDlg, [] { FKatalogDlg->CancelButton->Click(); });
        auto *katalog = Fmain->findChild<TOrvaneImageButton *>(QStringLiteral("btn_Katalog"));
        QSignalSpy clicks(katalog, &TOrvaneImageButton::clicked);
        m_grid->setFocus();
        PressKey(Fmain, Qt::Key_K);
        QCOMPARE(clicks.count(), 0);
        // On a button the letter is the access key.
        katalog->setFocus();
        PressKey(Fmain, Qt::Key_K);
        QCOMPARE(clicks.count(), 1);
    }

    void undoBelongsToTheWindowAndToTheOpenShow()
    {
        StartProgram();
        QAction *undo = Action("Rueckgaengig1");
        m_grid->setFocus();
        SelectLine(0, QStringLiteral("Becker, Bernd"));
        PressKey(Fmain, Qt::Key_F6);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3004")), 0);
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig: Meldung Becker löschen"));

        // Another show: nothing to undo there, and Ctrl+Z does not bring Becker back into it.
        Fmain->OpenAusstellung(2);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig"));
        PressKey(Fmain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3004")), 0);

        // Back in its show, Ctrl+Z works with the focus on a button, and says what it restored.
        Fmain->OpenAusstellung(1);
        QVERIFY(undo->isEnabled());
        Fmain->findChild<TOrvaneImageButton *>(QStringLiteral("btn_Katalog"))->setFocus();
        PressKey(Fmain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3004")), 1);
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Die Meldung Becker wurde wiederhergestellt.")});
        QVERIFY(!undo->isEnabled());

        // F6 until the show is empty: the grid hides and the focus lands in the search field, where Ctrl+Z
        // (nothing typed there) still undoes the last deletion.
        for (int i = 0; i < 4; ++i) {
            m_grid->setFocus();
            m_grid->setCurrentCell(0, 0);
            PressKey(Fmain, Qt::Key_F6);
        }
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("AusstellungID=1")), 0);
        QVERIFY(!m_grid->isVisible());
        auto *such = Fmain->findChild<QLineEdit *>(QStringLiteral("SuchEdit"));
        such->setFocus();
        PressKey(Fmain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("AusstellungID=1")), 1);
        QVERIFY(m_grid->isVisible());
        // Typed text in the search field is undone by the field itself.
        such->setFocus();
        TypeAtFocus(Fmain, QStringLiteral("xy"));
        PressKey(Fmain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(such->text(), QString());
    }

    void enterInTheAssessmentBreaksTheLineOnly()
    {
        StartProgram();
        SelectLine(3, QStringLiteral("Luna, CH"));
        WhenShown(FUrkundeDlg, [] {
            QPlainTextEdit *memo = FUrkundeDlg->MemoBewertung;
            memo->setFocus();
            TypeAtFocus(FUrkundeDlg, QStringLiteral("gut"));
            PressKey(FUrkundeDlg, Qt::Key_Return);
            // Had Enter moved the focus on, "a" would press Abbrechen.
            TypeAtFocus(FUrkundeDlg, QStringLiteral("aber"));
            QVERIFY(FUrkundeDlg->isVisible());
            QCOMPARE(FUrkundeDlg->focusWidget(), memo);
            QCOMPARE(memo->toPlainText(), QStringLiteral("gut\naber"));
            PressKey(FUrkundeDlg, Qt::Key_Escape);
        });
        Action("Urkundedrucken1")->trigger();
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void escapeAsksBeforeDroppingChanges()
    {
        StartProgram();
        WhenShown(FMeldungEdit, [this] {
            // Unchanged, Escape closes at once.
            PressKey(FMeldungEdit, Qt::Key_Escape);
            QVERIFY(!FMeldungEdit->isVisible());
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QVERIFY(m_messages->Messages.isEmpty());

        WhenShown(FMeldungEdit, [this] {
            FMeldungEdit->grid->setFocus();
            FMeldungEdit->grid->setCurrentCell(1, 0);
            PressKey(FMeldungEdit, Qt::Key_F6);
            m_messages->Answer = false;
            PressKey(FMeldungEdit, Qt::Key_Escape);
            QVERIFY(FMeldungEdit->isVisible());
            QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Änderungen verwerfen?")});
            FMeldungEdit->CancelButton->Click();
            QVERIFY(FMeldungEdit->isVisible());
            m_messages->Answer = true;
            PressKey(FMeldungEdit, Qt::Key_Escape);
            QVERIFY(!FMeldungEdit->isVisible());
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QCOMPARE(m_messages->Texts().size(), 3);
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=3001")), 2);
    }

    void enterInTheCatSearchSearches()
    {
        AddMuellersCats();
        StartProgram();
        WhenShown(FMeldungEdit, [] {
            WhenShown(FTierWahl, [] {
                QCOMPARE(FTierWahl->focusWidget(), FTierWahl->ETiername);
                TypeAtFocus(FTierWahl, QStringLiteral("ha"));
                PressKey(FTierWahl, Qt::Key_Return);
                QCOMPARE(Column(FTierWahl->grid, 0), QStringList{QStringLiteral("Hazel")});
                PressKey(FTierWahl, Qt::Key_F8);
            });
            WhenShown(FTierMeldungEdit, [] {
                QVERIFY(FTierMeldungEdit->MemoTier->toPlainText().startsWith(QStringLiteral("Hazel")));
                FTierMeldungEdit->CancelButton->Click();
            });
            FMeldungEdit->ButtonKatzeHinzufuegen->Click();
            FMeldungEdit->CancelButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void everyClassColumnIsInSightAndTheSizeIsKept()
    {
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) VALUES "
                                          "('Grand Internationaler Champion','J',3,1), ('Veteranenklasse','J',3,2), "
                                          "('Kastraten Offene Klasse','J',2,2), ('Hauskatzen','J',4,1)")));
        StartProgram();
        int width = 0;
        WhenShown(FMeldungEdit, [&width] {
            WhenShown(FTierMeldungEdit, [&width] {
                TCheckListView *list = FTierMeldungEdit->AusKl;
                QCOMPARE(list->Count(), 7);
                for (int i = 0; i < list->Count(); ++i) {
                    const QRect item = list->Item(i)->geometry();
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
                width = FTierMeldungEdit->width() + 40;
                FTierMeldungEdit->resize(width, FTierMeldungEdit->height());
                FTierMeldungEdit->CancelButton->Click();
            });
            FMeldungEdit->grid->setCurrentCell(0, 0);
            FMeldungEdit->ButtonMeldungAendern->Click();
            // The size is kept for the next time.
            WhenShown(FTierMeldungEdit, [&width] {
                QCOMPARE(FTierMeldungEdit->width(), width);
                FTierMeldungEdit->CancelButton->Click();
            });
            FMeldungEdit->ButtonMeldungAendern->Click();
            FMeldungEdit->CancelButton->Click();
        });
        DoubleClickLine(QStringLiteral("Luna, CH"));
        QVERIFY(WindowsNeverOpened().isEmpty());
    }

    void newRegistrationKeyWorksWhereverTheFocusIs()
    {
        StartProgram();
        int opened = 0;
        const auto expectSelection = [&opened] {
            WhenShown(FAusstellerWahl, [&opened] {
                ++opened;
                PressKey(FAusstellerWahl, Qt::Key_Escape);
            });
        };
        // On the button that was used last, and in an empty show where the grid is hidden.
        auto *neu = Fmain->findChild<TOrvaneImageButton *>(QStringLiteral("btnNeueMeldung"));
        neu->setFocus();
        expectSelection();
        PressKey(Fmain, Qt::Key_F4);
        Fmain->OpenAusstellung(2);
        QVERIFY(!m_grid->isVisible());
        expectSelection();
        PressKey(Fmain, Qt::Key_F4);
        // Space and Enter press the focused image button.
        neu->setFocus();
        expectSelection();
        PressKey(Fmain, Qt::Key_Space);
        expectSelection();
        PressKey(Fmain, Qt::Key_Return);
        QCOMPARE(opened, 4);
    }

    void theGridShowsTheRegistrationJustSaved()
    {
        StartProgram();
        WhenShown(FAusstellerWahl, [] {
            TypeAtFocus(FAusstellerWahl, QStringLiteral("bec"));
            PressKey(FAusstellerWahl, Qt::Key_Return);
            PressKey(FAusstellerWahl, Qt::Key_F8);
        });
        WhenShown(FMeldungEdit, [] { PressKey(FMeldungEdit, Qt::Key_O, Qt::AltModifier); });
        auto *neu = Fmain->findChild<TOrvaneImageButton *>(QStringLiteral("btnNeueMeldung"));
        neu->setFocus();
        PressKey(Fmain, Qt::Key_F4);
        QVERIFY(WindowsNeverOpened().isEmpty());
        // F9 goes on with it at once.
        QCOMPARE(Fmain->focusWidget(), m_grid);
        QCOMPARE(m_grid->item(m_grid->currentRow(), 0)->text(), QStringLiteral("Becker, Bernd"));
    }

    void catRegistrationInFewKeys()
    {
        StartProgram();
        WhenShown(FMeldungEdit, [] {
            WhenShown(FTierMeldungEdit, [] {
                QCOMPARE(FTierMeldungEdit->focusWidget(), FTierMeldungEdit->EKaefigNummerSa);
                // Max's cages 2/2 taken out first: the fields as for a new cat.
                FTierMeldungEdit->EKaefigNummerSa->clear();
                FTierMeldungEdit->EKaefigNummerSo->clear();
                TypeAtFocus(FTierMeldungEdit, QStringLiteral("30"));
                PressKey(FTierMeldungEdit, Qt::Key_Tab);
                // "+" in the empty Sunday field takes Saturday's number; typed again it is a plain character.
                PressKey(FTierMeldungEdit, Qt::Key_Plus);
                QCOMPARE(FTierMeldungEdit->EKaefigNummerSo->text(), QStringLiteral("30"));
                PressKey(FTierMeldungEdit, Qt::Key_Tab);
                // Tab enters the class list at its first class; a letter goes to the class it begins.
                QCOMPARE(FTierMeldungEdit->focusWidget(), FTierMeldungEdit->AusKl->Item(0));
                TypeAtFocus(FTierMeldungEdit, QStringLiteral("c"));
                QCOMPARE(FTierMeldungEdit->focusWidget()->objectName(), QStringLiteral("Champion"));
                PressKey(FTierMeldungEdit, Qt::Key_Space);
                // Enter on a class confirms the dialog.
                PressKey(FTierMeldungEdit, Qt::Key_Return);
                QVERIFY(!FTierMeldungEdit->isVisible());
            });
            FMeldungEdit->grid->setCurrentCell(1, 0);
            FMeldungEdit->ButtonMeldungAendern->Click();
            QCOMPARE(FMeldungEdit->grid->item(1, 1)->text(), QStringLiteral("30"));
            QCOMPARE(FMeldungEdit->grid->item(1, 2)->text(), QStringLiteral("30"));
            QCOMPARE(FMeldungEdit->grid->item(1, 4)->text(), QStringLiteral("Offene Klasse, Champion"));

            // A Saturday-only cat stays Saturday-only: nothing is filled in without the key.
            WhenShown(FTierMeldungEdit, [] {
                FTierMeldungEdit->EKaefigNummerSo->clear();
                FTierMeldungEdit->EKaefigNummerSo->setFocus();
                PressKey(FTierMeldungEdit, Qt::Key_Tab);
                QCOMPARE(FTierMeldungEdit->EKaefigNummerSo->text(), QString());
                FTierMeldungEdit->OkButton->Click();
            });
            FMeldungEdit->ButtonMeldungAendern->Click();
            QCOMPARE(FMeldungEdit->grid->item(1, 2)->text(), QString());
            FMeldungEdit->OkButton->Click();
        });
        DoubleClickLine(QStringLiteral("Max"));
        QCOMPARE(m_db->Value(QStringLiteral("Select Samstag || Sonntag || KaefigNrSa from TierMeldungen where "
                                            "TierMeldungID=4002")),
                 QStringLiteral("JN30"));
        QVERIFY(WindowsNeverOpened().isEmpty());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
