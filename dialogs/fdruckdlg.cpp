/*
 * Asks for printer, copies and page range, then prepares a QPrinter for the print job and judges
 * its outcome. ChoosePrinter comes first: it resets the state, runs the dialog and returns the
 * copies, or -1 when it was not confirmed. For a job the caller takes the printer from BeginPrint,
 * prints, and reports the result to EndPrint, which releases it. A PDF file is treated as one more
 * entry of the printer list, and m_currentPrinter decides at each step which of the two ways is
 * taken. DevMode carries the page setup from the dialog to the job.
 */
#include "dialogs/fdruckdlg.h"

#include "controls/buttonpictures.h"
#include "controls/dialogkeys.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/dialogparts.h"
#include "forms/f_msgdlg.h"
#include "print/printqueue.h"
#include "records/optionen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// Stands at index 0 of the printer list, so an index of 0 or less means that no printer is chosen.
const QString BitteWaehlen = QStringLiteral("- bitte wählen -");

QString AskPdfFileName(QWidget *parent, const QString &suggestedPath)
{
    QFileDialog dialog(parent, QStringLiteral("Als PDF-Datei speichern"), suggestedPath,
                       QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets this one: "liste" becomes "liste.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // An empty string tells the caller that no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The static is set up on the first call and returned by reference, so SetPdfFileQuestion can
// replace it; the replacement counts for all print dialogs of the program.
TFDruckdlg::TPdfFileQuestion &PdfFileQuestion()
{
    static TFDruckdlg::TPdfFileQuestion question = AskPdfFileName;
    return question;
}

/** A file name from a document title: characters that file systems refuse become "_". */
QString FileNameOf(const QString &title)
{
    // The title "Meldungen 1/2" becomes "Meldungen 1_2.pdf"; a title of nothing but blanks becomes
    // "Dokument.pdf".
    QString name = title.trimmed();
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return (name.isEmpty() ? QStringLiteral("Dokument") : name) + QStringLiteral(".pdf");
}

/** Why a PDF file cannot be written there; empty when it can. Leaves an existing file untouched. */
QString PdfPathProblem(const QString &path)
{
    const QFileInfo info(path);
    // For something that already exists only its own state counts, and a directory of that name is
    // refused as well. The folder matters only for a file that has yet to be created.
    if (info.exists())
        return info.isFile() && info.isWritable() ? QString() : QStringLiteral("Die Datei ist schreibgeschützt.");
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("Im Ordner \"%1\" darf nicht geschrieben werden.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return QString();
}

} // namespace

// Returns the question used so far, so that a caller can put it back afterwards. An empty function
// brings back the normal file dialog, which keeps the stored question callable at all times.
TFDruckdlg::TPdfFileQuestion TFDruckdlg::SetPdfFileQuestion(TPdfFileQuestion question)
{
    TPdfFileQuestion previous = PdfFileQuestion();
    PdfFileQuestion() = question ? std::move(question) : AskPdfFileName;
    return previous;
}

QString TFDruckdlg::PdfEntry()
{
    return QStringLiteral("PDF-Datei ...");
}

TFDruckdlg::TFDruckdlg(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("Fdruckdlg"));
    resize(420, 150);

    Kopien = new TOrvane2DEdit(this);
    Kopien->setObjectName(QStringLiteral("Kopien"));
    Kopien->setGeometry(12, 30, 80, 22);
    Label1 =
        MakeFieldLabel(this, QStringLiteral("Label1"), QStringLiteral("An&zahl Ausdrucke:"), Kopien, QPoint(12, 12));

    // A part of the document, for instance one page again after a paper jam; both empty: every page.
    SeiteVon = new TOrvane2DEdit(this);
    SeiteVon->setObjectName(QStringLiteral("SeiteVon"));
    SeiteVon->setGeometry(110, 30, 60, 22);
    LabelSeiteVon = MakeFieldLabel(this, QStringLiteral("LabelSeiteVon"), QStringLiteral("Seiten &von:"), SeiteVon,
                                   QPoint(110, 12));
    SeiteBis = new TOrvane2DEdit(this);
    SeiteBis->setObjectName(QStringLiteral("SeiteBis"));
    SeiteBis->setGeometry(184, 30, 60, 22);
    LabelSeiteBis =
        MakeFieldLabel(this, QStringLiteral("LabelSeiteBis"), QStringLiteral("&bis:"), SeiteBis, QPoint(184, 12));

    drcksetupbutton = new TOrvaneImageButton(this);
    drcksetupbutton->setObjectName(QStringLiteral("drcksetupbutton"));
    SetButtonPictures(drcksetupbutton, QStringLiteral("&Einrichten ..."), QSize(130, 25));
    drcksetupbutton->move(278, 28);
    connect(drcksetupbutton, &TOrvaneImageButton::clicked, this, &TFDruckdlg::drcksetupbuttonClick);

    DruckList = new TOrvaneComboBox(this);
    DruckList->setObjectName(QStringLiteral("DruckList"));
    DruckList->SetStyle(csDropDownList);
    DruckList->setGeometry(12, 82, 396, DruckList->height());
    Label2 = MakeFieldLabel(this, QStringLiteral("Label2"), QStringLiteral("&Drucker:"), DruckList, QPoint(12, 64));
    connect(DruckList, &TOrvaneComboBox::changed, this, &TFDruckdlg::DruckListChange);

    // Enter in the printer list confirms the dialog; in the number of copies it moves on.
    SetControlTag(DruckList, 1);
    setTabOrder(Kopien, SeiteVon);
    setTabOrder(SeiteVon, SeiteBis);
    setTabOrder(SeiteBis, drcksetupbutton);
    setTabOrder(drcksetupbutton, DruckList);
    setTabOrder(DruckList, OkButton);
}

// Defined here, where QPrinter is a complete type, because the unique_ptr in DevMode needs that to
// delete its object.
TFDruckdlg::~TFDruckdlg() = default;

bool TFDruckdlg::PdfChosen() const
{
    return m_currentPrinter == PdfEntry();
}

// Sets the list and m_currentPrinter together. A name that is neither an installed printer nor the
// PDF entry moves the list to the placeholder and leaves m_currentPrinter as it was; ChoosePrinter
// has emptied it before its call.
void TFDruckdlg::SelectPrinter(const QString &name)
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const int i = int(printers.indexOf(name));
    if (i >= 0) {
        m_currentPrinter = name;
        // The placeholder shifts the printers by one, and the PDF entry comes last: with two
        // printers the list holds indexes 0 to 3, printer 0 is at index 1 and the PDF entry at
        // ItemCount() - 1 = 3.
        DruckList->SetItemIndex(i + 1);
    } else if (name == PdfEntry()) {
        m_currentPrinter = name;
        DruckList->SetItemIndex(DruckList->ItemCount() - 1);
    } else {
        DruckList->SetItemIndex(0);
    }
}

