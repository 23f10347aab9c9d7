#include "print/plxline.h"

#include "print/plxfont.h"
#include "print/plxpicture.h"
#include "print/plxprint.h"
#include "print/plxtextbox.h"
#include "print/printdata.h"
#include "records/optionen.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace {

QString CountMessage(const char *pattern, int expected, int found)
{
    return QString::fromLatin1(pattern).arg(expected).arg(found);
}

// Position 0 holds the command word, so the result is also the highest valid index.
int ArgumentCount(const QStringList &arguments)
{
    return int(arguments.size()) - 1;
}

// The picture file for a GRAPHIC argument: relative to the templates folder.
// Templates written on Windows may separate folders with "\" and spell names
// in another case than the file system; both are accepted.
QString PicturePath(const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = Optionen.VorlagenPfad() + QLatin1Char('/') + relative;
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir folder = info.dir();
    if (folder.exists()) {
        const QStringList entries = folder.entryList(QDir::Files);
        // Only the file name is matched without regard to case; the folders must be spelled as on
        // disk.
        for (const QString &entry : entries) {
            if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                return folder.filePath(entry);
        }
    }
    // A path that does not exist is still returned, so that the error text of GRAPHIC can name it.
    return path;
}

} // namespace

// Leaves number untouched on failure. For example "+2.5pt" becomes 2.5 * 0.04 = 0.1 cm, relative.
// Since a sign means relative, a negative absolute coordinate cannot be written.
bool TPlxNumber::FromText(const QString &text, TPlxNumber &number)
{
    QString copy = PlxUpperName(text.trimmed());
    if (copy.isEmpty()) {
        number.Value = 0.0;
        number.Relative = true;
        return true;
    }
    double factor = 1.0;
    // "PT" alone is too short to lose its suffix and then fails the pattern below.
    if (copy.size() >= 3 && copy.endsWith(QLatin1String("PT"))) {
        // No blank is allowed before PT: "12 PT" is no number.
        copy.chop(2);
        factor = 0.04;
    }
    static const QRegularExpression numberPattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)(E[+-]?\\d+)?$"));
    if (!numberPattern.match(copy).hasMatch())
        return false;
    bool ok = false;
    const double value = copy.toDouble(&ok); // QString::toDouble is locale-independent ("." only)
    // Digits in the right form can still be out of range, such as "1E999".
    if (!ok)
        return false;
    number.Value = value * factor;
    // Decided by the written sign, not the value: "+0" keeps the current position, while "0" goes
    // to the page origin.
    number.Relative = copy.startsWith(QLatin1Char('+')) || copy.startsWith(QLatin1Char('-'));
    return true;
}

TPlxLine::~TPlxLine() = default;

// A missing argument is read as an empty one by value(), which gives 0, relative.
bool TPlxLine::ParseNumber(const QStringList &arguments, int index, TPlxNumber &number)
{
    if (TPlxNumber::FromText(arguments.value(index), number))
        return true;
    // Both texts go into a single arg call, so a "%2" inside the faulty argument is not taken for
    // a placeholder.
    ErrorText =
        QStringLiteral("\"%1\" ist keine Zahl (%2ter Parameter)").arg(arguments.value(index), QString::number(index));
    return false;
}

// SETFONT

bool TPlxLineSetFont::Parse(const QStringList &arguments)
{
    const int count = ArgumentCount(arguments);
    if (count < 2) {
        ErrorText = CountMessage("Invalid Argument count (at least %1 expected, but %2 found)", 2, count);
        return false;
    }
    FontName = arguments.at(1);
    TPlxNumber size;
    if (!ParseNumber(arguments, 2, size))
        return false;
    // Only the value is kept: "+0.5" equals "0.5", but "-0.5" stays negative and so selects the em
    // size in TPlxFont.
    Size = size.Value;
    Style = TPlxFontStyle();
    for (int i = 3; i <= count; ++i) {
        const QString word = PlxUpperName(arguments.at(i));
        if (word == QLatin1String("BOLD"))
            Style.Bold = true;
        else if (word == QLatin1String("ITALIC"))
            Style.Italic = true;
        else if (word == QLatin1String("UNDERLINE"))
            Style.Underline = true;
        else {
            ErrorText = QStringLiteral("Invalid Fontstyle \"%1\" in Argument %2").arg(word, QString::number(i));
            return false;
        }
    }
    return true;
}

