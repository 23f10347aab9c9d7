#include "app/programwindows.h"
#include "app/startup.h"
#include "controls/fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The settings object Optionen already exists: it is created during
    // static initialisation, before any window.
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    InstallQtTranslations();
    TProgramWindows windows;
    windows.Create();
    windows.Start();
    return QApplication::exec();
}
