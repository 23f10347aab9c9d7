// mivo-import: takes entries from a CSV file or a workbook into one show.

#include "tools/import/importtool.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    TImportTool tool(out, err);
    return tool.Run(arguments);
}
