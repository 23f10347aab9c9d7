/*
 * A line edit that paints its own frame over QLineEdit's output and checks typed characters
 * against a limit before QLineEdit sees them.
 */
#include "controls/orvane2dedit.h"

#include <QKeyEvent>
#include <QPainter>

TOrvane2DEdit::TOrvane2DEdit(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    resize(121, 20);
}

void TOrvane2DEdit::SetBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void TOrvane2DEdit::SetBorderEdgeStyle(TBorderEdgeStyle style)
{
    m_edgeStyle = style;
    update();
}

void TOrvane2DEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(m_borderColor);
    painter.setBrush(Qt::NoBrush);
    // drawRect's outline reaches one pixel past the given size, hence the - 1.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    if (m_edgeStyle == FES_ROUND)
        DrawRoundCorners(painter, this, m_borderColor);
}

void TOrvane2DEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0).isSurrogate());
    // Selected text is subtracted because typing replaces it: limit 5, "abcde" with two selected
    // gives 5 - 2 + 1 = 4, which is accepted.
    if (m_typingLimit > 0 && printable && !event->matches(QKeySequence::Paste) &&
        text().size() - selectedText().size() + typed.size() > m_typingLimit) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
