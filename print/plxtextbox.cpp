#include "print/plxtextbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace {

struct TLaidOutText
{
    std::unique_ptr<QTextLayout> Layout;
    int LineCount = 0;
};

// Lays out text: with wrap into lines no wider than width (a word wider than
// the box stays whole and is clipped when drawn), otherwise as one line. Line
// i lies at y = i * lineHeight; x places it by the alignment inside width.
void LayOut(TLaidOutText &laid, const QPaintDevice *device, const QFont &font, const QString &text, int width,
            bool wrap, TPlxHAlign hAlign, int lineHeight)
{
    QString source = text;
    if (wrap) {
        // Line breaks inside a value (a memo column) start new lines, as they do on the original surface.
        // They are turned into one character each before the "&" marks are counted.
        source.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        source.replace(QLatin1Char('\n'), QChar::LineSeparator);
        source.replace(QLatin1Char('\r'), QChar::LineSeparator);
    }
    QList<int> underlined;
    const QString shown = TPlxTextBox::StripMnemonics(source, &underlined);
    laid.Layout = std::make_unique<QTextLayout>(shown, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    laid.Layout->setTextOption(option);
    // Keeps the shaped glyphs after endLayout(), so that drawing does not itemize and shape the text again.
    laid.Layout->setCacheEnabled(true);
    if (!underlined.isEmpty()) {
        QList<QTextLayout::FormatRange> formats;
        for (int position : underlined) {
            QTextLayout::FormatRange range;
            range.start = position;
            range.length = 1;
            range.format.setFontUnderline(true);
            formats << range;
        }
        laid.Layout->setFormats(formats);
    }
    laid.Layout->beginLayout();
    int lineIndex = 0;
    for (;;) {
        QTextLine line = laid.Layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrap ? std::max(0, width) : 1.0e6);
        const double textWidth = line.naturalTextWidth();
        double x = 0.0;
        if (hAlign == TPlxHAlign::Center)
            x = std::floor((width - textWidth) / 2.0);
        else if (hAlign == TPlxHAlign::Right)
            x = width - textWidth;
        line.setPosition(QPointF(x, lineIndex * lineHeight));
        ++lineIndex;
    }
    laid.Layout->endLayout();
    laid.LineCount = lineIndex;
}

} // namespace

QString TPlxTextBox::StripMnemonics(const QString &text, QList<int> *underlined)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('&')) {
            shown += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            shown += c;
            ++i;
            continue;
        }
        if (underlined && i + 1 < text.size())
            underlined->append(int(shown.size()));
    }
    return shown;
}

int TPlxTextBox::LineHeight(const QPaintDevice *device, const QFont &font)
{
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    return metrics.ascent() + metrics.descent();
}

int TPlxTextBox::MeasureHeight(const QPaintDevice *device, const QFont &font, const QString &text, int width)
{
    if (text.isEmpty())
        return 0;
    const int lineHeight = LineHeight(device, font);
    TLaidOutText laid;
    LayOut(laid, device, font, text, width, true, TPlxHAlign::Left, lineHeight);
    return laid.LineCount * lineHeight;
}

void TPlxTextBox::Draw(QPainter &painter, const QFont &font, const QRect &rect, TPlxHAlign hAlign, TPlxVAlign vAlign,
                       const QString &text)
{
    if (text.isEmpty())
        return;
    const int lineHeight = LineHeight(painter.device(), font);
    const bool wrap = vAlign == TPlxVAlign::Top;
    TLaidOutText laid;
    LayOut(laid, painter.device(), font, text, rect.width(), wrap, hAlign, lineHeight);

    int top = rect.top();
    if (vAlign == TPlxVAlign::Bottom)
        top = rect.top() + rect.height() - lineHeight;
    else if (vAlign == TPlxVAlign::Center)
        top = rect.top() + (rect.height() - lineHeight) / 2;

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // Opaque background: the cells of the drawn lines are filled with the brush colour first.
    const QColor background = painter.brush().color();
    for (int i = 0; i < laid.Layout->lineCount(); ++i) {
        const QTextLine line = laid.Layout->lineAt(i);
        const QRectF cells(rect.left() + line.x(), top + line.y(), line.naturalTextWidth(), lineHeight);
        painter.fillRect(cells, background);
    }
    painter.setFont(font);
    laid.Layout->draw(&painter, QPointF(rect.left(), top));
    painter.restore();
}
