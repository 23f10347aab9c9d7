/*
 * Checks the look and behaviour of the flat edit, date picker and combo box by painting them into
 * images and by sending them key and mouse events. A slot with a _data partner runs once for each
 * row the partner adds. The slots build their own widgets and share no members; what carries over
 * is process state, namely the font substitutions registered up front and the clipboard that the
 * edit test overwrites. Pixel checks compare exact colours at computed positions, so moving a
 * border by one pixel or rounding a blend differently makes them fail.
 */
#include "base/textfunctions.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvanedatetimepicker.h"
#include "controls/panel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

QImage Shot(QWidget *widget)
{
    // grab() paints the widget with its children and does not need it on the screen, so controls
    // that were never shown can be checked.
    return widget->grab().toImage();
}

/** Makes the flat control of the given kind on parent. */
QWidget *MakeControl(const QString &kind, QWidget *parent, TBorderEdgeStyle style)
{
    if (kind == QLatin1String("edit")) {
        auto *edit = new TOrvane2DEdit(parent);
        edit->SetBorderEdgeStyle(style);
        return edit;
    }
    if (kind == QLatin1String("picker")) {
        auto *picker = new TOrvaneDateTimePicker(parent);
        picker->SetBorderEdgeStyle(style);
        return picker;
    }
    // Kinds other than "edit" and "picker" end up here, so a mistyped kind in a data row would
    // test a combo box.
    auto *combo = new TOrvaneComboBox(parent);
    combo->SetBorderEdgeStyle(style);
    return combo;
}

} // namespace

