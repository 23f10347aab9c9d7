/*
 * Shows a print document page by page in a modal window and sends it to a printer or a
 * spreadsheet. ShowPreview and ShowDocument both end in ShowLoadedDocument, which paginates for
 * the screen and then waits in a local event loop until closeEvent ends it. Paging and zooming
 * change CurrentPage or the document's zoom, and RenderPage turns the two into a fresh image.
 * Printing paginates the same Document for the printer, so the screen pagination has to be redone
 * afterwards. Document exists just for the length of one showing, and an open progress window
 * blocks closing.
 */
#include "dialogs/fpreview.h"

#include "controls/anchors.h"
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/fdruckdlg.h"
#include "forms/blending.h"
#include "forms/f_msgdlg.h"
#include "print/plxprint.h"
#include "print/plxprintjob.h"
#include "print/printdata.h"
#include "records/optionen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <exception>

namespace {

// The preview's screen resolution: 96 dots per inch.
constexpr double ScreenPxPerCm = 96.0 / 2.54;
// The preview draws 2.5 times larger in each direction and shrinks the page for smooth text and lines.
constexpr double Oversampling = 2.5;

// The page is drawn 2.5 times larger than shown: at 400 % an A4 bitmap already takes some 350 MB, and a
// mistyped 5000 % would take more memory than an office computer has.
constexpr int MaxZoomPercent = 400;

// Also fills the margin of the page image in RenderPage, so the image edge around the shadow
// blends into the scroll area. The two uses must keep the same colour.
const QColor ScrollBoxColor(192, 220, 192);
// ApplyZoomEntry recognises the two fitting entries by comparing the whole text, so the list and
// the comparison must share these constants.
const QString SeitenbreiteItem = QStringLiteral("- Seitenbreite -");
const QString SeitenhoeheItem = QStringLiteral("- Seitehöhe -");

// One exporter for the whole program, held in a function-local static so that it is constructed on
// first use, whatever the order of static initialisation. It starts as an empty function, which
// btnexcelClick tests for.
TFPreview::TSpreadsheetExport &SpreadsheetExport()
{
    static TFPreview::TSpreadsheetExport exporter;
    return exporter;
}

/** The hourglass while long work runs; MsgFehler may have taken it away already. */
struct TBusyCursor
{
    // Qt keeps override cursors on a stack: each object pushes one entry and takes one off when
    // its block ends, also when an exception leaves the block.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor()
    {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    // A copy would take a second cursor off the stack for a single push.
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

TOrvaneImageButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, QSize size)
{
    auto *button = new TOrvaneImageButton(parent);
    button->setObjectName(name);
    SetButtonPictures(button, caption, size);
    return button;
}

// Makes a button that exists for its click signal alone. It gets a size of zero instead of hide(),
// so Qt still counts it as visible, and it takes no focus, so bnEnterClick can still see which
// entry field the user was in.
QPushButton *MakeHiddenButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(0, 0, 0, 0);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

/** A whole number as Delphi's StrToInt reads it: optional sign, digits, nothing else. */
bool ReadInteger(const QString &text, int &value)
{
    // toInt also fails on an empty text, on "12a" and on numbers beyond the int range such as
    // 3000000000. It then sets value to 0, so callers must look at the result before using value.
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// Rounds instead of truncating, because 0.29 * 100 is slightly below 29 in floating point and a
// plain cast would show 28.
int Percent(double zoom)
{
    return int(std::lround(zoom * 100));
}

} // namespace

void TFPreview::SetSpreadsheetExport(TSpreadsheetExport exporter)
{
    SpreadsheetExport() = std::move(exporter);
}

TFPreview::TFPreview(QWidget *parent) : TFVorForm(parent)
{
    setObjectName(QStringLiteral("FPreview"));
    resize(1000, 700);
    MinTrackWidth = 640;
    MinTrackHeight = 300;

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    btnback = MakeButton(Panel1, QStringLiteral("btnback"), QStringLiteral("<"), QSize(32, 22));
    btnback->setGeometry(10, 10, 32, 22);
    EPage = new TOrvane2DEdit(Panel1);
    EPage->setObjectName(QStringLiteral("EPage"));
    EPage->setGeometry(46, 10, 48, 22);
    EPage->setAlignment(Qt::AlignRight);
    btnnext = MakeButton(Panel1, QStringLiteral("btnnext"), QStringLiteral(">"), QSize(32, 22));
    btnnext->setGeometry(98, 10, 32, 22);
    LabelSeiten = new QLabel(Panel1);
    LabelSeiten->setObjectName(QStringLiteral("LabelSeiten"));
    LabelSeiten->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    LabelSeiten->setGeometry(140, 10, 110, 22);

    btnexcel = new QToolButton(Panel1);
    btnexcel->setObjectName(QStringLiteral("btnexcel"));
    btnexcel->setToolTip(QStringLiteral("Als Tabelle öffnen"));
    btnexcel->setIcon(QIcon(QPixmap::fromImage(ButtonPictures(QStringLiteral("XLS"), QSize(30, 22)).Image)));
    btnexcel->setIconSize(QSize(30, 22));
    btnexcel->setAutoRaise(true);
    btnexcel->setGeometry(252, 8, 36, 26);
    btnexcel->hide();

    cZoom = new TOrvaneComboBox(Panel1);
    cZoom->setObjectName(QStringLiteral("cZoom"));
    cZoom->SetItems({QStringLiteral("50 %"), QStringLiteral("100 %"), QStringLiteral("150 %"), QStringLiteral("200 %"),
                     SeitenbreiteItem, SeitenhoeheItem});
    cZoom->setGeometry(350, 10, 140, cZoom->height());
    Label1 = new QLabel(QStringLiteral("&Zoom:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    Label1->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
    Label1->setBuddy(cZoom->ComboEdit());
    Label1->setGeometry(300, 10, 48, 22);

    btndruck = MakeButton(Panel1, QStringLiteral("btndruck"), QStringLiteral("&Drucken ..."), StandardButtonSize);
    btndruck->SetHotKey(QStringLiteral("d"));
    ButtonClose = MakeButton(Panel1, QStringLiteral("ButtonClose"), QStringLiteral("&Schließen"), StandardButtonSize);
    ButtonClose->SetHotKey(QStringLiteral("S"));

    bnEnter = MakeHiddenButton(this, QStringLiteral("bnEnter"));
    bnEnter->setDefault(true);
    btnescape = MakeHiddenButton(this, QStringLiteral("btnescape"));
    btnescape->setProperty("Cancel", true);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // RenderPage sizes the content to the page image; with automatic resizing the scroll area
    // would fit it to the viewport instead.
    ScrollBox1->setWidgetResizable(false);
    QPalette palette = ScrollBox1->palette();
    palette.setColor(QPalette::Window, ScrollBoxColor);
    ScrollBox1->setPalette(palette);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    ScrollBox1->setAutoFillBackground(true);
    // Created without a parent; setWidget below makes ScrollBox1 its owner.
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ScrollBoxContent"));
    sheet->setPalette(palette);
    sheet->setAutoFillBackground(true);
    Image1 = new QLabel(sheet);
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(sheet);
    ScrollBox1->verticalScrollBar()->setSingleStep(20);
    ScrollBox1->horizontalScrollBar()->setSingleStep(20);

    connect(btnback, &TOrvaneImageButton::clicked, this, &TFPreview::btnbackClick);
    connect(btnnext, &TOrvaneImageButton::clicked, this, &TFPreview::btnnextClick);
    connect(btndruck, &TOrvaneImageButton::clicked, this, &TFPreview::btndruckClick);
    connect(btnexcel, &QToolButton::clicked, this, &TFPreview::btnexcelClick);
    // Both ways of closing go through close(), so closeEvent can refuse them while work is
    // running.
    connect(ButtonClose, &TOrvaneImageButton::clicked, this, &QWidget::close);
    connect(btnescape, &QPushButton::clicked, this, &QWidget::close);
    connect(bnEnter, &QPushButton::clicked, this, &TFPreview::bnEnterClick);
    connect(cZoom, &TOrvaneComboBox::clicked, this, &TFPreview::ApplyZoomEntry);
    // The filters apply an entry when its field loses the focus, without Enter. The zoom filter
    // sits on the inner edit of the combo box, since that is the widget that receives the focus.
    EPage->installEventFilter(this);
    cZoom->ComboEdit()->installEventFilter(this);

    setTabOrder(EPage, cZoom->ComboEdit());
    // Needs Panel1, both right-hand buttons and ScrollBox1, so it comes after all of them are
    // made.
    LayoutControls();
}

// Defined here, where TPlxPrint and QProgressDialog are complete types; the unique_ptr members
// could not delete the forward-declared classes of the header.
TFPreview::~TFPreview() = default;

// Places the buttons from the right edge inwards, so btndruck depends on the new position of
// ButtonClose. The scroll area starts at 50: the panel's top 4, its height 42 and a gap of 4.
void TFPreview::LayoutControls()
{
    const int w = width();
    Panel1->setGeometry(4, 4, w - 8, 42);
    ButtonClose->move(Panel1->width() - 10 - ButtonClose->width(), 9);
    btndruck->move(ButtonClose->x() - 10 - btndruck->width(), 9);
    ScrollBox1->setGeometry(0, 50, w, height() - 50);
}

void TFPreview::resizeEvent(QResizeEvent *event)
{
    TFVorForm::resizeEvent(event);
    LayoutControls();
}

// Makes the progress window on the first call and reuses it until EndProgress. While m_progress is
// set, closeEvent refuses to close the preview, so each run of work has to finish with
// EndProgress.
void TFPreview::ShowProgress(const QString &text, int done, int total)
{
    if (!m_progress) {
        // During the first pagination the preview is not on screen yet, so the window gets no
        // parent and a title of its own.
        m_progress = std::make_unique<QProgressDialog>(text, QString(), 0, total, isVisible() ? this : nullptr);
        m_progress->setObjectName(QStringLiteral("Fortschritt"));
        m_progress->setWindowTitle(isVisible() ? windowTitle() : QStringLiteral("Vorschau"));
        m_progress->setWindowModality(Qt::ApplicationModal);
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(400);
        // Without these two settings the window would hide or reset itself on reaching the
        // maximum, although more work may follow under the same window.
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setValue(0);
    }
    m_progress->setLabelText(text);
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty total counts as 1.
    m_progress->setMaximum(std::max(1, total));
    // A modal progress dialog lets the window system repaint while it is shown.
    m_progress->setValue(std::min(done, std::max(1, total)));
}

void TFPreview::EndProgress()
{
    m_progress.reset();
}

// Paginates at zoom 1 and puts the user's zoom back afterwards, so page breaks are worked out at
// the same zoom whatever is set on screen.
void TFPreview::PaginateForScreen()
{
    const double zoom = Document->Zoom;
    Document->SetZoom(1.0);
    int shownPages = -1;
    // Updates the window when the page count changes or at every 50th row: with the count
    // unchanged, rows 101 to 149 are skipped and row 150 is shown.
    Document->Progress = [this, &shownPages](int rowsDone, int rowCount, int pageCount) {
        if (pageCount == shownPages && rowsDone % 50 != 0)
            return;
        shownPages = pageCount;
        ShowProgress(QStringLiteral("Seiten werden aufgeteilt ...\n%1 Seiten").arg(pageCount), rowsDone, rowCount);
    };
    Document->PaginateOnScratchImage();
    // The callback refers to the local shownPages and must not outlive this method.
    Document->Progress = nullptr;
    EndProgress();
    Document->SetZoom(zoom);
}

void TFPreview::UpdatePageCount()
{
    LabelSeiten->setText(QString::number(Document->PageCount) + QStringLiteral(" Seiten"));
}

void TFPreview::ShowPreview(const QString &fileName, std::unique_ptr<TPrintData> dataSource, QString &printerName)
{
    Gedruckt = false;
    // The interpreter refers to the data source: it goes first, on every way out.
    TDocumentRelease release{*this};
    try {
        {
            TBusyCursor busy;
            if (!dataSource->Load()) {
                MsgFehler(dataSource->ErrorText);
                return;
            }
        }
        // The document gets a plain pointer; dataSource keeps the ownership and, being a
        // parameter, outlives the release guard declared above.
        Document = std::make_unique<TPlxPrint>(dataSource.get(), Oversampling);
        const QString path = Optionen.VorlagenPfad() + QLatin1Char('/') + fileName;
        if (!Document->LoadTemplate(path)) {
            MsgFehler(QStringLiteral("Error opening ") + path + QStringLiteral("\r\n") + Document->ErrorText);
            return;
        }
    } catch (const std::exception &e) {
        MsgFehler(QString::fromUtf8(e.what()));
        return;
    }
    ShowLoadedDocument(printerName);
}

// A null document returns without opening a window, with Gedruckt already reset.
void TFPreview::ShowDocument(std::unique_ptr<TPlxPrint> document, QString &printerName)
{
    Gedruckt = false;
    TDocumentRelease release{*this};
    if (!document)
        return;
    Document = std::move(document);
    // The document was constructed elsewhere, so it is given here the scale that ShowPreview
    // passes to the constructor.
    Document->Scale = Oversampling;
    ShowLoadedDocument(printerName);
}

TFPreview::TDocumentRelease::~TDocumentRelease()
{
    Preview.Document.reset();
    Preview.EndProgress();
}

// Sets the resolution before paginating, since page breaks and page size depend on it. An
// exception up to the window title is reported and leaves printerName unchanged; otherwise the
// caller receives the printer name once the window has closed.
void TFPreview::ShowLoadedDocument(QString &printerName)
{
    try {
        Document->SetResolution(ScreenPxPerCm, ScreenPxPerCm);
        PrinterName = printerName;
        {
            TBusyCursor busy;
            PaginateForScreen();
        }
        UpdatePageCount();
        setWindowTitle(Document->Title());
    } catch (const std::exception &e) {
        MsgFehler(QString::fromUtf8(e.what()));
        return;
    }

    // A QPointer, because the window may be destroyed while the loop runs; it then reads as null.
    QPointer<QWidget> previous = QApplication::activeWindow();
    QEventLoop loop;
    m_loop = &loop;
    setWindowModality(Qt::ApplicationModal);
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    loop.exec();
    m_loop = nullptr;
    hide();
    // The window the document was started from takes the keys again.
    if (previous)
        previous->activateWindow();
    printerName = PrinterName;
}

// Each showing starts at page 1 and 100 %, so nothing carries over when the same form object is
// used again.
void TFPreview::FormShow()
{
    TFVorForm::FormShow();
    btnexcel->setVisible(Document && Document->ExcelExport());
    ShowPage(1);
    ApplyZoom(1.0);
    EPage->setFocus();
}

void TFPreview::closeEvent(QCloseEvent *event)
{
    // Nothing may close the window while a print job or pagination runs under the progress window.
    if (m_progress) {
        event->ignore();
        return;
    }
    TFVorForm::closeEvent(event);
    // The base class may refuse to close, and the loop must then go on. m_loop is null outside
    // ShowLoadedDocument.
    if (event->isAccepted() && m_loop)
        m_loop->quit();
}

// Does not check the range; the callers keep page within the document. Scrolls back to the top
// left corner, even when the page is the one already shown.
void TFPreview::ShowPage(int page)
{
    CurrentPage = page;
    EPage->setText(QString::number(page));
    ScrollBox1->verticalScrollBar()->setValue(0);
    ScrollBox1->horizontalScrollBar()->setValue(0);
    btnback->setEnabled(page > 1);
    RenderPage();
    btnnext->setEnabled(page < Document->PageCount);
}

void TFPreview::ApplyZoom(double zoom)
{
    Document->SetZoom(zoom);
    cZoom->SetText(QString::number(Percent(zoom)) + QStringLiteral(" %"));
    RenderPage();
}

// Draws at the oversampled size and shrinks to the screen size. With w = 800 the image is 808
// wide: the page fills columns 1 to 800, the frame lies on 0 and 801, and 802 to 807 are left for
// the shadow. The block ends the painter before DrawShadow works on the same image.
void TFPreview::RenderPage()
{
    if (!Document)
        return;
    const int w = Document->ScreenWidth();
    const int h = Document->ScreenHeight();
    QImage view(w + 8, h + 8, QImage::Format_RGB888);
    view.fill(ScrollBoxColor);
    {
        const QImage page = Document->RenderPageImage(CurrentPage);
        QPainter painter(&view);
        // Area-averaging shrink of the oversampled page: smooth text and lines.
        painter.drawImage(1, 1, page.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, w + 1, h + 1);
    }
    DrawShadow(view, 0, 0, w + 1, h + 1, 0.4, 3, 4, 2, 3);

    Image1->setPixmap(QPixmap::fromImage(view));
    Image1->setGeometry(10, 10, view.width(), view.height());
    // Leaves a margin of 10 pixels on all four sides of the image, which itself sits at 10, 10.
    ScrollBox1->widget()->resize(view.width() + 20, view.height() + 20);
}

void TFPreview::btnbackClick()
{
    if (CurrentPage >= 2)
        ShowPage(CurrentPage - 1);
}

void TFPreview::btnnextClick()
{
    if (CurrentPage < Document->PageCount)
        ShowPage(CurrentPage + 1);
}

// Runs on Enter and when EPage loses the focus. In a document of 12 pages "99" shows page 12 and
// "0" shows page 1.
void TFPreview::ApplyPageEntry()
{
    if (!Document)
        return;
    int n = 0;
    if (!ReadInteger(EPage->text().trimmed(), n))
        return;
    // std::clamp requires an upper bound not below the lower one, hence the inner max for a
    // document without pages.
    n = std::clamp(n, 1, std::max(1, Document->PageCount));
    ShowPage(n);
}

void TFPreview::ApplyZoomEntry()
{
    if (!Document)
        return;
    QString t = cZoom->Text();
    if (t == SeitenbreiteItem || t == SeitenhoeheItem) {
        // The page is measured at zoom 1, so the quotient is directly the percentage wanted. A
        // window 1000 wide and a page 794 wide give 970 * 100 / 794, rounded to 122.
        Document->SetZoom(1.0);
        if (t == SeitenbreiteItem)
            t = QString::number(int(std::lround((frameGeometry().width() - 30) * 100.0 / Document->ScreenWidth())));
        else
            t = QString::number(int(std::lround((frameGeometry().height() - 70) * 100.0 / Document->ScreenHeight())));
        cZoom->SetText(t);
    }
    const qsizetype percent = t.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        t = t.left(percent).trimmed();
    int n = 0;
    // Text that is no positive whole number leaves the zoom alone. 5000 is cut to 400, and
    // ApplyZoom then writes "400 %" back into the field.
    if (ReadInteger(t, n) && n > 0)
        ApplyZoom(std::min(n, MaxZoomPercent) / 100.0);
}

// Enter acts on the field that has the focus. For the zoom that is usually the edit inside cZoom,
// hence the ancestor test.
void TFPreview::bnEnterClick()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == cZoom || cZoom->isAncestorOf(focus)))
        ApplyZoomEntry();
    else if (focus == EPage)
        ApplyPageEntry();
}

bool TFPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EPage && event->type() == QEvent::FocusOut) {
        ApplyPageEntry();
    } else if (watched == cZoom->ComboEdit()) {
        if (event->type() == QEvent::FocusIn && Document) {
            // For typing: the percentage without its sign.
            cZoom->SetText(QString::number(Percent(Document->Zoom)));
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            ApplyZoomEntry();
        }
    }
    return TFVorForm::eventFilter(watched, event);
}

