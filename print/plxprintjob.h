#pragma once

#include <QString>

class QPagedPaintDevice;
class TPlxPrint;

/**
 * Runs a document on a paged device: a printer (QPrinter, set up by the
 * printer dialog) or a PDF file. The pages are paginated and drawn with the
 * printer's own resolution, Scale 1.0 and Zoom 1.0, exactly as on the
 * preview's bitmap; afterwards the document is set back to the preview's
 * resolution, scale and zoom (the page assignment of the device stays).
 */
class TPlxPrintJob
{
public:
    /**
     * Prints copies complete copies of the document, one after the other, in
     * one job on device (its page layout is used as it is). False when the
     * device cannot be painted on.
     */
    static bool Run(TPlxPrint &document, QPagedPaintDevice &device, int copies);

    /**
     * Writes the document into a PDF file of A4 pages in the document's
     * orientation at the given resolution. False with a German message in
     * error when the file cannot be written.
     */
    static bool WritePdf(TPlxPrint &document, const QString &fileName, int copies, QString &error,
                         int dotsPerInch = 300);
};
