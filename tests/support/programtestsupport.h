#pragma once
// Start-up of the whole program in the window tests: its windows made and the
// main window shown, on the window tests' database or on the demonstration
// database that mivo-setupdb writes.

#include "app/fmain.h"
#include "app/programwindows.h"
#include "records/optionen.h"
#include "tests/support/windowtestsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

/**
 * Creates the program's windows into windows and shows the main window,
 * which runs the start-up sequence; with activate the main window is the
 * active window afterwards, as the keys of a test expect.
 */
inline void StartProgram(std::unique_ptr<TProgramWindows> &windows, bool activate = true)
{
    windows = std::make_unique<TProgramWindows>();
    windows->Create();
    windows->Start();
    QTRY_VERIFY(windows->Main().isVisible());
    if (!activate)
        return;
    windows->Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows->Main()));
}

#ifdef MIVO_SETUPDB
/**
 * Writes the demonstration database into folder and a settings file that
 * opens its show 1 with the shipped templates, followed by the sections of
 * moreIni (CR LF lines); the settings object reads that file from now on.
 */
inline void WriteDemoSettings(const QTemporaryDir &folder, const QString &moreIni = QString())
{
    QVERIFY(folder.isValid());
    const QString demo = folder.filePath(QStringLiteral("demo.db"));
    QCOMPARE(QProcess::execute(QStringLiteral(MIVO_SETUPDB), {demo, QStringLiteral("--demo")}), 0);
    const QString ini = folder.filePath(QStringLiteral("MIVO.INI"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral("[DataBase]\r\nTyp=1\r\nFileName=%1\r\n[Ausstellung]\r\nLetzte=1\r\n[Vorlagen]\r\n"
                               "Pfad=%2\r\n")
                    .arg(demo, QStringLiteral(MIVO_SOURCE_DIR "/templates")) +
                moreIni)
                   .toUtf8());
    file.close();
    Optionen.SetIniFileNameOverride(ini);
}
#endif

/** The window suites' fixture with the program's windows, dropped before the recorder and the database. */
class TProgramTestFixture : public TWindowTestFixture
{
protected:
    void DropWindows() override { m_windows.reset(); }

    std::unique_ptr<TProgramWindows> m_windows;
};
