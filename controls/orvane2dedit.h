#pragma once

#include "controls/flatdrawing.h"

#include <QLineEdit>

/** A single-line edit with a flat one-pixel frame in BorderColor, optionally with softened corners. */
class TOrvane2DEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TOrvane2DEdit(QWidget *parent = nullptr);

    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor &color);
    TBorderEdgeStyle BorderEdgeStyle() const { return m_edgeStyle; }
    void SetBorderEdgeStyle(TBorderEdgeStyle style);

    /**
     * Typing stops when the text holds limit characters (0: no limit). Unlike
     * QLineEdit's maxLength, a longer text that is pasted or set is kept
     * whole, never cut; whoever reads the edit decides about its length.
     */
    void SetTypingLimit(int limit) { m_typingLimit = limit; }
    int TypingLimit() const { return m_typingLimit; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_borderColor = DefaultBorderColor();
    TBorderEdgeStyle m_edgeStyle = FES_ROUND;
    int m_typingLimit = 0;
};
