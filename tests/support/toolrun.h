#pragma once
// Runs a command-line tool in-process, as its main() does, and keeps what it wrote.

#include <QString>
#include <QStringList>
#include <QTextStream>

/** What one run of a tool wrote and returned. */
struct TRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

/** Runs TTool (constructed on its output and error streams) with arguments, without the program name. */
template <typename TTool> TRun RunToolInProcess(const QStringList &arguments)
{
    TRun run;
    QTextStream out(&run.Out);
    QTextStream err(&run.Err);
    TTool tool(out, err);
    run.ExitCode = tool.Run(arguments);
    out.flush();
    err.flush();
    return run;
}