class TestFlatControls : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, because the substitutions have to stand before fonts are
    // looked up by their Windows names.
    void initTestCase() { RegisterFontSubstitutions(); }

    void fontSubstitutions_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("shownAs");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
    }
    void fontSubstitutions()
    {
        QFETCH(QString, family);
        QFETCH(QString, shownAs);
        // QFontInfo reports the font really chosen, whereas QFont would echo the requested name.
        // The check passes only where the expected fonts are installed.
        QCOMPARE(QFontInfo(PixelFont(family, 13)).family(), shownAs);
        QCOMPARE(QFontInfo(PixelFont(family, 13)).pixelSize(), 13);
    }

    void cornerPixels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parentKind");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("outer");
        QTest::addColumn<QColor>("inner");
        const QColor frame(210, 133, 41);
        // Four rows for each of three controls. The blend cuts fractions off: blue on the cream
        // panel is 0.7 * 205 + 0.3 * 41 = 155.8 and must come out as 155, not 156.
        for (const char *kind : {"edit", "picker", "combo"}) {
            // trunc(0.7 * (250, 242, 205) + 0.3 * (210, 133, 41)) and trunc(0.7 * 255 + 0.3 * border).
            QTest::addRow("%s on cream panel", kind)
                << kind << "panel" << int(FES_ROUND) << QColor(238, 209, 155) << QColor(241, 218, 190);
            // The window's own colour (238, 233, 230): 229.6, 203.0, 173.3.
            QTest::addRow("%s on window", kind)
                << kind << "window" << int(FES_ROUND) << QColor(229, 203, 173) << QColor(241, 218, 190);
            // Neither panel nor window behind it: blended with white.
            QTest::addRow("%s on other control", kind)
                << kind << "other" << int(FES_ROUND) << QColor(241, 218, 190) << QColor(241, 218, 190);
            // With FES_NORMAL the corners keep the full frame colour. The invalid QColor() tells
            // cornerPixels() that there is no blended inner colour to compare.
            QTest::addRow("%s FES_NORMAL", kind) << kind << "panel" << int(FES_NORMAL) << frame << QColor();
        }
    }
    void cornerPixels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parentKind);
        QFETCH(int, style);
        QFETCH(QColor, outer);
        QFETCH(QColor, inner);

        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(238, 233, 230));
        window.setPalette(palette);
        auto *panel = new TPanel(&window);
        panel->SetColor(QColor(250, 242, 205));
        panel->setGeometry(0, 0, 200, 100);
        // This frame lies on the cream panel, yet a control on it must blend with white: the
        // direct parent decides, not the panel further up.
        auto *frame = new QFrame(panel);
        QWidget *parent = parentKind == QLatin1String("panel")    ? static_cast<QWidget *>(panel)
                          : parentKind == QLatin1String("window") ? &window
                                                                  : frame;
        QWidget *control = MakeControl(kind, parent, TBorderEdgeStyle(style));
        control->resize(90, 22);
        const QImage shot = Shot(control);
        // For the 90 x 22 control r is 89 and b is 21, the last column and the last row.
        const int r = control->width() - 1;
        const int b = control->height() - 1;
        for (const QPoint at : {QPoint(0, 0), QPoint(0, b), QPoint(r, 0), QPoint(r, b)})
            QCOMPARE(shot.pixelColor(at), outer);
        if (inner.isValid()) {
            // In the picker and the combo box the drop-down button is drawn
            // last and covers the two inner corners on the right.
            QList<QPoint> inside{QPoint(1, 1), QPoint(1, b - 1)};
            // The edit has no button, so its right inner corners (88, 1) and (88, 20) are checked
            // too.
            if (kind == QLatin1String("edit"))
                inside << QPoint(r - 1, 1) << QPoint(r - 1, b - 1);
            for (const QPoint at : inside)
                QCOMPARE(shot.pixelColor(at), inner);
        } else {
            // A plain rectangle: the pixels inside the corners are no frame colour.
            QVERIFY(shot.pixelColor(1, 1) != outer);
        }
        // The frame runs all round in BorderColor.
        QCOMPARE(shot.pixelColor(r / 2, 0), QColor(210, 133, 41));
        QCOMPARE(shot.pixelColor(0, b / 2), QColor(210, 133, 41));
        QCOMPARE(shot.pixelColor(r / 2, b), QColor(210, 133, 41));
    }

    void editBorderColour()
    {
        TOrvane2DEdit edit;
        QCOMPARE(edit.height(), 20);
        edit.SetBorderColor(QColor(10, 20, 30));
        QCOMPARE(Shot(&edit).pixelColor(40, 0), QColor(10, 20, 30));
    }

    void editTypingLimit()
    {
        TOrvane2DEdit edit;
        // The limit applies to typed keys: of the seven below, f and g are dropped.
        edit.SetTypingLimit(5);
        QTest::keyClicks(&edit, QStringLiteral("abcdefg"));
        QCOMPARE(edit.text(), QStringLiteral("abcde"));
        // A character that takes two units (an emoji) does not fit into one unit left, and is not split.
        edit.setText(QStringLiteral("abcd"));
        // The emoji arrives as the text of one key event. Four units are there and two more would
        // make six, so the whole character is refused.
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QStringLiteral("😺"), Qt::NoModifier);
        QCOMPARE(edit.text(), QStringLiteral("abcd"));
        // Typing over a selection replaces it.
        edit.setText(QStringLiteral("abcde"));
        // The text is full at five units. Replacing the two selected ones by x leaves four, which
        // makes room for y.
        edit.setSelection(0, 2);
        QTest::keyClicks(&edit, QStringLiteral("xy"));
        QCOMPARE(edit.text(), QStringLiteral("xycde"));
        // A pasted or set text stays whole; the reader of the edit judges its length.
        QApplication::clipboard()->setText(QStringLiteral("0123456789"));
        // The cursor stands behind "xy". Without this call the paste would land in the middle of
        // the text.
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("xycde0123456789"));
        edit.setText(QStringLiteral("Überlänge über fünf"));
        QCOMPARE(edit.text(), QStringLiteral("Überlänge über fünf"));
    }

    void pickerDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<bool>("fails");
        // The digits are typed without the dots that the field shows.
        QTest::newRow("complete") << "24121999" << WandUhrZeit(QDate(1999, 12, 24)) << false;
        QTest::newRow("incomplete") << "0503" << QDateTime() << true;
        QTest::newRow("no such day") << "31022009" << QDateTime() << true;
        QTest::newRow("empty") << "" << QDateTime() << true;
    }
    void pickerDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDateTime, expected);
        QFETCH(bool, fails);

        TOrvaneDateTimePicker picker;
        // The time 14:30 is dropped: Date() must equal a value built from the day alone.
        picker.SetDate(QDateTime(QDate(2010, 3, 5), QTime(14, 30)));
        QCOMPARE(picker.DateEdit()->text(), QStringLiteral("05.03.2010"));
        QCOMPARE(picker.Date(), WandUhrZeit(QDate(2010, 3, 5)));

        // Emptying the field and going to its start lets the typed digits fill day, month and year
        // from the left.
        picker.DateEdit()->clear();
        picker.DateEdit()->setCursorPosition(0);
        QTest::keyClicks(picker.DateEdit(), typed);
        // Typing raises nothing by itself; an unusable or empty date comes out as EConvertError
        // when Date() is read.
        if (fails)
            QVERIFY_THROWS_EXCEPTION(EConvertError, picker.Date());
        else
            QCOMPARE(picker.Date(), expected);
    }

    void pickerStartsWithToday()
    {
        TOrvaneDateTimePicker picker;
        QCOMPARE(picker.Date(), WandUhrZeit(QDate::currentDate()));
        QCOMPARE(picker.width(), 101);
        QCOMPARE(picker.height(), picker.fontMetrics().height() + 5);
        // At width 101 the edit covers columns 2 to 81, the separator is at 83, the button covers
        // 84 to 99 and the frame is at 100. The 5 taken off are the columns 0, 1, 82, 83 and 100.
        QCOMPARE(picker.DateEdit()->geometry(), QRect(2, 2, 101 - 16 - 5, picker.height() - 4));
        // No resize() follows: the picker has to adapt its height to the new font by itself.
        picker.setFont(PixelFont(QStringLiteral("Verdana"), 20));
        QCOMPARE(picker.height(), QFontMetrics(PixelFont(QStringLiteral("Verdana"), 20)).height() + 5);
    }

    void dropDownButton_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("raised") << false;
        QTest::newRow("pressed") << true;
    }
    void dropDownButton()
    {
        QFETCH(bool, pressed);
        TOrvaneDateTimePicker picker;
        picker.resize(101, 25);
        picker.SetPressed(pressed);
        const QImage shot = Shot(&picker);
        const int buttonLeft = 101 - 16 - 1;
        QCOMPARE(picker.ButtonLeft(), buttonLeft);
        // The arrow's tip and its rows of 1, 3, 5 and 7 black pixels, one further when pressed.
        const int x0 = buttonLeft + 16 / 2 - 1 + (pressed ? 1 : 0);
        // Raised, the tip lies at x = 84 + 8 - 1 = 91 and y = 23 / 2 + 3 = 14 in integer division;
        // pressed, it lies at (92, 15).
        const int y0 = (25 - 2) / 2 + 3 + (pressed ? 1 : 0);
        const QColor black(0, 0, 0);
        // Walks upwards from the tip. For i = 3 in the raised state the row is y = 11, black at 88
        // and 94 but not at 87 and 95. Testing the ends together with their outer neighbours fixes
        // the width of the row.
        for (int i = 0; i <= 3; ++i) {
            QCOMPARE(shot.pixelColor(x0 - i, y0 - i), black);
            QCOMPARE(shot.pixelColor(x0 + i, y0 - i), black);
            QVERIFY(shot.pixelColor(x0 + i + 1, y0 - i) != black);
            QVERIFY(shot.pixelColor(x0 - i - 1, y0 - i) != black);
        }
        QVERIFY(shot.pixelColor(x0, y0 + 1) != black);
        // The separator line left of the button.
        QCOMPARE(shot.pixelColor(101 - 16 - 2, 12), QColor(210, 133, 41));
    }

    void pickerButtonPicture()
    {
        TOrvaneDateTimePicker picker;
        picker.resize(120, 24);
        // As high as the picker without its top and bottom frame lines: 24 - 2 = 22.
        QImage picture(20, 22, QImage::Format_RGB32);
        picture.fill(QColor(0, 128, 255));
        picker.SetImage(picture);
        QCOMPARE(picker.ButtonWidth(), 20);
        // The button takes the picture's width, which puts its left edge at 99.
        QCOMPARE(picker.ButtonLeft(), 120 - 20 - 1);
        const QImage shot = Shot(&picker);
        // The opposite corners of the picture, (99, 1) and (118, 22), lie just inside the frame.
        QCOMPARE(shot.pixelColor(picker.ButtonLeft(), 1), QColor(0, 128, 255));
        QCOMPARE(shot.pixelColor(picker.ButtonLeft() + 19, 22), QColor(0, 128, 255));
        // The pressed picture only while pressed.
        QImage down = picture;
        down.fill(QColor(255, 0, 0));
        picker.SetDownImage(down);
        QCOMPARE(Shot(&picker).pixelColor(picker.ButtonLeft() + 5, 5), QColor(0, 128, 255));
        picker.SetPressed(true);
        QCOMPARE(Shot(&picker).pixelColor(picker.ButtonLeft() + 5, 5), QColor(255, 0, 0));
    }

    void calendarPopup()
    {
        QWidget window;
        window.resize(300, 200);
        window.setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13)); // as in every dialog
        auto *picker = new TOrvaneDateTimePicker(&window);
        picker->move(10, 10);
        picker->SetDate(QDate(2010, 3, 5));
        auto *next = new QLineEdit(&window);
        next->setObjectName(QStringLiteral("next"));
        next->move(10, 100);
        window.show();
        window.activateWindow();
        // The focus check further down needs an active window, as QApplication::focusWidget() is
        // null without one.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->SetFocus();

        const QPoint button(picker->width() - 5, picker->height() / 2);
        // The press already opens the calendar. The release lets the button up and must not close
        // the calendar again.
        QTest::mousePress(picker, Qt::LeftButton, {}, button);
        QVERIFY(picker->Pressed());
        QVERIFY(picker->CalendarOpen());
        QTest::mouseRelease(picker, Qt::LeftButton, {}, button);
        QVERIFY(!picker->Pressed());
        QVERIFY(picker->CalendarOpen());
        // Right-aligned with the picker, its top one pixel above the picker's bottom edge.
        QCalendarWidget *calendar = picker->CalendarPopup();
        // This point is one past the picker's last column, while QRect::right() is the last column
        // itself; hence the + 1 below.
        const QPoint pickerCorner = picker->mapToGlobal(QPoint(picker->width(), picker->height() - 1));
        QCOMPARE(calendar->geometry().right() + 1, pickerCorner.x());
        QCOMPARE(calendar->geometry().top(), pickerCorner.y());

        // Clicking the 17th updates the field at once and keeps the calendar open.
        auto *view = calendar->findChild<QTableView *>();
        // QCalendarWidget offers no public access to its grid, so the table view is looked up
        // among its children.
        QVERIFY(view);
        // The grid may also show days of the months before and after. The first 1 switches inMonth
        // on and the next 1 switches it off. Headings such as "Mo." give 0 from toInt() and match
        // nothing.
        QModelIndex day17;
        bool inMonth = false;
        for (int row = 0; row < view->model()->rowCount() && !day17.isValid(); ++row) {
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QModelIndex index = view->model()->index(row, column);
                const int day = index.data().toInt();
                if (day == 1)
                    inMonth = !inMonth;
                if (inMonth && day == 17) {
                    // The break leaves the inner loop; the outer one ends because day17 is now
                    // valid.
                    day17 = index;
                    break;
                }
            }
        }
        QVERIFY(day17.isValid());
        // Every weekday heading fits its column, so none is cut to an ellipsis.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        QStringList headings;
        for (int column = 0; column < 7; ++column) {
            const QModelIndex heading = view->model()->index(0, column);
            const QFont font =
                heading.data(Qt::FontRole).isValid() ? heading.data(Qt::FontRole).value<QFont>() : view->font();
            const QString text = heading.data().toString();
            headings << text;
            QVERIFY2(view->columnWidth(column) >= std::ceil(QFontMetricsF(font).horizontalAdvance(text)) + margin,
                     qPrintable(QStringLiteral("%1: %2 px").arg(text).arg(view->columnWidth(column))));
        }
        // Fixes both the German day names and Monday as the first day of the week.
        QCOMPARE(headings.first(), QStringLiteral("Mo."));
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day17).center());
        QCOMPARE(picker->Date(), WandUhrZeit(QDate(2010, 3, 17)));
        QVERIFY(picker->CalendarOpen());

        // Tabbing away closes it and moves on.
        QTest::keyClick(calendar, Qt::Key_Tab);
        QVERIFY(!picker->CalendarOpen());
        QCOMPARE(QApplication::focusWidget(), next);

        // While the calendar is open it holds the mouse: presses anywhere reach it.
        auto pressWhileOpen = [&](QWidget *over, QPoint at) {
            // QTest hands events straight to the widget named, past the mouse grab of an open
            // popup. The point is therefore converted through global coordinates into the
            // calendar's own, where it may lie outside its rectangle.
            QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->mapFromGlobal(over->mapToGlobal(at)));
        };
        // A second press on the button closes it; a press anywhere outside it too.
        picker->SetFocus();
        QTest::mouseClick(picker, Qt::LeftButton, {}, button);
        QVERIFY(picker->CalendarOpen());
        // The press that closes the calendar must not count as a fresh press on the button and
        // open it again.
        pressWhileOpen(picker, button);
        QVERIFY(!picker->CalendarOpen());
        QTest::mouseClick(picker, Qt::LeftButton, {}, button);
        QVERIFY(picker->CalendarOpen());
        // Picker and calendar both end at x = 110 in the window, so x = 250 is clear of them.
        pressWhileOpen(&window, QPoint(250, 180));
        QVERIFY(!picker->CalendarOpen());
        QVERIFY(!picker->Pressed());

        // A press on the edit part opens nothing.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->ButtonLeft() - 1, 1));
        QVERIFY(!picker->CalendarOpen());
    }
};

// The Q_OBJECT class stands in a .cpp, so its moc output has to be included after it. QTEST_MAIN
// also creates the QApplication that widgets need.
QTEST_MAIN(TestFlatControls)
#include "tst_flatcontrols.moc"
