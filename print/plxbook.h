#pragma once

#include "print/plxprint.h"

#include <QString>
#include <memory>
#include <vector>

class TPrintData;

/**
 * Several documents bound into one: each part is a complete document of its
 * own (a template and a loaded data source, with its own first and last page
 * and page breaks), and the book's pages are the parts' pages one after the
 * other. The preview, the printer and a PDF file see one document; every part
 * is paginated and drawn by the unchanged interpreter, so a part looks exactly
 * as it does alone.
 *
 * Each template is read once and its interpreter serves every part that uses
 * it, one part at a time: a show's worth of parts keeps one copy of each
 * template's pictures. All parts share the book's surface settings
 * (resolution, zoom, scale, canvas), which are handed down before each pass.
 */
class TPlxBook : public TPlxPrint
{
public:
    /** An empty book called title (the name of the preview window, the print job and the PDF file). */
    TPlxBook(const QString &title, double scale);
    ~TPlxBook() override;

    /**
     * Appends a part: the template at path drawing from data, which must be
     * loaded. The book owns data. The template is read the first time a part
     * names it; a template that cannot be read is refused (false with
     * ErrorText "Error opening PATH" and the interpreter's error). The first part sets the book's
     * orientation; a part of the other orientation is refused too, since a
     * print job has one page layout.
     */
    bool AddPart(std::unique_ptr<TPrintData> data, const QString &templatePath);

    /** Paginates every part; PageCount is the sum of the parts' pages (1 for an empty book). */
    bool Paginate() override;
    /** Draws the page of the part that page (from 1, counted through the book) belongs to. */
    void DrawPage(int page) override;

    /** Number of parts. */
    int PartCount() const { return int(m_parts.size()); }
    /** The data source of the part at index (from 0). */
    TPrintData &PartData(int index) const { return *m_parts[size_t(index)].Data; }
    /** The book's page number of the first page of the part at index; valid after Paginate. */
    int FirstPageOfPart(int index) const { return m_parts[size_t(index)].FirstPage; }
    /** The index of the part page belongs to; -1 when no part has that page. */
    int PartOfPage(int page) const;

private:
    /** A template read once, with the orientation it gives its documents. */
    struct TTemplate
    {
        QString Path;
        std::unique_ptr<TPlxPrint> Print;
        bool Portrait = true;
    };

    struct TPart
    {
        std::unique_ptr<TPrintData> Data;
        size_t Template = 0;
        int FirstPage = 1;
        int PageCount = 1;
    };

    /** Sets up the template's interpreter for part: its data source, its pages and the book's surface. */
    TPlxPrint &Prepare(const TPart &part);

    std::unique_ptr<TPrintData> m_titleData;
    std::vector<TTemplate> m_templates;
    std::vector<TPart> m_parts;
};
