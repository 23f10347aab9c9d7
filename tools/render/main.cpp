// mivo-render: renders one show document into PNG pages or a PDF file.

#include "tools/render/rendertool.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // A command-line tool: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    TRenderTool tool(out, err);
    return tool.Run(arguments);
}
