// mivo-backup: backs the database up into a folder or restores it from a backup file.

#include "tools/backup/backuptool.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void stopWork(int)
{
    TBackupTool::RequestStop();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Ctrl+C and a termination request end the work cleanly at its next progress point.
    struct sigaction action = {};
    action.sa_handler = stopWork;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    TBackupTool tool(out, err);
    tool.ShowProgress = isatty(fileno(stderr)) != 0;
    return tool.Run(arguments);
}
