#include "app/startup.h"

#include "app/fstart.h"
#include "base/notifier.h"
#include "base/textfunctions.h"
#include "data/sqlitedatabase.h"
#include "data/zradotable.h"
#include "records/optionen.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <memory>
namespace {
const QString ConnectFailure = QStringLiteral("Beim Herstellen einer Verbindung zur Datenbank");
}

bool RunStartupSequence(TFStart *splash, QWidget *mainWindow, const std::function<void()> &showSettings)
{
    if (splash)
        splash->Step(2, QStringLiteral("Einstellungen...."));
    Optionen.Load();
    if (splash) {
        splash->Step(1, QStringLiteral("Datenbank öffnen...."));
        // A failure brings message boxes and the settings dialog, which must not hide behind it.
        splash->KeepBehindDialogs();
        // A file another program holds is waited for a few seconds: the splash stands drawn meanwhile.
        splash->PaintNow();
    }
    auto started = [&] {
        Optionen.DB().Silent = true;
        if (mainWindow)
            mainWindow->setWindowTitle(ProgrammName() + QLatin1Char(' ') + ProgrammVersion);
        if (splash)
            splash->hide();
        return true;
    };
    TZrADOTable &db = Optionen.DB();
    for (;;) {
        // Quiet while connecting: a file another program holds is asked about below, not reported twice.
        const bool silent = db.Silent;
        db.Silent = true;
        const bool connected = Optionen.Connect();
        db.Silent = silent;
        if (connected)
            return started();
        if (!db.LastError.contains(TSQLiteDatabase::LockedText())) {
            if (db.LastError.startsWith(ConnectFailure))
                Notify(TMessageKind::Fehler, db.LastError);
            break;
        }
        if (!Notify(TMessageKind::Frage, TSQLiteDatabase::LockedText() +
                                             QStringLiteral("\r\nSchließen Sie das andere Programm oder warten Sie "
                                                            "einen Moment.\r\n\r\nErneut versuchen?"))) {
            Notify(TMessageKind::Hinweis, ProgrammName() + QStringLiteral(" wird nun beendet"));
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
            return false;
        }
    }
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
