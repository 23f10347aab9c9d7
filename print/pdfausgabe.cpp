/*
 * Writes a document to a PDF by lending it a QPainter as canvas while its own Paginate and
 * DrawPage do the work.
 */
#include "print/pdfausgabe.h"

#include "print/plxprint.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Resolution of the PDF surface; the layout is in centimetres, so this only
// decides how finely positions are rounded.
constexpr int PdfDotsPerInch = 600;

} // namespace

bool SchreibePdf(TPlxPrint &document, QIODevice *device, QString &error)
{
    QPdfWriter writer(device);
    writer.setTitle(document.Title());
    writer.setCreator(QStringLiteral("Mivo"));
    writer.setResolution(PdfDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     document.Portrait() ? QPageLayout::Portrait : QPageLayout::Landscape,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden.");
        return false;
    }
    // Pixels per centimetre, about 236.2 here; commands convert lengths with it, so it is set
    // before Paginate.
    document.SetResolution(PdfDotsPerInch / 2.54, PdfDotsPerInch / 2.54);
    document.Canvas = &painter;
    document.Paginate();
    for (int page = 1; page <= document.PageCount; ++page) {
        // QPdfWriter starts with page 1 open, so calling newPage there too would leave a blank
        // page.
        if (page > 1)
            writer.newPage();
        document.DrawPage(page);
    }
    // The painter is local, so the document must not keep its address.
    document.Canvas = nullptr;
    painter.end();
    return true;
}
