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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_borderColor = DefaultBorderColor();
    TBorderEdgeStyle m_edgeStyle = FES_ROUND;
};
