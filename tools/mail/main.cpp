// mivo-mail --db FILE|--connect TEXT --show N [--changed-only] [--dry-run] [--taek ja|nein]
//           [--settings FILE] [--templates FOLDER]
// Mails each exhibitor of a show the registration confirmation, one mail with
// one PDF each, with the program's mail settings; one line per registration on
// standard output. Exit status 0 when every mail went out, 1 when one failed,
// 2 on wrong arguments or when nothing could be started.

#include "base/inifile.h"
#include "controls/fonts.h"
#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "mail/bestaetigungsversand.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <csignal>

namespace {

enum { Ok = 0, Failed = 1, Error = 2 };

// Its presence counts, not its content: set but empty, it still replaces the password from the
// settings file, with an empty one.
const char *const MailPasswordVariable = "MIVO_MAIL_PASSWORD";

// A signal handler gets no context argument, so it reaches the running dispatch through this
// pointer. It is set only around Senden() and null otherwise.
TBestaetigungsVersand *s_versand = nullptr;

// Only raises the stop flag, because very little may be done inside a signal handler. With no
// dispatch under way it does nothing.
extern "C" void StopRequested(int)
{
    if (s_versand)
        s_versand->Abbruch.store(true);
}

QString Usage()
{
    return QStringLiteral(
        "Aufruf: mivo-mail --db DATEI|--connect ODBC-VERBINDUNGSTEXT --show AUSSTELLUNGS-ID\n"
        "                  [--changed-only] [--dry-run] [--taek ja|nein] [--settings EINSTELLUNGSDATEI]\n"
        "                  [--templates VORLAGENORDNER]\n"
        "Sendet jedem Aussteller, dessen Meldebestätigung noch nie oder vor der letzten Änderung versandt wurde,\n"
        "eine E-Mail mit der Meldebestätigung als PDF; mit --changed-only nur bei Änderungen seit dem Versand,\n"
        "mit --dry-run wird nur angezeigt, was gesendet würde. Mailserver und Texte stehen in der\n"
        "Einstellungsdatei des Programms (Abschnitt [Mail]); das Kennwort des Mailservers kann statt dort in der\n"
        "Umgebungsvariablen MIVO_MAIL_PASSWORD stehen.\n");
}

// Returns the exit status so that main() can report and leave in one statement. Qt::endl also
// flushes, so the message is out before the program ends.
int Fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return Error;
}

/** The settings file the program uses for this user. */
QString DefaultSettingsFile()
{
    // The generic location contains neither organisation nor application name, so the path does
    // not depend on what this tool is called. On Linux it is normally ~/.config/mivo/MIVO.INI.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mivo/MIVO.INI");
}

