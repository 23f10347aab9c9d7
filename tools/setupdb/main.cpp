// mivo-setupdb FILE [--demo]
// Creates a new SQLite database for Mivo from the shipped schema; with --demo
// it is filled with a demonstration show. Never overwrites an existing file.

#include "data/databasesetup.h"
#include "data/zradotable.h"
#include "demodata.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QStringLiteral("Aufruf: mivo-setupdb DATEI [--demo]\n"
                                                   "Legt eine neue Mivo-Datenbank (SQLite) an; mit --demo gefüllt "
                                                   "mit einer Beispielausstellung.")));
        return 2;
    }
    TDatabaseFill fill;
    if (demo) {
        fill = [](TZrADOTable &db, QString &summary, QString &error) {
            TDemoSummary counts;
            if (!FillDemoData(db, QDate::currentDate(), counts)) {
                error = QStringLiteral("Die Demonstrationsdaten können nicht geschrieben werden:\n") + db.LastError;
                return false;
            }
            summary = counts.Text();
            return true;
        };
    }
    QString message;
    if (!CreateDatabase(args.first(), message, fill)) {
        std::fprintf(stderr, "Fehler: %s\n", qUtf8Printable(message));
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(message));
    return 0;
}
