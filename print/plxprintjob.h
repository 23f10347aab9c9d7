#pragma once

#include <QString>
#include <functional>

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
    /** How a job ended. */
    enum class TResult {
        Printed,    ///< every page went to the device and the device closed the job
        NotStarted, ///< the device could not be painted on; nothing was sent
        Failed      ///< the device failed during or at the end of the job
    };

    /** Called before each page is drawn with the pages done so far and the job's page count (copies included). */
    using TPageProgress = std::function<void(int pagesDone, int pageCount)>;

    /**
     * Prints copies copies of the pages firstPage to lastPage (from 1;
     * lastPage 0: to the end) of the document, one copy after the other, in
     * one job on device (its page layout is used as it is), and tells how it
     * ended: a printer that refuses a new page, a failing QPainter::end(), a
     * printer in its error state or a range without pages on the device make
     * the job Failed, never Printed.
     */
    static TResult Print(TPlxPrint &document, QPagedPaintDevice &device, int copies, const TPageProgress &progress = {},
                         int firstPage = 1, int lastPage = 0);

    /** Print without progress; true only when the job was Printed. */
    static bool Run(TPlxPrint &document, QPagedPaintDevice &device, int copies);

    /**
     * Writes the document into a PDF file of A4 pages in the document's
     * orientation at the given resolution. False with a German message in
     * error when the file cannot be written.
     */
    static bool WritePdf(TPlxPrint &document, const QString &fileName, int copies, QString &error,
                         int dotsPerInch = 300);
};
