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
    SetData(m_titleData.get());
}

TPlxBook::~TPlxBook() = default;

bool TPlxBook::AddPart(std::unique_ptr<TPrintData> data, std::unique_ptr<TPlxPrint> print)
{
    if (m_parts.empty()) {
        m_titleData->Portrait = print->Portrait();
        SetData(m_titleData.get());
    } else if (print->Portrait() != Portrait()) {
        ErrorText = QStringLiteral("Die Dokumente \"%1\" und \"%2\" haben verschiedene Seitenausrichtungen und können "
                                   "nicht zusammen gedruckt werden.")
                        .arg(m_parts.front().Print->Title(), print->Title());
        return false;
    }
    m_parts.push_back(TPart{std::move(data), std::move(print), 1});
    return true;
}

void TPlxBook::ShareSurface(TPlxPrint &part) const
{
    part.Scale = Scale;
    part.SetResolution(PxPerCmX, PxPerCmY);
    part.SetZoom(Zoom);
    part.Canvas = Canvas;
    part.DrawnTextBoxes = DrawnTextBoxes;
}

bool TPlxBook::Paginate()
{
    int rowCount = 0;
    for (const TPart &part : m_parts)
        rowCount += int(part.Data->Rows.size());

    int pages = 0;
    int rowsBefore = 0;
    for (TPart &part : m_parts) {
        ShareSurface(*part.Print);
        if (Progress) {
            part.Print->Progress = [this, rowsBefore, rowCount, pages](int rowsDone, int, int pageCount) {
                Progress(rowsBefore + rowsDone, rowCount, pages + pageCount);
            };
        }
        part.Print->Paginate();
        part.Print->Progress = nullptr;
        part.FirstPage = pages + 1;
        pages += part.Print->PageCount;
        rowsBefore += int(part.Data->Rows.size());
    }
    PageCount = std::max(1, pages);
    return true;
}

int TPlxBook::PartOfPage(int page) const
{
    for (int i = PartCount() - 1; i >= 0; --i) {
        const TPart &part = m_parts[size_t(i)];
        if (page >= part.FirstPage)
            return page < part.FirstPage + part.Print->PageCount ? i : -1;
    }
    return -1;
}

void TPlxBook::DrawPage(int page)
{
    const int index = PartOfPage(page);
    if (index < 0)
        return;
    TPart &part = m_parts[size_t(index)];
    ShareSurface(*part.Print);
    part.Print->DrawPage(page - part.FirstPage + 1);
}
