// mivo-check --db FILE|--connect TEXT --show N
// The pre-show check of one show: one line per finding on standard output,
// exit status 1 when something was found, 0 for a clean show, 2 on an error.

#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "documents/pruefbericht.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

enum { Clean = 0, Found = 1, Error = 2 };

// Returns the Error status along with writing the message, so main can leave with one return
// statement. Messages go to the error stream, which keeps standard output for findings.
int Fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return Error;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage = QStringLiteral(
        "Aufruf: mivo-check --db DATEI|--connect ODBC-VERBINDUNGSTEXT --show AUSSTELLUNGS-ID\n"
        "Das Kennwort des Servers kann statt im Verbindungstext in der Umgebungsvariablen MIVO_PASSWORD stehen.");

    QString dbFile;
    QString connectText;
    // -1 means not given. Accepted numbers start at 1, so the show <= 0 test after the loop also
    // catches a missing --show.
    int show = -1;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        // Every option takes a value, so a word left over at the end is an error whatever its
        // name. The test also keeps at(++i) below inside the list.
        if (i + 1 >= arguments.size())
            return Fail(err, QStringLiteral("Zur Angabe %1 fehlt der Wert.\n%2").arg(option, usage));
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--db")) {
            dbFile = value;
        } else if (option == QLatin1String("--connect")) {
            connectText = value;
        } else if (option == QLatin1String("--show")) {
            bool ok = false;
            show = value.toInt(&ok);
            if (!ok || show <= 0)
                return Fail(err,
                            QStringLiteral("--show erwartet die Nummer einer Ausstellung, nicht \"%1\".").arg(value));
        } else {
            return Fail(err, QStringLiteral("Unbekannte Angabe %1.\n%2").arg(option, usage));
        }
    }
    // An option given with an empty value counts as not given here.
    if ((dbFile.isEmpty() && connectText.isEmpty()) || show <= 0)
        return Fail(err, usage);
    TZrADOTable &db = Optionen.DB();
    QString error;
    if (!ConnectGivenDatabase(db, dbFile, connectText, error))
        return Fail(err, error);

    // A show that cannot be loaded ends with status 2 before the check runs, so it is not mistaken
    // for a show without findings.
    TAusStellung ausstellung;
    if (!ausstellung.Load(show))
        return Fail(err, ausstellung.LastError);
    TPruefung pruefung(db);
    if (!pruefung.Run(show))
        return Fail(err, pruefung.LastError);
    for (const TPruefBefund &befund : pruefung.Befunde)
        out << befund.Zeile() << Qt::endl;
    const std::size_t anzahl = pruefung.Befunde.size();
    // The summary goes to the error stream, so redirected standard output holds one line per
    // finding and nothing else. One finding needs its own text because the German noun changes in
    // the plural.
    err << (anzahl == 0   ? QStringLiteral("Prüfbericht: keine Befunde.")
            : anzahl == 1 ? QStringLiteral("Prüfbericht: 1 Befund.")
                          : QStringLiteral("Prüfbericht: %1 Befunde.").arg(anzahl))
        << Qt::endl;
    return pruefung.Befunde.empty() ? Clean : Found;
}
