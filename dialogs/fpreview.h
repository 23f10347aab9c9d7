#pragma once

#include "forms/fvorform.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class TFDruckdlg;
class QEventLoop;
class QLabel;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QToolButton;
class TOrvane2DEdit;
class TOrvaneComboBox;
class TOrvaneImageButton;
class TPanel;
class TPlxPrint;
class TPrintData;
struct lxw_workbook;
struct lxw_worksheet;

/**
 * The preview, through which every document is shown and printed: it loads
 * the data source, reads the template, paginates and shows one page at a
 * time as an image with a frame and a drop shadow; the user pages, zooms,
 * prints through the printer dialog or, where the data source allows it,
 * exports to a spreadsheet. Shown modally by ShowPreview.
 */
class TFPreview : public TFVorForm
{
    Q_OBJECT

public:
    /** The print dialog, made by the owner of the windows when first asked for. */
    std::function<TFDruckdlg &()> Druckdlg;

    explicit TFPreview(QWidget *parent = nullptr);
    ~TFPreview() override;

    /**
     * Shows the document made from the template fileName (in the settings'
     * templates folder) and data, modally. printerName supplies the printer
     * chosen before and receives the printer chosen now. The data source is
     * freed before this returns, on every path; a failure to load it or the
     * template is shown with MsgFehler and opens no window.
     */
    void ShowPreview(const QString &fileName, std::unique_ptr<TPrintData> dataSource, QString &printerName);

    /**
     * Shows a document that is ready to paginate (its data loaded, its
     * template read; a bound book of several documents, for one), modally,
     * as ShowPreview does. The preview takes the document and frees it
     * before this returns.
     */
    void ShowDocument(std::unique_ptr<TPlxPrint> document, QString &printerName);

    /** Shows page (from 1): page number, buttons, image. */
    void ShowPage(int page);
    /** Sets the zoom (1.0 = 96 dots per inch), writes it into cZoom and draws the page. */
    void ApplyZoom(double zoom);
    /** Draws CurrentPage into Image1: oversampled, shrunk by area averaging, framed and shadowed. */
    void RenderPage();
    /** The page rule of EPage: its text as a page number, clamped to the document; no number changes nothing. */
    void ApplyPageEntry();
    /** The zoom rule of cZoom: a percentage (at most 400), or fitting the page width or height to the window. */
    void ApplyZoomEntry();

    /**
     * Writes the document into a new workbook of the spreadsheet program and
     * its first worksheet; false after a German message when the program
     * cannot be started. Set by the program; until then the export reports
     * that the spreadsheet program cannot be started.
     */
    using TSpreadsheetExport = std::function<bool(const std::function<void(lxw_workbook *, lxw_worksheet *)> &write)>;
    static void SetSpreadsheetExport(TSpreadsheetExport exporter);

    /** The document being shown; exists only while the preview is open. */
    std::unique_ptr<TPlxPrint> Document;
    /** Page shown, from 1. */
    int CurrentPage = 1;
    /** The printer chosen last. */
    QString PrinterName;
    /** Whether the document shown last went to a printer (a whole job) while it was shown. */
    bool Gedruckt = false;

    TPanel *Panel1;
    TOrvaneImageButton *btnback;
    TOrvane2DEdit *EPage;
    TOrvaneImageButton *btnnext;
    QLabel *LabelSeiten;
    QToolButton *btnexcel;
    QLabel *Label1;
    TOrvaneComboBox *cZoom;
    TOrvaneImageButton *btndruck;
    TOrvaneImageButton *ButtonClose;
    QPushButton *bnEnter;
    QPushButton *btnescape;
    QScrollArea *ScrollBox1;
    QLabel *Image1;

    void btnbackClick();
    void btnnextClick();
    void btndruckClick();
    void btnexcelClick();
    void bnEnterClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Frees the document and ends any progress window on every way out of a showing. */
    struct TDocumentRelease
    {
        TFPreview &Preview;
        ~TDocumentRelease();
    };

    /** Paginates Document for the screen and shows it until the window is closed. */
    void ShowLoadedDocument(QString &printerName);
    void LayoutControls();
    /** Paginates on the screen's scratch surface at zoom 1, showing progress for long documents. */
    void PaginateForScreen();
    /** Shows the progress of long work (pagination, printing) after a short delay. */
    void ShowProgress(const QString &text, int done, int total);
    void EndProgress();
    void UpdatePageCount();

    std::unique_ptr<QProgressDialog> m_progress;
    QEventLoop *m_loop = nullptr;
};
