// A list window under a real window manager: its place is stored when it
// closes and restored when it opens again, and it does not creep by the
// height of the title bar. Run by tests/support/run-under-window-manager.sh
// on a virtual X display with a window manager that frames every window.
#include "tests/support/windowtestsupport.h"

#include "base/inifile.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/fausklasslist.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;

private slots:
    void init() { m_windowCheck = std::make_unique<TWindowCheck>(); }

    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void cleanup() { m_windowCheck.reset(); }

    void aListWindowReopensWhereItWasClosed()
    {
        TWindowTestDatabase db;
        // The class list has a fixed design position: it is never centred, so every opening restores its place.
        QVERIFY2(db.Ok, qPrintable(db.Error));
        QList<QRect> frames;
        QList<QRect> clients;
        std::unique_ptr<TFAusKlassList> kept;
        for (int opening = 0; opening < 6; ++opening) {
            // Openings 0 to 2 in one run of the program, 3 to 5 each in a run of its own.
            if (!kept || opening >= 3)
                kept = std::make_unique<TFAusKlassList>();
            TFAusKlassList &list = *kept;
            WhenShown(&list, [&] {
                // Some openings are closed at once, before the window manager
                // has framed the window; the others once it is framed.
                QWindow *window = list.windowHandle();
                if (opening % 2 == 0 || opening == 1)
                    QTRY_VERIFY_WITH_TIMEOUT(window->frameMargins().top() > 0, 10000);
                if (opening == 1) {
                    // The user moves it somewhere else.
                    window->setFramePosition(window->framePosition() + QPoint(37, 23));
                    QTRY_VERIFY(window->framePosition() == frames.last().topLeft() + QPoint(37, 23));
                }
                frames << QRect(window->framePosition(), window->frameGeometry().size());
                clients << list.geometry();
                Child(list)->Click();
            });
            list.Execute(true, -1);
            QTest::qWait(100);
        }
        QCOMPARE(frames.size(), 6);
        qInfo() << "frames" << frames << "clients" << clients;
        // Each opening shows the window where the previous one left it.
        for (int opening = 2; opening < 6; ++opening)
            QCOMPARE(clients[opening], clients[1]);
        // The settings file holds the client area's place and size.
        const TIniFile ini(db.IniPath);
        const QString section = QStringLiteral("FAusKlassList");
        QCOMPARE(QRect(ini.ReadInteger(section, QStringLiteral("Left"), -1),
                       ini.ReadInteger(section, QStringLiteral("Top"), -1),
                       ini.ReadInteger(section, QStringLiteral("Width"), -1),
                       ini.ReadInteger(section, QStringLiteral("Height"), -1)),
                 clients[5]);
    }

private:
    static TOrvaneImageButton *Child(QWidget &window)
    {
        return window.findChild<TOrvaneImageButton *>(QStringLiteral("ExitButton"));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
