#include "print/plxprint.h"

#include "base/textfunctions.h"
#include "print/printdata.h"

#include <QFile>
#include <QPainter>
#include <cmath>

namespace {

// Removes leading and trailing blanks and control characters (everything up to the blank).
QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// Ends the argument being collected: a quoted argument loses its quotes and
// its doubled quotes become single ones.
bool EndArgument(QString &current, QStringList &parts, QString &error)
{
    if (!current.isEmpty() && current.front() == QLatin1Char('"')) {
        if (current.back() != QLatin1Char('"')) {
            error = QStringLiteral("Missing closing \"!");
            return false;
        }
        if (current.size() < 3) {
            current.clear();
        } else {
            current = current.mid(1, current.size() - 2);
            current.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
    }
    // An empty argument is added too, so the arguments after it keep their positions: 1,,3 gives
    // three.
    parts << current;
    current.clear();
    return true;
}

// Splits one line of a template into the command word (parts[0]) and its
// arguments. An ignored line (empty or a comment) gives no parts.
bool SplitLine(const QString &line, QStringList &parts, QString &error)
{
    parts.clear();
    const QString trimmed = TrimBlanks(line);
    if (trimmed.isEmpty() || trimmed.front() == QLatin1Char('#'))
        return true;
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        parts << trimmed;
        return true;
    }
    parts << trimmed.left(blank);
    const QString argumentText = TrimBlanks(trimmed.mid(blank + 1));
    if (argumentText.isEmpty())
        return true;

    QString current;
    bool quoted = false;
    for (const QChar c : argumentText) {
        // Blanks before an argument are dropped, while those inside quotes stay because the
        // opening quote is already in current.
        if (c == QLatin1Char(' ')) {
            if (!current.isEmpty())
                current += c;
        } else if (c == QLatin1Char('"')) {
            current += c;
            // A doubled quote flips the flag twice and leaves it as it was, so the comma in
            // "a"",b" still belongs to the argument.
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            if (!EndArgument(current, parts, error))
                return false;
        } else {
            current += c;
        }
    }
    if (quoted) {
        error = QStringLiteral("Missing closing \"!");
        return false;
    }
    return EndArgument(current, parts, error);
}

QStringList SplitIntoLines(const QString &text)
{
    QString normalized = text;
    // CR LF must go first; replacing single CRs before it would turn each such line end into two
    // and double the line numbers in error messages.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end of the last line starts no further line
    return lines;
}

QString LineError(int lineNumber, const QString &message)
{
    return QStringLiteral("Line %1: %2").arg(QString::number(lineNumber), message);
}

} // namespace

// Scale has to be set before UpdatePageSize, which multiplies by it: at 96 dots per inch and Scale
// 2.5 a portrait page is 1984 x 2806 pixels.
TPlxPrint::TPlxPrint(TPrintData *data, double scale) : Scale(scale), m_data(data)
{
    Font = QFont(QStringLiteral("MS Sans Serif"));
    Font.setPixelSize(11);
    UpdatePageSize();
}

TPlxPrint::~TPlxPrint() = default;

void TPlxPrint::SetData(TPrintData *data)
{
    m_data = data;
    UpdatePageSize();
}

