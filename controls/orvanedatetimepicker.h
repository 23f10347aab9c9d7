#pragma once

#include "controls/flatdrawing.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QImage>
#include <QLineEdit>

class TOrvaneDateTimePicker;

/** The masked date edit inside the date picker. */
class TOrvaneDateTimePickerMaskEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TOrvaneDateTimePickerMaskEdit(TOrvaneDateTimePicker *picker);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    TOrvaneDateTimePicker *m_picker;
};

/** The month calendar that drops down under the date picker. */
class TOrvaneDateTimePickerMonthCalendarPopup : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit TOrvaneDateTimePickerMonthCalendarPopup(TOrvaneDateTimePicker *picker);

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOrvaneDateTimePicker *m_picker;
};

/**
 * A date field: a masked edit ("__.__.____") beside a drop-down button that
 * opens a month calendar. The frame is flat in BorderColor like the other
 * flat controls. Read and write the date through Date.
 */
class TOrvaneDateTimePicker : public QWidget
{
    Q_OBJECT

public:
    explicit TOrvaneDateTimePicker(QWidget *parent = nullptr);

    /** Width of the drop-down button; stored without repainting. */
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int width) { m_buttonWidth = width; }
    /** Where the drop-down button area begins: width - ButtonWidth - 1. */
    int ButtonLeft() const { return width() - m_buttonWidth - 1; }

    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor &color);
    TBorderEdgeStyle BorderEdgeStyle() const { return m_edgeStyle; }
    void SetBorderEdgeStyle(TBorderEdgeStyle style);

    /**
     * The date shown, read with German conventions (time 00:00). Throws
     * EConvertError when the edit holds no valid date, e.g. an incomplete one.
     */
    QDateTime Date() const;
    /** Shows the date as "dd.mm.yyyy"; the time is dropped. */
    void SetDate(const QDateTime &value);
    void SetDate(const QDate &value);

    /** Picture of the drop-down button; sets ButtonWidth to its width. */
    const QImage &Image() const { return m_image; }
    void SetImage(const QImage &image);
    /** Picture of the pressed drop-down button; stored without repainting. */
    const QImage &DownImage() const { return m_downImage; }
    void SetDownImage(const QImage &image) { m_downImage = image; }

    /** Whether the drop-down button is drawn pressed. */
    bool Pressed() const { return m_pressed; }
    void SetPressed(bool pressed);

    /** Focuses the picker and so its edit. */
    void SetFocus();
    /** Height := the font's character cell height + 5. */
    void AdjustHeight();

    /** Opens the calendar when closed and closes it when open. */
    void ToggleCalendar();
    /** Closes the calendar when it is open. */
    void CloseCalendar();
    bool CalendarOpen() const;

    TOrvaneDateTimePickerMaskEdit *DateEdit() const { return m_dateEdit; }
    TOrvaneDateTimePickerMonthCalendarPopup *CalendarPopup() const { return m_calendar; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void LayoutEdit();
    void PlaceCalendar();

    int m_buttonWidth = 16;
    QColor m_borderColor = DefaultBorderColor();
    TBorderEdgeStyle m_edgeStyle = FES_ROUND;
    QImage m_image;
    QImage m_downImage;
    bool m_pressed = false;
    TOrvaneDateTimePickerMaskEdit *m_dateEdit;
    TOrvaneDateTimePickerMonthCalendarPopup *m_calendar;
};

/**
 * Paints the face shared by the date picker and the combo box: white button
 * area, frame and separator in borderColor, rounded corners, drop-down button.
 */
void PaintDropDownFace(QWidget *control, const QColor &borderColor, TBorderEdgeStyle style, int buttonWidth,
                       bool pressed, const QImage &image, const QImage &downImage);
