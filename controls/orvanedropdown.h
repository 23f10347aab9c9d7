#pragma once

#include "controls/flatdrawing.h"

#include <QImage>
#include <QWidget>

class QLineEdit;

/**
 * What the date picker and the combo box share: an edit beside a drop-down
 * button, drawn flat in BorderColor, whose button opens a popup under the
 * control. The control forwards the focus to its edit; a subclass supplies
 * the edit and opens or closes its own popup in TogglePopup.
 */
class TOrvaneDropDown : public QWidget
{
    Q_OBJECT

public:
    /** Width of the drop-down button; stored without repainting. */
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int width) { m_buttonWidth = width; }
    /** Where the drop-down button area begins: width - ButtonWidth - 1. */
    int ButtonLeft() const { return width() - m_buttonWidth - 1; }

    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor &color);
    TBorderEdgeStyle BorderEdgeStyle() const { return m_edgeStyle; }
    void SetBorderEdgeStyle(TBorderEdgeStyle style);

    /** Picture of the drop-down button; sets ButtonWidth to its width. */
    const QImage &Image() const { return m_image; }
    void SetImage(const QImage &image);
    /** Picture of the pressed drop-down button; stored without repainting. */
    const QImage &DownImage() const { return m_downImage; }
    void SetDownImage(const QImage &image) { m_downImage = image; }

    /** Whether the drop-down button is drawn pressed. */
    bool Pressed() const { return m_pressed; }
    void SetPressed(bool pressed);

    /** Focuses the control and then its edit. */
    void SetFocus();
    /** Height := the font's character cell height + 5. */
    void AdjustHeight();

protected:
    explicit TOrvaneDropDown(QWidget *parent);

    /** Makes edit the control's edit: placed inside the frame, and the focus goes to it. */
    void SetEdit(QLineEdit *edit);
    /** Opens the popup when closed and closes it when open. */
    virtual void TogglePopup() = 0;
    /** Called on a font change before the height is adjusted. */
    virtual void FontChanged() {}
    /** Moves popup under the control, its right edge on the control's right edge. */
    void PlaceUnder(QWidget *popup) const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void LayoutEdit();

    int m_buttonWidth = 16;
    QColor m_borderColor = DefaultBorderColor();
    TBorderEdgeStyle m_edgeStyle = FES_ROUND;
    QImage m_image;
    QImage m_downImage;
    bool m_pressed = false;
    QLineEdit *m_edit = nullptr;
};

/**
 * Paints the face shared by the date picker and the combo box: white button
 * area, frame and separator in borderColor, rounded corners, drop-down button.
 */
void PaintDropDownFace(QWidget *control, const QColor &borderColor, TBorderEdgeStyle style, int buttonWidth,
                       bool pressed, const QImage &image, const QImage &downImage);
