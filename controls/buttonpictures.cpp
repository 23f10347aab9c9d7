/*
 * Paints button pictures in four states, caches them, and decides which controls of a window show
 * their access letter underlined. SetButtonPictures stores the full caption and the size as
 * dynamic properties on the button; MarkAccessKeyOwners reads them later to redraw the button with
 * or without its mark. A button has to pass through SetButtonPictures first, otherwise
 * MarkAccessKeyOwners leaves its pictures alone. Labels keep their full caption in a property of
 * their own, so a removed mark can be restored on a later call.
 */
#include "controls/buttonpictures.h"

#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"

#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace {

enum class Variant { Normal, Over, Down, Disabled };

struct Look
{
    QColor top;
    QColor bottom;
    QColor border;
    QColor text;
    QColor highlight;
};

Look LookOf(Variant variant)
{
    switch (variant) {
    case Variant::Over:
        return {QColor(255, 251, 228), QColor(252, 224, 156), QColor(224, 128, 22), QColor(150, 66, 6),
                QColor(255, 255, 255, 200)};
    // The gradient runs from dark to light here, the reverse of the other looks, which makes the
    // button seem pressed in. The highlight has alpha 0, so Draw leaves out its line.
    case Variant::Down:
        return {QColor(240, 214, 150), QColor(252, 238, 200), QColor(182, 85, 14), QColor(130, 58, 6),
                QColor(255, 255, 255, 0)};
    case Variant::Disabled:
        return {QColor(246, 244, 239), QColor(229, 225, 217), QColor(196, 184, 166), QColor(166, 158, 150),
                QColor(255, 255, 255, 160)};
    // Normal leaves the switch and shares the return below it, so the function returns a value on
    // every path.
    case Variant::Normal:
        break;
    }
    return {QColor(255, 253, 244), QColor(246, 231, 188), QColor(210, 133, 41), QColor(146, 66, 10),
            QColor(255, 255, 255, 190)};
}

QImage Draw(const QString &caption, QSize size, Variant variant)
{
    const Look look = LookOf(variant);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Under 4 pixels in either direction nothing is painted and the picture stays fully
    // transparent.
    if (size.width() < 4 || size.height() < 4)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // The half-pixel inset centres the 1-pixel border pen on whole pixels, which keeps the
    // straight edges sharp. At 109 x 25 the outline runs from 0.5 to 108.5 and from 0.5 to 24.5.
    const QRectF outer = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = 4.0;
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0.0, look.top);
    fill.setColorAt(1.0, look.bottom);
    QPainterPath body;
    body.addRoundedRect(outer, radius, radius);
    painter.fillPath(body, fill);

    // A thin inner highlight along the top gives the button a little depth.
    if (look.highlight.alpha() > 0) {
        painter.setPen(QPen(look.highlight, 1.0));
        painter.drawLine(QPointF(radius, 1.5), QPointF(size.width() - radius, 1.5));
    }
    painter.setPen(QPen(look.border, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outer, radius, radius);

    QFont font = PixelFont(QStringLiteral("Verdana"), 11, true);
    painter.setFont(font);
    painter.setPen(look.text);
    QRect textRect(0, 0, size.width(), size.height());
    // The pressed caption moves one pixel right and down along with the button's look.
    if (variant == Variant::Down)
        textRect.translate(1, 1);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    return image;
}

} // namespace

TButtonPictures ButtonPictures(const QString &caption, QSize size)
{
    static QHash<QString, TButtonPictures> cache;
    // The caption goes in with its access mark, so "&OK" and "OK" at one size are separate
    // entries, for example "&OK", a line break and "109x25". Entries stay until the program ends.
    const QString key =
        caption + QLatin1Char('\n') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    TButtonPictures pictures{Draw(caption, size, Variant::Normal), Draw(caption, size, Variant::Over),
                             Draw(caption, size, Variant::Down), Draw(caption, size, Variant::Disabled)};
    cache.insert(key, pictures);
    return pictures;
}

QString HotKeyOf(const QString &caption)
{
    // A pair "&&" is stepped over as a whole, so its second "&" cannot be taken for a mark: "A &&
    // &B" gives "B". The loop stops one character before the end because a mark needs a letter
    // after it.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return QString(caption[i + 1]);
    }
    return QString();
}

