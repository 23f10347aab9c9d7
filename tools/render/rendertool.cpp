#include "tools/render/rendertool.h"

#include "controls/fonts.h"
#include "data/givendatabase.h"
#include "data/zradotable.h"
#include "documents/katalogprintdata.h"
#include "documents/meldprintdata.h"
#include "documents/pruefbericht.h"
#include "documents/sammeldruck.h"
#include "documents/taekprintdata.h"
#include "documents/urkundeprintdata.h"
#include "exchange/tabaustiere.h"
#include "print/plxbook.h"
#include "print/plxprint.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <exception>
#include <memory>

namespace {

// Resolution of the PDF surface; the layout is in centimetres, so this only
// decides how finely positions are rounded.
constexpr int PdfDotsPerInch = 600;

/** What the options give the documents' data sources. */
struct TDocumentArguments
{
    int Day = -1;
    int Exhibitor = -1;
    int TierMeldung = -1;
    QString Klasse;
    QString Bewertung;
};

/** One document: its name on the command line, its template and its data source. */
struct TDocumentKind
{
    const char *Name;
    const char *Template;
    std::unique_ptr<TPrintData> (*MakeData)(TAusStellung *ausstellung, const TDocumentArguments &arguments);
};

const TDocumentKind Documents[] = {
    {"katalog", "KATALOG.PLX",
     [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
         return std::make_unique<TKatalogPrintData>(a, args.Day);
     }},
    {"urkunde", "URKUNDE.PLX",
     [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
         return std::make_unique<TUrkundePrintData>(a, args.TierMeldung, args.Klasse, args.Bewertung);
     }},
    {"meld", "MELD.PLX",
     [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
         return std::make_unique<TMeldPrintData>(a, args.Exhibitor);
     }},
    {"taek", "TAEK.PLX",
     [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
         return std::make_unique<TTaekPrintData>(a, args.Exhibitor);
     }},
    {"pruef", "PRUEF.PLX",
     [](TAusStellung *a, const TDocumentArguments &) -> std::unique_ptr<TPrintData> {
         return std::make_unique<TPruefPrintData>(a);
     }},
    // Every exhibitor's confirmation (and control list) bound into one document; built by TSammeldruck.
    {"alle", nullptr, nullptr},
    // The exhibited-cats table: written as a workbook, no template, no print data.
    {"tabelle", nullptr, nullptr},
};

const TDocumentKind *FindDocument(const QString &name)
{
    for (const TDocumentKind &kind : Documents) {
        if (name == QLatin1String(kind.Name))
            return &kind;
    }
    return nullptr;
}

/** Options and the documents that need them; the others are common to all. */
struct TOptionUse
{
    const char *Option;
    const char *Document;
};

const TOptionUse DocumentOptions[] = {
    {"--templates", "katalog"},   {"--templates", "urkunde"}, {"--templates", "meld"},    {"--templates", "taek"},
    {"--templates", "pruef"},     {"--day", "katalog"},       {"--exhibitor", "meld"},    {"--exhibitor", "taek"},
    {"--tiermeldung", "urkunde"}, {"--klasse", "urkunde"},    {"--bewertung", "urkunde"}, {"--templates", "alle"},
    {"--taek", "alle"},
};

/** Options a document takes but does not need. */
bool IsOptional(const QString &option)
{
    return option == QLatin1String("--bewertung") || option == QLatin1String("--taek");
}

const char *const CommonOptions[] = {"--document", "--show", "--out"};

bool IsKnownOption(const QString &option)
{
    if (option == QLatin1String("--db") || option == QLatin1String("--connect"))
        return true;
    for (const char *common : CommonOptions) {
        if (option == QLatin1String(common))
            return true;
    }
    for (const TOptionUse &use : DocumentOptions) {
        if (option == QLatin1String(use.Option))
            return true;
    }
    return false;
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
    return QStringLiteral(
        "Aufruf: mivo-render --db DATEI|--connect ODBC-VERBINDUNGSTEXT --templates ORDNER\n"
        "                    --document katalog|urkunde|meld|taek|pruef|alle\n"
        "                    --show AUSSTELLUNGS-ID --out DATEI.pdf|DATEI.png [weitere Angaben]\n"
        "       mivo-render --db DATEI|--connect ODBC-VERBINDUNGSTEXT --document tabelle\n"
        "                    --show AUSSTELLUNGS-ID --out DATEI.xlsx\n"
        "  katalog:  --day 0 (Samstag) oder 1 (Sonntag)\n"
        "  meld:     --exhibitor AUSSTELLER-ID\n"
        "  taek:     --exhibitor AUSSTELLER-ID\n"
        "  urkunde:  --tiermeldung TIERMELDUNGS-ID --klasse TEXT [--bewertung TEXT]\n"
        "  alle:     [--taek ja|nein]  (alle Meldebestätigungen, mit ja auch die tierärztlichen\n"
        "            Einlasskontrollen, in einem Dokument)\n"
        "Jedes Dokument nimmt alle Angaben an; die es nicht braucht, übergeht es.\n"
        "Eine Ausgabe auf .png schreibt je Seite eine Datei NAME-1.png, NAME-2.png, ...\n"
        "Das Kennwort des Servers kann statt im Verbindungstext in der Umgebungsvariablen MIVO_PASSWORD stehen.\n");
}

bool TRenderTool::Fail(const QString &message)
{
    m_err << message << Qt::endl;
    return false;
}

bool TRenderTool::ParseArguments(const QStringList &arguments)
{
    auto readInteger = [this](const QString &option, const QString &text, int &value) {
        bool ok = false;
        value = text.toInt(&ok);
        if (!ok || value < 0)
            return Fail(QStringLiteral("Der Wert von %1 ist keine gültige Nummer: \"%2\"").arg(option, text));
        return true;
    };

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
            m_document = value.toLower();
        } else if (option == QLatin1String("--out")) {
            m_outPath = value;
        } else if (option == QLatin1String("--klasse")) {
            m_klasse = value;
        } else if (option == QLatin1String("--bewertung")) {
            // The dialog's memo separates lines with CR LF.
            m_bewertung = value;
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
            if (value != QLatin1String("0") && value != QLatin1String("1"))
                return Fail(QStringLiteral("--day erwartet 0 (Samstag) oder 1 (Sonntag), nicht \"%1\".").arg(value));
            m_day = value.toInt();
        }
    }

    const bool file = m_given.contains(QStringLiteral("--db"));
    const bool server = m_given.contains(QStringLiteral("--connect"));
    if (file == server)
        return Fail(file ? QStringLiteral("Bitte nur eine der Angaben --db und --connect.")
                         : QStringLiteral("Die Angabe --db fehlt."));
    for (const char *common : CommonOptions) {
        if (!m_given.contains(QLatin1String(common)))
            return Fail(QStringLiteral("Die Angabe %1 fehlt.").arg(QLatin1String(common)));
    }
    if (!FindDocument(m_document))
        return Fail(
            QStringLiteral("Unbekanntes Dokument \"%1\" (katalog, urkunde, meld, taek, pruef, alle oder tabelle).")
                .arg(m_document));
    // Every document takes every option, so that one command line serves them all; what it does not need it
    // passes over.
    for (const TOptionUse &use : DocumentOptions) {
        const QString option = QLatin1String(use.Option);
        if (m_document == QLatin1String(use.Document) && !IsOptional(option) && !m_given.contains(option))
            return Fail(QStringLiteral("Für das Dokument %1 fehlt die Angabe %2.").arg(m_document, option));
    }
    const QString suffix = QFileInfo(m_outPath).suffix().toLower();
    if (m_document == QLatin1String("tabelle")) {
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
        m_err << Usage();
        m_err.flush();
        return BadArguments;
    }
    try {
        return Render();
    } catch (const std::exception &e) {
        Fail(ExceptionText(e));
        return Failed;
    }
}

