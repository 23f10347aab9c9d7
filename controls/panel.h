#pragma once

#include <QColor>
#include <QFrame>

/** The edge of a panel. */
enum class TBevel { bvNone, bvLowered, bvRaised };

/**
 * A panel: a rectangular container of controls with an optional colour and
 * bevel. Base windows frame and shadow the panels that are their direct
 * children, and ColorPanels gives those the program's cream colour. A panel
 * without a colour of its own shows its parent's colour.
 */
class TPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent = nullptr);

    /** The panel's own colour; invalid when it takes its parent's colour. */
    QColor Color() const { return m_color; }
    /** Sets the panel's own colour (invalid: take the parent's) and repaints. */
    void SetColor(const QColor &color);
    /** The colour the panel shows: its own, or the colour of its parent. */
    QColor EffectiveColor() const;

    TBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevel bevel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    TBevel m_bevelOuter = TBevel::bvRaised;
};

/**
 * The colour behind a control as the flat controls blend their corners with
 * it: the colour of the parent if the parent is a panel or a window, white
 * otherwise.
 */
QColor ParentBackgroundColor(const QWidget *control);

/** The palette of the drop-down popups: selection in the program's orange. */
QPalette PopupPalette(QPalette palette);
