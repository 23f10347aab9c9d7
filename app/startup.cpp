#include "app/startup.h"

#include "app/fstart.h"
#include "base/notifier.h"
#include "records/optionen.h"
#include "base/textfunctions.h"
#include "data/zradotable.h"

#include <QCoreApplication>
#include <QWidget>

bool RunStartupSequence(TFStart *splash, QWidget *mainWindow, const std::function<void()> &showSettings)
{
    if (splash)
        splash->Step(2, QStringLiteral("Einstellungen...."));
    Optionen.Load();
    if (splash)
        splash->Step(1, QStringLiteral("Datenbank öffnen...."));
    if (Optionen.Connect()) {
        Optionen.DB().Silent = true;
        if (mainWindow)
            mainWindow->setWindowTitle(ProgrammName() + QLatin1Char(' ') + ProgrammVersion);
        if (splash)
            splash->hide();
        return true;
    }
    if (showSettings)
        showSettings();
    Notify(TMessageKind::Hinweis, ProgrammName() + QStringLiteral(" wird nun beendet"));
    // The event loop may not run yet; quit once it does.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
}
