/*
 * Shows a push button made of pictures and turns mouse and Space input into clicked(), which
 * Click() emits. The event handlers move m_state between Normal, Over and Down, and paintEvent
 * chooses a picture from the enabled state, m_state and m_checked. For a button in a group, a
 * release first calls SetChecked, which tells the siblings through NotifyGroup and
 * GroupNotification, and only then Click(), so slots see the settled check marks.
 * DispatchAccessKey reaches Click() directly from a typed character.
 */
#include "controls/orvaneimagebutton.h"

#include "controls/dialogkeys.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TOrvaneImageButton::TOrvaneImageButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held. A release leaves the state
    // Normal with the pointer still inside, and the next plain move then brings back Over.
    setMouseTracking(true);
    InstallKeyHandling();
}

void TOrvaneImageButton::SetImage(const QImage &image)
{
    m_image = image;
    if (m_autoSize)
        resize(m_image.size());
    update();
}

void TOrvaneImageButton::SetDownImage(const QImage &image)
{
    m_downImage = image;
    update();
}

void TOrvaneImageButton::SetOverImage(const QImage &image)
{
    m_overImage = image;
    update();
}

void TOrvaneImageButton::SetDisableImage(const QImage &image)
{
    m_disableImage = image;
    if (!isEnabled())
        update();
}

void TOrvaneImageButton::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    // The new value must be stored before NotifyGroup, because the siblings read it from the
    // sender. The equality test above also ends the recursion when GroupNotification calls back
    // into SetChecked.
    m_checked = checked;
    NotifyGroup();
    update();
}

void TOrvaneImageButton::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TOrvaneImageButton::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize)
        resize(m_image.size());
}

QString TOrvaneImageButton::HotKey() const
{
    return m_caption.startsWith(QLatin1Char('&')) ? m_caption.mid(1) : m_caption;
}

void TOrvaneImageButton::SetHotKey(const QString &value)
{
    m_caption = QLatin1Char('&') + value;
}

bool TOrvaneImageButton::IsAccel(QChar ch) const
{
    // The first single "&" decides and later ones are not looked at. In "A&&B&c" the pair at 1 and
    // 2 is skipped and the "&" at 4 makes "c" the key. The bound i + 1 keeps a trailing "&" from
    // reading past the end.
    for (qsizetype i = 0; i + 1 < m_caption.size(); ++i) {
        if (m_caption[i] != QLatin1Char('&'))
            continue;
        if (m_caption[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return m_caption[i + 1].toUpper() == ch.toUpper();
    }
    return false;
}

void TOrvaneImageButton::Click()
{
    emit clicked();
}

QSize TOrvaneImageButton::sizeHint() const
{
    return m_image.isNull() ? QSize(75, 25) : m_image.size();
}

void TOrvaneImageButton::SetState(TButtonState state)
{
    m_state = state;
    // repaint() draws at once, where update() would wait for the event loop, so the new picture is
    // visible before the handler goes on.
    repaint();
}

void TOrvaneImageButton::NotifyGroup()
{
    if (m_checkGroup == 0)
        return;
    const int group = m_checkGroup;
    QList<TOrvaneImageButton *> members;
    if (QWidget *parent = parentWidget())
        members = parent->findChildren<TOrvaneImageButton *>(Qt::FindDirectChildrenOnly);
    else
        members.append(this);
    // The list includes the sender itself, whose own turn in GroupNotification enforces
    // AllowAllUp.
    for (TOrvaneImageButton *member : members)
        member->GroupNotification(group, this);
}

void TOrvaneImageButton::GroupNotification(int group, TOrvaneImageButton *sender)
{
    if (group != m_checkGroup)
        return;
    if (sender != this) {
        // m_checked is cleared directly, not through SetChecked, so an unchecked sibling starts no
        // second round of notifications.
        if (m_checked && sender->m_checked) {
            m_checked = false;
            update();
        }
        // The sender's AllowAllUp spreads to the other members with each notification, so the
        // group follows the button toggled last.
        m_allowAllUp = sender->m_allowAllUp;
    } else if (!m_allowAllUp) {
        // Unchecking the only checked button is undone here: SetChecked(false) stores false and
        // notifies, this call sets true again and notifies once more, and in that inner round
        // SetChecked(true) finds no change and returns.
        SetChecked(true);
    }
}

QImage TOrvaneImageButton::Drawable(const QImage &image) const
{
    if (!m_transparent || image.hasAlphaChannel() || image.isNull())
        return image;
    // A picture without alpha: its bottom-left colour counts as transparent.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop, which clears that pixel too. The mask ignores the alpha
    // byte, and matching pixels become fully transparent anywhere in the picture, not just at its
    // edge.
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & 0x00ffffff) == (key & 0x00ffffff))
                line[x] = 0;
        }
    }
    return result;
}