bool TPlxPrint::LoadTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorText = file.errorString();
        return false;
    }
    const QStringList lines = SplitIntoLines(TextVonDatei(file.readAll()));
    file.close();

    // Each command object takes the section current at its line. Sections do not nest: an IF,
    // BEGINDETAIL or END word simply replaces the current one.
    TPlxSection section = TPlxSection::EveryPage;
    int lineNumber = 0;
    for (const QString &line : lines) {
        ++lineNumber;
        QStringList parts;
        QString error;
        if (!SplitLine(line, parts, error)) {
            ErrorText = LineError(lineNumber, error);
            return false;
        }
        if (parts.isEmpty())
            continue;

        const QString command = PlxUpperName(parts.at(0));
        const int count = int(parts.size()) - 1;
        std::unique_ptr<TPlxLine> created;
        bool endsDetail = false;
        if (command == QLatin1String("SETORIENTATION")) {
            if (count != 1) {
                ErrorText = LineError(
                    lineNumber, QStringLiteral("Invalid Argument count (%1 expected, but %2 found)").arg(1).arg(count));
                return false;
            }
            const QString value = parts.at(1);
            if (value != QLatin1String("0") && value != QLatin1String("1")) {
                ErrorText = LineError(lineNumber,
                                      QStringLiteral("Invalid Argument (0 or 1 expected but \"%1\" found)").arg(value));
                return false;
            }
            // The orientation goes into the data source, not into this object. The page size
            // follows only at the next UpdatePageSize, so SetResolution or SetZoom has to come
            // after loading.
            if (m_data)
                m_data->Portrait = value == QLatin1String("0");
            continue;
        } else if (command == QLatin1String("SETBORDERBOTTOM")) {
            if (count != 1) {
                ErrorText = LineError(
                    lineNumber, QStringLiteral("Invalid Argument count (%1 expected, but %2 found)").arg(1).arg(count));
                return false;
            }
            TPlxNumber border;
            if (!TPlxNumber::FromText(parts.at(1), border)) {
                ErrorText = LineError(
                    lineNumber,
                    QStringLiteral("\"%1\" ist keine Zahl (%2ter Parameter)").arg(parts.at(1), QStringLiteral("1")));
                return false;
            }
            BottomBorder = border.Value;
            continue;
        } else if (command == QLatin1String("IFNEWPAGE") || command == QLatin1String("ENDNEWPAGE") ||
                   command == QLatin1String("ENDFIRSTPAGE") || command == QLatin1String("ENDLASTPAGE")) {
            section = TPlxSection::EveryPage;
            continue;
        } else if (command == QLatin1String("IFFIRSTPAGE")) {
            section = TPlxSection::FirstPage;
            continue;
        } else if (command == QLatin1String("IFLASTPAGE")) {
            section = TPlxSection::LastPage;
            continue;
        } else if (command == QLatin1String("BEGINDETAIL")) {
            // The section changes before the object is made, so BEGINDETAIL itself runs with every
            // row. ENDDETAIL likewise still gets the section it closes; endsDetail puts off the
            // reset until it has been stored.
            section = TPlxSection::Detail;
            created = std::make_unique<TPlxLineBeginDetail>(section);
        } else if (command == QLatin1String("ENDDETAIL")) {
            created = std::make_unique<TPlxLineEndDetail>(section);
            endsDetail = true;
        } else if (command == QLatin1String("SETFONT")) {
            created = std::make_unique<TPlxLineSetFont>(section);
        } else if (command == QLatin1String("SETLINE")) {
            created = std::make_unique<TPlxLineSetLine>(section);
        } else if (command == QLatin1String("MOVETO")) {
            created = std::make_unique<TPlxLineMoveTo>(section);
        } else if (command == QLatin1String("LINETO")) {
            created = std::make_unique<TplxLineLineTo>(section);
        } else if (command == QLatin1String("TEXTOUTRECT")) {
            created = std::make_unique<TPlxLineTextOutRect>(section);
        } else if (command == QLatin1String("GRAPHIC")) {
            created = std::make_unique<TPlxLineGraphic>(section);
        } else {
            ErrorText = LineError(lineNumber, QStringLiteral("Unknown Command %1").arg(command));
            return false;
        }

        if (!created->Parse(parts)) {
            ErrorText = LineError(lineNumber, created->ErrorText);
            return false;
        }
        Lines.push_back(std::move(created));
        if (endsDetail)
            section = TPlxSection::EveryPage;
    }
    return true;
}

// Zoom is reset here, so a caller that wants another zoom has to call SetZoom afterwards.
void TPlxPrint::SetResolution(double pxPerCmX, double pxPerCmY)
{
    PxPerCmX = pxPerCmX;
    PxPerCmY = pxPerCmY;
    Zoom = 1.0;
    UpdatePageSize();
}