// Ends the database connection on whichever return main() takes once the guard exists, a failed
// connection attempt included. Disconnect() comes before Reset().
struct TConnectionGuard
{
    ~TConnectionGuard()
    {
        Optionen.DB().Disconnect();
        Optionen.DB().Reset();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // A command-line tool: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before fonts are used. It also takes Qt's own options, such as -platform, out
    // of the arguments read below.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    RegisterFontSubstitutions();

    QString dbFile;
    QString connectText;
    QString settingsFile = DefaultSettingsFile();
    QString templates;
    // -1 stands for "not given"; the check after the loop rejects it together with a missing
    // database.
    int show = -1;
    bool changedOnly = false;
    bool dryRun = false;
    bool taek = false;
    QStringList given;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        // Only options enter this list, since values are skipped below, so a value that happens to
        // equal an earlier option is no duplicate. "--show 5 --show 6" fails at the second --show.
        if (given.contains(option))
            return Fail(err, QStringLiteral("Die Angabe %1 steht mehrfach da.\n%2").arg(option, Usage()));
        given << option;
        if (option == QLatin1String("--changed-only")) {
            changedOnly = true;
            continue;
        }
        if (option == QLatin1String("--dry-run")) {
            dryRun = true;
            continue;
        }
        // Reached by whatever is not one of the two switches above, so an unknown word at the very
        // end is reported as lacking its value, not as unknown.
        if (i + 1 >= arguments.size())
            return Fail(err, QStringLiteral("Zur Angabe %1 fehlt der Wert.\n%2").arg(option, Usage()));
        // Consumes the value, so that the loop goes on with the next option: for "--show 12
        // --dry-run" the value is at 1 and the next round starts at 2.
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--db")) {
            dbFile = value;
        } else if (option == QLatin1String("--connect")) {
            connectText = value;
        } else if (option == QLatin1String("--settings")) {
            settingsFile = value;
        } else if (option == QLatin1String("--templates")) {
            templates = value;
        } else if (option == QLatin1String("--taek")) {
            if (value != QLatin1String("ja") && value != QLatin1String("nein"))
                return Fail(err, QStringLiteral("--taek erwartet ja oder nein, nicht \"%1\".").arg(value));
            taek = value == QLatin1String("ja");
        } else if (option == QLatin1String("--show")) {
            bool ok = false;
            show = value.toInt(&ok);
            if (!ok || show <= 0)
                return Fail(err,
                            QStringLiteral("--show erwartet die Nummer einer Ausstellung, nicht \"%1\".").arg(value));
        } else {
            return Fail(err, QStringLiteral("Unbekannte Angabe %1.\n%2").arg(option, Usage()));
        }
    }
    // The two isEmpty() results are equal when both or neither source is given, so exactly one of
    // --db and --connect gets through.
    if (dbFile.isEmpty() == connectText.isEmpty() || show <= 0)
        return Fail(err, Usage());
    if (!QFileInfo(settingsFile).isFile())
        return Fail(err, QStringLiteral("Die Einstellungsdatei \"%1\" gibt es nicht.").arg(settingsFile));

    const TIniFile ini(settingsFile);
    TMailEinstellungen einstellungen;
    QString error;
    const bool passwordGiven = qEnvironmentVariableIsSet(MailPasswordVariable);
    // A failed load is tolerated when the password comes from the environment; Fehlt() below then
    // decides whether the settings are complete enough to send.
    if (!einstellungen.Load(ini, &error) && !passwordGiven)
        return Fail(err, error);
    if (passwordGiven)
        einstellungen.Kennwort = qEnvironmentVariable(MailPasswordVariable);
    const QString fehlt = einstellungen.Fehlt();
    // A dry run goes on with incomplete mail settings, since it only shows what would be sent.
    if (!fehlt.isEmpty() && !dryRun)
        return Fail(err, fehlt);
    // The command line wins over the settings file. If neither names a folder, the path stays
    // empty and fails the folder check that follows.
    if (templates.isEmpty())
        templates = ini.ReadString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"));
    if (!QFileInfo(templates).isDir())
        return Fail(err, QStringLiteral("Den Vorlagenordner \"%1\" gibt es nicht.").arg(templates));
    if (connectText.isEmpty() && !QFileInfo(dbFile).isFile())
        return Fail(err, QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht.").arg(dbFile));

    // Declared before the show and the dispatch: locals are destroyed in reverse order, so both
    // are gone before the connection is closed.
    TConnectionGuard guard;
    if (!ConnectGivenDatabase(Optionen.DB(), dbFile, connectText, error))
        return Fail(err, error);
    Optionen.SetVorlagenPfad(QFileInfo(templates).absoluteFilePath());
    TAusStellung ausstellung;
    if (!ausstellung.Load(show))
        return Fail(err, ausstellung.LastError);

    TBestaetigungsVersand versand(&ausstellung, einstellungen);
    versand.MitEinlasskontrolle = taek;
    versand.Probelauf = dryRun;
    if (!versand.Laden())
        return Fail(err, versand.LastError);
    int ausgewaehlt = 0;
    // Must run before Senden(). With --changed-only the selection Laden() left is overwritten in
    // both directions; without it, it stays and is only counted for the summary.
    for (TVersandZeile &zeile : versand.Zeilen) {
        if (changedOnly)
            zeile.Ausgewaehlt = zeile.Stand == TBestaetigungsStand::GeaendertSeitVersand;
        ausgewaehlt += zeile.Ausgewaehlt ? 1 : 0;
    }
    int fehler = 0;
    // Captures locals of main() by reference, which is sound because Senden() runs while they
    // exist. An unsent line counts as a failure only outside a dry run, where sending nothing is
    // the point.
    versand.NachZeile = [&](int index) {
        const TVersandZeile &zeile = versand.Zeilen[size_t(index)];
        if (!zeile.Gesendet && !dryRun)
            ++fehler;
        out << zeile.Name << " <" << zeile.Email << ">: " << zeile.Ergebnis << Qt::endl;
    };
    // Set before the handlers are installed, so that a signal finds its target, and cleared after
    // Senden(), before the object it points to is destroyed.
    s_versand = &versand;
    std::signal(SIGINT, StopRequested);
    std::signal(SIGTERM, StopRequested);
    const int gesendet = versand.Senden();
    s_versand = nullptr;
    // The summary goes to standard error, so standard output holds nothing but the registration
    // lines and can be processed further.
    if (dryRun)
        err << QStringLiteral("Probelauf: %1 Meldebestätigungen würden gesendet.").arg(ausgewaehlt) << Qt::endl;
    else
        err << QStringLiteral("%1 von %2 Meldebestätigungen gesendet.").arg(gesendet).arg(ausgewaehlt) << Qt::endl;
    return fehler > 0 ? Failed : Ok;
}
