/*
 * Paints a container with an optional fill and a one-pixel bevel, and works out the colour lying
 * behind a control. EffectiveColor climbs through nested panels until one has a colour or the
 * parent is no panel; ParentBackgroundColor starts the same climb for other controls.
 */
#include "controls/panel.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void TPanel::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor TPanel::EffectiveColor() const
{
    if (m_color.isValid())
        return m_color;
    const QWidget *parent = parentWidget();
    if (const auto *panel = qobject_cast<const TPanel *>(parent))
        return panel->EffectiveColor();
    if (parent)
        return parent->palette().color(QPalette::Window);
    return palette().color(QPalette::Window);
}

void TPanel::SetBevelOuter(TBevel bevel)
{
    m_bevelOuter = bevel;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a colour of its own nothing is filled, and the parent's background stays visible.
    if (m_color.isValid())
        painter.fillRect(rect(), m_color);
    if (m_bevelOuter == TBevel::bvNone)
        return;
    const QColor light(255, 255, 255);
    const QColor dark(160, 160, 160);
    const QColor topLeft = m_bevelOuter == TBevel::bvRaised ? light : dark;
    const QColor bottomRight = m_bevelOuter == TBevel::bvRaised ? dark : light;
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(topLeft);
    painter.drawLine(0, 0, r, 0);
    painter.drawLine(0, 0, 0, b);
    // Drawn second, so the top-right and bottom-left corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
}

QColor ParentBackgroundColor(const QWidget *control)
{
    // A null control counts as having no parent and gives white.
    const QWidget *parent = control ? control->parentWidget() : nullptr;
    if (const auto *panel = qobject_cast<const TPanel *>(parent))
        return panel->EffectiveColor();
    if (parent && parent->isWindow())
        return parent->palette().color(QPalette::Window);
    return QColor(255, 255, 255);
}

QPalette PopupPalette(QPalette palette)
{
    // Setting a role without a colour group changes all groups, so the selection looks the same in
    // an inactive popup.
    palette.setColor(QPalette::Highlight, QColor(210, 133, 41));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return palette;
}
