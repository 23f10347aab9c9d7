// mivo-setupdb FILE [--demo]
// mivo-setupdb --connect TEXT [--demo]
// Creates a new SQLite database for Mivo from the shipped schema, or loads
// the schema into an existing, empty server database named by an ODBC
// connect text; with --demo it is filled with a demonstration show. Never
// overwrites an existing file or a database that holds tables.

#include "data/databasesetup.h"
#include "data/givendatabase.h"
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
    QString connectText;
    const qsizetype connect = args.indexOf(QStringLiteral("--connect"));
    if (connect >= 0 && connect + 1 < args.size()) {
        connectText = WithPasswordFromEnvironment(args.at(connect + 1));
        args.remove(connect, 2);
    }
    const bool fileForm = connectText.isEmpty() && args.size() == 1 && !args.first().startsWith(QLatin1Char('-'));
    const bool serverForm = !connectText.isEmpty() && args.isEmpty();
    if (!fileForm && !serverForm) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QStringLiteral(
                         "Aufruf: mivo-setupdb DATEI [--demo]\n"
                         "        mivo-setupdb --connect ODBC-VERBINDUNGSTEXT [--demo]\n"
                         "Legt eine neue Mivo-Datenbank (SQLite) an oder richtet eine leere Server-Datenbank "
                         "(PostgreSQL, SQL Server) ein; mit --demo gefüllt mit einer Beispielausstellung.\n"
                         "Das Kennwort des Servers kann statt im Verbindungstext in der Umgebungsvariablen "
                         "MIVO_PASSWORD stehen.")));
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
    const bool ok =
        serverForm ? LoadServerDatabase(connectText, message, fill) : CreateDatabase(args.first(), message, fill);
    if (!ok) {
        std::fprintf(stderr, "Fehler: %s\n", qUtf8Printable(message));
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(message));
    return 0;
}