// With keepSettings the existing QPrinter and the user's page setup stay and only the orientation
// is set again. Otherwise, or when there is none yet, a new one is made for the current printer.
void TFDruckdlg::PrepareDeviceMode(bool keepSettings)
{
    if (!keepSettings || !DevMode) {
        DevMode = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a chosen printer the PDF format serves as well, so that the page setup has an
        // object to work on; A4 is set because no printer supplies a paper size here.
        if (PdfChosen() || m_currentPrinter.isEmpty()) {
            DevMode->setOutputFormat(QPrinter::PdfFormat);
            DevMode->setPageSize(QPageSize(QPageSize::A4));
        } else {
            DevMode->setPrinterName(m_currentPrinter);
        }
    }
    // Runs on both ways, since a new QPrinter does not know the document's orientation and the
    // page setup dialog may have changed it.
    DevMode->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TFDruckdlg::DruckListChange()
{
    const int index = DruckList->ItemIndex();
    // Covers the placeholder at 0 as well as a list without a selection.
    if (index <= 0)
        m_currentPrinter.clear();
    else
        SelectPrinter(DruckList->Text());
    // Settings made for the previous printer are dropped, as paper sizes and trays need not exist
    // on the new one.
    PrepareDeviceMode(false);
}

void TFDruckdlg::drcksetupbuttonClick()
{
    if (!DevMode)
        PrepareDeviceMode(false);
    QPageSetupDialog setup(DevMode.get(), this);
    setup.setWindowTitle(m_currentPrinter.isEmpty() ? QStringLiteral("Seite einrichten") : m_currentPrinter);
    setup.exec();
    // The document's orientation is merged into whatever the user set.
    PrepareDeviceMode(true);
}

// printerName is read as the preselection and written only after OK, so a cancelled dialog leaves
// the caller's value alone. A pageCount of 0 or less means that the number of pages is not known.
int TFDruckdlg::ChoosePrinter(const QString &title, QString &printerName, bool landscape, int pageCount)
{
    Landscape = landscape;
    m_pageCount = pageCount;
    // First page 1 and last page 0 stand for the whole document, since 0 means "up to the end".
    ErsteSeite = 1;
    LetzteSeite = 0;
    DevMode.reset();
    m_title = title;
    m_currentPrinter.clear();
    PdfFileName.clear();

    QStringList items{BitteWaehlen};
    items << QPrinterInfo::availablePrinterNames() << PdfEntry();
    DruckList->SetItems(items);
    SelectPrinter(printerName);
    PrepareDeviceMode(false);

    m_copies = 1;
    Kopien->setText(QStringLiteral("1"));
    SeiteVon->clear();
    SeiteBis->clear();
    setWindowTitle(title);
    Kopien->setFocus();

    // The value -1 stays in place unless OKButtonClick has accepted all input and set it to 0, so
    // each other way of closing counts as cancelled.
    ResultCode = -1;
    exec();
    if (ResultCode != 0)
        return -1;
    // Written before the options are saved, so that a caller who passes a field of the options
    // gets the new printer stored with them.
    printerName = DruckList->Text();
    Optionen.Save();
    return m_copies;
}

void TFDruckdlg::OKButtonClick()
{
    if (DruckList->ItemIndex() <= 0) {
        MsgFehler(QStringLiteral("Bitte wählen Sie einen Drucker!"));
        return;
    }
    bool ok = false;
    const int copies = Kopien->text().trimmed().toInt(&ok);
    if (!ok || copies < 1) {
        MsgFehler(QStringLiteral("Bitte wählen Sie eine korrekte Anzahl für die Ausdrucke!"));
        return;
    }
    // The pages are read into local variables, because ReadPages can overwrite them even when it
    // refuses the input. The members for copies and pages change only after all checks and the
    // file question have passed.
    int ersteSeite = 1;
    int letzteSeite = 0;
    if (!ReadPages(ersteSeite, letzteSeite))
        return;
    if (PdfChosen()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Falls back to the home folder when there is no usable documents folder, so the
        // suggestion starts in a place that can be shown.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        const QString suggested = PdfFileName.isEmpty() ? QDir(folder).filePath(FileNameOf(m_title)) : PdfFileName;
        const QString path = PdfFileQuestion()(this, suggested);
        if (path.isEmpty())
            return; // no file chosen: the dialog stays open
        PdfFileName = path;
    }
    m_copies = copies;
    ErsteSeite = ersteSeite;
    LetzteSeite = letzteSeite;
    ResultCode = 0;
    TFVorDLG::OKButtonClick();
}

// An empty field leaves the caller's preset of 1 or 0 untouched. "3" and an empty field give 3 and
// 0, from page 3 to the end; an empty field and "2" give 1 and 2.
bool TFDruckdlg::ReadPages(int &ersteSeite, int &letzteSeite)
{
    const auto readPage = [this](TOrvane2DEdit *edit, int &page) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            return true;
        bool ok = false;
        page = text.toInt(&ok);
        // The upper limit applies only when the page count is known: with 4 pages "5" is refused,
        // with a count of 0 it passes.
        if (ok && page >= 1 && (m_pageCount <= 0 || page <= m_pageCount))
            return true;
        // The single arg call fills both places marked %1 in the last text, as Qt replaces each
        // occurrence of the lowest marker.
        MsgFehler(m_pageCount <= 0 ? QStringLiteral("Bitte geben Sie für die Seiten Zahlen ab 1 an!")
                  : m_pageCount == 1
                      ? QStringLiteral("Das Dokument hat nur eine Seite: Bitte geben Sie für die Seiten 1 an!")
                      : QStringLiteral("Das Dokument hat %1 Seiten: Bitte geben Sie für die Seiten Zahlen von 1 bis "
                                       "%1 an!")
                            .arg(m_pageCount));
        edit->setFocus();
        edit->selectAll();
        return false;
    };
    // The second field is not read once the first is refused, so the user gets one message and the
    // focus stays on the field it is about.
    if (!readPage(SeiteVon, ersteSeite) || !readPage(SeiteBis, letzteSeite))
        return false;
    // Without the test for 0 an open end would be refused: "from page 3" is 3 and 0, and 3 > 0.
    if (letzteSeite != 0 && ersteSeite > letzteSeite) {
        MsgFehler(QStringLiteral("Die Seite %1 liegt hinter der Seite %2: Bitte geben Sie die Seiten in der "
                                 "richtigen Reihenfolge an!")
                      .arg(ersteSeite)
                      .arg(letzteSeite));
        SeiteVon->setFocus();
        SeiteVon->selectAll();
        return false;
    }
    return true;
}

