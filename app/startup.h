#pragma once

#include <QString>
#include <functional>

class QWidget;
class TFStart;

/** The version shown in the main window's caption and on the splash window. */
inline const QString ProgrammVersion = QStringLiteral("2.00");

/**
 * The start-up sequence, run by the main window's first show: read the
 * settings, open the database and load the classes. On success the
 * connection is made silent, the main window gets its caption and the
 * splash window is hidden; the caller then opens the last show. On failure
 * showSettings (when given) lets the user correct the connection in front
 * of the splash window; when that left the database open (a successful
 * apply) start-up goes on as after a success, otherwise the program says
 * it ends and the application is told to quit. A database file that
 * another program keeps locked (after a wait of a few seconds) brings the
 * question whether to try again; "Nein" ends the program as well.
 * @return true when the database is open.
 */
bool RunStartupSequence(TFStart *splash, QWidget *mainWindow, const std::function<void()> &showSettings = {});