void TPlxPrint::SetZoom(double zoom)
{
    Zoom = zoom;
    UpdatePageSize();
}

void TPlxPrint::UpdatePageSize()
{
    const bool portrait = m_data ? m_data->Portrait : true;
    PageWidthCm = portrait ? 21.0 : 29.7;
    PageHeightCm = portrait ? 29.7 : 21.0;
    PageWidthPx = PixelX(PageWidthCm);
    PageHeightPx = PixelY(PageHeightCm);
}

namespace {

// std::nearbyint rounds halves to the even neighbour in the default rounding mode. A template may
// name any coordinate; one far off the page is held to a value that still fits an int.
int ToPixels(double value)
{
    constexpr double Limit = 1e9;
    const double rounded = std::nearbyint(value);
    // The negated comparison also catches NaN, for which the test is false; it would otherwise
    // reach the cast to int, which is undefined for it.
    if (!(rounded > -Limit))
        return int(-Limit);
    return rounded < Limit ? static_cast<int>(rounded) : int(Limit);
}

} // namespace

// The product is rounded once, at the end: 2.5 cm at 96 dots per inch, Zoom 1.0 and Scale 2.5 is
// 236.22, so 236.
int TPlxPrint::PixelX(double cm) const
{
    return ToPixels(cm * Zoom * PxPerCmX * Scale);
}

int TPlxPrint::PixelY(double cm) const
{
    return ToPixels(cm * Zoom * PxPerCmY * Scale);
}

// Undoes PixelX except for its rounding: those 236 pixels come back as about 2.498 cm. Zoom,
// PxPerCmX and Scale must not be zero.
double TPlxPrint::CmX(int px) const
{
    return px / Zoom / PxPerCmX / Scale;
}

double TPlxPrint::CmY(int px) const
{
    return px / Zoom / PxPerCmY / Scale;
}

int TPlxPrint::ScreenWidth() const
{
    return static_cast<int>(std::nearbyint(PageWidthPx / Scale));
}

int TPlxPrint::ScreenHeight() const
{
    return static_cast<int>(std::nearbyint(PageHeightPx / Scale));
}

QString TPlxPrint::Title() const
{
    return m_data ? m_data->Title : QString();
}

bool TPlxPrint::Portrait() const
{
    return m_data ? m_data->Portrait : true;
}

bool TPlxPrint::ExcelExport() const
{
    return m_data && m_data->ExcelExport;
}

void TPlxPrint::ExportExcel(lxw_workbook *workbook, lxw_worksheet *worksheet)
{
    if (m_data)
        m_data->ExportExcel(workbook, worksheet);
}

template <typename Predicate> void TPlxPrint::RunLines(Predicate accept, double &x, bool measureOnly, double &y)
{
    for (const auto &line : Lines) {
        if (accept(line->Section))
            line->Render(*this, x, measureOnly, y);
    }
}