void TFDruckdlg::FormShow()
{
    TFVorDLG::FormShow();
    ResultCode = -1;
}

// Returns a printer that this dialog still owns; the pointer is valid until EndPrint or the next
// reset of DevMode. On nullptr the user has already seen the reason, and DevMode is released, so a
// later call starts with fresh settings.
QPrinter *TFDruckdlg::BeginPrint(const QString &title)
{
    if (!DevMode)
        PrepareDeviceMode(false);
    QPrinter &printer = *DevMode;
    if (PdfChosen()) {
        // Checked before the job starts, so that the user learns the exact reason instead of a
        // general failure afterwards.
        const QString problem = PdfPathProblem(PdfFileName);
        if (!problem.isEmpty()) {
            MsgFehler(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.\r\n%2")
                          .arg(QDir::toNativeSeparators(PdfFileName), problem));
            DevMode.reset();
            return nullptr;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfFileName);
    } else {
        QString reason;
        if (m_currentPrinter.isEmpty() || QPrinterInfo::printerInfo(m_currentPrinter).isNull() ||
            printer.outputFormat() != QPrinter::NativeFormat) {
            // The queue was removed since the dialog listed it.
            MsgFehler(QStringLiteral("Der Drucker konnte nicht angesprochen werden"));
            DevMode.reset();
            return nullptr;
        }
        if (!PrintQueue::AcceptsJobs(m_currentPrinter, reason)) {
            MsgFehler(
                QStringLiteral("Der Drucker \"%1\" nimmt zur Zeit keine Druckaufträge an.").arg(m_currentPrinter) +
                (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
            DevMode.reset();
            return nullptr;
        }
        // Must be read before the job is sent: EndPrint passes this number to JobArrived as the
        // mark against which the new job is recognised.
        m_lastJobId = PrintQueue::LastJobId(m_currentPrinter);
    }
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Mivo"));
    // The program prints the copies itself, one whole document after the other.
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    // Templates measure from the sheet's corner, as the preview does.
    printer.setFullPage(true);
    // An inch has 2.54 cm, so a printer with 600 dots per inch gets about 236.2 pixels per
    // centimetre. The two directions are kept apart because their resolutions can differ.
    PxPerCmX = printer.logicalDpiX() / 2.54;
    PxPerCmY = printer.logicalDpiY() / 2.54;
    return &printer;
}

// Returns true only for a finished PDF file or a job that reached the queue; each other outcome is
// reported here, so the caller need not show a message.
bool TFDruckdlg::EndPrint(TPlxPrintJob::TResult result)
{
    const bool pdf = PdfChosen();
    // Deletes the QPrinter, so the caller must have finished painting and must not use the pointer
    // from BeginPrint any more. The messages below need only the printer name and the file name,
    // which stay.
    DevMode.reset();
    switch (result) {
    case TPlxPrintJob::TResult::Printed: {
        QString refusal;
        // Qt hands the finished job to the queue without telling whether the queue took it.
        if (pdf || PrintQueue::JobArrived(m_currentPrinter, m_lastJobId, refusal))
            return true;
        MsgFehler(QStringLiteral("Der Drucker \"%1\" hat den Druckauftrag nicht angenommen.").arg(m_currentPrinter) +
                  (refusal.isEmpty() ? QString() : QStringLiteral("\r\n") + refusal));
        return false;
    }
    // Here nothing was begun, so the message speaks of a file or printer that could not be used;
    // Failed goes on to the texts below, which warn of an incomplete result.
    case TPlxPrintJob::TResult::NotStarted:
        MsgFehler(pdf ? QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.")
                            .arg(QDir::toNativeSeparators(PdfFileName))
                      : QStringLiteral("Der Drucker konnte nicht angesprochen werden"));
        return false;
    case TPlxPrintJob::TResult::Failed:
        break;
    }
    if (pdf)
        MsgFehler(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht vollständig geschrieben werden.")
                      .arg(QDir::toNativeSeparators(PdfFileName)));
    else
        MsgFehler(QStringLiteral("Der Druckauftrag an \"%1\" ist fehlgeschlagen; es wurde nicht oder nicht "
                                 "vollständig gedruckt.")
                      .arg(m_currentPrinter));
    return false;
}
