// mivo-setupdb FILE [--demo]
// Creates a new SQLite database for Mivo from the shipped schema; with --demo
// it is filled with a demonstration show. Never overwrites an existing file.

#include "databasesetup.h"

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
    QString message;
    if (!CreateDatabase(args.first(), demo, QDate::currentDate(), message)) {
        std::fprintf(stderr, "Fehler: %s\n", qUtf8Printable(message));
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(message));
    return 0;
}
