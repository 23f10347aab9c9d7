#include "controls/orvanedatetimepicker.h"

#include "base/textfunctions.h"
#include "controls/panel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>

#include <cmath>

TOrvaneDateTimePickerMaskEdit::TOrvaneDateTimePickerMaskEdit(TOrvaneDateTimePicker *picker)
    : QLineEdit(picker), m_picker(picker)
{
    setObjectName(QStringLiteral("DateEdit"));
    setFrame(false);
    // Two optional digits, two optional digits, four required digits.
    setInputMask(QStringLiteral("00.00.9999;_"));
}

void TOrvaneDateTimePickerMaskEdit::focusOutEvent(QFocusEvent *event)
{
    // A picker being destroyed takes the focus from its edit; it is no picker any more then.
    if (!qobject_cast<TOrvaneDateTimePicker *>(parentWidget())) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Opening the calendar moves the keyboard into the popup; that is no leaving.
    const QWidget *now = QApplication::focusWidget();
    const QWidget *calendar = m_picker->CalendarPopup();
    const bool intoCalendar = now && (now == calendar || calendar->isAncestorOf(now));
    if (event->reason() != Qt::PopupFocusReason && !intoCalendar)
        m_picker->CloseCalendar();
    QLineEdit::focusOutEvent(event);
}

TOrvaneDateTimePickerMonthCalendarPopup::TOrvaneDateTimePickerMonthCalendarPopup(TOrvaneDateTimePicker *picker)
    : QCalendarWidget(picker), m_picker(picker)
{
    setObjectName(QStringLiteral("CalendarPopup"));
    setWindowFlags(Qt::Popup);
    // A press outside closes the calendar and goes nowhere else, so a press on
    // the drop-down button closes it rather than opening it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setFirstDayOfWeek(Qt::Monday);
    setPalette(PopupPalette(palette()));
    resize(sizeHint());
    hide();
    connect(this, &QCalendarWidget::clicked, m_picker, [this](QDate date) { m_picker->SetDate(date); });
    if (QTableView *view = findChild<QTableView *>())
        view->viewport()->installEventFilter(this);
    // The calendar never takes the focus: it stays with the picker's edit.
    setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> parts = findChildren<QWidget *>();
    for (QWidget *part : parts)
        part->setFocusPolicy(Qt::NoFocus);
    installEventFilter(this);
}

QSize TOrvaneDateTimePickerMonthCalendarPopup::sizeHint() const
{
    // The calendar sizes its columns by whole-pixel widths while the headings
    // are drawn at their real width, so "Mo." could end up as an ellipsis.
    QSize hint = QCalendarWidget::sizeHint();
    const QTableView *view = findChild<QTableView *>();
    if (!view || horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader)
        return hint;
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    qreal widest = QFontMetricsF(view->font()).horizontalAdvance(QStringLiteral("88"));
    for (int column = 0; column < 7; ++column) {
        const QModelIndex heading = view->model()->index(0, column);
        const QVariant font = heading.data(Qt::FontRole);
        const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : view->font());
        widest = std::max(widest, metrics.horizontalAdvance(heading.data().toString()));
    }
    const QMargins outer = contentsMargins();
    const int needed = 7 * (int(std::ceil(widest)) + margin) + 2 * view->frameWidth() + outer.left() + outer.right();
    hint.setWidth(std::max(hint.width(), needed));
    return hint;
}

void TOrvaneDateTimePickerMonthCalendarPopup::hideEvent(QHideEvent *event)
{
    m_picker->SetPressed(false);
    QCalendarWidget::hideEvent(event);
}

void TOrvaneDateTimePickerMonthCalendarPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tabbing away from the field closes the calendar and moves on.
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        close();
        QWidget *edit = m_picker->DateEdit();
        QWidget *next = forward ? edit->nextInFocusChain() : m_picker->previousInFocusChain();
        while (next && next != edit &&
               (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() || next == m_picker ||
                next->window() != m_picker->window()))
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (next)
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    QCalendarWidget::keyPressEvent(event);
}

bool TOrvaneDateTimePickerMonthCalendarPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        m_picker->SetPressed(false);
    return QCalendarWidget::eventFilter(watched, event);
}

TOrvaneDateTimePicker::TOrvaneDateTimePicker(QWidget *parent) : TOrvaneDropDown(parent)
{
    m_dateEdit = new TOrvaneDateTimePickerMaskEdit(this);
    m_calendar = new TOrvaneDateTimePickerMonthCalendarPopup(this);
    resize(101, 25);
    AdjustHeight();
    SetEdit(m_dateEdit);
    SetDate(QDate::currentDate());
}

QDateTime TOrvaneDateTimePicker::Date() const
{
    // A date with empty required places is incomplete, even where the rest
    // would read as a date on its own ("05.03." as this year's 5 March).
    if (!m_dateEdit->hasAcceptableInput()) {
        const QString shown = m_dateEdit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
        throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(shown));
    }
    return WandUhrZeit(TextZuDatum(m_dateEdit->text()));
}

void TOrvaneDateTimePicker::SetDate(const QDateTime &value)
{
    SetDate(value.date());
}

void TOrvaneDateTimePicker::SetDate(const QDate &value)
{
    m_dateEdit->setText(value.toString(QStringLiteral("dd.MM.yyyy")));
}

bool TOrvaneDateTimePicker::CalendarOpen() const
{
    return m_calendar->isVisible();
}

void TOrvaneDateTimePicker::ToggleCalendar()
{
    if (CalendarOpen()) {
        CloseCalendar();
        return;
    }
    PlaceCalendar();
    if (const auto date = m_dateEdit->text(); !date.isEmpty()) {
        try {
            m_calendar->setSelectedDate(TextZuDatum(date));
        } catch (const EConvertError &) {
            // An incomplete date leaves the calendar where it was.
        }
    }
    m_calendar->show();
    PlaceCalendar();
}

void TOrvaneDateTimePicker::CloseCalendar()
{
    if (m_calendar->isVisible())
        m_calendar->hide();
    SetPressed(false);
}

void TOrvaneDateTimePicker::PlaceCalendar()
{
    m_calendar->resize(m_calendar->sizeHint());
    PlaceUnder(m_calendar);
}
