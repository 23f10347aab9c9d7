/*
 * Binds several documents into one by giving each part a run of consecutive page numbers and
 * leaving the work to a TPlxPrint kept per template. AddPart collects the parts, Paginate then
 * counts their pages and assigns the ranges, and DrawPage maps a book page back to a part's own
 * page. Parts share interpreters, so Prepare sets their state again before each use.
 */
#include "print/plxbook.h"

#include "print/printdata.h"

namespace {

/** The book's own data source: only its title and orientation; the rows are in the parts. */
class TBookData : public TPrintData
{
public:
    explicit TBookData(const QString &title) : TPrintData(title, true, false) {}
    bool Load() override { return true; }
};

} // namespace

TPlxBook::TPlxBook(const QString &title, double scale)
    : TPlxPrint(nullptr, scale), m_titleData(std::make_unique<TBookData>(title))
{
    // m_titleData is built after the base class, so the base starts with nullptr and gets its data
    // here.
    SetData(m_titleData.get());
}

TPlxBook::~TPlxBook() = default;

bool TPlxBook::AddPart(std::unique_ptr<TPrintData> data, const QString &templatePath)
{
    size_t index = 0;
    while (index < m_templates.size() && m_templates[index].Path != templatePath)
        ++index;
    if (index == m_templates.size()) {
        // Reading the template sets the orientation it names on the data source it is read with.
        auto print = std::make_unique<TPlxPrint>(data.get(), Scale);
        if (!print->LoadTemplate(templatePath)) {
            // Worded as the preview words it for a single document.
            ErrorText = QStringLiteral("Error opening ") + templatePath + QStringLiteral("\r\n") + print->ErrorText;
            return false;
        }
        m_templates.push_back(TTemplate{templatePath, std::move(print), data->Portrait});
    }
    // Taken only now because the push_back above can move the elements.
    const TTemplate &used = m_templates[index];
    // A template already read does not set the orientation again, so it is copied from the stored
    // entry.
    data->Portrait = used.Portrait;
    if (m_parts.empty()) {
        m_titleData->Portrait = used.Portrait;
        SetData(m_titleData.get());
    } else if (used.Portrait != Portrait()) {
        ErrorText = QStringLiteral("Die Dokumente \"%1\" und \"%2\" haben verschiedene Seitenausrichtungen und können "
                                   "nicht zusammen gedruckt werden.")
                        .arg(m_parts.front().Data->Title, data->Title);
        return false;
    }
    m_parts.push_back(TPart{std::move(data), index, 1, 1});
    return true;
}

TPlxPrint &TPlxBook::Prepare(const TPart &part)
{
    TPlxPrint &print = *m_templates[part.Template].Print;
    print.SetData(part.Data.get());
    print.Scale = Scale;
    print.SetResolution(PxPerCmX, PxPerCmY);
    print.SetZoom(Zoom);
    print.Canvas = Canvas;
    print.DrawnTextBoxes = DrawnTextBoxes;
    // Another part on the same template may have left its own count here.
    print.PageCount = part.PageCount;
    return print;
}

bool TPlxBook::Paginate()
{
    int rowCount = 0;
    for (const TPart &part : m_parts)
        rowCount += int(part.Data->Rows.size());

    int pages = 0;
    int rowsBefore = 0;
    for (TPart &part : m_parts) {
        TPlxPrint &print = Prepare(part);
        if (Progress) {
            // The counts are captured by value: with parts of 10 and 5 rows, row 3 of the second
            // part reports 13 of 15.
            print.Progress = [this, rowsBefore, rowCount, pages](int rowsDone, int, int pageCount) {
                Progress(rowsBefore + rowsDone, rowCount, pages + pageCount);
            };
        }
        print.Paginate();
        print.Progress = nullptr;
        part.FirstPage = pages + 1;
        part.PageCount = print.PageCount;
        pages += part.PageCount;
        rowsBefore += int(part.Data->Rows.size());
    }
    PageCount = std::max(1, pages);
    return true;
}

// After Paginate, FirstPage never falls from part to part, so the search runs from the end: with
// parts of 2 and 3 pages, page 4 gives index 1 and page 6 gives -1.
int TPlxBook::PartOfPage(int page) const
{
    for (int i = PartCount() - 1; i >= 0; --i) {
        const TPart &part = m_parts[size_t(i)];
        if (page >= part.FirstPage)
            return page < part.FirstPage + part.PageCount ? i : -1;
    }
    return -1;
}

void TPlxBook::DrawPage(int page)
{
    const int index = PartOfPage(page);
    if (index < 0)
        return;
    const TPart &part = m_parts[size_t(index)];
    // With FirstPage 3, book page 4 is the part's page 2.
    Prepare(part).DrawPage(page - part.FirstPage + 1);
}
