#pragma once

#include "print/plxline.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TPrintData;
struct lxw_workbook;
struct lxw_worksheet;

/**
 * The template interpreter: reads a template file into its command list
 * (LoadTemplate), assigns the data source's rows to pages (Paginate) and
 * draws any page (DrawPage) on a QPainter. Layout is in centimetres on an A4
 * page and converted to device pixels at the last moment, so the preview
 * bitmap, a PDF and a printer get the same page; only the surface differs.
 *
 * Order of use: create; LoadTemplate; SetResolution; set Canvas; Paginate;
 * then set Canvas and DrawPage as often as needed. After a change of device
 * call SetResolution and Paginate again on the new surface.
 */
class TPlxPrint
{
public:
    /** An empty interpreter on data (not owned) with the oversampling scale (the preview uses 2.5). */
    TPlxPrint(TPrintData *data, double scale);
    virtual ~TPlxPrint();
    TPlxPrint(const TPlxPrint &) = delete;
    TPlxPrint &operator=(const TPlxPrint &) = delete;

    /**
     * Reads the template file at path (Windows-1252, CR LF or LF) into Lines.
     * False with ErrorText ("Line %d: %s") at the first error; commands read
     * before the error stay in Lines. GRAPHIC pictures are loaded from the
     * settings' templates folder.
     */
    bool LoadTemplate(const QString &path);

    /** Device pixels per cm across and down; Zoom becomes 1.0 and the page size follows the data's orientation. */
    void SetResolution(double pxPerCmX, double pxPerCmY);
    /** Sets Zoom and recomputes the page size in pixels. */
    void SetZoom(double zoom);

    /** Measuring pass over all rows on Canvas: sets every row's Page and PageCount. Always true. */
    virtual bool Paginate();
    /** Drawing pass of one page (from 1) on Canvas. */
    virtual void DrawPage(int page);

    /**
     * The page values every template can print: "Seite", the number of the
     * page being drawn (from 1), and "Seiten", the number of pages (names
     * compared as field names are). False for any other name. While Paginate
     * measures, they are the page being filled and the pages so far.
     */
    bool PageValue(const QString &name, QString &text) const;

    /** cm across to device pixels: cm x Zoom x PxPerCmX x Scale, halves rounded to even. */
    int PixelX(double cm) const;
    /** cm down to device pixels. */
    int PixelY(double cm) const;
    /** Device pixels across to cm, not rounded. */
    double CmX(int px) const;
    /** Device pixels down to cm, not rounded. */
    double CmY(int px) const;
    /** Page width without oversampling: PageWidthPx / Scale, rounded. */
    int ScreenWidth() const;
    /** Page height without oversampling. */
    int ScreenHeight() const;

    /** The data source's title, orientation and export flag. */
    QString Title() const;
    bool Portrait() const;
    bool ExcelExport() const;
    /** Hands the workbook and worksheet to the data source's export. */
    void ExportExcel(lxw_workbook *workbook, lxw_worksheet *worksheet);

    /** Helpers for a raster surface (preview, tests): a white 24-bit bitmap of PageWidthPx x PageHeightPx. */
    QImage NewPageImage() const;
    /** Paginate on a scratch bitmap of the page size, as the preview does before showing the first page. */
    bool PaginateOnScratchImage();
    /** Draws page into a new page bitmap and returns it. */
    QImage RenderPageImage(int page);

    /** The data source; not owned. */
    TPrintData *Data() const { return m_data; }
    /**
     * Puts data (not owned) in place of the data source and takes its
     * orientation; the template stays. For drawing several data sources with
     * one template read once; Paginate again before drawing.
     */
    void SetData(TPrintData *data);

    /**
     * Called by Paginate after each row has been placed, with the rows done,
     * the row count and the pages so far, so that a window can show the
     * progress of a long document. Empty for none.
     */
    std::function<void(int rowsDone, int rowCount, int pageCount)> Progress;

    // Reading side
    std::vector<std::unique_ptr<TPlxLine>> Lines;
    double BottomBorder = 1.0;
    QString ErrorText;

    // Rendering side
    /** Where the running pass draws and measures; set by the caller before each pass. Not owned. */
    QPainter *Canvas = nullptr;
    /**
     * When set, each text box drawn with a text is noted here with its
     * rectangle in device pixels, so that a layout can be checked for boxes
     * that paint over each other. Not owned.
     */
    QList<QPair<QRect, QString>> *DrawnTextBoxes = nullptr;
    double PxPerCmX = 96.0 / 2.54;
    double PxPerCmY = 96.0 / 2.54;
    double Zoom = 1.0;
    double Scale = 1.0;
    double PageWidthCm = 21.0;
    double PageHeightCm = 29.7;
    int PageWidthPx = 0;
    int PageHeightPx = 0;
    int PageCount = 0;
    /** The page the running pass measures or draws (from 1); 0 before the first pass. */
    int CurrentPage = 0;
    double DetailHeight = 0.0;
    double DetailTop = 0.0;

    // Surface state that the commands set and that carries over from pass to pass.
    /** The font of SETFONT, in device pixels of the pass that set it. */
    QFont Font;
    /** Pen width in device pixels (SETLINE). */
    int PenWidth = 0;
    QColor PenColor = Qt::black;
    QColor FontColor = Qt::black;
    QColor BrushColor = Qt::white;
    /** The surface's pen position in device pixels; only MOVETO and LINETO set it. */
    QPoint PenPosition;

private:
    /** Runs every command of the list whose section passes; measureOnly as given. */
    template <typename Predicate> void RunLines(Predicate accept, double &x, bool measureOnly, double &y);
    void StartPass();
    void UpdatePageSize();

    TPrintData *m_data;
};
