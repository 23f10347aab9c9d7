/*
 * Turns a command line into one rendered show document. Run() has the options parsed and checked
 * into member fields, and Render() relies on those checks when it connects to the database, loads
 * the show and writes the output. The document's registry entry steers both: its needs decide
 * which options are required, its kind which way it is made. A table is written directly as .xlsx,
 * while a book or a filled template becomes a TPlxPrint that ends as one PDF or as one PNG per
 * page. Failures put a message on the error stream and become the returned exit status.
 */
#include "tools/render/rendertool.h"

#include "controls/fonts.h"
#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "documents/documentregistry.h"
#include "documents/sammeldruck.h"
#include "exchange/tabaustiere.h"
#include "print/pdfausgabe.h"
#include "print/plxbook.h"
#include "print/plxprint.h"
#include "print/printdata.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <memory>

namespace {

/** A document's need as options on the command line. */
struct TNeedOptions
{
    // The flag asked of a registry entry with Has(); a document that has it requires the options
    // listed here.
    TDocumentNeed Need;
    /** The options it needs; the last ones may be optional. */
    QStringList Options;
    // The parser accepts these too, but RequiredOptions() does not ask for them, so leaving them
    // out is no error.
    QStringList OptionalOptions;
    /** Its line in the usage text, after the document's name. */
    const char *Usage;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked and must lie between 0 and NeedCount - 1.
const TNeedOptions &NeedOptions(int index)
{
    // The order of the rows is also the order in which missing options are reported and in which
    // the usage text groups its lines.
    static const TNeedOptions needs[] = {
        {NeedsTag, {QStringLiteral("--day")}, {}, "--day 0 (Samstag) oder 1 (Sonntag)\n"},
        {NeedsAussteller, {QStringLiteral("--exhibitor")}, {}, "--exhibitor AUSSTELLER-ID\n"},
        {NeedsTierMeldung,
         {QStringLiteral("--tiermeldung"), QStringLiteral("--klasse")},
         {QStringLiteral("--bewertung")},
         "--tiermeldung TIERMELDUNGS-ID --klasse TEXT [--bewertung TEXT]\n"},
        {NeedsEinlasskontrolle,
         {},
         {QStringLiteral("--taek")},
         "[--taek ja|nein]  (alle Meldebestätigungen, mit ja auch die tierärztlichen\n"
         "            Einlasskontrollen, in einem Dokument)\n"},
    };
    return needs[index];
}

// Must match the number of rows in NeedOptions(): a larger number reads past the table, a smaller
// one hides the last needs from parser and usage text alike.
constexpr int NeedCount = 4;

/** A document with a template reads the templates folder. */
bool NeedsTemplates(const TDocumentEntry &document)
{
    // Books count as well, not only documents that name a single template.
    return document.Kind != TDocumentKind::Table;
}

// Demanded for every document. --db and --connect are missing here because one of them replaces
// the other, and --templates because tables do without it.
const char *const CommonOptions[] = {"--document", "--show", "--out"};

// Asks whether any document knows the option, not whether the chosen one needs it. An option added
// here or to the needs table also requires a branch in ParseArguments(), whose chain has no final
// else and would pass over it silently.
bool IsKnownOption(const QString &option)
{
    if (option == QLatin1String("--db") || option == QLatin1String("--connect") ||
        option == QLatin1String("--templates"))
        return true;
    for (const char *common : CommonOptions) {
        if (option == QLatin1String(common))
            return true;
    }
    for (int i = 0; i < NeedCount; ++i) {
        if (NeedOptions(i).Options.contains(option) || NeedOptions(i).OptionalOptions.contains(option))
            return true;
    }
    return false;
}

/** The options document needs, the templates folder first. */
QStringList RequiredOptions(const TDocumentEntry &document)
{
    // For a document with a template and NeedsTierMeldung this gives --templates, --tiermeldung,
    // --klasse; --bewertung is left out as optional. The first one missing is the one reported.
    QStringList options;
    if (NeedsTemplates(document))
        options << QStringLiteral("--templates");
    for (int i = 0; i < NeedCount; ++i) {
        if (document.Has(NeedOptions(i).Need))
            options << NeedOptions(i).Options;
    }
    return options;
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

QString ExceptionText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

QString TRenderTool::Usage()
{
    QStringList printed;
    QStringList tables;
    // The conditional picks the list the name goes into. Tables are kept apart because they take
    // no templates folder and have a different output type, so each gets its own call line below.
    for (const TDocumentEntry &document : DocumentRegistry())
        (document.Kind == TDocumentKind::Table ? tables : printed) << document.Name;
    QString usage = QStringLiteral("Aufruf: mivo-render --db DATEI|--connect ODBC-VERBINDUNGSTEXT --templates ORDNER\n"
                                   "                    --document %1\n"
                                   "                    --show AUSSTELLUNGS-ID --out DATEI.pdf|DATEI.png [weitere Angaben]\n")
                        .arg(printed.join(QLatin1Char('|')));
    for (const QString &table : std::as_const(tables))
        usage += QStringLiteral("       mivo-render --db DATEI|--connect ODBC-VERBINDUNGSTEXT --document %1\n"
                                "                    --show AUSSTELLUNGS-ID --out DATEI.xlsx\n")
                     .arg(table);
    // One line per document and need, the documents of a need together.
    for (int i = 0; i < NeedCount; ++i) {
        for (const TDocumentEntry &document : DocumentRegistry()) {
            // The width of -9 pads on the right, which aligns the descriptions: a name of seven
            // letters plus its colon gets one blank. A document with two needs appears twice, once
            // under each.
            if (document.Has(NeedOptions(i).Need))
                usage += QStringLiteral("  %1 ").arg(document.Name + QLatin1Char(':'), -9) +
                         QString::fromUtf8(NeedOptions(i).Usage);
        }
    }
    usage += QStringLiteral(
        "Jedes Dokument nimmt alle Angaben an; die es nicht braucht, übergeht es.\n"
        "Eine Ausgabe auf .png schreibt je Seite eine Datei NAME-1.png, NAME-2.png, ...\n"
        "Das Kennwort des Servers kann statt im Verbindungstext in der Umgebungsvariablen MIVO_PASSWORD stehen.\n");
    return usage;
}

// Returns false so that the parser can report and leave in one statement; Render() ignores the
// result and returns Failed itself.
bool TRenderTool::Fail(const QString &message)
{
    m_err << message << Qt::endl;
    return false;
}

// Reads all pairs first and checks how they fit together afterwards, so the options may come in
// any order. On false one message has been written, and the fields may be partly filled.
bool TRenderTool::ParseArguments(const QStringList &arguments)
{
    // Accepts zero and up: "12" passes, "12a" and "-3" do not. The target is overwritten even on
    // failure, which does no harm because the caller stops then.
    auto readInteger = [this](const QString &option, const QString &text, int &value) {
        bool ok = false;
        value = text.toInt(&ok);
        if (!ok || value < 0)
            return Fail(QStringLiteral("Der Wert von %1 ist keine gültige Nummer: \"%2\"").arg(option, text));
        return true;
    };

    // Every option takes a value here, hence the step of two. If one is forgotten in the middle,
    // the next option is taken for it: in "--show --out x.pdf" the text "--out" is rejected as a
    // number.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString option = arguments[i];
        if (!IsKnownOption(option))
            return Fail(QStringLiteral("Unbekannte Angabe: \"%1\"").arg(option));
        if (m_given.contains(option))
            return Fail(QStringLiteral("Die Angabe %1 steht mehrfach da.").arg(option));
        if (i + 1 >= arguments.size())
            return Fail(QStringLiteral("Zur Angabe %1 fehlt der Wert.").arg(option));
        m_given << option;
        const QString value = arguments[i + 1];
        if (option == QLatin1String("--db")) {
            m_db = value;
        } else if (option == QLatin1String("--connect")) {
            m_connect = value;
        } else if (option == QLatin1String("--templates")) {
            m_templates = value;
        } else if (option == QLatin1String("--document")) {
            // Lower case from here on, so "KATALOG" and "katalog" ask for the same document.
            m_document = value.toLower();
        } else if (option == QLatin1String("--out")) {
            m_outPath = value;
        } else if (option == QLatin1String("--klasse")) {
            m_klasse = value;
        } else if (option == QLatin1String("--bewertung")) {
            // The dialog's memo separates lines with CR LF.
            m_bewertung = value;
            // Reduced to bare LF first, because widening every LF at once would turn an existing
            // CR LF into CR CR LF. "a\r\nb\nc" ends as "a\r\nb\r\nc".
            m_bewertung.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_bewertung.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        } else if (option == QLatin1String("--show")) {
            if (!readInteger(option, value, m_show))
                return false;
        } else if (option == QLatin1String("--exhibitor")) {
            if (!readInteger(option, value, m_exhibitor))
                return false;
        } else if (option == QLatin1String("--tiermeldung")) {
            if (!readInteger(option, value, m_tierMeldung))
                return false;
        } else if (option == QLatin1String("--taek")) {
            const QString answer = value.toLower();
            if (answer != QLatin1String("ja") && answer != QLatin1String("nein"))
                return Fail(QStringLiteral("--taek erwartet ja oder nein, nicht \"%1\".").arg(value));
            m_taek = answer == QLatin1String("ja");
        } else if (option == QLatin1String("--day")) {
            // Compared as text, so the conversion below cannot fail and spellings such as "01" are
            // refused.
            if (value != QLatin1String("0") && value != QLatin1String("1"))
                return Fail(QStringLiteral("--day erwartet 0 (Samstag) oder 1 (Sonntag), nicht \"%1\".").arg(value));
            m_day = value.toInt();
        }
    }

    const bool file = m_given.contains(QStringLiteral("--db"));
    const bool server = m_given.contains(QStringLiteral("--connect"));
    // Equal means both or neither was given; the message tells the two apart by whether --db is
    // there. What counts is that the option appeared, even with an empty value.
    if (file == server)
        return Fail(file ? QStringLiteral("Bitte nur eine der Angaben --db und --connect.")
                         : QStringLiteral("Die Angabe --db fehlt."));
    for (const char *common : CommonOptions) {
        if (!m_given.contains(QLatin1String(common)))
            return Fail(QStringLiteral("Die Angabe %1 fehlt.").arg(QLatin1String(common)));
    }
    const TDocumentEntry *document = FindDocument(m_document);
    if (!document) {
        QStringList names;
        for (const TDocumentEntry &entry : DocumentRegistry())
            names << entry.Name;
        // Taken off the list so that the message can read "a, b oder c"; this needs at least one
        // registry entry. The three texts go into a single arg() call, so a "%1" typed by the user
        // is not taken for a placeholder.
        const QString last = names.takeLast();
        return Fail(QStringLiteral("Unbekanntes Dokument \"%1\" (%2 oder %3).")
                        .arg(m_document, names.join(QStringLiteral(", ")), last));
    }
    // Every document takes every option, so that one command line serves them all; what it does not need it
    // passes over.
    for (const QString &option : RequiredOptions(*document)) {
        if (!m_given.contains(option))
            return Fail(QStringLiteral("Für das Dokument %1 fehlt die Angabe %2.").arg(m_document, option));
    }
    // Compared in lower case, so "X.PDF" passes. Render() depends on this check: for anything but
    // a table it treats every suffix other than png as PDF.
    const QString suffix = QFileInfo(m_outPath).suffix().toLower();
    if (document->Kind == TDocumentKind::Table) {
        if (suffix != QLatin1String("xlsx"))
            return Fail(QStringLiteral("Die Tabelle wird als .xlsx geschrieben: \"%1\"").arg(m_outPath));
    } else if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return Fail(QStringLiteral("Die Ausgabedatei muss auf .pdf oder .png enden: \"%1\"").arg(m_outPath));
    return true;
}

int TRenderTool::Run(const QStringList &arguments)
{
    RegisterFontSubstitutions();
    if (!ParseArguments(arguments)) {
        // The usage text is written without Qt::endl, hence the explicit flush.
        m_err << Usage();
        m_err.flush();
        return BadArguments;
    }
    // Loading and printing may throw, as Datum() does for an invalid date. Unwinding has closed
    // the connection through the guard by the time the message is written.
    try {
        return Render();
    } catch (const std::exception &e) {
        Fail(ExceptionText(e));
        return Failed;
    }
}

int TRenderTool::Render()
{
    // Checked before connecting, so that a mistyped path gets a clear message. With a connection
    // text there is no file to look for.
    if (m_connect.isEmpty() && !QFileInfo(m_db).isFile()) {
        Fail(QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht.").arg(m_db));
        return Failed;
    }
    // Dereferenced without a check because ParseArguments() has already found this name in the
    // registry.
    const TDocumentEntry &document = *FindDocument(m_document);
    if (NeedsTemplates(document) && !QFileInfo(m_templates).isDir()) {
        Fail(QStringLiteral("Den Vorlagenordner \"%1\" gibt es nicht.").arg(m_templates));
        return Failed;
    }

    // Stands before the show and the print objects, so these are destroyed while the connection
    // still exists.
    TConnectionGuard guard;
    QString error;
    if (!ConnectGivenDatabase(Optionen.DB(), m_db, m_connect, error)) {
        Fail(error);
        return Failed;
    }
    Optionen.SetVorlagenPfad(QFileInfo(m_templates).absoluteFilePath());

    TAusStellung ausstellung;
    if (!ausstellung.Load(m_show)) {
        Fail(ausstellung.LastError);
        return Failed;
    }
    if (document.Kind == TDocumentKind::Table) {
        // The same table the main window's button opens in the spreadsheet program.
        TTabAusTiere tabelle(&ausstellung);
        // Tables end here: they need neither a template nor a print object, and the date check
        // below does not apply to them.
        if (!tabelle.WriteFile(m_outPath)) {
            Fail(tabelle.LastError);
            return Failed;
        }
        m_out << m_outPath << Qt::endl;
        return Ok;
    }
    ausstellung.Datum(); // a show without a valid date cannot be printed; raises the conversion error

    const bool png = QFileInfo(m_outPath).suffix().toLower() == QLatin1String("png");
    // The preview oversamples 2.5-fold and shrinks; a PDF is drawn at its own resolution like a printer.
    const double scale = png ? 2.5 : 1.0;
    // Declared before output on purpose: the print object receives a plain pointer to the data,
    // and reverse destruction removes it first. For a book this stays null.
    std::unique_ptr<TPrintData> data;
    std::unique_ptr<TPlxPrint> output;
    if (document.Kind == TDocumentKind::Book) {
        // The same job as the main window's "Alle Meldebestätigungen...": nothing is written when it stops.
        TSammeldruck sammeldruck(&ausstellung, m_taek);
        output = sammeldruck.Build(scale);
        if (!output) {
            Fail(sammeldruck.LastError);
            return Failed;
        }
    } else {
        // Filled with everything from the command line, given or default; which values matter is
        // up to the document's data.
        TDocumentArguments arguments;
        arguments.Tag = m_day;
        arguments.AusstellerID = m_exhibitor;
        arguments.TierMeldungID = m_tierMeldung;
        arguments.Klasse = m_klasse;
        arguments.Bewertung = m_bewertung;
        data = document.MakeData(&ausstellung, arguments);
        // The data must be loaded before the print object is built on it; a failure ends here,
        // before the output file is touched.
        if (!data->Load()) {
            Fail(data->ErrorText);
            return Failed;
        }
        output = std::make_unique<TPlxPrint>(data.get(), scale);
        const QString templatePath = Optionen.VorlagenPfad() + QLatin1Char('/') + document.Template;
        if (!output->LoadTemplate(templatePath)) {
            Fail(QStringLiteral("Error opening ") + templatePath + QStringLiteral("\r\n") + output->ErrorText);
            return Failed;
        }
    }

    QStringList written;
    if (png) {
        // 96 dots per inch expressed per centimetre, about 37.8 in each direction.
        output->SetResolution(96 / 2.54, 96 / 2.54);
        output->PaginateOnScratchImage();
        // "katalog.png" becomes katalog-1.png, katalog-2.png, ... in the same folder.
        const QString base = m_outPath.left(m_outPath.size() - 4);
        for (int page = 1; page <= output->PageCount; ++page) {
            const QImage oversampled = output->RenderPageImage(page);
            // Shrinks the oversampled page to its exact screen size, which smooths the edges: at
            // 2.5-fold, a page 800 pixels wide is drawn 2000 wide first. The aspect ratio is
            // ignored so that rounding cannot change the target size.
            const QImage image = oversampled.scaled(output->ScreenWidth(), output->ScreenHeight(),
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QString fileName = QStringLiteral("%1-%2.png").arg(base).arg(page);
            // A failure on a later page leaves the earlier files in place, but none of their names
            // is printed.
            if (!image.save(fileName, "PNG")) {
                Fail(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(fileName));
                return Failed;
            }
            written << fileName;
        }
    } else {
        QFile file(m_outPath);
        // Opening empties an existing file of that name. The order of the condition ensures that
        // drawing starts only on an open file.
        if (!file.open(QIODevice::WriteOnly) || !SchreibePdf(*output, &file, error)) {
            Fail(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(m_outPath));
            return Failed;
        }
        file.close();
        written << m_outPath;
    }
    // Names are printed only once everything is written, so a caller reading standard output gets
    // a complete list or nothing.
    for (const QString &fileName : std::as_const(written))
        m_out << fileName << Qt::endl;
    return Ok;
}
