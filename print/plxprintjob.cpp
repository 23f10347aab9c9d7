/*
 * Borrows a document that is set up for the screen, lays it out again at the resolution of the
 * paint device, draws the chosen pages once per copy and sets the document back. WritePdf prepares
 * a PDF device and goes through Run, which is Print reduced to success or failure.
 */
#include "print/plxprintjob.h"

#include "print/plxprint.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace {
// The preview's screen resolution: 96 dots per inch.
constexpr double ScreenPxPerCm = 96.0 / 2.54;
} // namespace

TPlxPrintJob::TResult TPlxPrintJob::Print(TPlxPrint &document, QPagedPaintDevice &device, int copies,
                                          const TPageProgress &progress, int firstPage, int lastPage)
{
    const double zoom = document.Zoom;
    const double scale = document.Scale;
    QPainter painter;
    // Tried before the document is touched, so that NotStarted needs nothing restored.
    if (!painter.begin(&device))
        return TResult::NotStarted;

    document.SetZoom(1.0);
    // Has to precede SetResolution, which computes the page pixels with it: at 300 dots per inch
    // 21 cm become 2480.
    document.Scale = 1.0;
    document.SetResolution(device.logicalDpiX() / 2.54, device.logicalDpiY() / 2.54);
    QPainter *previous = document.Canvas;
    document.Canvas = &painter;
    document.Paginate();
    // The pages were chosen on the screen's pages; the printer's may be fewer.
    const int first = std::max(1, firstPage);
    // Pages 3 to 10 of a document with 7 pages become 3 to 7; with two copies pageCount is 10.
    const int last = lastPage <= 0 ? document.PageCount : std::min(lastPage, document.PageCount);
    const int pageCount = copies * std::max(0, last - first + 1);
    bool failed = first > last;
    int done = 0;
    for (int copy = 1; copy <= copies && !failed; ++copy) {
        for (int page = first; page <= last; ++page) {
            // The painter's begin has already opened the first page, so newPage runs before each
            // later one, including the first page of a second copy.
            if (done > 0 && !device.newPage()) {
                failed = true;
                break;
            }
            if (progress)
                progress(done, pageCount);
            document.DrawPage(page);
            ++done;
        }
    }
    if (!painter.end())
        failed = true;
    document.Canvas = previous;
    if (auto *printer = dynamic_cast<QPrinter *>(&device); printer && printer->printerState() == QPrinter::Error)
        failed = true;

    document.Scale = scale;
    // SetResolution uses Scale and resets Zoom, so it stands between the two.
    document.SetResolution(ScreenPxPerCm, ScreenPxPerCm);
    document.SetZoom(zoom);
    return failed ? TResult::Failed : TResult::Printed;
}

bool TPlxPrintJob::Run(TPlxPrint &document, QPagedPaintDevice &device, int copies)
{
    return Print(document, device, copies) == TResult::Printed;
}

bool TPlxPrintJob::WritePdf(TPlxPrint &document, const QString &fileName, int copies, QString &error, int dotsPerInch)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fileName, file.errorString());
        return false;
    }
    QPdfWriter writer(&file);
    writer.setTitle(document.Title());
    writer.setResolution(dotsPerInch);
    // Zero margins make the whole A4 sheet the drawing area, matching the document's page size.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     document.Portrait() ? QPageLayout::Portrait : QPageLayout::Landscape,
                                     QMarginsF(0, 0, 0, 0)));
    if (!Run(document, writer, copies)) {
        error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fileName);
        return false;
    }
    return true;
}