void TPlxLineSetFont::Render(TPlxPrint &print, double &, bool, double &)
{
    const QPaintDevice *device = print.Canvas ? print.Canvas->device() : nullptr;
    const int height = print.PixelY(Size);
    const int dpi = device ? device->logicalDpiY() : 0;
    if (height != m_fontHeight || dpi != m_fontDpi || Style != m_fontStyle || FontName != m_fontName) {
        m_font = TPlxFont::Make(FontName, height, Style, device);
        m_fontName = FontName;
        m_fontStyle = Style;
        m_fontHeight = height;
        m_fontDpi = dpi;
    }
    print.Font = m_font;
    if (print.Canvas)
        print.Canvas->setFont(print.Font);
}

// SETLINE

bool TPlxLineSetLine::Parse(const QStringList &arguments)
{
    const int count = ArgumentCount(arguments);
    if (count != 1) {
        ErrorText = CountMessage("Invalid Argument count ( %1 expected, but %2 found)", 1, count);
        return false;
    }
    TPlxNumber width;
    if (!ParseNumber(arguments, 1, width))
        return false;
    Width = width.Value;
    return true;
}

// Uses the horizontal resolution for lines of any direction.
void TPlxLineSetLine::Render(TPlxPrint &print, double &, bool, double &)
{
    print.PenWidth = print.PixelX(Width);
}

// BEGINDETAIL

bool TPlxLineBeginDetail::Parse(const QStringList &arguments)
{
    const int count = ArgumentCount(arguments);
    if (count > 1) {
        ErrorText = CountMessage("Invalid Argument count (At most %1 expected, but %2 found)", 1, count);
        return false;
    }
    Height = 0.0;
    if (count == 1) {
        TPlxNumber height;
        if (!ParseNumber(arguments, 1, height))
            return false;
        Height = height.Value;
    }
    return true;
}

// Remembers where the row starts and leaves y alone; ENDDETAIL works out the row's end from these
// two values.
void TPlxLineBeginDetail::Render(TPlxPrint &print, double &, bool, double &y)
{
    print.DetailHeight = Height;
    print.DetailTop = y;
}

// ENDDETAIL

bool TPlxLineEndDetail::Parse(const QStringList &)
{
    return true;
}

// Sets y from the start of the row, wherever the commands in between have moved it: top 5 and
// height 0.5 give 5.5. With height 0, y returns to the top of the row.
void TPlxLineEndDetail::Render(TPlxPrint &print, double &, bool, double &y)
{
    y = print.DetailTop + print.DetailHeight;
}

// MOVETO and LINETO

bool TPlxLineMoveTo::Parse(const QStringList &arguments)
{
    const int count = ArgumentCount(arguments);
    if (count != 2) {
        ErrorText = CountMessage("Invalid Argument count ( %1 expected, but %2 found)", 2, count);
        return false;
    }
    return ParseNumber(arguments, 1, X) && ParseNumber(arguments, 2, Y);
}

// The position in centimetres moves in both passes, the pen only when drawing. With x at 3, "+1"
// gives 4 and "1" gives 1.
void TPlxLineMoveTo::Render(TPlxPrint &print, double &x, bool measureOnly, double &y)
{
    x = X.Apply(x);
    y = Y.Apply(y);
    if (!measureOnly)
        print.PenPosition = QPoint(print.PixelX(x), print.PixelY(y));
}