void TOrvaneImageButton::DrawTiled(QPainter &painter)
{
    const QImage tile = Drawable(m_image);
    const int w = tile.width();
    const int h = tile.height();
    // A zero step would keep the loops below from ever ending.
    if (w <= 0 || h <= 0)
        return;
    for (int y = 0; y < height(); y += h) {
        // The row ends after the first tile drawn beyond the right edge. With a width of 100 and
        // tiles of 40, x takes 0, 40, 80 and 120, and the painter clips the surplus.
        for (int x = 0;; x += w) {
            painter.drawImage(x, y, tile);
            if (x > width())
                break;
        }
    }
}

void TOrvaneImageButton::paintEvent(QPaintEvent *)
{
    // Without Transparent nothing is filled either: the pictures cover the
    // button, and what lies behind shows only through their own alpha.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QImage *picture = nullptr;
    // The order sets the priority: disabled wins over everything, and Over wins over checked, so a
    // checked button shows its over picture under the pointer.
    if (!isEnabled())
        picture = &m_disableImage;
    else if (m_state == TButtonState::Over)
        picture = &m_overImage;
    else if (m_state == TButtonState::Down || m_checked)
        picture = &m_downImage;
    // A state without a picture of its own falls back to the normal one. State pictures are drawn
    // once at the top left, while the normal picture is tiled over the button.
    if (picture && !picture->isNull())
        painter.drawImage(0, 0, Drawable(*picture));
    else
        DrawTiled(painter);
    if (hasFocus()) {
        // The focus mark: a dotted frame inside the picture's border.
        QPen pen(QColor(120, 60, 10), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence -4 against 3. At 75 by 25 the frame runs from 3 to 71 and from 3 to 21,
        // leaving three pixels free on each side.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void TOrvaneImageButton::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TOrvaneImageButton::focusOutEvent(QFocusEvent *event)
{
    // The release of Space will go to another widget, so the press is cancelled here without a
    // click; otherwise the button would stay Down.
    if (m_spacePressed) {
        m_spacePressed = false;
        SetState(TButtonState::Normal);
    }
    update();
    QWidget::focusOutEvent(event);
}

void TOrvaneImageButton::keyPressEvent(QKeyEvent *event)
{
    // Space presses the button like the mouse does; it fires when released.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!event->isAutoRepeat()) {
            m_spacePressed = true;
            SetState(TButtonState::Down);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOrvaneImageButton::keyReleaseEvent(QKeyEvent *event)
{
    // Only a Space pressed on this button counts, so a release whose press went elsewhere fires
    // nothing. Auto-repeat releases are ignored, since the key is still held.
    if (event->key() == Qt::Key_Space && m_spacePressed && !event->isAutoRepeat()) {
        m_spacePressed = false;
        m_state = TButtonState::Normal;
        if (m_checkGroup != 0)
            SetChecked(!m_checked);
        repaint();
        event->accept();
        Click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TOrvaneImageButton::enterEvent(QEnterEvent *event)
{
    // Only Normal turns into Over, so a button held down by Space keeps its pressed picture when
    // the pointer enters.
    if (m_state == TButtonState::Normal)
        SetState(TButtonState::Over);
    QWidget::enterEvent(event);
}

void TOrvaneImageButton::leaveEvent(QEvent *event)
{
    if (m_state != TButtonState::Normal)
        SetState(TButtonState::Normal);
    QWidget::leaveEvent(event);
}

void TOrvaneImageButton::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held the mouse is grabbed; moves outside the button
    // count as leaving it, moves back inside as entering it again.
    const bool inside = rect().contains(event->position().toPoint());
    if (!inside) {
        if (m_state != TButtonState::Normal)
            SetState(TButtonState::Normal);
    } else if (m_state == TButtonState::Normal) {
        SetState(TButtonState::Over);
    }
    QWidget::mouseMoveEvent(event);
}

void TOrvaneImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Kept apart from m_state, which falls back to Normal when the pointer is dragged out.
        // Dragging back in and releasing there still fires clicked().
        m_leftPressed = true;
        SetState(TButtonState::Down);
    }
    QWidget::mousePressEvent(event);
}

void TOrvaneImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_state == TButtonState::Down) {
        // Set without SetState so that the single repaint below shows both the released state and
        // the new check mark.
        m_state = TButtonState::Normal;
        if (m_checkGroup != 0)
            SetChecked(!m_checked);
        repaint();
    }
    QWidget::mouseReleaseEvent(event);
    // Evaluated before the flag is reset. Click() comes last, when the button's own state is
    // settled, because a slot may run arbitrary code.
    const bool click = m_leftPressed && rect().contains(event->position().toPoint());
    m_leftPressed = false;
    if (click)
        Click();
}

void TOrvaneImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

bool DispatchAccessKey(QWidget *window, QChar ch)
{
    if (!window)
        return false;
    const QList<TOrvaneImageButton *> buttons = window->findChildren<TOrvaneImageButton *>();
    for (TOrvaneImageButton *button : buttons) {
        // A hidden button never acts, whatever key it carries.
        if (button->isVisible() && button->isEnabled() && button->IsAccel(ch)) {
            // Returning straight after the click means the collected pointers are not used again,
            // even if a slot deletes buttons.
            button->Click();
            return true;
        }
    }
    return false;
}