int TRenderTool::Render()
{
    if (m_connect.isEmpty() && !QFileInfo(m_db).isFile()) {
        Fail(QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht.").arg(m_db));
        return Failed;
    }
    if (m_document != QLatin1String("tabelle") && !QFileInfo(m_templates).isDir()) {
        Fail(QStringLiteral("Den Vorlagenordner \"%1\" gibt es nicht.").arg(m_templates));
        return Failed;
    }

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
    if (m_document == QLatin1String("tabelle")) {
        // The same table the main window's button opens in the spreadsheet program.
        TTabAusTiere tabelle(&ausstellung);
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
    std::unique_ptr<TPrintData> data;
    std::unique_ptr<TPlxPrint> document;
    if (m_document == QLatin1String("alle")) {
        // The same job as the main window's "Alle Meldebestätigungen...": nothing is written when it stops.
        TSammeldruck sammeldruck(&ausstellung, m_taek);
        document = sammeldruck.Build(scale);
        if (!document) {
            Fail(sammeldruck.LastError);
            return Failed;
        }
    } else {
        const TDocumentKind *kind = FindDocument(m_document);
        const TDocumentArguments arguments{m_day, m_exhibitor, m_tierMeldung, m_klasse, m_bewertung};
        data = kind->MakeData(&ausstellung, arguments);
        if (!data->Load()) {
            Fail(data->ErrorText);
            return Failed;
        }
        document = std::make_unique<TPlxPrint>(data.get(), scale);
        const QString templatePath = Optionen.VorlagenPfad() + QLatin1Char('/') + QLatin1String(kind->Template);
        if (!document->LoadTemplate(templatePath)) {
            Fail(QStringLiteral("Error opening ") + templatePath + QStringLiteral("\r\n") + document->ErrorText);
            return Failed;
        }
    }

    QStringList written;
    if (png) {
        document->SetResolution(96 / 2.54, 96 / 2.54);
        document->PaginateOnScratchImage();
        // "katalog.png" becomes katalog-1.png, katalog-2.png, ... in the same folder.
        const QString base = m_outPath.left(m_outPath.size() - 4);
        for (int page = 1; page <= document->PageCount; ++page) {
            const QImage oversampled = document->RenderPageImage(page);
            const QImage image = oversampled.scaled(document->ScreenWidth(), document->ScreenHeight(),
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QString fileName = QStringLiteral("%1-%2.png").arg(base).arg(page);
            if (!image.save(fileName, "PNG")) {
                Fail(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(fileName));
                return Failed;
            }
            written << fileName;
        }
    } else {
        QPdfWriter writer(m_outPath);
        writer.setTitle(document->Title());
        writer.setCreator(QStringLiteral("Mivo"));
        writer.setResolution(PdfDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         document->Portrait() ? QPageLayout::Portrait : QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            Fail(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(m_outPath));
            return Failed;
        }
        document->SetResolution(PdfDotsPerInch / 2.54, PdfDotsPerInch / 2.54);
        document->Canvas = &painter;
        document->Paginate();
        for (int page = 1; page <= document->PageCount; ++page) {
            if (page > 1)
                writer.newPage();
            document->DrawPage(page);
        }
        document->Canvas = nullptr;
        painter.end();
        written << m_outPath;
    }
    for (const QString &fileName : std::as_const(written))
        m_out << fileName << Qt::endl;
    return Ok;
}
