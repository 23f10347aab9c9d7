/*
 * Drives the exhibition list window through its own widgets and checks what is shown, what Execute
 * returns and what is left in the database. Before each test function and data row, init builds a
 * new list and edit dialog. Run registers a lambda with WhenShown and then calls Execute; the
 * lambda clicks, types and compares while the window is open, and the result can be checked after
 * it has closed. Messages collect in m_messages, whose Answer settles the questions, so their
 * texts are compared afterwards. TProbeList puts its own query and columns into the base grid to
 * test cell formatting and error reporting.
 */
#include "tests/support/windowtestsupport.h"
#include "tests/support/gridtestsupport.h"

#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/fausstelledit.h"
#include "dialogs/fausstelllist.h"
#include "forms/fvsqlgrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

namespace {

/** A list over the registrations, one column per kind of value, with or without display patterns. */
class TProbeList : public TFvsqlgrid
{
    Q_OBJECT

public:
    // The default query yields one column for each case of cell text: a whole number, a decimal, a
    // timestamp, a binary value, a null and a plain text.
    explicit TProbeList(bool withFormats,
                        QString sql = QStringLiteral("Select MeldungID, Preis, Angelegtam, x'00' Bild, "
                                                     "null Leer, 'Text' Wort from Meldungen"))
        : m_withFormats(withFormats), m_sql(std::move(sql))
    {
        setObjectName(QStringLiteral("FProbeList"));
        // Init has to be called from this constructor: here virtual calls already reach the
        // overrides below, and m_withFormats and m_sql, which they read, are initialized.
        Init();
    }

protected:
    void init_columns() override
    {
        AddColumn(QStringLiteral("Nr"), QStringLiteral("MeldungID"), QString(), 40, 1);
        // An empty pattern leaves the text to the default conversion, which gives "12,5"; with
        // this pattern the same price becomes "12,50".
        AddColumn(QStringLiteral("Preis"), QStringLiteral("Preis"),
                  m_withFormats ? QStringLiteral("#,##0.00") : QString(), 80, 1);
        AddColumn(QStringLiteral("Angelegt"), QStringLiteral("Angelegtam"),
                  m_withFormats ? QStringLiteral("dd.mm.yyyy hh:nn") : QString(), 140, 2);
        AddColumn(QStringLiteral("Bild"), QStringLiteral("Bild"), QString(), 40, 0);
        AddColumn(QStringLiteral("Leer"), QStringLiteral("Leer"), QString(), 40, 0);
        // The query has no field of this name. The cell must then show ERROR, just like the null
        // in the column before it, and the row must still be built.
        AddColumn(QStringLiteral("Fehlt"), QStringLiteral("GibtEsNicht"), QString(), -2, 0);
        AddColumn(QStringLiteral("Wort"), QStringLiteral("Wort"), QString(), -1, 0);
    }
    // The statement is passed without an ORDER BY. The list appends the sorting itself, which the
    // failing query test sees as "order BY MeldungID DESC" in the message.
    void init_sql() override { SetSQL(m_sql, 0, false, false); }

private:
    bool m_withFormats;
    QString m_sql;
};

// Finds a control by object name at any depth below the window. The result is null when no child
// has both the name and the type T, and the callers use it unchecked, so renaming a control in the
// form means changing the name here as well. The default T is enough where only the visibility is
// asked.
template <typename T = QWidget> T *Child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// Clicks a column header the way a user does to sort by it. The column must be scrolled into view,
// since the position is computed in viewport coordinates.
void ClickHeader(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // The click goes to the viewport, which receives the mouse events of a header. Five pixels
    // inside the section keep it off the boundary, where a header can take a press as the start of
    // a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

} // namespace

// QObject has to stay the first base class, because moc requires it. The fixture supplies m_db and
// m_messages, and DropWindows is its hook for the windows owned here.
class TestListWindow : public QObject, TWindowTestFixture
{
    Q_OBJECT

private:
    std::unique_ptr<TFausStellList> m_list;
    std::unique_ptr<TFAusStellEdit> m_edit;
    // Owned by m_list and looked up again in init, so it may be used only while that list exists.
    QTableView *m_grid = nullptr;

