#include "app/startup.h"

#include "app/fstart.h"
#include "base/notifier.h"
#include "records/optionen.h"
#include "base/textfunctions.h"
#include "data/zradotable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <memory>

bool RunStartupSequence(TFStart *splash, QWidget *mainWindow, const std::function<void()> &showSettings)
{
    if (splash)
        splash->Step(2, QStringLiteral("Einstellungen...."));
    Optionen.Load();
    if (splash) {
        splash->Step(1, QStringLiteral("Datenbank öffnen...."));
        // A failure brings message boxes and the settings dialog, which must not hide behind it.
        splash->KeepBehindDialogs();
    }
    auto started = [&] {
        Optionen.DB().Silent = true;
        if (mainWindow)
            mainWindow->setWindowTitle(ProgrammName() + QLatin1Char(' ') + ProgrammVersion);
        if (splash)
            splash->hide();
        return true;
    };
    if (Optionen.Connect())
        return started();
    if (showSettings) {
        showSettings();
        // An apply in the dialog reconnected and loaded the classes: no reason to end.
        if (Optionen.DB().Connected())
            return started();
    }
    Notify(TMessageKind::Hinweis, ProgrammName() + QStringLiteral(" wird nun beendet"));
    // The event loop may not run yet; quit once it does.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
}

bool InstallQtTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // From here on the application owns it, for the whole run.
    translator->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(translator.release());
}
