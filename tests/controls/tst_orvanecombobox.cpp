/*
 * Checks how the flat combo box keeps its text, its item index and its drop-down list in step, and
 * which actions report a change. Text and index are separate: typing in the editable style leaves
 * the index alone, an assigned text is looked up among the items, and an index without an item
 * gives an empty text. Choices by letter, arrow key or mouse and assigned texts fire the changed
 * signal, while SetItemIndex() does not. The list tests send the opening press to the combo box
 * and later mouse events to the list, because an open list holds the mouse.
 */
#include "controls/fonts.h"
#include "controls/orvanecombobox.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests refer to these by position, from Deutschland at 0 to Österreich at 3. Two items share
// the letter D and two hold umlauts, so a new order or spelling changes the expected results.
const QStringList Countries{QStringLiteral("Deutschland"), QStringLiteral("Dänemark"), QStringLiteral("Holland"),
                            QStringLiteral("Österreich")};

QStringList Numbered(int count)
{
    // Counts from 0: a count of 3 gives "Eintrag 0" to "Eintrag 2".
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Eintrag %1").arg(i);
    return items;
}

/** Types text character by character, umlauts included. */
void Type(QWidget *widget, const QString &text)
{
    // The character travels as the event's text while the key code stays unknown, so the receiver
    // has to go by the text. sendEvent() returns after the event was handled, so the events can
    // live on the stack.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestOrvaneComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    void letterSelection_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("expectedText");
        // Dänemark starts with D as well; the earlier item wins.
        QTest::newRow("d picks the first D") << "d" << 0 << "Deutschland";
        QTest::newRow("D likewise") << "D" << 0 << "Deutschland";
        QTest::newRow("h") << "h" << 2 << "Holland";
        QTest::newRow("x picks nothing") << "x" << -1 << "";
        QTest::newRow("umlaut as typed") << "Ö" << 3 << "Österreich";
        // Plain letters match in either case, but umlauts just as typed, so "ö" finds nothing
        // although Österreich is in the list.
        QTest::newRow("umlaut not case-folded") << "ö" << -1 << "";
    }
    void letterSelection()
    {
        QFETCH(QString, typed);
        QFETCH(int, expectedIndex);
        QFETCH(QString, expectedText);

        TOrvaneComboBox combo;
        combo.SetItems(Countries);
        combo.SetStyle(csDropDownList);
        // In this style the edit is read-only, so a letter looks up an item instead of entering
        // text.
        QVERIFY(combo.ComboEdit()->isReadOnly());
        QSignalSpy changes(&combo, &TOrvaneComboBox::changed);
        Type(combo.ComboEdit(), typed);
        QCOMPARE(combo.ItemIndex(), expectedIndex);
        QCOMPARE(combo.Text(), expectedText);
        // A hit reports once and a miss not at all; the miss leaves the fresh combo box at index
        // -1 with an empty text.
        QCOMPARE(changes.count(), expectedIndex >= 0 ? 1 : 0);
    }

    void typingInEditableStyle()
    {
        TOrvaneComboBox combo;
        combo.SetItems(Countries);
        // No SetStyle() comes before this: the style a new combo box starts with is editable.
        QVERIFY(!combo.ComboEdit()->isReadOnly());
        QSignalSpy changes(&combo, &TOrvaneComboBox::changed);
        QTest::keyClicks(combo.ComboEdit(), QStringLiteral("Holland"));
        QCOMPARE(combo.Text(), QStringLiteral("Holland"));
        // The typed text equals item 2, yet the index stays at -1. Assigning the same word with
        // SetText() would find the item.
        QCOMPARE(combo.ItemIndex(), -1);
        QCOMPARE(changes.count(), 0);
    }

    void textAssignment_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<bool>("fails");
        // The lookup ignores case, but the text keeps the spelling it was given: "holland" finds
        // item 2 and is still shown as "holland".
        QTest::newRow("editable item, other case") << int(csDropDown) << "holland" << 2 << "holland" << false;
        QTest::newRow("editable no item") << int(csDropDown) << "Irland" << -1 << "Irland" << false;
        // Unlike the letter selection, this lookup folds umlauts too, so Ä matches the ä in
        // Dänemark.
        QTest::newRow("list item, other case") << int(csDropDownList) << "DÄNEMARK" << 1 << "DÄNEMARK" << false;
        // A refused text leaves the old text standing but not the index, which goes from 0 to -1.
        QTest::newRow("list no item") << int(csDropDownList) << "Irland" << -1 << "Deutschland" << true;
        QTest::newRow("other styles are editable") << int(csSimple) << "Irland" << -1 << "Irland" << false;
    }
    void textAssignment()
    {
        QFETCH(int, style);
        QFETCH(QString, value);
        QFETCH(int, expectedIndex);
        QFETCH(QString, expectedText);
        QFETCH(bool, fails);

        TOrvaneComboBox combo;
        combo.SetItems(Countries);
        combo.SetStyle(TComboBoxStyle(style));
        // Gives a refused assignment an old state to be compared with. The spy is made afterwards
        // and so counts SetText() alone.
        combo.SetItemIndex(0);
        QSignalSpy changes(&combo, &TOrvaneComboBox::changed);
        if (fails) {
            // If SetText() returns normally, QFAIL records the failure and leaves the slot.
            try {
                combo.SetText(value);
                QFAIL("no error for a text that is no item");
            } catch (const EInvalidSelection &error) {
                QCOMPARE(error.Message(), QStringLiteral("\"Irland\" ist keine gültige Auswahl"));
            }
        } else {
            combo.SetText(value);
        }
        QCOMPARE(combo.ItemIndex(), expectedIndex);
        QCOMPARE(combo.Text(), expectedText);
        // A successful assignment reports once, even when the text is no item and the index
        // becomes -1.
        QCOMPARE(changes.count(), fails ? 0 : 1);
    }

    void itemIndexAssignment()
    {
        TOrvaneComboBox combo;
        combo.SetItems(Countries);
        QSignalSpy changes(&combo, &TOrvaneComboBox::changed);
        combo.SetItemIndex(2);
        QCOMPARE(combo.Text(), QStringLiteral("Holland"));
        // There are four items, so 7 has none. The index is kept as given, neither clamped nor
        // refused, and the text becomes empty.
        combo.SetItemIndex(7);
        QCOMPARE(combo.ItemIndex(), 7);
        QCOMPARE(combo.Text(), QString());
        QCOMPARE(changes.count(), 0);
    }

    void listHeight_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("dropDownCount");
        QTest::addColumn<int>("expectedCount");
        QTest::addColumn<int>("expectedHeight");
        // The height is ItemHeight times the smaller of item count and DropDownCount, plus 2: 3
        // items give 50, 20 items in 8 rows give 130 and in 5 rows 82.
        QTest::newRow("fewer items than rows") << 3 << 8 << 8 << 3 * 16 + 2;
        QTest::newRow("more items than rows") << 20 << 8 << 8 << 8 * 16 + 2;
        QTest::newRow("as many items as rows") << 8 << 8 << 8 << 8 * 16 + 2;
        QTest::newRow("DropDownCount 0 is 8") << 20 << 0 << 8 << 8 * 16 + 2;
        QTest::newRow("DropDownCount -3 is 8") << 20 << -3 << 8 << 8 * 16 + 2;
        QTest::newRow("DropDownCount 5") << 20 << 5 << 5 << 5 * 16 + 2;
    }
    void listHeight()
    {
        QFETCH(int, items);
        QFETCH(int, dropDownCount);
        QFETCH(int, expectedCount);
        QFETCH(int, expectedHeight);

        QWidget window;
        window.resize(300, 300);
        auto *combo = new TOrvaneComboBox(&window);
        combo->setGeometry(20, 20, 150, combo->height());
        combo->SetItems(Numbered(items));
        combo->SetItemHeight(16);
        combo->SetDropDownCount(dropDownCount);
        // A count of 0 or -3 is replaced in the property itself, which then reads 8.
        QCOMPARE(combo->DropDownCount(), expectedCount);
        window.show();

        const QPoint button(combo->width() - 4, combo->height() / 2);
        QTest::mousePress(combo, Qt::LeftButton, {}, button);
        QVERIFY(combo->ListOpen());
        QCOMPARE(combo->DropList()->height(), expectedHeight);
        // Exactly under the combo box: left edges in line, as wide, top one pixel above its bottom.
        const QPoint under = combo->mapToGlobal(QPoint(0, combo->height() - 1));
        QCOMPARE(combo->DropList()->geometry(), QRect(under, QSize(combo->width(), expectedHeight)));
        // The rows are ItemHeight high.
        QCOMPARE(combo->DropList()->visualItemRect(combo->DropList()->item(1)).top(), 16);
    }

    void emptyListOpensNothing()
    {
        QWidget window;
        auto *combo = new TOrvaneComboBox(&window);
        window.show();
        const QPoint button(combo->width() - 4, combo->height() / 2);
        // Without items the button still goes down, but no list takes the mouse, so the release
        // below goes to the combo box and lets the button up.
        QTest::mousePress(combo, Qt::LeftButton, {}, button);
        QVERIFY(combo->Pressed());
        QVERIFY(!combo->ListOpen());
        QTest::mouseRelease(combo, Qt::LeftButton, {}, button);
        QVERIFY(!combo->Pressed());
    }

    void chooseFromList()
    {
        QWidget window;
        window.resize(300, 300);
        auto *combo = new TOrvaneComboBox(&window);
        combo->setGeometry(20, 20, 150, combo->height());
        combo->SetItems(Countries);
        combo->SetItemHeight(16);
        combo->SetStyle(csDropDownList);
        window.show();
        QSignalSpy changes(combo, &TOrvaneComboBox::changed);
        QSignalSpy clicks(combo, &TOrvaneComboBox::clicked);
        // The same list object serves both openings below, so the pointer can be fetched before
        // the first press.
        TOrvaneComboBoxList *list = combo->DropList();

        // While the list is open it holds the mouse: the events reach it.
        const QPoint button(combo->width() - 4, combo->height() / 2);
        const QPoint buttonInList = list->viewport()->mapFromGlobal(combo->mapToGlobal(button));
        QTest::mousePress(combo, Qt::LeftButton, {}, button);
        QVERIFY(combo->ListOpen());
        // This release ends the press that opened the list. It must neither choose an item nor
        // close the list; it just lets the button up.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, buttonInList);
        QVERIFY(combo->ListOpen());
        QVERIFY(!combo->Pressed());

        // Moving over an item highlights it; releasing over it chooses it.
        const QPoint overHolland = list->visualItemRect(list->item(2)).center();
        QTest::mouseMove(list->viewport(), overHolland);
        QCOMPARE(list->currentRow(), 2);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, overHolland);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, overHolland);
        QCOMPARE(combo->ItemIndex(), 2);
        QCOMPARE(combo->Text(), QStringLiteral("Holland"));
        // Both counts cover the whole sequence so far, so opening the list and hovering over it
        // reported nothing.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!combo->ListOpen());

        // A press outside the list closes it without a choice.
        QTest::mousePress(combo, Qt::LeftButton, {}, button);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, buttonInList);
        QVERIFY(combo->ListOpen());
        // Negative viewport coordinates lie above and left of the list. The press alone closes it,
        // without waiting for a release.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(-30, -30));
        QVERIFY(!combo->ListOpen());
        QCOMPARE(combo->ItemIndex(), 2);
        QCOMPARE(changes.count(), 1);
    }

    void arrowKeysChooseAndAltDownOpens()
    {
        QWidget window;
        window.resize(300, 300);
        auto *combo = new TOrvaneComboBox(&window);
        combo->setGeometry(20, 20, 150, combo->height());
        combo->SetItems(Countries);
        combo->SetStyle(csDropDownList);
        window.show();
        QSignalSpy changes(combo, &TOrvaneComboBox::changed);
        QWidget *edit = combo->ComboEdit();
        // The index starts at -1, so the first Down goes to item 0 and the second to item 1.
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(combo->Text(), QStringLiteral("Dänemark"));
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(combo->Text(), QStringLiteral("Deutschland"));
        // Beyond the first or the last item nothing changes.
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(combo->ItemIndex(), 0);
        // Two Downs and one Up changed the item; the last Up, already at item 0, reported nothing.
        QCOMPARE(changes.count(), 3);
        // The dialogs leave the arrow keys to the combo box.
        QVERIFY(edit->property("WantArrows").toBool());
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(combo->ListOpen());
    }
};

QTEST_MAIN(TestOrvaneComboBox)
#include "tst_orvanecombobox.moc"
