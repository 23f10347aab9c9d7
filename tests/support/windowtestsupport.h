#pragma once
// Shared fixture of the window tests: a fresh SQLite database with the
// program's schema and a small show office, a settings file in a temporary
// folder that points at it, and a recorder that reads and answers every
// message dialog the way a person would click it.

#include "controls/orvaneimagebutton.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "forms/f_msgdlg.h"
#include "records/ausklassenliste.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QApplication>
#include <QFile>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

/** One message as the user saw it: the dialog's caption and its text. */
struct TShownMessage
{
    QString Caption;
    QString Text;
};

/**
 * Reads every message dialog while it lives and answers it: questions with
 * Answer (Ja or Nein), errors and notices with OK.
 */
class TMessageRecorder
{
public:
    TMessageRecorder()
    {
        m_previous = SetMsgDlgShowHook([this](TF_MsgDlg &dialog) {
            Messages.push_back({dialog.windowTitle(), dialog.MsgText});
            if (dialog.BtnJa->isVisible())
                (Answer ? dialog.BtnJa : dialog.btnNein)->Click();
            else
                dialog.BtnOk->Click();
        });
    }
    ~TMessageRecorder() { SetMsgDlgShowHook(m_previous); }
    TMessageRecorder(const TMessageRecorder &) = delete;
    TMessageRecorder &operator=(const TMessageRecorder &) = delete;

    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &m : Messages)
            texts << m.Text;
        return texts;
    }

    QList<TShownMessage> Messages;
    bool Answer = true;

private:
    TMsgDlgShowHook m_previous;
};

/** Types text into widget key by key, umlauts included (QTest::keyClicks takes ASCII only). */
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

/**
 * Presses Tab (or Shift+Tab) steps times on whatever has the focus and
 * returns the object names of the controls the focus went to, in order.
 */
inline QStringList TabWalk(int steps, bool backwards = false)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return names;
}

/** One wait of WhenShown: the window's name and whether its action ran. */
struct TWindowWait
{
    QString Name;
    QPointer<QTimer> Timer;
    bool Ran = false;
};

/** Every wait of WhenShown and WhenModal since the last WindowsNeverOpened. */
inline std::vector<std::shared_ptr<TWindowWait>> &WindowWaits()
{
    static std::vector<std::shared_ptr<TWindowWait>> waits;
    return waits;
}

/** How many TWindowCheck live now. */
inline int &WindowChecks()
{
    static int count = 0;
    return count;
}

/** Notes a wait for the window named name; a wait outside a TWindowCheck fails the test at once. */
inline std::shared_ptr<TWindowWait> AddWindowWait(const QString &name, QTimer *timer)
{
    if (WindowChecks() == 0)
        QTest::qFail(qPrintable(QStringLiteral("waits for %1 without a TWindowCheck in the fixture, so a window "
                                               "that never opens would pass unseen")
                                    .arg(name)),
                     __FILE__, __LINE__);
    auto wait = std::make_shared<TWindowWait>();
    wait->Name = name;
    wait->Timer = timer;
    WindowWaits().push_back(wait);
    return wait;
}

/**
 * Runs action once widget is the active modal window (polled from the
 * event loop, so it also works while a modal loop runs). A window that is
 * still open after a minute is closed so that a failing test ends instead
 * of hanging. A window that never opens fails the test when the fixture's
 * TWindowCheck ends.
 */
