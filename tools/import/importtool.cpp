/*
 * Carries out one import from the command line, from checking the arguments to the report and the
 * exit code. Run reads the file, connects, loads the show classes and has the rows checked against
 * the show; a failure in any of these steps ends it with BadArguments. Only then are rows written,
 * or in a dry run merely labelled with what would happen. The database connection belongs to the
 * global settings object, so a local guard closes it again when Run returns.
 */
#include "tools/import/importtool.h"

#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "exchange/meldungsimport.h"
#include "records/ausklassenliste.h"
#include "records/optionen.h"

namespace {

/** Message texts use CR LF (the message dialog's line ends); a terminal wants LF. */
QString forTerminal(QString text)
{
    // Only the pair is replaced; a line feed standing alone stays as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

/** Closes the connection the tool opened on the settings object, on every way out. */
struct TConnectionGuard
{
    ~TConnectionGuard()
    {
        Optionen.DB().Disconnect();
        Optionen.DB().Reset();
    }
};

} // namespace

QString TImportTool::Usage()
{
    return QStringLiteral(
        "Aufruf: mivo-import --db DATEI|--connect ODBC-VERBINDUNGSTEXT --show AUSSTELLUNGSNUMMER --file MELDUNGEN "
        "[--dry-run]\n"
        "  --file     eine CSV-Datei (UTF-8 oder Windows-1252, Trennzeichen ; , oder Tab) oder eine .xlsx-Datei\n"
        "  --dry-run  zeigt nur, was eingelesen würde, und schreibt nichts\n"
        "Eingelesen werden nur Zeilen ohne Fehler und ohne Zweifel; für mehrdeutige Zeilen nehmen Sie\n"
        "\"Extras / Meldungen einlesen...\" im Programm.\n"
        "Rückgabewert: 0 alle Zeilen eingelesen oder schon gemeldet, 1 Zeilen übrig, 2 Aufruf- oder Dateifehler.\n"
        "Das Kennwort des Servers kann statt im Verbindungstext in der Umgebungsvariablen MIVO_PASSWORD stehen.\n");
}

// Returns false so that ParseArguments can report and leave in one statement. Run ignores the
// result and picks the exit code itself.
bool TImportTool::Fail(const QString &message)
{
    m_err << forTerminal(message) << Qt::endl;
    return false;
}

bool TImportTool::ParseArguments(const QStringList &arguments)
{
    // Names of the value options seen so far. It exposes repeated options inside the loop and
    // missing ones after it; --dry-run is not recorded, so repeating it does no harm.
    QStringList given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString option = arguments[i];
        if (option == QLatin1String("--dry-run")) {
            m_dryRun = true;
            continue;
        }
        if (option != QLatin1String("--db") && option != QLatin1String("--connect") &&
            option != QLatin1String("--show") && option != QLatin1String("--file"))
            return Fail(QStringLiteral("Unbekannte Angabe: \"%1\"").arg(option));
        if (given.contains(option))
            return Fail(QStringLiteral("Die Angabe %1 steht mehrfach da.").arg(option));
        // An empty value is refused like a missing one, so the members filled below are never set
        // to empty text.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            return Fail(QStringLiteral("Zur Angabe %1 fehlt der Wert.").arg(option));
        given << option;
        const QString value = arguments[++i];
        if (option == QLatin1String("--db")) {
            m_db = value;
        } else if (option == QLatin1String("--connect")) {
            m_connect = value;
        } else if (option == QLatin1String("--file")) {
            m_file = value;
        } else {
            bool ok = false;
            m_show = value.toInt(&ok);
            // toInt clears ok for text such as "12a" and for numbers too large for an int; a
            // negative number converts and is therefore refused separately.
            if (!ok || m_show < 0)
                return Fail(QStringLiteral("\"%1\" ist keine Ausstellungsnummer.").arg(value));
        }
    }
    if (given.contains(QLatin1String("--db")) && given.contains(QLatin1String("--connect")))
        return Fail(QStringLiteral("Bitte nur eine der Angaben --db und --connect."));
    if (!given.contains(QLatin1String("--db")) && !given.contains(QLatin1String("--connect")))
        return Fail(QStringLiteral("Die Angabe --db fehlt."));
    if (!given.contains(QLatin1String("--show")))
        return Fail(QStringLiteral("Die Angabe --show fehlt."));
    if (!given.contains(QLatin1String("--file")))
        return Fail(QStringLiteral("Die Angabe --file fehlt."));
    return true;
}

int TImportTool::Run(const QStringList &arguments)
{
    if (!ParseArguments(arguments)) {
        m_err << Usage();
        m_err.flush();
        return BadArguments;
    }
    // The file first: a file that cannot be taken needs no database.
    TMeldungsImport import;
    if (!import.DateiLesen(m_file)) {
        Fail(import.LastError);
        return BadArguments;
    }
    // Stands before the connection attempt so that a failed attempt is cleaned up as well. Because
    // import was declared earlier, it is destroyed only after the guard has disconnected.
    TConnectionGuard guard;
    QString error;
    if (!ConnectGivenDatabase(Optionen.DB(), m_db, m_connect, error)) {
        Fail(error);
        return BadArguments;
    }
    if (!Optionen.AusKlassen().Load()) {
        // Why has been shown through the notifier.
        Fail(QStringLiteral("Die Ausstellungsklassen können nicht gelesen werden."));
        return BadArguments;
    }
    if (!import.Pruefen(m_show)) {
        Fail(import.LastError);
        return BadArguments;
    }
    // Stays true in a dry run, where nothing is attempted, so that the result then depends on the
    // rows alone.
    bool taken = true;
    if (!m_dryRun) {
        // A failure here does not end the run: the rows are still reported below, and the exit
        // code becomes ZeilenUebrig.
        taken = import.Einlesen();
        if (!taken)
            Fail(QStringLiteral("Es wurde nichts eingelesen: ") + import.LastError);
    }
    bool allThere = taken;
    for (const TImportZeile &row : std::as_const(import.Zeilen)) {
        // A row counts as settled when it was registered before, was taken now, or could be taken
        // in a dry run. With one row already registered, one that can be taken and one in doubt, a
        // dry run returns 1 because of the third.
        const bool there =
            row.Meldung == TImportZeile::BereitsGemeldet || row.Eingelesen || (m_dryRun && row.Einlesbar());
        allThere = allThere && there;
    }
    if (m_dryRun) {
        // Replaces the report text of each row before BerichtZeilen is called below, so the lines
        // speak of what would happen.
        for (TImportZeile &row : import.Zeilen)
            row.Bericht = row.Meldung == TImportZeile::BereitsGemeldet ? row.ErgebnisText()
                          : row.Einlesbar() ? QStringLiteral("würde eingelesen: ") + row.ErgebnisText()
                                            : QStringLiteral("übersprungen: ") + row.ErgebnisText();
    }
    for (const QString &line : import.BerichtZeilen())
        m_out << forTerminal(line) << '\n';
    // The totals appear only after a real import that succeeded; otherwise there is nothing
    // written to count.
    if (!m_dryRun && taken)
        m_out << QStringLiteral("Eingelesen: %1 Katzen, %2 neue Aussteller, %3 neue Katzen, %4 neue Meldungen, %5 "
                                "ergänzte Meldungen.")
                     .arg(import.EingeleseneKatzen)
                     .arg(import.NeueAussteller)
                     .arg(import.NeueKatzen)
                     .arg(import.NeueMeldungen)
                     .arg(import.ErgaenzteMeldungen)
              << '\n';
    m_out.flush();
    return allThere ? AllesDa : ZeilenUebrig;
}