// The line starts at PenPosition, not at the x and y passed in: TEXTOUTRECT and GRAPHIC move x and
// y but leave the pen where it was.
void TplxLineLineTo::Render(TPlxPrint &print, double &x, bool measureOnly, double &y)
{
    x = X.Apply(x);
    y = Y.Apply(y);
    if (measureOnly)
        return;
    const QPoint target(print.PixelX(x), print.PixelY(y));
    if (print.Canvas) {
        // Save and restore keep this pen from affecting later commands. A width of 0 gives Qt's
        // cosmetic pen, one pixel wide.
        print.Canvas->save();
        print.Canvas->setPen(QPen(print.PenColor, print.PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        print.Canvas->drawLine(print.PenPosition, target);
        print.Canvas->restore();
    }
    // The end becomes the next start, so successive LINETO commands draw a connected line.
    print.PenPosition = target;
}

// TEXTOUTRECT

bool TPlxLineTextOutRect::Parse(const QStringList &arguments)
{
    const int count = ArgumentCount(arguments);
    if (count != 7 && count != 8) {
        ErrorText = QStringLiteral("Invalid Argument count (at least 7 or 8 expected, but %1 found)").arg(count);
        return false;
    }
    // Stops at the first bad number, so ErrorText names that one.
    if (!ParseNumber(arguments, 1, X) || !ParseNumber(arguments, 2, Y) || !ParseNumber(arguments, 3, Width) ||
        !ParseNumber(arguments, 4, Height))
        return false;

    const QString horizontal = PlxUpperName(arguments.at(5));
    if (horizontal == QLatin1String("LEFT"))
        HAlign = TPlxHAlign::Left;
    else if (horizontal == QLatin1String("RIGHT"))
        HAlign = TPlxHAlign::Right;
    else if (horizontal == QLatin1String("CENTER"))
        HAlign = TPlxHAlign::Center;
    else {
        ErrorText = QStringLiteral("Invalid Parameter 5, only \"Left\",Right\" or \"Center\" allowed, but \"") +
                    arguments.at(5) + QStringLiteral("\" found ! ");
        return false;
    }

    const QString vertical = PlxUpperName(arguments.at(6));
    if (vertical == QLatin1String("TOP"))
        VAlign = TPlxVAlign::Top;
    else if (vertical == QLatin1String("BOTTOM"))
        VAlign = TPlxVAlign::Bottom;
    else if (vertical == QLatin1String("CENTER"))
        VAlign = TPlxVAlign::Center;
    else {
        ErrorText = QStringLiteral("Invalid Parameter 6, only \"TOP\",\"BOTTOM\" or \"Center\" allowed, but \"") +
                    arguments.at(6) + QStringLiteral("\" found ! ");
        return false;
    }

    Text = arguments.at(7);
    // NONEWLINE is optional, so the default is restored before looking for it.
    NewLine = true;
    if (count == 8) {
        if (PlxUpperName(arguments.at(8)) != QLatin1String("NONEWLINE")) {
            ErrorText = QStringLiteral("Invalid Parameter 8, only \"NoNewLine\", allowed, but \"") + arguments.at(8) +
                        QStringLiteral("\" found ! ");
            return false;
        }
        NewLine = false;
    }
    return true;
}

// Replaces a field reference by its value first, since an automatic height depends on the final
// text. The box is then fixed in pixels, drawn if wanted, and the position moved the same way in
// both passes.
void TPlxLineTextOutRect::Render(TPlxPrint &print, double &x, bool measureOnly, double &y)
{
    QString text = Text;
    // A single "$" both starts and ends the text; the lower limit of 0 keeps the length from
    // becoming -1, which mid takes as "up to the end".
    if (!text.isEmpty() && text.startsWith(QLatin1Char('$')) && text.endsWith(QLatin1Char('$'))) {
        const QString name = text.mid(1, std::max<qsizetype>(0, text.size() - 2));
        // The page number and the page count come first: every document has them.
        if (!print.PageValue(name, text)) {
            if (print.Data())
                print.Data()->FieldValue(name, text);
            else
                text = QStringLiteral("EOF or unknown Field \"%1\"").arg(name);
        }
    }

    const int left = print.PixelX(X.Apply(x));
    const int top = print.PixelY(Y.Apply(y));
    // The width is converted on its own and added, so it does not depend on the rounding of x. A
    // sign on width or height does not make it relative.
    const int right = left + print.PixelX(Width.Value);
    int bottom;
    // Height 0 fits the box to the text, with one pixel added: top 100 and a measured height of 40
    // give bottom 141.
    if (Height.Value != 0.0) {
        bottom = top + print.PixelY(Height.Value);
    } else {
        const QPaintDevice *device = print.Canvas ? print.Canvas->device() : nullptr;
        bottom = top + TPlxTextBox::MeasureHeight(device, print.Font, text, right - left) + 1;
    }

    // Empty text is neither drawn nor recorded, but the position below still moves.
    if (!measureOnly && print.Canvas && !text.isEmpty()) {
        QPainter &painter = *print.Canvas;
        painter.save();
        painter.setPen(print.FontColor);
        painter.setBrush(print.BrushColor);
        TPlxTextBox::Draw(painter, print.Font, QRect(left, top, right - left, bottom - top), HAlign, VAlign, text);
        if (print.DrawnTextBoxes)
            print.DrawnTextBoxes->append({QRect(left, top, right - left, bottom - top), text});
        painter.restore();
    }

    // Converted back from the pixel edges, so that a following relative box continues from the
    // rounded edge. x goes to the right edge even when y moves down to the bottom.
    x = print.CmX(right);
    y = NewLine ? print.CmY(bottom) : print.CmY(top);
}

// GRAPHIC

TPlxLineGraphic::TPlxLineGraphic(TPlxSection section) : TPlxLine(section) {}

// Defined here because destroying the unique_ptr needs the complete TPlxPicture, which the header
// only declares.
TPlxLineGraphic::~TPlxLineGraphic() = default;

// Loads the picture as part of reading the arguments, so an unusable file makes the command fail
// before anything is rendered.
bool TPlxLineGraphic::Parse(const QStringList &arguments)
{
    const int count = ArgumentCount(arguments);
    if (count != 5) {
        ErrorText = QStringLiteral("Invalid Argument count (at least 5 expected, but %1 found)").arg(count);
        return false;
    }
    if (!ParseNumber(arguments, 1, X) || !ParseNumber(arguments, 2, Y) || !ParseNumber(arguments, 3, Width) ||
        !ParseNumber(arguments, 4, Height))
        return false;

    const QString path = PicturePath(arguments.at(5));
    TPlxPicture::TKind kind;
    if (!TPlxPicture::KindOf(path, kind)) {
        ErrorText = QStringLiteral("invalid graphic format: %1").arg(path);
        return false;
    }
    QString error;
    Picture = TPlxPicture::Load(path, kind, error);
    if (!Picture) {
        ErrorText = QStringLiteral("Error loading graphic :%1 File: %2").arg(error, path);
        return false;
    }
    return true;
}

void TPlxLineGraphic::Render(TPlxPrint &print, double &x, bool measureOnly, double &y)
{
    const int left = print.PixelX(X.Apply(x));
    const int top = print.PixelY(Y.Apply(y));
    const int right = left + print.PixelX(Width.Value);
    // With height 0 and no usable picture width, the rectangle stays flat; the check on Width also
    // prevents a division by zero.
    int bottom = top;
    if (Height.Value != 0.0)
        bottom = top + print.PixelY(Height.Value);
    else if (Picture && Picture->Width() > 0)
        bottom = top + print.PixelY(Picture->Height() * print.CmX(right - left) / Picture->Width());

    if (!measureOnly && print.Canvas && Picture)
        Picture->Draw(*print.Canvas, QRect(left, top, right - left, bottom - top));

    // y stays on the top edge, so what follows can stand beside the picture.
    x = print.CmX(right);
    y = print.CmY(top);
}
