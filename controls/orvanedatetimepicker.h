#pragma once

#include "controls/orvanedropdown.h"

#include <QCalendarWidget>
#include <QDateTime>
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

    /** The calendar's own size, widened until every weekday heading fits its column. */
    QSize sizeHint() const override;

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
class TOrvaneDateTimePicker : public TOrvaneDropDown
{
    Q_OBJECT

public:
    explicit TOrvaneDateTimePicker(QWidget *parent = nullptr);

    /**
     * The date shown, read with German conventions (time 00:00). Throws
     * EConvertError when the edit holds no valid date, e.g. an incomplete one.
     */
    QDateTime Date() const;
    /** Shows the date as "dd.mm.yyyy"; the time is dropped. */
    void SetDate(const QDateTime &value);
    void SetDate(const QDate &value);

    /** Opens the calendar when closed and closes it when open. */
    void ToggleCalendar();
    /** Closes the calendar when it is open. */
    void CloseCalendar();
    bool CalendarOpen() const;

    TOrvaneDateTimePickerMaskEdit *DateEdit() const { return m_dateEdit; }
    TOrvaneDateTimePickerMonthCalendarPopup *CalendarPopup() const { return m_calendar; }

protected:
    void TogglePopup() override { ToggleCalendar(); }

private:
    void PlaceCalendar();

    TOrvaneDateTimePickerMaskEdit *m_dateEdit;
    TOrvaneDateTimePickerMonthCalendarPopup *m_calendar;
};