inline void WhenShown(QWidget *widget, std::function<void()> action)
{
    auto *timer = new QTimer;
    auto wait = AddWindowWait(widget->objectName(), timer);
    QPointer<QWidget> target(widget);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, target, action, ticks, wait] {
        if (!target) {
            timer->deleteLater();
            return;
        }
        const bool modal = target->isModal() || target->windowModality() != Qt::NonModal;
        if (target->isVisible() && (!modal || QApplication::activeModalWidget() == target)) {
            timer->stop();
            timer->deleteLater();
            wait->Ran = true;
            action();
            // A failed check inside the action leaves the window open: close it so the test ends.
            if (target && target->isVisible() && QApplication::activeModalWidget() == target) {
                qWarning("%s left open by the test action", qPrintable(target->objectName()));
                target->close();
            }
            return;
        }
        if (++*ticks > 6000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

/** Types path into a file dialog once it is shown (Qt's own dialog) and accepts it. */
inline void ChooseInFileDialog(QFileDialog *dialog, const QString &path)
{
    WhenShown(dialog, [dialog, path] {
        const QFileInfo info(path);
        dialog->setDirectory(info.absolutePath());
        // Typed into the name field, whether or not the field has the focus.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(info.absoluteFilePath());
        QMetaObject::invokeMethod(dialog, "accept"); // a slot, protected as a member
    });
}

/**
 * The names of the windows that WhenShown or WhenModal waited for and that
 * never opened; forgets all waits. For a test that expects a window not to
 * open; TWindowCheck asks it at the end of every test.
 */
inline QStringList WindowsNeverOpened()
{
    QStringList names;
    for (const auto &wait : WindowWaits()) {
        if (!wait->Ran)
            names << wait->Name;
        if (wait->Timer)
            delete wait->Timer.data();
    }
    WindowWaits().clear();
    return names;
}

/**
 * Held by a window test's fixture from init() to cleanup(): WhenShown and
 * WhenModal fail the test when none lives, and its end fails the test when
 * a window they waited for never opened, so that the checks inside that
 * window cannot be skipped silently.
 */
class TWindowCheck
{
public:
    TWindowCheck()
    {
        ++WindowChecks();
        WindowsNeverOpened(); // waits of an earlier test belong to that test
    }
    ~TWindowCheck()
    {
        --WindowChecks();
        const QStringList neverOpened = WindowsNeverOpened();
        if (!neverOpened.isEmpty() && QTest::currentTestFunction())
            QTest::qFail(qPrintable(QStringLiteral("never opened: ") + neverOpened.join(QStringLiteral(", "))),
                         __FILE__, __LINE__);
    }
    TWindowCheck(const TWindowCheck &) = delete;
    TWindowCheck &operator=(const TWindowCheck &) = delete;
};

/**
 * Runs action on the first window of type T that becomes the active modal
 * window (polled from the event loop, so it works inside a modal loop too).
 * With mustOpen false the window may also never come (a standing answer to
 * messages that only some runs show).
 */
template <typename T> void WhenModal(std::function<void(T *)> action, bool mustOpen = true)
{
    // Owned by the application, so a watcher that never fired is freed at the end.
    auto *timer = new QTimer(qApp);
    auto wait = AddWindowWait(QString::fromLatin1(T::staticMetaObject.className()), timer);
    wait->Ran = !mustOpen;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks, wait] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            wait->Ran = true;
            action(window);
            if (window->isVisible() && QApplication::activeModalWidget() == window) {
                qWarning("%s left open by the test action", qPrintable(window->objectName()));
                window->close();
            }
            return;
        }
        if (++*ticks > 6000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

/**
 * Selects path (a file in the folder the dialog shows) in a file dialog as a
 * user typing its name would. The caller accepts at once: the dialog reads
 * its folder in the background and, once it has, selects its first name
 * again, so no event may run in between.
 */
inline void SelectInFileDialog(QFileDialog *dialog, const QString &path)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    // A name typed while another file is selected in the list would lose against that selection.
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        view->clearSelection();
    edit->setText(QFileInfo(path).fileName());
    QCOMPARE(dialog->selectedFiles().value(0), path);
}

/**
 * A database file with the schema and the test show office, opened as
 * Optionen.DB() through a settings file in a temporary folder. The
 * destructor closes the connection and puts the global settings back.
 *
 * Each table has keys of its own range (see CreateSchemaDatabase), and the
 * n-th exhibitor's registration is not the n-th registration, so a key
 * taken from the wrong column finds nothing or another row.
 * Shows: 1 "Herbstschau Würzburg" (Würzburg, 03.10.2026) with four
 * registrations, 2 "Frühjahrsschau" (Kassel, 11.04.2026) without any.
 * Registrations of show 1 (MeldungID: exhibitor key name, cats with their TierMeldungID):
 *   3001: 1001 Müller, Anna   - 4001 Luna (Titel "CH", Perser, cages 10/10, classes 5001+5002),
 *                               4002 Max (Maine Coon, cages 2/2, class 5002)
 *   3002: 1004 Özdemir, Ali   - 4004 Zorro (Kartäuser, cages 1a/1a, class 5001)
 *   3003: 1003 Zander         - 4003 Bella (Siam, cages 9/-, class 5003)
 *   3004: 1002 Becker, Bernd  - no cats
 * Cats: 2001 Luna, 2002 Max, 2003 Bella, 2004 Zorro.
 * Classes: 5001 "Jugendklasse" (row 1, column 1), 5002 "Offene Klasse" (1, 2), 5003 "Champion" (2, 1).
 */
class TWindowTestDatabase
{
public:
    TWindowTestDatabase()
    {
        Path = m_dir.filePath(QStringLiteral("mivo.db"));
        IniPath = m_dir.filePath(QStringLiteral("MIVO.INI"));
        Optionen.SetIniFileNameOverride(IniPath);
        if (!CreateSchemaDatabase(Path, true, Error))
            return;
        WriteIni(1);
        Ok = ConnectSchemaDatabase(Path) && Fill();
        if (!Ok && Error.isEmpty())
            Error = Optionen.DB().LastError;
    }

    ~TWindowTestDatabase()
    {
        TZrADOTable &db = Optionen.DB();
        db.Disconnect();
        Optionen.Clear();
        db.Silent = false;
        Optionen.AusKlassen().Clear();
        Optionen.SetIniFileNameOverride(QString());
    }

    TWindowTestDatabase(const TWindowTestDatabase &) = delete;
    TWindowTestDatabase &operator=(const TWindowTestDatabase &) = delete;

    /** Writes the settings file for this database with the given last show. */
    void WriteIni(int letzte)
    {
        QFile ini(IniPath);
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write(QStringLiteral("[DataBase]\r\nTyp=1\r\nFileName=%1\r\n[Ausstellung]\r\nLetzte=%2\r\n")
                      .arg(Path)
                      .arg(letzte)
                      .toUtf8());
    }

    /** Runs a statement on the program's connection. */
    bool Exec(const QString &sql) { return Optionen.DB().execSQL(sql); }

    /** The first column of the first row as text, or "<none>" / "<null>". */
    QString Value(const QString &sql) { return SchemaDatabaseValue(sql); }

    /** Number of rows of table that satisfy where. */
    int Count(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return SchemaDatabaseCount(table, where);
    }

    QString Path;
    QString IniPath;
    bool Ok = false;
    QString Error;

private:
    bool Fill()
    {
        const QStringList statements{
            QStringLiteral("INSERT INTO Ausstellungen (bez,ort,datum) VALUES "
                           "('Herbstschau Würzburg','Würzburg',{d '2026-10-03'})"),
            QStringLiteral("INSERT INTO Ausstellungen (bez,ort,datum) VALUES "
                           "('Frühjahrsschau','Kassel',{d '2026-04-11'})"),
            QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) VALUES "
                           "('Jugendklasse','J',1,1)"),
            QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) VALUES "
                           "('Offene Klasse','J',2,1)"),
            QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) VALUES "
                           "('Champion','J',1,2)"),
            QStringLiteral("INSERT INTO Aussteller (vorname,nachname) VALUES ('Anna','Müller')"),
            QStringLiteral("INSERT INTO Aussteller (vorname,nachname) VALUES ('Bernd','Becker')"),
            QStringLiteral("INSERT INTO Aussteller (vorname,nachname) VALUES ('','Zander')"),
            QStringLiteral("INSERT INTO Aussteller (vorname,nachname) VALUES ('Ali','Özdemir')"),
            QStringLiteral("INSERT INTO Tiere (tiername,titel,rasse,geburtsdatum) VALUES "
                           "('Luna','CH','Perser',{d '2022-05-01'})"),
            QStringLiteral("INSERT INTO Tiere (tiername,titel,rasse,geburtsdatum) VALUES "
                           "('Max','','Maine Coon',{d '2023-01-12'})"),
            QStringLiteral("INSERT INTO Tiere (tiername,titel,rasse,geburtsdatum) VALUES "
                           "('Bella','','Siam',{d '2021-07-30'})"),
            QStringLiteral("INSERT INTO Tiere (tiername,titel,rasse,geburtsdatum) VALUES "
                           "('Zorro','','Kartäuser',{d '2020-03-03'})"),
        };
        for (const QString &sql : statements) {
            if (!Exec(sql))
                return false;
        }
        // Registrations: (exhibitor), then cat registrations (registration, cat, Sa, So, classes text, class keys).
        for (int aussteller : {1001, 1004, 1003, 1002}) {
            if (!Exec(QStringLiteral("INSERT INTO Meldungen (ausstellerid,ausstellungid,einzelkaefige,doppelkaefige,"
                                     "preis,letzteaenderung,angelegtam,meldebestaetigungdruck) VALUES "
                                     "(%1,1,1,0,12.5,{ts '1900-01-01 00:00:00'},{ts '2026-09-01 10:00:00'},"
                                     "{ts '1901-01-01 00:00:00'})")
                          .arg(aussteller)))
                return false;
        }
        struct TCat
        {
            int Meldung, Tier;
            const char *Sa, *So, *Klassen;
            QList<int> Keys;
        };
        const TCat cats[] = {
            {3001, 2001, "10", "10", "Jugendklasse, Offene Klasse", {5001, 5002}},
            {3001, 2002, "2", "2", "Offene Klasse", {5002}},
            {3003, 2003, "9", "", "Champion", {5003}},
            {3002, 2004, "1a", "1a", "Jugendklasse", {5001}},
        };
        int tierMeldung = 4000;
        for (const TCat &c : cats) {
            ++tierMeldung;
            if (!Exec(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid,samstag,sonntag,ausklassen,"
                                     "kaefignrsa,kaefignrso) VALUES (%1,%2,'J','%3','%4','%5','%6')")
                          .arg(c.Tier)
                          .arg(c.Meldung)
                          .arg(QLatin1String(*c.So ? "J" : "N"), QString::fromUtf8(c.Klassen), QString::fromUtf8(c.Sa),
                               QString::fromUtf8(c.So))))
                return false;
            for (int key : c.Keys) {
                if (!Exec(QStringLiteral("INSERT INTO TierMeldungAusklassen (AUSKLASSEID,TierMeldungID) VALUES(%1,%2)")
                              .arg(key)
                              .arg(tierMeldung)))
                    return false;
            }
        }
        return true;
    }

    QTemporaryDir m_dir;
};

/**
 * What every window suite makes before each test and drops after it: the
 * check that awaited windows opened, a fresh window test database and the
 * message recorder. A suite derives from it beside QObject and calls
 * SetUpWindowTest() from init() and TearDownWindowTest() from cleanup().
 */
class TWindowTestFixture
{
public:
    virtual ~TWindowTestFixture() = default;

protected:
    /** Fails the test when the database could not be made; see QTest::currentTestFailed(). */
    void SetUpWindowTest()
    {
        m_windowCheck = std::make_unique<TWindowCheck>();
        m_db = std::make_unique<TWindowTestDatabase>();
        QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
        m_messages = std::make_unique<TMessageRecorder>();
    }

    /** The check first (it reports windows never opened), the database last: windows may still use it. */
    void TearDownWindowTest()
    {
        m_windowCheck.reset();
        DropWindows();
        m_messages.reset();
        m_db.reset();
    }

    /** Deletes the windows the suite made itself; they go before the recorder and the database. */
    virtual void DropWindows() {}

    std::unique_ptr<TWindowCheck> m_windowCheck;
    std::unique_ptr<TWindowTestDatabase> m_db;
    std::unique_ptr<TMessageRecorder> m_messages;
};
