/*
 * Checks the picture button: which picture it paints, how mouse, focus and keys move it between
 * its states, when it counts as clicked or checked, and who answers an access key that several
 * controls claim. Mouse, enter and leave events are built by hand and sent straight to the button,
 * so those tests work without a visible window, while the focus and access key tests show theirs.
 * Solid colours let a single pixel tell which picture was painted. Caption pictures are compared
 * with newly generated ones, so the generator has to give equal images for equal captions and
 * sizes.
 */
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

QImage Solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QColor PixelOf(QWidget &widget, QPoint at)
{
    // Paints anew for each call. Given a parent, its children are painted over it, which shows
    // what a button leaves uncovered.
    return widget.grab().toImage().pixelColor(at);
}

// button is the one that changed and buttons are those held after the event: a left release has
// LeftButton and NoButton, a drag has NoButton and LeftButton. Positions may lie outside the
// widget, which is how dragging out and releasing outside are played.
void SendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sent by hand, so the result does not depend on where the real pointer happens to be.
void SendEnter(QWidget *widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void SendLeave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Press and release at the same inner point with no enter event before, so the press starts from
// whatever state the button is in.
void Click(TOrvaneImageButton *button)
{
    SendMouse(button, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
}

const QColor NormalColor(200, 0, 0);
const QColor OverColor(0, 200, 0);
const QColor DownColor(0, 0, 200);
const QColor DisableColor(90, 90, 90);

} // namespace

class TestOrvaneImageButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    void picturePrecedence_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("withPictures");
        QTest::addColumn<QColor>("expected");
        // The rows fix an order of choice: DisableImage for a disabled button, then OverImage,
        // then DownImage for a pressed or checked one, and Image otherwise. Where the wanted
        // picture is not set, Image is shown.
        QTest::newRow("normal") << true << "normal" << false << true << NormalColor;
        QTest::newRow("over") << true << "over" << false << true << OverColor;
        QTest::newRow("over without OverImage") << true << "over" << false << false << NormalColor;
        QTest::newRow("down") << true << "down" << false << true << DownColor;
        QTest::newRow("down without DownImage") << true << "down" << false << false << NormalColor;
        QTest::newRow("checked shows down") << true << "normal" << true << true << DownColor;
        QTest::newRow("over beats checked") << true << "over" << true << true << OverColor;
        QTest::newRow("disabled") << false << "over" << true << true << DisableColor;
        QTest::newRow("disabled without DisableImage") << false << "normal" << false << false << NormalColor;
    }
    void picturePrecedence()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, state);
        QFETCH(bool, checked);
        QFETCH(bool, withPictures);
        QFETCH(QColor, expected);

        TOrvaneImageButton button;
        button.SetImage(Solid(QSize(40, 20), NormalColor));
        if (withPictures) {
            button.SetOverImage(Solid(QSize(40, 20), OverColor));
            button.SetDownImage(Solid(QSize(40, 20), DownColor));
            button.SetDisableImage(Solid(QSize(40, 20), DisableColor));
        }
        button.SetChecked(checked);
        if (state == QLatin1String("over"))
            SendEnter(&button);
        else if (state == QLatin1String("down"))
            SendMouse(&button, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
        // Disabling comes last because a disabled widget no longer takes mouse presses, so the
        // state has to be reached first. In the row "disabled" the button is over and checked by
        // now and must show neither.
        button.setEnabled(enabled);
        QCOMPARE(PixelOf(button, QPoint(20, 10)), expected);
    }

    void emptyImageDrawsNothing()
    {
        QWidget parent;
        parent.resize(60, 40);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        auto *button = new TOrvaneImageButton(&parent);
        // There is no Image to take a size from, so the size is fixed by hand.
        button->SetAutoSize(false);
        button->setGeometry(0, 0, 40, 20);
        // A DownImage alone does not count: without Image nothing is painted even while pressed,
        // and the parent's colour shows through.
        button->SetDownImage(Solid(QSize(40, 20), DownColor));
        SendMouse(button, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(PixelOf(parent, QPoint(5, 5)), QColor(1, 2, 3));
    }

    void autoSizeAndTiling()
    {
        QImage picture(20, 10, QImage::Format_RGB32);
        // Each pixel gets a colour of its own, up to (190, 180, 7), so a tile shifted by a single
        // pixel is noticed.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixelColor(x, y, QColor(x * 10, y * 20, 7));

        TOrvaneImageButton button;
        button.move(5, 6);
        button.SetImage(Solid(QSize(120, 30), NormalColor));
        // AutoSize is on from the start: SetImage() gives the button the picture's size and leaves
        // its position alone.
        QCOMPARE(button.size(), QSize(120, 30));
        QCOMPARE(button.pos(), QPoint(5, 6));

        button.SetAutoSize(false);
        button.resize(55, 25);
        button.SetImage(picture);
        QCOMPARE(button.size(), QSize(55, 25));
        // The 20 x 10 tile is repeated over 55 x 25 and cut off at the right and the bottom. Point
        // (47, 24) must show picture pixel (7, 4), which is (70, 80, 7), and point (54, 0) must
        // show pixel (14, 0), which is (140, 0, 7).
        const QImage shown = button.grab().toImage();
        for (const QPoint at : {QPoint(3, 4), QPoint(23, 14), QPoint(47, 24), QPoint(54, 0)})
            QCOMPARE(shown.pixelColor(at), picture.pixelColor(at.x() % 20, at.y() % 10));

        // Switching AutoSize back on takes the picture's size at once.
        button.SetAutoSize(true);
        QCOMPARE(button.size(), QSize(20, 10));
    }

    void transparentLeavesBottomLeftColourOut()
    {
        QWidget parent;
        parent.resize(40, 20);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, QColor(9, 9, 9));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        // The bottom-left pixel names the colour to leave out, here the colour of all pixels but
        // one. The point (2, 2) checked below is not that corner, so its change to the parent's
        // colour shows that the colour is dropped elsewhere in the picture too.
        QImage picture = Solid(QSize(40, 20), QColor(255, 0, 255));
        picture.setPixelColor(20, 10, NormalColor);
        auto *button = new TOrvaneImageButton(&parent);
        button->SetImage(picture);

        QCOMPARE(PixelOf(parent, QPoint(2, 2)), QColor(255, 0, 255));
        button->SetTransparent(true);
        QCOMPARE(PixelOf(parent, QPoint(2, 2)), QColor(9, 9, 9));
        QCOMPARE(PixelOf(parent, QPoint(20, 10)), NormalColor);
    }

    void pressLeaveReturnRelease()
    {
        TOrvaneImageButton button;
        button.SetImage(Solid(QSize(40, 20), NormalColor));
        // Being in a group lets clicks check the button, which makes the two kinds of release
        // below distinguishable.
        button.SetCheckGroup(1);
        QSignalSpy clicks(&button, &TOrvaneImageButton::clicked);

        SendEnter(&button);
        QCOMPARE(button.ButtonState(), TButtonState::Over);
        SendMouse(&button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(button.ButtonState(), TButtonState::Down);
        // x = 60 is outside the 40 pixel wide picture. The mouse button is still held, yet the
        // state falls back to Normal.
        SendMouse(&button, QEvent::MouseMove, QPoint(60, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(button.ButtonState(), TButtonState::Normal);
        // Coming back with the mouse button held gives Over and not Down again.
        SendMouse(&button, QEvent::MouseMove, QPoint(6, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(button.ButtonState(), TButtonState::Over);
        SendMouse(&button, QEvent::MouseButtonRelease, QPoint(6, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(clicks.count(), 1);
        // The release after leaving and returning clicks but does not toggle, unlike the plain
        // press and release that follow.
        QVERIFY(!button.Checked());

        // A plain press and release toggles a group button and shows Normal until the next move.
        SendMouse(&button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        SendMouse(&button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(button.Checked());
        QCOMPARE(button.ButtonState(), TButtonState::Normal);
        SendMouse(&button, QEvent::MouseMove, QPoint(6, 5), Qt::NoButton, Qt::NoButton);
        QCOMPARE(button.ButtonState(), TButtonState::Over);
        SendLeave(&button);
        QCOMPARE(button.ButtonState(), TButtonState::Normal);

        // Released outside: no click.
        SendMouse(&button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        // No move comes before this release, so its own position has to decide that there is no
        // click.
        SendMouse(&button, QEvent::MouseButtonRelease, QPoint(70, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(clicks.count(), 2);

        // The right button neither presses nor clicks.
        SendMouse(&button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
        QCOMPARE(button.ButtonState(), TButtonState::Normal);
        SendMouse(&button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
        QCOMPARE(clicks.count(), 2);
    }

    void hotKeyAndCaption()
    {
        TOrvaneImageButton button;
        // A lone letter becomes the caption "&S", where the ampersand marks the key. IsAccel()
        // then accepts it in either case.
        button.SetHotKey(QStringLiteral("S"));
        QCOMPARE(button.Caption(), QStringLiteral("&S"));
        QCOMPARE(button.HotKey(), QStringLiteral("S"));
        QVERIFY(button.IsAccel(QLatin1Char('s')));
        QVERIFY(button.IsAccel(QLatin1Char('S')));
        QVERIFY(!button.IsAccel(QLatin1Char('a')));
        button.SetCaption(QStringLiteral("Ohne"));
        // Without an ampersand HotKey() returns the whole caption, while IsAccel() recognises no
        // key, not even the first letter.
        QCOMPARE(button.HotKey(), QStringLiteral("Ohne"));
        QVERIFY(!button.IsAccel(QLatin1Char('o')));
    }

    void accessKeys()
    {
        QWidget window;
        window.resize(300, 200);
        auto *grid = new QTableWidget(3, 3, &window);
        grid->setObjectName(QStringLiteral("grid"));
        // Otherwise a typed letter could open a cell editor, which would take the focus away from
        // the grid.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setGeometry(0, 0, 200, 100);
        auto *edit = new QLineEdit(&window);
        edit->setGeometry(0, 110, 100, 20);
        // The window owns the buttons made here. Their order matters: of the two that share a key,
        // the test expects the one made first to answer.
        auto makeButton = [&](const QString &key, int x) {
            auto *button = new TOrvaneImageButton(&window);
            button->SetImage(Solid(QSize(30, 20), NormalColor));
            button->SetHotKey(key);
            button->move(x, 150);
            return button;
        };
        TOrvaneImageButton *first = makeButton(QStringLiteral("S"), 0);
        // "s" and "S" are the same key, so this button competes with the first one.
        TOrvaneImageButton *second = makeButton(QStringLiteral("s"), 40);
        TOrvaneImageButton *locked = makeButton(QStringLiteral("D"), 80);
        locked->setEnabled(false);
        TOrvaneImageButton *hidden = makeButton(QStringLiteral("L"), 120);
        // An explicit hide() before the window is shown keeps this button hidden when the window
        // appears.
        hidden->hide();
        window.show();
        QSignalSpy firstClicks(first, &TOrvaneImageButton::clicked);
        QSignalSpy secondClicks(second, &TOrvaneImageButton::clicked);
        QSignalSpy lockedClicks(locked, &TOrvaneImageButton::clicked);
        QSignalSpy hiddenClicks(hidden, &TOrvaneImageButton::clicked);

        // In a grid a plain letter fires nothing (it would pick a button by accident); with Alt it does.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_S, Qt::NoModifier);
        QTest::keyClick(grid, Qt::Key_S, Qt::ShiftModifier);
        QCOMPARE(firstClicks.count(), 0);
        QTest::keyClick(grid, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(firstClicks.count(), 1);
        // On a button a plain letter is the access key.
        second->setFocus();
        QTest::keyClick(second, Qt::Key_S, Qt::NoModifier);
        QTest::keyClick(second, Qt::Key_S, Qt::ShiftModifier);
        // One click came from Alt+S in the grid and two from the letters typed here. They went to
        // first although second has the focus: the focus makes plain letters count but does not
        // choose the owner.
        QCOMPARE(firstClicks.count(), 3);
        QCOMPARE(secondClicks.count(), 0);
        // Disabled and hidden buttons never act on their keys.
        QTest::keyClick(second, Qt::Key_D);
        QTest::keyClick(second, Qt::Key_L);
        QTest::keyClick(grid, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(lockedClicks.count(), 0);
        QCOMPARE(hiddenClicks.count(), 0);
        // With the first one hidden the key passes to the next.
        first->hide();
        // Nothing is refreshed between hide() and the key press, so the change of owner has to
        // take effect by itself.
        QTest::keyClick(second, Qt::Key_S);
        QCOMPARE(secondClicks.count(), 1);
        // Shown again, first gets its key back, as Alt+S in the edit confirms below.
        first->show();

        // In an edit a letter is typed; with Alt it is the access key.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_S);
        QCOMPARE(edit->text(), QStringLiteral("s"));
        QCOMPARE(firstClicks.count(), 3);
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(firstClicks.count(), 4);
        // Alt+S was used up as an access key and typed no second letter.
        QCOMPARE(edit->text(), QStringLiteral("s"));
    }

    void spacePressesTheFocusedButtonAndFocusIsShown()
    {
        QWidget window;
        auto *button = new TOrvaneImageButton(&window);
        button->SetImage(Solid(QSize(40, 20), NormalColor));
        button->SetDownImage(Solid(QSize(40, 20), DownColor));
        auto *other = new TOrvaneImageButton(&window);
        other->SetImage(Solid(QSize(40, 20), NormalColor));
        other->move(50, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &TOrvaneImageButton::clicked);
        // The first image needs the focus elsewhere; had the button held it already, both images
        // would show the mark.
        other->setFocus();
        const QImage unfocused = button->grab().toImage();
        button->setFocus();
        // The focused button shows a mark inside its picture.
        QVERIFY(button->grab().toImage() != unfocused);
        // Space works like a held mouse button: the press shows Down, and the click comes with the
        // release.
        QTest::keyPress(button, Qt::Key_Space);
        QCOMPARE(button->ButtonState(), TButtonState::Down);
        QCOMPARE(clicks.count(), 0);
        QTest::keyRelease(button, Qt::Key_Space);
        QCOMPARE(button->ButtonState(), TButtonState::Normal);
        QCOMPARE(clicks.count(), 1);
        // A Space held while the focus leaves fires nothing.
        QTest::keyPress(button, Qt::Key_Space);
        // The release is still sent to the button although the focus has gone, so the button must
        // have given up the press when it lost the focus.
        other->setFocus();
        QTest::keyRelease(button, Qt::Key_Space);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(button->ButtonState(), TButtonState::Normal);
    }

    void fieldLabelsShareKeysAfterTheWindowsButtons()
    {
        QWidget window;
        auto *ok = new TOrvaneImageButton(&window);
        SetButtonPictures(ok, QStringLiteral("&OK"));
        auto *panel = new QWidget(&window);
        // Claims "d" from inside the panel, not directly in the window, which ranks it behind the
        // label with the same key.
        auto *aendern = new TOrvaneImageButton(panel);
        SetButtonPictures(aendern, QStringLiteral("F9 Meldung än&dern"), QSize(148, 25));
        auto *sonntag = new QLabel(QStringLiteral("S&onntag"), panel);
        // QLabel treats an ampersand as an access key only when it has a buddy to pass the focus
        // to.
        sonntag->setBuddy(new QLineEdit(panel));
        auto *doppel = new QLabel(QStringLiteral("Anzahl &Doppelkäfige"), panel);
        doppel->setBuddy(new QLineEdit(panel));
        window.show();
        // Comes after show(), because a hidden control does not count as an owner.
        MarkAccessKeyOwners(&window);
        // OK keeps "o"; the label keeps "d", which it answers before any button of a panel.
        QCOMPARE(ok->Image(), ButtonPictures(QStringLiteral("&OK")).Image);
        // A label loses its key by losing the ampersand, from which QLabel takes both the shortcut
        // and the underline.
        QCOMPARE(sonntag->text(), QStringLiteral("Sonntag"));
        QCOMPARE(doppel->text(), QStringLiteral("Anzahl &Doppelkäfige"));
        // A button that loses the key gets a picture without the underline. The reference uses the
        // same size, since pictures of different sizes are never equal.
        QCOMPARE(aendern->Image(), ButtonPictures(QStringLiteral("F9 Meldung ändern"), QSize(148, 25)).Image);
        // Without the OK button the label gets its key back.
        ok->hide();
        MarkAccessKeyOwners(&window);
        // The ampersand is back in its old place, so the original text must have survived the
        // first marking.
        QCOMPARE(sonntag->text(), QStringLiteral("S&onntag"));
    }

    void onlyTheOwnerOfASharedKeyIsUnderlined()
    {
        QWidget window;
        auto *owner = new TOrvaneImageButton(&window);
        SetButtonPictures(owner, QStringLiteral("&Bearbeiten"));
        auto *other = new TOrvaneImageButton(&window);
        SetButtonPictures(other, QStringLiteral("Ü&bernehmen"), QSize(148, 25));
        auto *alone = new TOrvaneImageButton(&window);
        SetButtonPictures(alone, QStringLiteral("&Neu"));
        // Reference pictures in the size used for other. They are checked to differ first: if the
        // underline changed no pixel, the comparisons below would pass whoever owned the key.
        const QImage underlined = ButtonPictures(QStringLiteral("Ü&bernehmen"), QSize(148, 25)).Image;
        const QImage plain = ButtonPictures(QStringLiteral("Übernehmen"), QSize(148, 25)).Image;
        QVERIFY(underlined != plain);
        window.show();

        MarkAccessKeyOwners(&window);
        QCOMPARE(owner->Image(), ButtonPictures(QStringLiteral("&Bearbeiten")).Image);
        QCOMPARE(other->Image(), plain);
        // Just the underline goes. The button keeps its key and can take over when the owner drops
        // out.
        QCOMPARE(other->HotKey(), QStringLiteral("b"));
        QCOMPARE(alone->Image(), ButtonPictures(QStringLiteral("&Neu")).Image);
        // An owner that is hidden or disabled hands the key, and the underline, on.
        owner->hide();
        // The marking is a snapshot that the test takes again after each change to the owner's
        // visibility or enabled state.
        MarkAccessKeyOwners(&window);
        QCOMPARE(other->Image(), underlined);
        owner->show();
        owner->setEnabled(false);
        MarkAccessKeyOwners(&window);
        QCOMPARE(other->Image(), underlined);
        owner->setEnabled(true);
        MarkAccessKeyOwners(&window);
        QCOMPARE(other->Image(), plain);
    }

    void toggleGroups_data()
    {
        QTest::addColumn<bool>("allowAllUp");
        QTest::newRow("AllowAllUp false") << false;
        QTest::newRow("AllowAllUp true") << true;
    }
    void toggleGroups()
    {
        QFETCH(bool, allowAllUp);
        QWidget parent;
        QList<TOrvaneImageButton *> group;
        for (int i = 0; i < 3; ++i) {
            auto *button = new TOrvaneImageButton(&parent);
            button->SetImage(Solid(QSize(30, 20), NormalColor));
            // Three buttons share number 1; other gets number 2 and shows whether clicks reach
            // beyond their group.
            button->SetCheckGroup(1);
            group.append(button);
        }
        auto *other = new TOrvaneImageButton(&parent);
        other->SetImage(Solid(QSize(30, 20), NormalColor));
        other->SetCheckGroup(2);
        // Checked directly and not by a click; it has to stay checked through all clicks in group
        // 1.
        other->SetChecked(true);
        // Set on one button alone. The click on that button has to pass the value on to the rest
        // of its group.
        group[0]->SetAllowAllUp(allowAllUp);

        Click(group[0]);
        QVERIFY(group[0]->Checked());
        // The others took over the sender's AllowAllUp.
        QCOMPARE(group[1]->AllowAllUp(), allowAllUp);
        QCOMPARE(group[2]->AllowAllUp(), allowAllUp);

        Click(group[1]);
        // Checking one button of a group releases the one that was checked before.
        QVERIFY(!group[0]->Checked());
        QVERIFY(group[1]->Checked());
        QVERIFY(!group[2]->Checked());

        Click(group[1]);
        // A click on the checked button lifts it when AllowAllUp is true. When it is false the
        // button stays down, so the group keeps one checked button.
        QCOMPARE(group[1]->Checked(), !allowAllUp);
        QVERIFY(!group[0]->Checked());
        QVERIFY(other->Checked());

        // A button without a group never toggles by clicks.
        auto *plain = new TOrvaneImageButton(&parent);
        plain->SetImage(Solid(QSize(30, 20), NormalColor));
        Click(plain);
        QVERIFY(!plain->Checked());
    }

    void buttonPictures()
    {
        QCOMPARE(HotKeyOf(QStringLiteral("&Neue Meldung")), QStringLiteral("N"));
        // A double ampersand stands for a literal one and is skipped, so the key comes from the
        // single one before "Senden". Without any mark HotKeyOf() gives an empty string, whereas
        // the button's HotKey() returns the caption.
        QCOMPARE(HotKeyOf(QStringLiteral("Drucken && &Senden")), QStringLiteral("S"));
        QCOMPARE(HotKeyOf(QStringLiteral("Ohne")), QString());

        TOrvaneImageButton button;
        SetButtonPictures(&button, QStringLiteral("&Abbrechen"));
        // No size was passed, so the pictures come in the standard size and the button takes it
        // over.
        QCOMPARE(button.size(), StandardButtonSize);
        QCOMPARE(button.HotKey(), QStringLiteral("A"));
        const TButtonPictures pictures = ButtonPictures(QStringLiteral("&Abbrechen"), QSize(150, 30));
        // With one size for all four pictures, a change of state does not alter the area the
        // button covers.
        for (const QImage &picture : {pictures.Image, pictures.OverImage, pictures.DownImage, pictures.DisableImage})
            QCOMPARE(picture.size(), QSize(150, 30));
        // The states must look different from each other, and another caption different again.
        QVERIFY(pictures.Image != pictures.OverImage);
        QVERIFY(pictures.Image != pictures.DownImage);
        QVERIFY(pictures.Image != pictures.DisableImage);
        // The letters and the size are the same; what differs is the underline, which moves from A
        // to b.
        QVERIFY(pictures.Image != ButtonPictures(QStringLiteral("A&bbrechen"), QSize(150, 30)).Image);
        // The frame is the program's orange; the corner stays transparent.
        QCOMPARE(pictures.Image.pixelColor(75, 0).red(), 210);
        QCOMPARE(pictures.Image.pixelColor(0, 0).alpha(), 0);
    }
};

QTEST_MAIN(TestOrvaneImageButton)
#include "tst_orvaneimagebutton.moc"