void TPlxPrint::StartPass()
{
    // Font, font height, style and pen width are not reset: a template sets them before it draws.
    PenColor = Qt::black;
    FontColor = Qt::black;
    BrushColor = Qt::white;
    PenPosition = QPoint(0, 0);
    // A painter begins with its own defaults, so the font and pen width kept from earlier commands
    // are handed to it here. Without a Canvas only the fields are reset.
    if (Canvas) {
        Canvas->setBrush(BrushColor);
        Canvas->setPen(QPen(PenColor, PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        Canvas->setFont(Font);
    }
}

// Fills pages from the top, row by row, with y as the height used so far in centimetres. Without
// rows there is one page, or two if the last-page commands overflow it.
bool TPlxPrint::Paginate()
{
    StartPass();
    PageCount = 1;
    CurrentPage = 1;
    bool newPage = true;
    double x = 0.0;
    double y = 0.0;
    if (m_data) {
        m_data->SeekPage(-1);
        while (!m_data->Eof()) {
            // With a page height of 29.7, a border of 1.0 and a detail height of 0.5, a row at y
            // 28.0 needs 29.5 and stays; at 28.3 it needs 29.8 and opens a page. The row is then
            // placed in any case, so a very tall one cannot hold up the loop.
            if (y + DetailHeight + BottomBorder > PageHeightCm) {
                newPage = true;
                CurrentPage = ++PageCount;
                y = 0.0; // x keeps its value: no vertical measurement depends on it
            }
            // DrawPage finds its rows by this number.
            m_data->CurrentRow().Page = PageCount;
            if (newPage) {
                const int pageCount = PageCount;
                RunLines(
                    [pageCount](TPlxSection s) {
                        // Must accept the same sections as DrawPage, or the measured y would
                        // differ from the drawn one and rows could run into the bottom border.
                        return s == TPlxSection::EveryPage || (s == TPlxSection::FirstPage && pageCount == 1);
                    },
                    x, true, y);
            }
            RunLines([](TPlxSection s) { return s == TPlxSection::Detail; }, x, true, y);
            newPage = false;
            m_data->Next();
            if (Progress)
                Progress(m_data->Current, int(m_data->Rows.size()), PageCount);
        }
        m_data->SeekPage(-1);
    }
    // One more page when the last-page commands do not fit below the last row.
    for (const auto &line : Lines) {
        if (line->Section == TPlxSection::LastPage)
            line->Render(*this, x, true, y);
        // Tested after each command, but one added page is enough, hence the break. With y at 29.0
        // and a border of 1.0 the sum 30.0 exceeds 29.7; the added page has no rows of its own.
        if (y + BottomBorder > PageHeightCm) {
            ++PageCount;
            break;
        }
    }
    return true;
}

void TPlxPrint::DrawPage(int page)
{
    StartPass();
    // Set before any command runs, since PageValue reads it for the page number.
    CurrentPage = page;
    double x = 0.0;
    double y = 0.0;
    if (m_data)
        m_data->SeekPage(page);
    RunLines(
        [page](TPlxSection s) { return s == TPlxSection::EveryPage || (s == TPlxSection::FirstPage && page == 1); }, x,
        false, y);
    if (m_data) {
        while (!m_data->Eof()) {
            // The first row is tested as well, because the page added for the last-page commands
            // has no rows.
            if (m_data->CurrentRow().Page == page)
                RunLines([](TPlxSection s) { return s == TPlxSection::Detail; }, x, false, y);
            m_data->Next();
            // Paginate's page numbers never fall from row to row, so the first row of another page
            // ends this one. HasRow comes first so that no row is read past the end.
            if (!m_data->HasRow() || m_data->CurrentRow().Page != page)
                break;
        }
    }
    if (page == PageCount) {
        if (m_data)
            m_data->SeekPage(-1);
        RunLines([](TPlxSection s) { return s == TPlxSection::LastPage; }, x, false, y);
    }
}

bool TPlxPrint::PageValue(const QString &name, QString &text) const
{
    if (PlxNameEquals(name, QStringLiteral("SEITE")))
        text = QString::number(CurrentPage);
    else if (PlxNameEquals(name, QStringLiteral("SEITEN")))
        text = QString::number(PageCount);
    else
        return false;
    return true;
}

QImage TPlxPrint::NewPageImage() const
{
    // At least one pixel each way, because a QImage without size is null and cannot be painted on.
    // Its pixels start uninitialised, so the fill is needed.
    QImage image(std::max(1, PageWidthPx), std::max(1, PageHeightPx), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool TPlxPrint::PaginateOnScratchImage()
{
    QImage scratch = NewPageImage();
    QPainter painter(&scratch);
    QPainter *previous = Canvas;
    Canvas = &painter;
    const bool result = Paginate();
    // Without this, Canvas would point to a painter that ends with the function.
    Canvas = previous;
    return result;
}

QImage TPlxPrint::RenderPageImage(int page)
{
    QImage image = NewPageImage();
    QPainter painter(&image);
    QPainter *previous = Canvas;
    Canvas = &painter;
    DrawPage(page);
    Canvas = previous;
    painter.end();
    return image;
}
