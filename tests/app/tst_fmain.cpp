#include "tests/support/gridtestsupport.h"
#include "tests/support/programtestsupport.h"
#include "tests/support/windowtestsupport.h"

#include "app/fmain.h"
#include "app/fstart.h"
#include "app/programwindows.h"
#include "base/inifile.h"
#include "base/textfunctions.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanedatetimepicker.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/fausklassedit.h"
#include "dialogs/fausklasslist.h"
#include "dialogs/fausstelledit.h"
#include "dialogs/fausstelllist.h"
#include "forms/resulttablemodel.h"
#include "records/ausklasse.h"
#include "records/optionen.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

namespace {

// Searches the whole tree of children below window, not just the direct ones. The result is null
// unless both the object name and the type T fit, so a control renamed in the program has to be
// renamed here too. The default T is enough for checks of visibility and enabling.
template <typename T = QWidget> T *Child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

QStringList Row(QTableView *grid, int row)
{
    QStringList cells;
    // The column count comes from the model, so an expected list has to name every column; for the
    // main grid these are six.
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        cells << (CellText(grid, row, column));
    return cells;
}

// Gives the first row whose cell equals text exactly, or -1 if there is none. With equal cells,
// such as two lines of the same exhibitor, only the upper one can be found.
int RowOf(QTableView *grid, int column, const QString &text)
{
    return int(Column(grid, column).indexOf(text));
}

/** Presses a mouse button on the header cell of a column. */
void ClickHeader(QTableView *grid, int column, Qt::MouseButton button = Qt::LeftButton)
{
    // The position is 5 pixels inside the left edge of the section and already takes horizontal
    // scrolling into account. The click goes to the viewport because that is the widget of a
    // header view that receives mouse events.
    QHeaderView *header = grid->horizontalHeader();
    const QPoint pos(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), button, {}, pos);
}

/** Selects the list row that shows key in its first result column, then runs the given button. */
void SelectKey(TFvsqlgrid *list, int key)
{
    auto *grid = Child<QTableView>(list, "grid");
    for (int row = 0; row < GridRows(grid); ++row) {
        // Makes row after row current until the list itself reports the key, so the found row
        // stays selected and the caller can press a button next. Column 1 is used because column
        // 0, which holds the key, may be hidden.
        SetCurrentCell(grid, row, 1);
        if (list->SelectedID() == key)
            return;
    }
    QFAIL("key not in the list");
}

} // namespace

/** Every row of the three registration tables, column by column, in key order. */
QString DumpRegistrations()
{
    QString dump;
    // Sorting by key makes two dumps equal whenever the contents are, even if rows were deleted
    // and inserted again in another order.
    for (const char *sql :
         {"Select * from Meldungen order by MeldungID", "Select * from TierMeldungen order by TierMeldungID",
          "Select * from TiermeldungAusklassen order by TierMeldungAusKlasseID"}) {
        std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(QString::fromLatin1(sql));
        // A failed query returns its error text in place of the dump, so a comparison with a good
        // dump shows the reason.
        if (!rs)
            return QStringLiteral("<error> ") + Optionen.DB().LastError;
        for (; !rs->Eof(); rs->MoveNext()) {
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const TField field = rs->Fields().Item(i);
                // NULL is written as a word to tell it from an empty text: the fields 7, empty and
                // NULL become "7||NULL|".
                dump += field.IsNull() ? QStringLiteral("NULL") : field.AsString();
                dump += QLatin1Char('|');
            }
            dump += QLatin1Char('\n');
        }
    }
    return dump;
}

class TestFmain : public QObject, TProgramTestFixture
{
    Q_OBJECT

private:
    // Belongs to the main window. StartProgram looks it up anew in each test, so it must not be
    // used before that call.
    QTableView *m_grid = nullptr;

    // Menu commands are found by object name, and the result is null if the main window has no
    // such action.
    QAction *Action(const char *name) { return m_windows->Main().findChild<QAction *>(QString::fromLatin1(name)); }

    /** Creates the program's windows and shows the main window, which runs the start-up sequence. */
    void StartProgram()
    {
        ::StartProgram(m_windows);
        // A failed check inside the shared ::StartProgram leaves only that function, so the
        // failure is asked for here before the main window is touched.
        if (QTest::currentTestFailed())
            return;
        m_grid = Child<QTableView>(&m_windows->Main(), "Grid");
    }

    int LetzteInIni() const
    {
        // Opens the file anew on each call and so sees what was really written, not the value in
        // Optionen. A missing key reads as 0, which keeps it apart from the -1 stored for a closed
        // show.
        return TIniFile(m_db->IniPath).ReadInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 0);
    }