    void DropWindows() override
    {
        // The list goes first, because its AusStellEdit callback returns a reference to the dialog
        // in m_edit.
        m_list.reset();
        m_edit.reset();
    }

    /** Opens the exhibition list, runs action in it and returns the list's result. */
    int Run(bool selectMode, int preselect, const std::function<void()> &action)
    {
        // Registered before Execute, which does not return while the window is open. A failed
        // QCOMPARE in action returns from action alone, so the Schließen click below still runs
        // and the test cannot hang. The visibility check leaves out that click when action has
        // closed the list itself, for example by taking a row.
        WhenShown(m_list.get(), [this, action] {
            action();
            if (m_list->isVisible())
                Child<TOrvaneImageButton>(m_list.get(), "ExitButton")->Click();
        });
        return m_list->Execute(selectMode, preselect);
    }

    // Walks the rows from the top and makes each one current until SelectedID reports the key. It
    // does not depend on the sort order, so tests can name a show by its key in either direction.
    void SelectKey(int key)
    {
        for (int row = 0; row < GridRows(m_grid); ++row) {
            SetCurrentCell(m_grid, row, 1);
            if (m_list->SelectedID() == key)
                return;
        }
        // QFAIL leaves only this method. The caller goes on with the last row as the current one,
        // but the test is already marked as failed.
        QFAIL("key not in the list");
    }

private slots:
    void initTestCase()
    {
        // Test mode sends the QStandardPaths locations to separate test directories, so the tests
        // do not touch the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        SetUpWindowTest();
        // A failed check in SetUpWindowTest returns only from that method, so init has to ask for
        // the failure itself before it uses the database.
        if (QTest::currentTestFailed())
            return;
        // Adds the third show, which gets key 3. The tests rely on exactly three shows, with the
        // places Kassel, Ulm and Würzburg, and on the umlaut in this name for the search.
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Ausstellungen (bez,ort,datum) VALUES "
                                          "('Müllers Katzentreff','Ulm',{d '2025-11-15'})")));
        m_list = std::make_unique<TFausStellList>();
        m_edit = std::make_unique<TFAusStellEdit>();
        // The lambda looks up m_edit when it is called, so the list always opens the dialog the
        // test is holding and can prepare with WhenShown.
        m_list->AusStellEdit = [this]() -> TFAusStellEdit & { return *m_edit; };
        m_grid = Child<QTableView>(m_list.get(), "grid");
    }

    void cleanup()
    {
        TearDownWindowTest();
    }

    // Opens in managing mode, where Löschen is offered and Übernehmen is hidden.
    void theListShowsEveryShowWithItsColumns()
    {
        Run(false, -1, [this] {
            QCOMPARE(m_list->windowTitle(), QStringLiteral("Ausstellungen"));
            QVERIFY(!Child(m_list.get(), "Panel3")->isVisible());
            QVERIFY(Child(m_list.get(), "DelButton")->isVisible());
            QVERIFY(!Child(m_list.get(), "UeberButton")->isVisible());
            QCOMPARE(m_list->minimumSize(), QSize(645, 240));
            QCOMPARE(GridRows(m_grid), 3);
            QCOMPARE(m_grid->columnWidth(0), 40);
            QCOMPARE(m_grid->columnWidth(2), 200);
            // The name column takes the free width: window width - 32 - the fixed widths.
            QCOMPARE(m_grid->columnWidth(1), m_list->width() - 32 - 40 - 200 - 80);
            // The role can hold a vertical flag too, so the mask leaves just the horizontal part
            // for the comparison. The key column is right-aligned, the name column left-aligned.
            QCOMPARE(m_grid->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
            QCOMPARE(m_grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
        });
        QCOMPARE(m_messages->Messages.size(), 0);
    }

    // Sort column and direction belong to the list object, not to one opening, so this test opens
    // the same m_list twice: keys 3, 2, 1 the first time and 1, 2, 3 the second.
    void everyOpeningReversesTheDirection()
    {
        // The first opening after the start sorts descending by the column given to SetSQL.
        Run(false, -1, [this] {
            QCOMPARE(Child<QLabel>(m_list.get(), "SortLabel")->text(), QStringLiteral("LfNr"));
            QCOMPARE(Column(m_grid, 0), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
        });
        Run(false, -1, [this] {
            QCOMPARE(Column(m_grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
            // Another header sorts ascending, the same header again descending.
            ClickHeader(m_grid, 2);
            QCOMPARE(Child<QLabel>(m_list.get(), "SortLabel")->text(), QStringLiteral("Ort"));
            QCOMPARE(Column(m_grid, 2),
                     (QStringList{QStringLiteral("Kassel"), QStringLiteral("Ulm"), QStringLiteral("Würzburg")}));
            ClickHeader(m_grid, 2);
            QCOMPARE(Column(m_grid, 2),
                     (QStringList{QStringLiteral("Würzburg"), QStringLiteral("Ulm"), QStringLiteral("Kassel")}));
            QVERIFY(m_list->SortDescending);
        });
        // The sort column and direction survive the closing.
        QCOMPARE(m_list->SortColumn, qint16(2));
    }

    // The list is opened with key 7, which no show has. Getting 7 back therefore proves that
    // closing returns the passed key unchanged, and not the row that happens to be selected.
    void choosingReturnsTheTakenKey_data()
    {
        QTest::addColumn<bool>("selectMode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("take with Übernehmen") << true << QStringLiteral("take") << 2;
        QTest::newRow("take with a double click") << true << QStringLiteral("double") << 2;
        QTest::newRow("close without a choice") << true << QStringLiteral("close") << 7;
        QTest::newRow("managing mode") << false << QStringLiteral("close") << 7;
    }

    void choosingReturnsTheTakenKey()
    {
        QFETCH(bool, selectMode);
        QFETCH(QString, how);
        QFETCH(int, result);
        const int key = Run(selectMode, 7, [this, how] {
            // Key 2 is selected in every case, also before a plain close, so a result of 2 can
            // come only from taking the row.
            SelectKey(2);
            if (how == QLatin1String("take")) {
                Child<TOrvaneImageButton>(m_list.get(), "UeberButton")->Click();
            } else if (how == QLatin1String("double")) {
                // visualRect is in viewport coordinates, so both clicks have to go to the viewport
                // and not to the view.
                const QRect cell = m_grid->visualRect(m_grid->model()->index(CurrentRow(m_grid), 1));
                QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
            }
        });
        QCOMPARE(key, result);
        // However the list was left, it must no longer hold its result set.
        QVERIFY(!m_list->Recordset());
    }

    void aPreselectedKeyIsSelected_data()
    {
        QTest::addColumn<int>("preselect");
        QTest::addColumn<int>("selected");
        QTest::newRow("in the list") << 2 << 2;
        // An unknown key falls back to the first row. A new list opens in descending order, so
        // that row is show 3.
        QTest::newRow("not in the list") << 99 << 3;
    }

    void aPreselectedKeyIsSelected()
    {
        QFETCH(int, preselect);
        QFETCH(int, selected);
        Run(true, preselect, [this, selected] { QCOMPARE(m_list->SelectedID(), selected); });
        QVERIFY(m_messages->Messages.isEmpty());
    }

    // Text columns match by prefix in any case, numbers and dates only as a whole. Here key is the
    // show to be found, or -1 when the row must stay.
    void searchLooksInTheSortColumnWithoutQueryingTheDatabase_data()
    {
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList notFound{QStringLiteral("Nicht gefunden!")};
        QTest::newRow("text prefix") << 1 << QStringLiteral("früh") << 2 << none;
        QTest::newRow("text prefix, other case, umlaut") << 1 << QStringLiteral("MÜLL") << 3 << none;
        QTest::newRow("text no match") << 1 << QStringLiteral("Winter") << -1 << notFound;
        // As a wildcard, M% would fit "Müllers Katzentreff". Nothing may be found, because the
        // typed text is compared character by character.
        QTest::newRow("apostrophe and wildcard stay plain text")
            << 1 << QStringLiteral("M%' or '1'='1") << -1 << notFound;
        QTest::newRow("number exact") << 0 << QStringLiteral("2") << 2 << none;
        QTest::newRow("number is no prefix") << 0 << QStringLiteral("1") << 1 << none;
        // The leading 2 must not be picked out as show 2: the whole text has to be a number.
        QTest::newRow("not a number") << 0 << QStringLiteral("2 or 1=1") << -1 << notFound;
        QTest::newRow("date exact") << 3 << QStringLiteral("11.04.2026") << 2 << none;
        QTest::newRow("date of another year") << 3 << QStringLiteral("11.04.2025") << -1 << notFound;
        QTest::newRow("empty") << 1 << QString() << -1
                               << QStringList{QStringLiteral("Bitte geben Sie einen Suchbegriff ein!")};
    }

    void searchLooksInTheSortColumnWithoutQueryingTheDatabase()
    {
        QFETCH(int, header);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QStringList, messages);
        Run(true, -1, [&] {
            // Clicking the header that is already the sort column would only turn the direction
            // round.
            if (m_list->SortColumn != header)
                ClickHeader(m_grid, header);
            // Start on a row the search must leave (or keep when it finds nothing).
            SelectKey(1);
            // The start row must differ from the expected one, or the check below would pass
            // without any search. The case that expects key 1 therefore starts on show 3.
            if (key == 1)
                SelectKey(3);
            const int before = m_list->SelectedID();
            auto *edit = Child<TOrvane2DEdit>(m_list.get(), "SuchEdit");
            edit->setFocus();
            TypeText(edit, text);
            // Enter reaches the hidden default button, which searches.
            QTest::keyClick(edit, Qt::Key_Return);
            // Without a match the old row stays: "Winter" starts on show 1 and must still be there
            // after the message.
            QCOMPARE(m_list->SelectedID(), key > 0 ? key : before);
            QCOMPARE(m_list->focusWidget(), static_cast<QWidget *>(edit));
        });
        QCOMPARE(m_messages->Texts(), messages);
    }

    // The list has to be emptied before it opens, since its rows are read then. Taking the single
    // empty row returns -1; a plain close would have returned the passed 5, so the result shows
    // that Übernehmen itself closed the window.
    void anEmptyListHasOneEmptyRow()
    {
        QVERIFY(m_db->Exec(QStringLiteral("DELETE FROM Ausstellungen")));
        const int key = Run(true, 5, [this] {
            QCOMPARE(GridRows(m_grid), 1);
            QCOMPARE(Column(m_grid, 1), QStringList{QString()});
            QCOMPARE(m_list->SelectedID(), -1);
            Child<TOrvaneImageButton>(m_list.get(), "UeberButton")->Click();
        });
        QCOMPARE(key, -1);
    }

    // The Delete key asks before it deletes, so both rounds leave one question in m_messages, the
    // refused one included.
    void theDeleteKeyDeletesAShowAfterTheQuestion()
    {
        Run(true, -1, [this] {
            SelectKey(2);
            const int row = CurrentRow(m_grid);
            m_grid->setFocus();
            // Nein keeps everything and the selected row.
            m_messages->Answer = false;
            QTest::keyClick(m_grid, Qt::Key_Delete);
            QCOMPARE(GridRows(m_grid), 3);
            QCOMPARE(CurrentRow(m_grid), row);
            // The key works in choosing mode too, although Löschen is not shown there.
            m_messages->Answer = true;
            QTest::keyClick(m_grid, Qt::Key_Delete);
            QCOMPARE(GridRows(m_grid), 2);
            // QStringList compares whole entries, so this looks for the key 2 and not for a digit
            // within another key.
            QVERIFY(!Column(m_grid, 0).contains(QStringLiteral("2")));
        });
        QCOMPARE(m_messages->Texts(),
                 (QStringList{QStringLiteral("Wirklich löschen?"), QStringLiteral("Wirklich löschen?")}));
        QCOMPARE(m_db->Count(QStringLiteral("Ausstellungen"), QStringLiteral("AusstellungID=2")), 0);
    }

    void aShowWithRegistrationsIsNotDeleted()
    {
        Run(false, -1, [this] {
            SelectKey(1);
            // With this answer a question would lead to a deletion. The show surviving with just
            // one message proves that the refusal came first.
            m_messages->Answer = true;
            Child<TOrvaneImageButton>(m_list.get(), "DelButton")->Click();
            QCOMPARE(GridRows(m_grid), 3);
        });
        // Refused before the question, naming the number and the way out.
        QCOMPARE(m_messages->Messages.size(), 1);
        QCOMPARE(m_messages->Messages.first().Caption, QStringLiteral("Information"));
        const QString text = m_messages->Texts().first();
        QVERIFY2(
            text.startsWith(QStringLiteral("Die Ausstellung hat noch 4 Meldungen und kann nicht gelöscht werden.")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("zuerst alle Meldungen")), qPrintable(text));
        QCOMPARE(m_db->Count(QStringLiteral("Ausstellungen"), QStringLiteral("AusstellungID=1")), 1);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("AusstellungID=1")), 4);
        // The classes entered for the animals hang below the registrations, and an attempt that is
        // refused must not have removed any of them either.
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungAusklassen")), 5);
    }

    void hiddenButtonsIgnoreTheirKeysAndSharedKeysHaveOneOwner()
    {
        // The show chooser: a stray "l" followed by Enter must not delete a show.
        const int key = Run(true, -1, [this] {
            SelectKey(2);
            m_grid->setFocus();
            // A question would be answered with yes, so a key that still reached the hidden
            // Löschen button would show up as a missing row.
            m_messages->Answer = true;
            QTest::keyClick(m_grid, Qt::Key_L);
            QTest::keyClick(m_grid, Qt::Key_L, Qt::AltModifier);
            QCOMPARE(GridRows(m_grid), 3);
            // "b" belongs to Bearbeiten, "s" to the search; Übernehmen and Schließen show no underline.
            const auto *ueber = Child<TOrvaneImageButton>(m_list.get(), "UeberButton");
            const auto *exit = Child<TOrvaneImageButton>(m_list.get(), "ExitButton");
            // The expected picture is drawn from the plain caption at the button's own size, so an
            // underlined letter would make the images differ.
            QCOMPARE(ueber->Image(), ButtonPictures(QStringLiteral("Übernehmen"), ueber->size()).Image);
            QCOMPARE(exit->Image(), ButtonPictures(QStringLiteral("Schließen"), exit->size()).Image);
            bool edited = false;
            // The handler must be in place before the key is sent, as the dialog runs inside that
            // call and is closed again by the handler.
            WhenShown(m_edit.get(), [&edited, this] {
                edited = true;
                m_edit->CancelButton->Click();
            });
            QTest::keyClick(m_grid, Qt::Key_B, Qt::AltModifier);
            QVERIFY(edited);
            QVERIFY(m_list->isVisible());
            // An empty search field makes the search report itself with a message, which is
            // checked after the run. Had Schließen owned the key, the window would be gone.
            QTest::keyClick(m_grid, Qt::Key_S, Qt::AltModifier);
            QVERIFY(m_list->isVisible());
        });
        QCOMPARE(key, -1);
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Bitte geben Sie einen Suchbegriff ein!")});
        QCOMPARE(m_db->Count(QStringLiteral("Ausstellungen")), 3);
        // Managing: Löschen is shown and answers its key.
        Run(false, -1, [this] {
            SelectKey(2);
            m_grid->setFocus();
            m_messages->Answer = false;
            QTest::keyClick(m_grid, Qt::Key_L, Qt::AltModifier);
        });
        // The messages of the first run are still in the collection, so only the last one belongs
        // to this key.
        QCOMPARE(m_messages->Texts().last(), QStringLiteral("Wirklich löschen?"));
    }

    void enterInTheGridTakesTheRowAndEscapeCloses()
    {
        const int key = Run(true, -1, [this] {
            m_list->activateWindow();
            // Key handling and focus depend on the active window, and activation arrives
            // asynchronously, so the test waits for it before sending keys.
            QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
            SelectKey(2);
            m_grid->setFocus();
            QTest::keyClick(m_grid, Qt::Key_Return);
            QVERIFY(!m_list->isVisible());
        });
        QCOMPARE(key, 2);
        bool closed = false;
        Run(false, -1, [this, &closed] {
            m_list->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
            m_grid->setFocus();
            QTest::keyClick(m_grid, Qt::Key_Escape);
            // Has to be read inside the action, because Run closes a list that is still open and
            // the difference would be lost afterwards. The flag starts as false, so an action that
            // ends early fails as well.
            closed = !m_list->isVisible();
        });
        QVERIFY(closed);
    }

    void tabMovesBetweenTheControlsNotTheCells()
    {
        Run(true, -1, [this] {
            m_list->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
            SelectKey(2);
            const int row = CurrentRow(m_grid);
            // The walk starts from the grid, so the focus is checked first; a different start
            // would shift all the names below.
            QCOMPARE(QApplication::focusWidget(), m_grid);
            // Seven steps make the full circle back to the grid. Löschen is missing because it is
            // hidden when choosing; in managing mode it takes the place of Übernehmen.
            QCOMPARE(TabWalk(7), (QStringList{"NeuButton", "BeaButton", "UeberButton", "ExitButton", "SuchEdit",
                                              "BtnSuch", "grid"}));
            QCOMPARE(TabWalk(3, true), (QStringList{"BtnSuch", "SuchEdit", "ExitButton"}));
            // The row is unchanged after ten steps, so Tab did not move the current cell.
            QCOMPARE(CurrentRow(m_grid), row);
        });
        Run(false, -1, [this] {
            m_list->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
            QCOMPARE(TabWalk(3), (QStringList{"NeuButton", "BeaButton", "DelButton"}));
        });
    }

    // One dialog object serves all openings, so its last focus would survive if the dialog did not
    // set it anew each time.
    void theShowDialogOpensInTheFirstField()
    {
        Run(false, -1, [this] {
            SelectKey(2);
            // The first run leaves the focus in the place field ...
            WhenShown(m_edit.get(), [this] {
                QCOMPARE(m_edit->focusWidget(), m_edit->Ebez);
                m_edit->EOrt->setFocus();
                QCOMPARE(m_edit->focusWidget(), m_edit->EOrt);
                m_edit->CancelButton->Click();
            });
            Child<TOrvaneImageButton>(m_list.get(), "BeaButton")->Click();
            // ... and the next one, new or changed, starts in Bezeichnung again.
            WhenShown(m_edit.get(), [this] {
                QCOMPARE(m_edit->windowTitle(), QStringLiteral("Neue Ausstellung"));
                QCOMPARE(m_edit->focusWidget(), m_edit->Ebez);
                m_edit->CancelButton->Click();
            });
            Child<TOrvaneImageButton>(m_list.get(), "NeuButton")->Click();
        });
        QVERIFY(m_messages->Messages.isEmpty());
    }

    void newAndEditAreReachedFromTheList()
    {
        Run(false, -1, [this] {
            SelectKey(2);
            // Each handler is registered just before the click or key that opens the dialog, so
            // the first sees the change and the second the new show.
            WhenShown(m_edit.get(), [this] {
                QCOMPARE(m_edit->windowTitle(), QStringLiteral("Ausstellung ändern"));
                m_edit->Ebez->setText(QStringLiteral("Frühjahrsschau Kassel"));
                m_edit->OkButton->Click();
            });
            Child<TOrvaneImageButton>(m_list.get(), "BeaButton")->Click();
            // The list shows the new name as soon as the dialog has been confirmed, without being
            // reopened.
            QVERIFY(Column(m_grid, 1).contains(QStringLiteral("Frühjahrsschau Kassel")));

            WhenShown(m_edit.get(), [this] {
                QCOMPARE(m_edit->windowTitle(), QStringLiteral("Neue Ausstellung"));
                m_edit->Ebez->setText(QStringLiteral("Sommerschau"));
                m_edit->EOrt->setText(QStringLiteral("Bamberg"));
                m_edit->OkButton->Click();
            });
            QTest::keyClick(m_grid, Qt::Key_Insert);
            QCOMPARE(GridRows(m_grid), 4);
        });
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(m_db->Count(QStringLiteral("Ausstellungen"), QStringLiteral("Bez='Sommerschau' and Ort='Bamberg'")),
                 1);
    }

    // The cells belong to registration 3004, first in the descending order. Only price and time
    // differ between the two cases: the pattern adds a decimal and drops the seconds.
    void cellsAreFormattedByTheirType_data()
    {
        QTest::addColumn<bool>("withFormats");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("default conversions")
            << false
            << QStringList{QStringLiteral("3004"), QStringLiteral("12,5"),  QStringLiteral("01.09.2026 10:00:00"),
                           QStringLiteral("???"),  QStringLiteral("ERROR"), QStringLiteral("ERROR"),
                           QStringLiteral("Text")};
        QTest::newRow("display patterns")
            << true << QStringList{QStringLiteral("3004"), QStringLiteral("12,50"), QStringLiteral("01.09.2026 10:00"),
                                   QStringLiteral("???"),  QStringLiteral("ERROR"), QStringLiteral("ERROR"),
                                   QStringLiteral("Text")};
    }

    void cellsAreFormattedByTheirType()
    {
        QFETCH(bool, withFormats);
        QFETCH(QStringList, cells);
        TProbeList list(withFormats);
        // Run works on m_list only, so the probe list is opened and closed here by hand.
        WhenShown(&list, [&] {
            auto *grid = Child<QTableView>(&list, "grid");
            QCOMPARE(GridRows(grid), 4);
            QStringList row;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                row << CellText(grid, 0, c);
            QCOMPARE(row, cells);
            list.close();
        });
        list.Execute(false, -1);
        QVERIFY(m_messages->Messages.isEmpty());
    }

    // A table that does not exist makes the query fail on opening. The window must still come up,
    // with the one empty row of an empty list.
    void aFailingQueryIsReportedAndTheWindowStaysOpen()
    {
        TProbeList list(false, QStringLiteral("Select * from GibtEsNicht"));
        bool wasOpen = false;
        WhenShown(&list, [&] {
            wasOpen = true;
            QCOMPARE(GridRows(Child<QTableView>(&list, "grid")), 1);
            list.close();
        });
        list.Execute(false, -1);
        // The checks inside the handler count only if it ran, so a window that never opened has to
        // be caught here.
        QVERIFY(wasOpen);
        QCOMPARE(m_messages->Messages.size(), 1);
        QVERIFY2(m_messages->Texts().first().startsWith(QStringLiteral("OpenSQL fehlgeschlagen! Grund:\r\n")),
                 qPrintable(m_messages->Texts().first()));
        // The message ends with the statement as it was sent, including the appended sorting, not
        // as it was given to SetSQL.
        QVERIFY(
            m_messages->Texts().first().endsWith(QStringLiteral("Select * from GibtEsNicht order BY MeldungID DESC")));
    }
};

// The widgets need the QApplication that QTEST_MAIN creates. The moc include has to follow,
// because both classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