namespace {

// The caption and size a button's pictures were made from, and the caption shown now.
const char *const CaptionProperty = "mivoPictureCaption";
const char *const SizeProperty = "mivoPictureSize";
const char *const ShownProperty = "mivoShownCaption";
// The caption a field label was made with, access mark included.
const char *const LabelCaptionProperty = "mivoLabelCaption";

// Records the caption as the one shown now but leaves CaptionProperty alone. MarkAccessKeyOwners
// can therefore pass a caption without its mark and the full one is still known afterwards.
void SetPictures(TOrvaneImageButton *button, const QString &caption, QSize size)
{
    const TButtonPictures pictures = ButtonPictures(caption, size);
    button->SetImage(pictures.Image);
    button->SetOverImage(pictures.OverImage);
    button->SetDownImage(pictures.DownImage);
    button->SetDisableImage(pictures.DisableImage);
    button->setProperty(ShownProperty, caption);
}

/** The caption without its access-key mark ("&&" stays a literal "&"). */
QString WithoutAccessMark(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Drops a single "&" and keeps the letter after it. A pair is copied whole, because the
        // result is drawn with mnemonics on and "&&" must still show as one "&": "A && &B" becomes
        // "A && B".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size() && caption[i + 1] != QLatin1Char('&'))
            continue;
        plain += caption[i];
        if (caption[i] == QLatin1Char('&'))
            plain += caption[++i];
    }
    return plain;
}

} // namespace

void SetButtonPictures(TOrvaneImageButton *button, const QString &caption, QSize size)
{
    SetPictures(button, caption, size);
    button->setProperty(CaptionProperty, caption);
    button->setProperty(SizeProperty, size);
    button->SetHotKey(HotKeyOf(caption));
}

// Keys are handed out in three passes over one shared set, so the order of the passes is the order
// of precedence. Ownership is worked out afresh on each call, from the stored full captions and
// the current visibility.
void MarkAccessKeyOwners(QWidget *window)
{
    QSet<QString> taken;
    // Whether key is free for a control of window; the first one that asks keeps it.
    const auto claim = [&taken, window](const QWidget *control, const QString &key) {
        // A control without a key, hidden or disabled counts as an owner but reserves nothing. It
        // keeps its underline and does not take the letter from a control that can be used.
        // isVisibleTo also works before the window itself is shown.
        if (key.isEmpty() || !control->isVisibleTo(window) || !control->isEnabled())
            return true;
        const bool free = !taken.contains(key);
        taken.insert(key);
        return free;
    };
    const auto markButton = [&claim](TOrvaneImageButton *button) {
        // The claim comes before the caption check, so a button without a stored caption still
        // reserves its HotKey. Lower case makes "N" and "n" the same key.
        const bool owner = claim(button, button->HotKey().toLower());
        const QString caption = button->property(CaptionProperty).toString();
        if (HotKeyOf(caption).isEmpty())
            return;
        const QString wanted = owner ? caption : WithoutAccessMark(caption);
        // Buttons that already show the wanted caption are not given new pictures.
        if (button->property(ShownProperty).toString() != wanted)
            SetPictures(button, wanted, button->property(SizeProperty).toSize());
    };
    const QList<TOrvaneImageButton *> buttons = window->findChildren<TOrvaneImageButton *>();
    // The window's own buttons (a dialog's OK and Abbrechen) keep their keys everywhere.
    for (TOrvaneImageButton *button : buttons) {
        if (button->parentWidget() == window)
            markButton(button);
    }
    // A field label's key comes next: it answers before any other button would.
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->buddy())
            continue;
        // The text is saved on the first call, before setText can remove the mark; read from the
        // label later, the lost letter could not be restored.
        QVariant caption = label->property(LabelCaptionProperty);
        if (!caption.isValid()) {
            caption = label->text();
            label->setProperty(LabelCaptionProperty, caption);
        }
        const QString text = caption.toString();
        const QWidget *buddy = label->buddy();
        const bool shown = buddy->isVisibleTo(window) && buddy->isEnabled();
        // A label whose buddy is hidden or disabled keeps its text and skips the claim, leaving
        // the letter free for a later button.
        const bool owner = !shown || claim(label, HotKeyOf(text).toLower());
        const QString wanted = owner ? text : WithoutAccessMark(text);
        if (label->text() != wanted)
            label->setText(wanted);
    }
    for (TOrvaneImageButton *button : buttons) {
        if (button->parentWidget() != window)
            markButton(button);
    }
}