// Paginates and prints the shown document itself, not a copy, and then restores the screen state.
// A negative copy count or a null printer ends the method before the document is touched.
void TFPreview::btndruckClick()
{
    if (!Document || !Druckdlg)
        return;
    TFDruckdlg &druckdlg = Druckdlg();
    const bool landscape = !Document->Portrait();
    const int copies = druckdlg.ChoosePrinter(Document->Title(), PrinterName, landscape, Document->PageCount);
    if (copies < 0)
        return;
    QPrinter *printer = druckdlg.BeginPrint(Document->Title());
    if (!printer)
        return;

    TPlxPrintJob::TResult result = TPlxPrintJob::TResult::NotStarted;
    {
        TBusyCursor busy;
        // User input in the preview while the job runs could change the page count under us: the
        // progress window is application-modal.
        Document->Progress = [this](int rowsDone, int rowCount, int pageCount) {
            if (rowsDone % 50 == 0 || rowsDone == rowCount)
                ShowProgress(QStringLiteral("Seiten werden aufgeteilt ...\n%1 Seiten").arg(pageCount), rowsDone,
                             rowCount);
        };
        result = TPlxPrintJob::Print(
            *Document, *printer, copies,
            [this](int done, int total) {
                // done counts finished pages, so the text names the next one: with 0 of 5 done it
                // reads "Seite 1 von 5" while the bar stands at 0.
                ShowProgress(QStringLiteral("Drucken ...\nSeite %1 von %2").arg(done + 1).arg(total), done, total);
            },
            druckdlg.ErsteSeite, druckdlg.LetzteSeite);
        Document->Progress = nullptr;
        EndProgress();
    }
    druckdlg.EndPrint(result);
    // Set but not cleared here: a later job that fails does not undo an earlier one that printed.
    if (result == TPlxPrintJob::TResult::Printed)
        Gedruckt = true;

    // The printer's page breaks may differ from the screen's: back to the screen's pagination.
    {
        TBusyCursor busy;
        PaginateForScreen();
    }
    UpdatePageCount();
    // The page count may have become smaller, so the current page is limited to the last one;
    // ShowPage also redraws from the new pagination.
    ShowPage(std::min(CurrentPage, Document->PageCount));
}

void TFPreview::btnexcelClick()
{
    if (!Document || !Document->ExcelExport())
        return;
    TSpreadsheetExport &exporter = SpreadsheetExport();
    if (!exporter) {
        MsgFehler(QStringLiteral("Excel konnte nicht gestartet werden, eventuell ist es gar nicht installiert!"));
        return;
    }
    // The exporter supplies the workbook and worksheet and calls back to have them filled. The
    // callback uses Document, so it has to run while the preview is open.
    exporter([this](lxw_workbook *workbook, lxw_worksheet *worksheet) { Document->ExportExcel(workbook, worksheet); });
}
