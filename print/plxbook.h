#pragma once

#include "print/plxprint.h"

#include <QString>
#include <memory>
#include <vector>

class TPrintData;

/**
 * Several documents bound into one: each part is a complete document of its
 * own (template, data source, first and last page, page breaks), and the
 * book's pages are the parts' pages one after the other. The preview, the
 * printer and a PDF file see one document; every part is paginated and drawn
 * by the unchanged interpreter, so a part looks exactly as it does alone.
 *
 * All parts share the book's surface settings (resolution, zoom, scale,
 * canvas), which are handed down before each pass.
 */
class TPlxBook : public TPlxPrint
{
public:
    /** An empty book called title (the name of the preview window, the print job and the PDF file). */
    TPlxBook(const QString &title, double scale);
    ~TPlxBook() override;

    /**
     * Appends a part: print, with its template read, drawing from data, which
     * must be loaded. The book owns both. The first part sets the book's
     * orientation; a part of the other orientation is refused (false with
     * ErrorText), since a print job has one page layout.
     */
    bool AddPart(std::unique_ptr<TPrintData> data, std::unique_ptr<TPlxPrint> print);

    /** Paginates every part; PageCount is the sum of the parts' pages (1 for an empty book). */
    bool Paginate() override;
    /** Draws the page of the part that page (from 1, counted through the book) belongs to. */
    void DrawPage(int page) override;

    /** Number of parts. */
    int PartCount() const { return int(m_parts.size()); }
    /** The part at index (from 0). */
    TPlxPrint &Part(int index) const { return *m_parts[size_t(index)].Print; }
    /** The book's page number of the first page of the part at index; valid after Paginate. */
    int FirstPageOfPart(int index) const { return m_parts[size_t(index)].FirstPage; }
    /** The index of the part page belongs to; -1 when no part has that page. */
    int PartOfPage(int page) const;

private:
    struct TPart
    {
        std::unique_ptr<TPrintData> Data;
        std::unique_ptr<TPlxPrint> Print;
        int FirstPage = 1;
    };

    /** Hands the book's surface settings down to part. */
    void ShareSurface(TPlxPrint &part) const;

    std::unique_ptr<TPrintData> m_titleData;
    std::vector<TPart> m_parts;
};
