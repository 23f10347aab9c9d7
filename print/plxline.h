#pragma once
/**
 * The command objects of the template language: one class per drawing
 * command, each reading its arguments (Parse) and measuring or drawing
 * itself (Render). TPlxPrint reads a template into a list of these.
 */

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class TPlxPrint;
class TPlxPicture;

/** One numeric argument: a length in centimetres, absolute or relative to the current position. */
struct TPlxNumber
{
    /** The number in cm (already multiplied by 0.04 when written with PT). */
    double Value = 0.0;
    /** True when the number begins with "+" or "-", or the argument is empty. */
    bool Relative = true;

    /**
     * Reads a number argument: trimmed, upper case, optional "PT" suffix
     * (units of 0.04 cm), "." as decimal point whatever the locale. Empty
     * gives 0, relative. False when the text is no number.
     */
    static bool FromText(const QString &text, TPlxNumber &number);

    /** The coordinate after applying this number to the current one. */
    double Apply(double current) const { return Relative ? current + Value : Value; }
};

/** The section a command belongs to; the values are those the template reader assigns. */
enum class TPlxSection { Detail = 0, FirstPage = 1, LastPage = 2, EveryPage = 3 };

/** Font styles of SETFONT; any combination. */
struct TPlxFontStyle
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TPlxFontStyle &) const = default;
};

enum class TPlxHAlign { Left, Center, Right };
enum class TPlxVAlign { Top, Bottom, Center };

/** Base class of the command objects. */
class TPlxLine
{
public:
    explicit TPlxLine(TPlxSection section) : Section(section) {}
    virtual ~TPlxLine();
    TPlxLine(const TPlxLine &) = delete;
    TPlxLine &operator=(const TPlxLine &) = delete;

    /**
     * Measures (measureOnly true) or draws the command on print.Canvas. x and
     * y are the current position in cm; the command may move it.
     */
    virtual void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) = 0;

    /**
     * Reads the arguments. arguments[0] is the command word, the arguments
     * follow from position 1. On failure ErrorText is set and the result is false.
     */
    virtual bool Parse(const QStringList &arguments) = 0;

    TPlxSection Section;
    QString ErrorText;

protected:
    /** Reads arguments[index] as a number; on failure sets ErrorText with the argument number. */
    bool ParseNumber(const QStringList &arguments, int index, TPlxNumber &number);
};

/** SETFONT name, size[, BOLD|ITALIC|UNDERLINE ...] */
class TPlxLineSetFont : public TPlxLine
{
public:
    using TPlxLine::TPlxLine;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;

    QString FontName;
    /** Height of the character cell in cm; negative selects the character height without internal leading. */
    double Size = 0.0;
    TPlxFontStyle Style;

private:
    // The font of the last Render and what it was made of. A template sets the same few fonts on every row, and
    // making one measures the font at a reference size.
    QFont m_font;
    QString m_fontName;
    TPlxFontStyle m_fontStyle;
    int m_fontHeight = 0;
    int m_fontDpi = -1;
};

/** SETLINE width */
class TPlxLineSetLine : public TPlxLine
{
public:
    using TPlxLine::TPlxLine;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;

    /** Pen width in cm. */
    double Width = 0.0;
};

/** BEGINDETAIL [height] */
class TPlxLineBeginDetail : public TPlxLine
{
public:
    using TPlxLine::TPlxLine;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;

    /** Height of one detail row in cm; 0 when not given. */
    double Height = 0.0;
};

/** ENDDETAIL */
class TPlxLineEndDetail : public TPlxLine
{
public:
    using TPlxLine::TPlxLine;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;
};

/** MOVETO x, y */
class TPlxLineMoveTo : public TPlxLine
{
public:
    using TPlxLine::TPlxLine;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;

    TPlxNumber X;
    TPlxNumber Y;
};

/** LINETO x, y: reads like MOVETO, draws a line from the surface's pen position. */
class TplxLineLineTo : public TPlxLineMoveTo
{
public:
    using TPlxLineMoveTo::TPlxLineMoveTo;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
};

/** TEXTOUTRECT x, y, width, height, halign, valign, text[, NONEWLINE] */
class TPlxLineTextOutRect : public TPlxLine
{
public:
    using TPlxLine::TPlxLine;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;

    TPlxNumber X;
    TPlxNumber Y;
    TPlxNumber Width;
    TPlxNumber Height;
    TPlxHAlign HAlign = TPlxHAlign::Left;
    TPlxVAlign VAlign = TPlxVAlign::Top;
    /** The text as written; "$NAME$" is a field reference. */
    QString Text;
    /** False with NONEWLINE: the position stays on the box's top edge. */
    bool NewLine = true;
};

/** GRAPHIC x, y, width, height, file: the picture is loaded while reading. */
class TPlxLineGraphic : public TPlxLine
{
public:
    explicit TPlxLineGraphic(TPlxSection section);
    ~TPlxLineGraphic() override;
    void Render(TPlxPrint &print, double &x, bool measureOnly, double &y) override;
    bool Parse(const QStringList &arguments) override;

    TPlxNumber X;
    TPlxNumber Y;
    TPlxNumber Width;
    TPlxNumber Height;
    /** The loaded picture; null when loading failed. */
    std::unique_ptr<TPlxPicture> Picture;
};