private slots:
    void initTestCase()
    {
        // Test mode makes Qt use separate standard directories, so the user's own settings are
        // neither read nor changed.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init() { SetUpWindowTest(); }

    void cleanup() { TearDownWindowTest(); }

    void startupOpensTheLastShowWithOneLinePerCat()
    {
        StartProgram();
        QCOMPARE(m_windows->Main().windowTitle(), ProgrammName() + QStringLiteral(" 2.00"));
        QVERIFY(!m_windows->Splash()->isVisible());
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(m_windows->Main().AktAusstellungID(), 1);
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAustellungName")->text(),
                 QStringLiteral("Herbstschau Würzburg"));
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAusstellungDaten")->text(),
                 QStringLiteral("03.10 - 04.10.2026 Würzburg"));
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "SortLabel")->text(), QStringLiteral("Aussteller"));
        QVERIFY(Action("aendern")->isEnabled());
        QVERIFY(Action("AusClose")->isEnabled());
        QVERIFY(m_grid->isVisible());
        // pNothing takes the place of the grid when an open show has no registrations; the two are
        // not shown together.
        QVERIFY(!Child(&m_windows->Main(), "pNothing")->isVisible());
        QCOMPARE(m_windows->Main().minimumSize(), QSize(846, 500));

        // Sorted by surname and first name; umlauts sort with their base letter.
        QCOMPARE(Column(m_grid, 0), (QStringList{QStringLiteral("Becker, Bernd"), QStringLiteral("Müller, Anna"),
                                                 QStringLiteral("Müller, Anna"), QStringLiteral("Özdemir, Ali"),
                                                 QStringLiteral("Zander")}));
        // Registration 3004 has no cat and still gets a line: the cat column says so in words and
        // the other cat columns show a dash.
        QCOMPARE(Row(m_grid, 0),
                 (QStringList{QStringLiteral("Becker, Bernd"), QStringLiteral("-"), QStringLiteral("-"),
                              QStringLiteral("noch keine Katze"), QStringLiteral("-"), QStringLiteral("-")}));
        // Zander's cat has a cage for Saturday but none for Sunday, which gives an empty cell. The
        // dash is used on the line without a cat.
        QCOMPARE(Row(m_grid, 4),
                 (QStringList{QStringLiteral("Zander"), QStringLiteral("9"), QString(), QStringLiteral("Bella"),
                              QStringLiteral("Siam"), QStringLiteral("Champion")}));
        // Registration 3001 has two cats, so two lines carry the name "Müller, Anna". Luna is
        // therefore found by the cat cell, and either of the rows 1 and 2 is accepted.
        const int luna = RowOf(m_grid, 3, QStringLiteral("Luna, CH"));
        QVERIFY(luna == 1 || luna == 2);
        QCOMPARE(Row(m_grid, luna),
                 (QStringList{QStringLiteral("Müller, Anna"), QStringLiteral("10"), QStringLiteral("10"),
                              QStringLiteral("Luna, CH"), QStringLiteral("Perser"),
                              QStringLiteral("Jugendklasse, Offene Klasse")}));

        // The hidden keys of a line: registration, exhibitor and cat registration.
        SetCurrentCell(m_grid, 0, 3);
        QCOMPARE(m_windows->Main().SelMeldungID(), 3004);
        QCOMPARE(m_windows->Main().SelAusstellerID(), 1002);
        // Without a cat only the third key is missing, given as -1; the registration and the
        // exhibitor can still be worked on from such a line.
        QCOMPARE(m_windows->Main().SelTierMeldungID(), -1);
        SetCurrentCell(m_grid, luna, 0);
        QCOMPARE(m_windows->Main().SelMeldungID(), 3001);
        QCOMPARE(m_windows->Main().SelAusstellerID(), 1001);
        QCOMPARE(m_windows->Main().SelTierMeldungID(), 4001);
    }

#ifdef MIVO_SETUPDB
    void theDemoShowHasOneLinePerCatAndOneForEachRegistrationWithout()
    {
        QTemporaryDir dir;
        const QString demo = dir.filePath(QStringLiteral("demo.db"));
        QCOMPARE(QProcess::execute(QStringLiteral(MIVO_SETUPDB), {demo, QStringLiteral("--demo")}), 0);
        // The settings file is replaced before StartProgram so that the program opens the demo
        // database instead of the fixture's. The new file names no last show, which is why the
        // shows are opened by key below.
        QFile ini(m_db->IniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[DataBase]\r\nTyp=1\r\nFileName=%1\r\n").arg(demo).toUtf8());
        ini.close();
        StartProgram();
        QVERIFY(m_messages->Messages.isEmpty());
        for (int show : {1, 2}) {
            m_windows->Main().OpenAusstellung(show);
            const QString inShow = QStringLiteral(" m.AusstellungID=%1").arg(show);
            // The join gives one row for each cat, so a registration with two cats counts twice
            // and one without cats not at all.
            const int cats = m_db->Value(QStringLiteral("Select count(*) from TierMeldungen t, Meldungen m "
                                                        "where t.MeldungID=m.MeldungID and") +
                                         inShow)
                                 .toInt();
            // Counts just the registrations the join above leaves out, so the two numbers never
            // cover the same line.
            const int without = m_db->Value(QStringLiteral("Select count(*) from Meldungen m where not exists "
                                                           "(Select 1 from TierMeldungen t where "
                                                           "t.MeldungID=m.MeldungID) and") +
                                            inShow)
                                    .toInt();
            // Guards against a demo show without cats, for which the comparison of line counts
            // would say little.
            QVERIFY(cats > 0);
            // A registration with n cats adds n lines and one with none adds a single line. Two
            // cats in one registration and another registration without a cat make 2 + 1 = 3
            // lines.
            QCOMPARE(GridRows(m_grid), cats + without);
            int emptyLines = 0;
            for (int row = 0; row < GridRows(m_grid); ++row) {
                SetCurrentCell(m_grid, row, 0);
                const bool noCat = CellText(m_grid, row, 3) == QStringLiteral("noch keine Katze");
                emptyLines += noCat ? 1 : 0;
                // The displayed text and the hidden key must agree on every line: a negative cat
                // registration key goes with "noch keine Katze" and with nothing else.
                QCOMPARE(m_windows->Main().SelTierMeldungID() < 0, noCat);
                QVERIFY(m_windows->Main().SelMeldungID() > 0);
                QVERIFY(m_windows->Main().SelAusstellerID() > 0);
                // mid(1) leaves out the exhibitor's name, the one cell that differs between these
                // lines.
                if (noCat)
                    QCOMPARE(Row(m_grid, row).mid(1),
                             (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("noch keine Katze"),
                                          QStringLiteral("-"), QStringLiteral("-")}));
            }
            QCOMPARE(emptyLines, without);
        }
    }
#endif

    void startupWithoutAShowToOpen_data()
    {
        QTest::addColumn<int>("letzte");
        QTest::addColumn<QStringList>("messages");
        // Key 0 starts without a message, while 99, a key no show has, brings the load error. Both
        // end in the same state without an open show.
        QTest::newRow("no last show") << 0 << QStringList();
        QTest::newRow("last show deleted")
            << 99
            << QStringList{QStringLiteral("Fehler beim Laden der Ausstellung\r\nTAusStellung #99 nicht gefunden!")};
    }

    void startupWithoutAShowToOpen()
    {
        QFETCH(int, letzte);
        QFETCH(QStringList, messages);
        // Has to come before StartProgram, because the start-up sequence reads the key from the
        // file.
        m_db->WriteIni(letzte);
        StartProgram();
        QCOMPARE(m_messages->Texts(), messages);
        QCOMPARE(m_windows->Main().AktAusstellungID(), -1);
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAustellungName")->text(),
                 QStringLiteral("Bitte wählen Sie eine Ausstellung"));
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAusstellungDaten")->text(), QString());
        // pNothing is hidden as well: it belongs to an open show without registrations, which is a
        // different state from having no show open.
        for (const char *name : {"Grid", "pNothing", "Panel2", "Panel3", "Panel4"})
            QVERIFY2(!Child(&m_windows->Main(), name)->isVisible(), name);
        QVERIFY(!Action("aendern")->isEnabled());
        QVERIFY(!Action("AusClose")->isEnabled());
        QVERIFY(!Action("AlleMeldebestaetigungen1")->isEnabled());
        QVERIFY(!Action("MeldungenEinlesen1")->isEnabled());
        // Opening and creating a show stay possible, as they are the ways out of this state.
        QVERIFY(Action("Auswhlen1")->isEnabled());
        QVERIFY(Action("Ausstellunganlegen1")->isEnabled());
        // The settings file keeps the key it was started with until another show is opened.
        QCOMPARE(LetzteInIni(), letzte);
    }

    void menusCarryEveryCommandWithItsKey()
    {
        StartProgram();
        auto *menuBar = Child<QMenuBar>(&m_windows->Main(), "MainMenu1");
        QStringList titles;
        for (QAction *action : menuBar->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("&Ausstellung"), QStringLiteral("E&xtras"),
                                      QStringLiteral("&Sicherung"), QStringLiteral("&Beenden")}));
        // Captions are compared exactly, including the "&" of the shortcut letter and the blank at
        // the end of "Meldung &löschen ". Empty braces stand for a command without a key. All
        // entries are enabled because the start opens show 1.
        struct
        {
            const char *Name;
            QString Caption;
            QKeySequence Key;
            bool Enabled;
        } const expected[] = {
            {"Ausstellunganlegen1", QStringLiteral("A&nlegen..."), {}, true},
            {"Auswhlen1", QStringLiteral("Ö&ffnen"), QKeySequence(Qt::Key_F3), true},
            {"aendern", QStringLiteral("Än&dern..."), {}, true},
            {"AusClose", QStringLiteral("&Schließen"), QKeySequence(Qt::CTRL | Qt::Key_F4), true},
            {"Einstellungen1", QStringLiteral("&Einstellungen"), {}, true},
            {"Ausstellungsklassen1", QStringLiteral("Ausstellungs&klassen..."), {}, true},
            {"AlleMeldebestaetigungen1", QStringLiteral("&Alle Meldebestätigungen..."), {}, true},
            {"MeldungenEinlesen1", QStringLiteral("&Meldungen einlesen..."), {}, true},
            {"Datensichern1", QStringLiteral("&Daten sichern"), {}, true},
            {"Dateneinspielen1", QStringLiteral("Daten &einspielen"), {}, true},
            {"Beenden1", QStringLiteral("&Beenden"), {}, true},
            {"Meldungbearbeiten1", QStringLiteral("Meldung &bearbeiten"), QKeySequence(Qt::Key_F9), true},
            {"NeueMeldung1", QStringLiteral("&Neue Meldung"), QKeySequence(Qt::Key_F4), true},
            {"Meldunglschen1", QStringLiteral("Meldung &löschen "), QKeySequence(Qt::Key_F6), true},
            {"Meld1", QStringLiteral("&Meldebestätigung drucken"), QKeySequence(Qt::Key_F8), true},
            {"ierrztlicheEinlasskontrolle1", QStringLiteral("&Tierärztliche Einlasskontrolle"),
             QKeySequence(Qt::Key_F7), true},
            {"Urkundedrucken1", QStringLiteral("&Urkunde drucken"), QKeySequence(Qt::CTRL | Qt::Key_U), true},
        };
        for (const auto &e : expected) {
            QAction *action = Action(e.Name);
            // Stops with the object name if the action is missing, before the pointer is used.
            QVERIFY2(action, e.Name);
            QCOMPARE(action->text(), e.Caption);
            QCOMPARE(action->shortcut(), e.Key);
            QCOMPARE(action->isEnabled(), e.Enabled);
        }
        // The order is part of the check. Separators are entered as "-" so that their position
        // counts too, while the commands are listed by object name.
        QStringList popup;
        for (QAction *action : Child<QMenu>(&m_windows->Main(), "PopupMenu1")->actions())
            popup << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        QCOMPARE(popup,
                 (QStringList{QStringLiteral("Meldungbearbeiten1"), QStringLiteral("NeueMeldung1"),
                              QStringLiteral("Meldunglschen1"), QStringLiteral("Rueckgaengig1"), QStringLiteral("-"),
                              QStringLiteral("Meld1"), QStringLiteral("ierrztlicheEinlasskontrolle1"),
                              QStringLiteral("Urkundedrucken1")}));
        for (const char *name : {"btnNeueMeldung", "btn_Katalog", "btn_tiertabelle"})
            QVERIFY2(Child(&m_windows->Main(), name)->isEnabled(), name);
    }

    void headerClicksChooseSortColumnAndDirection_data()
    {
        // clicks are the header columns pressed one after the other, and order is the expected end
        // of the SQL text. A checkColumn of -1 means the cells are not compared and cells stays
        // empty.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("checkColumn");
        QTest::addColumn<QStringList>("cells");
        // Without a click the grid is sorted by column 0 ascending, and the other rows start from
        // there. The SQL is compared character by character, so the two blanks before ASC matter.
        QTest::newRow("as opened") << QList<int>{} << QStringLiteral("Aussteller")
                                   << QStringLiteral(" ORDER BY Nachname  ASC,Vorname ASC,MeldungID,TiermeldungID") << 0
                                   << QStringList{QStringLiteral("Becker, Bernd"), QStringLiteral("Müller, Anna"),
                                                  QStringLiteral("Müller, Anna"), QStringLiteral("Özdemir, Ali"),
                                                  QStringLiteral("Zander")};
        // Column 0 is already the sort column, so one click is enough to turn the direction. The
        // keys at the end of the ORDER BY stay ascending.
        QTest::newRow("same header reverses")
            << QList<int>{0} << QStringLiteral("Aussteller")
            << QStringLiteral(" ORDER BY Nachname  DESC,Vorname DESC,MeldungID,TiermeldungID") << 0
            << QStringList{QStringLiteral("Zander"), QStringLiteral("Özdemir, Ali"), QStringLiteral("Müller, Anna"),
                           QStringLiteral("Müller, Anna"), QStringLiteral("Becker, Bernd")};
        // Column 3 is new, so it takes over the ascending direction. The text for a missing cat is
        // sorted like a name and case does not count: by character code "Zorro" would come before
        // "noch keine Katze".
        QTest::newRow("other header keeps direction")
            << QList<int>{3} << QStringLiteral("Katze")
            << QStringLiteral(" ORDER BY Tiername  ASC,MeldungID,TiermeldungID") << 3
            << QStringList{QStringLiteral("Bella"), QStringLiteral("Luna, CH"), QStringLiteral("Max"),
                           QStringLiteral("noch keine Katze"), QStringLiteral("Zorro")};
        // The click on 0 turns the current sort to descending, and the click on 3 changes only the
        // column, so DESC remains.
        QTest::newRow("descending then other header")
            << QList<int>{0, 3} << QStringLiteral("Katze")
            << QStringLiteral(" ORDER BY Tiername  DESC,MeldungID,TiermeldungID") << 3
            << QStringList{QStringLiteral("Zorro"), QStringLiteral("noch keine Katze"), QStringLiteral("Max"),
                           QStringLiteral("Luna, CH"), QStringLiteral("Bella")};
        // Cage numbers are sorted as text, character by character: "10" comes before "1a" because
        // "0" is below "a", and both come before "2" and "9".
        QTest::newRow("cage Saturday, text order")
            << QList<int>{1} << QStringLiteral("Käfig Sa")
            << QStringLiteral(" ORDER BY KaefigNrSa  ASC,MeldungID,TiermeldungID") << 1
            << QStringList{QStringLiteral("-"), QStringLiteral("10"), QStringLiteral("1a"), QStringLiteral("2"),
                           QStringLiteral("9")};
        // The first click selects column 2 ascending and the second reverses it, which gives DESC.
        QTest::newRow("cage Sunday") << QList<int>{2, 2} << QStringLiteral("Käfig So")
                                     << QStringLiteral(" ORDER BY KaefigNrSo  DESC,MeldungID,TiermeldungID") << -1
                                     << QStringList();
        QTest::newRow("breed") << QList<int>{4} << QStringLiteral("Rasse")
                               << QStringLiteral(" ORDER BY TierRasse  ASC,MeldungID,TiermeldungID") << 4
                               << QStringList{QStringLiteral("-"), QStringLiteral("Kartäuser"),
                                              QStringLiteral("Maine Coon"), QStringLiteral("Perser"),
                                              QStringLiteral("Siam")};
        // The class column has no sort expression: the label is empty, the order falls back to the
        // keys alone and no direction appears.
        QTest::newRow("classes: key order")
            << QList<int>{5} << QString() << QStringLiteral(" ORDER BY MeldungID,TiermeldungID") << -1 << QStringList();
    }

    void headerClicksChooseSortColumnAndDirection()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, label);
        QFETCH(QString, order);
        QFETCH(int, checkColumn);
        QFETCH(QStringList, cells);
        StartProgram();
        for (int column : clicks)
            ClickHeader(m_grid, column);
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "SortLabel")->text(), label);
        // Splits the SQL after the show condition. "AusstellungID=1" has 15 characters, so base
        // ends right behind it and the rest must be the ORDER BY clause alone.
        const QString base = m_windows->Main().OverviewSQL().left(
            m_windows->Main().OverviewSQL().indexOf(QStringLiteral("AusstellungID=1")) + 15);
        QVERIFY(base.startsWith(QStringLiteral(" Select Aussteller.vorname Vorname,")));
        QCOMPARE(m_windows->Main().OverviewSQL().mid(base.size()), order);
        if (checkColumn >= 0)
            QCOMPARE(Column(m_grid, checkColumn), cells);
        // Whatever the order, the line without a cat and the cats without a cage number must not
        // drop out.
        QCOMPARE(GridRows(m_grid), 5);
    }

    void headerClickSortsAsTheOverviewQuery()
    {
        // The grid sorts its rows itself on a header click; the order must be the query's for every column
        // and direction, also where names differ only by blanks, umlauts, ß or case, or not at all.
        StartProgram();
        const QStringList names{"'','Le'",          "'Anna','Le Roux'", "'Bea','le roux'", "'Carl','Straße'",
                                "'Dora','Strasse'", "'','Müller'",      "'anna','müller'", "'Ödön','Oe'"};
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Aussteller (AusstellerID,vorname,nachname) VALUES (%1,%2)")
                                   .arg(1101 + i)
                                   .arg(names[i])));
            QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Meldungen (MeldungID,ausstellerid,ausstellungid,"
                                              "einzelkaefige,doppelkaefige,preis) VALUES (%1,%2,1,1,0,0)")
                                   .arg(3101 + i)
                                   .arg(1101 + i)));
        }
        const QStringList cats{"'Luna','Perser'", "'luna','perser'", "'Lüna','Siam'", "'Luna ','Siam'"};
        const QStringList cages{"'1'", "'01'", "' 1'", "'a'", "'A'", "'Ä'"};
        for (int i = 0; i < 12; ++i) {
            QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Tiere (TierID,tiername,rasse) VALUES (%1,%2)")
                                   .arg(2101 + i)
                                   .arg(cats[i % cats.size()])));
            QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid,samstag,sonntag,"
                                              "kaefignrsa,kaefignrso) VALUES (%1,%2,'J','J',%3,%4)")
                                   .arg(2101 + i)
                                   .arg(3101 + i % 5)
                                   .arg(cages[i % cages.size()], cages[(i + 1) % cages.size()])));
        }
        m_windows->Main().OpenAusstellung(1);
        const auto shownKeys = [this] {
            QStringList keys;
            for (int row = 0; row < m_grid->model()->rowCount(); ++row)
                keys << QStringLiteral("%1/%2").arg(
                    m_grid->model()->index(row, 0).data(TResultTableModel::KeyRole).toInt(),
                    m_grid->model()->index(row, 2).data(TResultTableModel::KeyRole).toInt());
            return keys;
        };
        const auto queriedKeys = [this] {
            QStringList keys;
            std::unique_ptr<TRowReader> rows = Optionen.DB().OpenReader(m_windows->Main().OverviewSQL());
            while (rows && rows->Next())
                keys << QStringLiteral("%1/%2").arg(rows->Integer(rows->Column(QStringLiteral("MeldungID"))),
                                                    rows->Integer(rows->Column(QStringLiteral("TiermeldungID"))));
            return keys;
        };
        QCOMPARE(shownKeys().size(), 5 + 12 + 3); // three of the new registrations without a cat
        for (int column = 0; column < 6; ++column) {
            for (int click = 0; click < 2; ++click) {
                ClickHeader(m_grid, column);
                QCOMPARE(m_windows->Main().SortSpalte, column);
                QCOMPARE(shownKeys(), queriedKeys());
            }
        }
    }

    void anyMouseButtonOnTheHeaderSorts()
    {
        StartProgram();
        ClickHeader(m_grid, 3, Qt::RightButton);
        // The right button behaves like the left one: a new column is chosen and the ascending
        // direction from the start is kept.
        QCOMPARE(m_windows->Main().SortSpalte, 3);
        QCOMPARE(Column(m_grid, 3).first(), QStringLiteral("Bella"));
        // A press in a data cell changes nothing.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_windows->Main().SortSpalte, 3);
    }

    void searchFindsTheFirstLineOfTheSortColumn_data()
    {
        // A header of -1 leaves the grid sorted by exhibitor. For row, -1 means nothing is found
        // and -2 means the test looks the row up itself once the grid is sorted.
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // Two lines begin with "Müller"; the upper one, row 1, is the hit.
        QTest::newRow("lower case, umlaut") << -1 << QStringLiteral("mü") << 1 << none;
        QTest::newRow("upper case umlaut") << -1 << QStringLiteral("ÖZ") << 3 << none;
        QTest::newRow("whole cell") << -1 << QStringLiteral("zander") << 4 << none;
        // Sorting puts "Ö" with "O", but the search keeps them apart, so "oz" does not find
        // "Özdemir, Ali".
        QTest::newRow("o is no ö") << -1 << QStringLiteral("oz") << -1
                                   << QStringList{QStringLiteral("Es wurde nichts gefunden!")};
        QTest::newRow("longer than the cell")
            << -1 << QStringLiteral("Zander, Z") << -1 << QStringList{QStringLiteral("Es wurde nichts gefunden!")};
        QTest::newRow("empty") << -1 << QString() << -1
                               << QStringList{QStringLiteral("Bitte geben Sie einen Suchbegriff ein!")};
        // The text has to stand at the start of the cell: "Jugendklasse, Offene Klasse" is no hit,
        // "Offene Klasse" is.
        QTest::newRow("class column") << 5 << QStringLiteral("offene") << -2 << none;
        // Sorted by cat, the lines are Bella, Luna, Max and then "noch keine Katze", which makes
        // row 3.
        QTest::newRow("cat column") << 3 << QStringLiteral("NOCH") << 3 << none;
    }

    void searchFindsTheFirstLineOfTheSortColumn()
    {
        QFETCH(int, header);
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QStringList, messages);
        StartProgram();
        if (header >= 0)
            ClickHeader(m_grid, header);
        // The row can be looked up only after the header click, since that click decides the order
        // of the lines.
        if (row == -2)
            row = RowOf(m_grid, 5, QStringLiteral("Offene Klasse"));
        // Row 2 is the starting point, and the current line must still be there when the search
        // finds nothing.
        SetCurrentCell(m_grid, 2, 0);
        auto *edit = Child<TOrvane2DEdit>(&m_windows->Main(), "SuchEdit");
        edit->setFocus();
        TypeText(edit, text);
        // Enter in the search field searches, once.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_messages->Texts(), messages);
        QCOMPARE(CurrentRow(m_grid), row >= 0 ? row : 2);
        QCOMPARE(m_windows->Main().focusWidget(), static_cast<QWidget *>(edit));
        // Repeating the search finds the same line again.
        if (row >= 0) {
            // The current line is moved to the end first. That the same row is found again shows
            // that the search begins at the top and not behind the current line. This time it is
            // started with the button.
            SetCurrentCell(m_grid, 4, 0);
            Child<TOrvaneImageButton>(&m_windows->Main(), "BtnSuch")->Click();
            QCOMPARE(CurrentRow(m_grid), row);
        }
    }

    void tabMovesBetweenTheControlsNotTheCells()
    {
        StartProgram();
        SetCurrentCell(m_grid, 2, 0);
        const int meldung = m_windows->Main().SelMeldungID();
        m_grid->setFocus();
        // Six steps lead once round: five controls and back to the grid, which counts as a single
        // stop.
        QCOMPARE(TabWalk(6),
                 (QStringList{"SuchEdit", "BtnSuch", "btnNeueMeldung", "btn_tiertabelle", "btn_Katalog", "Grid"}));
        QCOMPARE(TabWalk(2, true), (QStringList{"btn_Katalog", "btn_tiertabelle"}));
        // Row and registration are unchanged, so Tab has moved the focus without moving the
        // current cell.
        QCOMPARE(CurrentRow(m_grid), 2);
        QCOMPARE(m_windows->Main().SelMeldungID(), meldung);
        // Disabled buttons are skipped.
        Child<TOrvaneImageButton>(&m_windows->Main(), "btnNeueMeldung")->setEnabled(false);
        m_grid->setFocus();
        QCOMPARE(TabWalk(3), (QStringList{"SuchEdit", "BtnSuch", "btn_tiertabelle"}));
    }

    void refreshSelectsTheLastLineWhenFewerCame()
    {
        StartProgram();
        // The last of five lines is made current because this position will no longer exist after
        // the deletion.
        SetCurrentCell(m_grid, 4, 0);
        // The rows are deleted directly in the database, the cats before the registration they
        // refer to. The window learns of it only through RefreshGrid.
        QVERIFY(m_db->Exec(QStringLiteral("DELETE FROM TierMeldungen WHERE MeldungID=3001")));
        QVERIFY(m_db->Exec(QStringLiteral("DELETE FROM Meldungen WHERE MeldungID=3001")));
        m_windows->Main().RefreshGrid();
        // Registration 3001 had two lines, so 5 - 2 = 3 remain. Row 4 is gone and the last line,
        // row 2, becomes current.
        QCOMPARE(GridRows(m_grid), 3);
        QCOMPARE(CurrentRow(m_grid), 2);
        // An unchanged refresh keeps the line by its position.
        SetCurrentCell(m_grid, 1, 0);
        m_windows->Main().RefreshGrid();
        QCOMPARE(CurrentRow(m_grid), 1);
    }

    void f6DeletesTheWholeRegistrationOfTheLine()
    {
        StartProgram();
        const int max = RowOf(m_grid, 3, QStringLiteral("Max"));
        m_grid->setFocus();
        // The line of one cat is chosen on purpose: F6 works on the registration behind it, so the
        // line of the other cat, Luna, must go as well.
        SetCurrentCell(m_grid, max, 0);
        QTest::keyClick(m_grid, Qt::Key_F6);
        // F6 asks no question before deleting; any message would have been recorded here.
        // Rueckgaengig1 is the way back.
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3001")), 0);
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungen"), QStringLiteral("MeldungID=3001")), 0);
        // 4001 and 4002 are the two cat registrations of 3001. Their class rows hang on them and
        // must not be left behind.
        QCOMPARE(m_db->Count(QStringLiteral("TierMeldungAusklassen"), QStringLiteral("TierMeldungID in (4001,4002)")),
                 0);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen")), 3);
        QCOMPARE(Column(m_grid, 0), (QStringList{QStringLiteral("Becker, Bernd"), QStringLiteral("Özdemir, Ali"),
                                                 QStringLiteral("Zander")}));

        // The last registration of the show leaves the empty state.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_grid, Qt::Key_F6);
        // Three key presses clear the three registrations left, so after each deletion another
        // line has become current without a click.
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen")), 0);
        QVERIFY(!m_grid->isVisible());
        QVERIFY(Child(&m_windows->Main(), "pNothing")->isVisible());
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "pNothingCaption")->text(),
                 QStringLiteral("noch keine ausgestellten Tiere"));
        // With the grid hidden, F6 deletes nothing.
        QTest::keyClick(&m_windows->Main(), Qt::Key_F6);
        // Deleting registrations leaves the exhibitors alone: all four are still there at the end.
        QCOMPARE(m_db->Count(QStringLiteral("Aussteller")), 4);
    }

    void undoPutsTheDeletedRegistrationBackExactly()
    {
        StartProgram();
        // The dump is taken before anything is deleted and is the measure for the restored state.
        const QString before = DumpRegistrations();
        QAction *undo = m_windows->Main().findChild<QAction *>(QStringLiteral("Rueckgaengig1"));
        QVERIFY(!undo->isEnabled());
        m_grid->setFocus();
        SetCurrentCell(m_grid, RowOf(m_grid, 3, QStringLiteral("Max")), 0);
        QTest::keyClick(m_grid, Qt::Key_F6);
        QCOMPARE(m_db->Count(QStringLiteral("Meldungen"), QStringLiteral("MeldungID=3001")), 0);
        QVERIFY(undo->isEnabled());
        QTest::keyClick(m_grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Die Meldung Müller wurde wiederhergestellt.")});
        // Emptied so that the second part can count its own message from zero.
        m_messages->Messages.clear();
        // The dump contains the key columns, so this also proves that the restored rows have their
        // old keys and not new ones.
        QCOMPARE(DumpRegistrations(), before);
        QVERIFY(Column(m_grid, 3).contains(QStringLiteral("Max")));
        // An undo that succeeded is used up; the next one needs another deletion.
        QVERIFY(!undo->isEnabled());

        // A key used again meanwhile: nothing is written, the message says why, the undo stays possible.
        // (The offscreen platform does not give the activation back after the notice closed.)
        m_windows->Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_windows->Main()));
        QTest::keyClick(m_grid, Qt::Key_F6);
        // F6 has just freed key 4002, which belonged to the deleted registration. Giving it to a
        // cat of registration 3003 makes putting the old row back impossible.
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO TierMeldungen (TierMeldungID, TierID, MeldungID) VALUES "
                                          "(4002, 2003, 3003)")));
        // Taken after the insert, so that the comparison below shows that the failed undo left
        // nothing half restored, not even the rows whose keys were still free.
        const QString occupied = DumpRegistrations();
        undo->trigger();
        QCOMPARE(m_messages->Messages.size(), 1);
        QVERIFY(m_messages->Messages[0].Text.startsWith(
            QStringLiteral("Die gelöschte Meldung konnte nicht wiederhergestellt werden:")));
        QCOMPARE(DumpRegistrations(), occupied);
        QVERIFY(undo->isEnabled());
    }

    void openingAShowThroughTheList()
    {
        StartProgram();
        WhenShown(&m_windows->AusStellList(), [this] {
            QCOMPARE(m_windows->AusStellList().SelectMode, true);
            SelectKey(&m_windows->AusStellList(), 2);
            Child<TOrvaneImageButton>(&m_windows->AusStellList(), "UeberButton")->Click();
        });
        // The key press returns only after the list has been closed, so the steps above must be
        // registered first and the results can be checked right below.
        QTest::keyClick(m_grid, Qt::Key_F3);
        QCOMPARE(m_windows->Main().AktAusstellungID(), 2);
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAustellungName")->text(), QStringLiteral("Frühjahrsschau"));
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAusstellungDaten")->text(),
                 QStringLiteral("11.04 - 12.04.2026 Kassel"));
        // Show 2 has no registrations, so the notice replaces the grid while the panels of an open
        // show are visible.
        QVERIFY(!m_grid->isVisible());
        QVERIFY(Child(&m_windows->Main(), "pNothing")->isVisible());
        QVERIFY(Child(&m_windows->Main(), "Panel2")->isVisible());
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "SortLabel")->text(), QStringLiteral("Aussteller"));
        // The choice is written to the file at once, not just when the program ends, and Optionen
        // holds the same key.
        QCOMPARE(LetzteInIni(), 2);
        QCOMPARE(Optionen.LetzteAusstellung, 2);

        // Closing the list without a choice closes the open show and stores -1.
        WhenShown(&m_windows->AusStellList(),
                  [this] { Child<TOrvaneImageButton>(&m_windows->AusStellList(), "ExitButton")->Click(); });
        Action("Auswhlen1")->trigger();
        QCOMPARE(m_windows->Main().AktAusstellungID(), -1);
        QCOMPARE(LetzteInIni(), -1);
        QVERIFY(!Child(&m_windows->Main(), "Panel2")->isVisible());
    }

    void creatingAShowOpensItWithTodaysDate()
    {
        StartProgram();
        WhenShown(&m_windows->AusStellEdit(), [this] {
            QCOMPARE(m_windows->AusStellEdit().windowTitle(), QStringLiteral("Neue Ausstellung"));
            QCOMPARE(m_windows->AusStellEdit().EDatum->Date().date(), QDate::currentDate());
            // The apostrophe checks that a name with a quote character gets into the database and
            // back to the label unchanged.
            TypeText(m_windows->AusStellEdit().Ebez, QStringLiteral("Wintershow d'Or"));
            // The first OK comes with an empty place on purpose; its message is recorded and
            // compared after the dialog has closed.
            m_windows->AusStellEdit().OkButton->Click();
            // The place is required: the dialog stays open with the focus in it.
            QVERIFY(m_windows->AusStellEdit().isVisible());
            QCOMPARE(m_windows->AusStellEdit().focusWidget(), static_cast<QWidget *>(m_windows->AusStellEdit().EOrt));
            TypeText(m_windows->AusStellEdit().EOrt, QStringLiteral("Hof"));
            m_windows->AusStellEdit().OkButton->Click();
        });
        Action("Ausstellunganlegen1")->trigger();
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Ort: Das Feld darf nicht leer sein!")});
        // The fixture has the shows 1 and 2, so the new one gets key 3 and is opened straight
        // away.
        QCOMPARE(m_windows->Main().AktAusstellungID(), 3);
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAustellungName")->text(), QStringLiteral("Wintershow d'Or"));
        QCOMPARE(m_db->Value(QStringLiteral("Select datum from Ausstellungen where AusstellungID=3")),
                 DatumText(QDate::currentDate()));
        QVERIFY(Child(&m_windows->Main(), "pNothing")->isVisible());

        // Cancelling the dialog creates nothing and keeps the open show.
        WhenShown(&m_windows->AusStellEdit(), [this] { m_windows->AusStellEdit().CancelButton->Click(); });
        Action("Ausstellunganlegen1")->trigger();
        // Still three shows: the two from the fixture and the one created above.
        QCOMPARE(m_db->Count(QStringLiteral("Ausstellungen")), 3);
        QCOMPARE(m_windows->Main().AktAusstellungID(), 3);
    }

    void changingTheOpenShowReloadsItsLabels()
    {
        StartProgram();
        SetCurrentCell(m_grid, 3, 0);
        WhenShown(&m_windows->AusStellEdit(), [this] {
            QCOMPARE(m_windows->AusStellEdit().windowTitle(), QStringLiteral("Ausstellung ändern"));
            QCOMPARE(m_windows->AusStellEdit().Ebez->text(), QStringLiteral("Herbstschau Würzburg"));
            QCOMPARE(m_windows->AusStellEdit().EDatum->Date().date(), QDate(2026, 10, 3));
            m_windows->AusStellEdit().EOrt->setText(QStringLiteral("Veitshöchheim"));
            // Only the first day is entered; the label works out the second as the day after, so
            // 10.10. becomes "10.10 - 11.10.2026".
            m_windows->AusStellEdit().EDatum->SetDate(QDate(2026, 10, 10));
            m_windows->AusStellEdit().OkButton->Click();
        });
        // OK is pressed inside this call, so label and database already show the change when it
        // returns.
        Action("aendern")->trigger();
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(Child<QLabel>(&m_windows->Main(), "LabelAusstellungDaten")->text(),
                 QStringLiteral("10.10 - 11.10.2026 Veitshöchheim"));
        QCOMPARE(m_db->Value(QStringLiteral("Select ort from Ausstellungen where AusstellungID=1")),
                 QStringLiteral("Veitshöchheim"));
        QCOMPARE(GridRows(m_grid), 5);
    }

    void closingTheShowLeavesTheEmptyState()
    {
        StartProgram();
        QTest::keyClick(m_grid, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(m_windows->Main().AktAusstellungID(), -1);
        // The file held 1 at the start and a missing key would read as 0, so -1 proves that
        // closing the show was written.
        QCOMPARE(LetzteInIni(), -1);
        QVERIFY(!Action("AusClose")->isEnabled());
    }

    void classesAreCreatedChangedAndRetired()
    {
        StartProgram();
        // Two levels of dialogs are open in this test: the steps for the class dialog are
        // registered from within those of the list, each time just before the button that opens it
        // is pressed.
        WhenShown(&m_windows->AusKlassList(), [this] {
            QCOMPARE(m_windows->AusKlassList().windowTitle(), QStringLiteral("Auststellungsklassen verwalten"));
            auto *grid = Child<QTableView>(&m_windows->AusKlassList(), "grid");
            // Opened from the menu, the list is for managing: it offers deleting and hides the
            // button that takes over a selection.
            QVERIFY(Child(&m_windows->AusKlassList(), "DelButton")->isVisible());
            QVERIFY(!Child(&m_windows->AusKlassList(), "UeberButton")->isVisible());
            QVERIFY(grid->isColumnHidden(0));
            // Every opening reverses the direction left by the previous one: the first sorts descending.
            QCOMPARE(Child<QLabel>(&m_windows->AusKlassList(), "SortLabel")->text(),
                     QStringLiteral("Ausstellungsklasse"));
            QCOMPARE(Column(grid, 1), (QStringList{QStringLiteral("Offene Klasse"), QStringLiteral("Jugendklasse"),
                                                   QStringLiteral("Champion")}));

            // New class: a sheet row that is no number is refused first.
            WhenShown(&m_windows->AusKlassEdit(), [this] {
                QCOMPARE(m_windows->AusKlassEdit().windowTitle(), QStringLiteral("Neue Ausstellungsklasse"));
                QCOMPARE(m_windows->AusKlassEdit().focusWidget(),
                         static_cast<QWidget *>(m_windows->AusKlassEdit().Ebez));
                TypeText(m_windows->AusKlassEdit().Ebez, QStringLiteral("Senioren"));
                TypeText(m_windows->AusKlassEdit().EZeile, QStringLiteral("3x"));
                TypeText(m_windows->AusKlassEdit().ESpalte, QStringLiteral("1"));
                m_windows->AusKlassEdit().OkButton->Click();
                // The refused entry keeps the dialog open and moves the focus to the field at
                // fault, so the correction below happens in the same dialog.
                QCOMPARE(m_windows->AusKlassEdit().focusWidget(),
                         static_cast<QWidget *>(m_windows->AusKlassEdit().EZeile));
                m_windows->AusKlassEdit().EZeile->setText(QStringLiteral("3"));
                m_windows->AusKlassEdit().OkButton->Click();
            });
            Child<TOrvaneImageButton>(&m_windows->AusKlassList(), "NeuButton")->Click();
            // The three classes and "Senioren" make four, which shows that the list has reloaded
            // itself after the dialog closed.
            QCOMPARE(GridRows(grid), 4);

            // Changing a class.
            SelectKey(&m_windows->AusKlassList(), 5002);
            WhenShown(&m_windows->AusKlassEdit(), [this] {
                QCOMPARE(m_windows->AusKlassEdit().windowTitle(), QStringLiteral("Ausstellungsklasse bearbeiten"));
                QCOMPARE(m_windows->AusKlassEdit().Ebez->text(), QStringLiteral("Offene Klasse"));
                m_windows->AusKlassEdit().Ebez->setText(QStringLiteral("Offene Klasse Erwachsene"));
                m_windows->AusKlassEdit().OkButton->Click();
            });
            Child<TOrvaneImageButton>(&m_windows->AusKlassList(), "BeaButton")->Click();

            // Retiring a class: Nein keeps it and its row, Ja hides it.
            SelectKey(&m_windows->AusKlassList(), 5003);
            const int row = CurrentRow(grid);
            // The recorder gives this answer to the next question; false stands for Nein.
            m_messages->Answer = false;
            Child<TOrvaneImageButton>(&m_windows->AusKlassList(), "DelButton")->Click();
            QCOMPARE(GridRows(grid), 4);
            QCOMPARE(CurrentRow(grid), row);
            m_messages->Answer = true;
            Child<TOrvaneImageButton>(&m_windows->AusKlassList(), "DelButton")->Click();
            // In descending order the new class comes first. "Champion", the class with key 5003,
            // is no longer shown.
            QCOMPARE(Column(grid, 1),
                     (QStringList{QStringLiteral("Senioren"), QStringLiteral("Offene Klasse Erwachsene"),
                                  QStringLiteral("Jugendklasse")}));
            // Closes the list, without which the menu action below would not return.
            Child<TOrvaneImageButton>(&m_windows->AusKlassList(), "ExitButton")->Click();
        });
        Action("Ausstellungsklassen1")->trigger();
        // One refusal and two questions: the question is asked each time, also when the answer was
        // Nein.
        QCOMPARE(m_messages->Texts(),
                 (QStringList{QStringLiteral("Zeile im Meldeformular: Der Inhalt ist keine Zahl!"),
                              QStringLiteral("Wirklich löschen?"), QStringLiteral("Wirklich löschen?")}));
        // Retiring only sets active to "N" and keeps the row, so that registrations already using
        // the class can still name it.
        QCOMPARE(m_db->Value(QStringLiteral("Select active from AusKlassen where AusKlasseID=5003")),
                 QStringLiteral("N"));
        QCOMPARE(m_db->Value(QStringLiteral("Select MeldebogenZeile from AusKlassen where Bez='Senioren'")),
                 QStringLiteral("3"));
        // The class list in memory was reloaded: it keeps the retired class and knows the new and changed ones.
        TAusKlassenListe &klassen = Optionen.AusKlassen();
        // Three classes from the fixture and the new one make four, because the retired class is
        // still counted here, unlike in the list window.
        QCOMPARE(klassen.Count(), 4);
        QVERIFY(klassen.FindByID(5003));
        QCOMPARE(klassen.FindByID(5003)->Bez(), QStringLiteral("Champion"));
        QCOMPARE(klassen.FindByID(5002)->Bez(), QStringLiteral("Offene Klasse Erwachsene"));
        // 5003 was the highest key among the classes, so "Senioren" has received 5004.
        QVERIFY(klassen.FindByID(5004));
    }
};

QTEST_MAIN(TestFmain)
#include "tst_fmain.moc"
