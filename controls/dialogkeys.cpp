/*
 * Routes each key press through an application-wide event filter before the focused widget gets
 * it. The window's key preview is asked first, then the access keys; a true result from either
 * ends the delivery, and otherwise the widget receives the key as usual. The free functions
 * classify widgets by type, with the dynamic properties "WantChars" and "WantReturns" able to
 * override that. Nothing is filtered until InstallKeyHandling has run with an application object
 * in place.
 */
#include "controls/dialogkeys.h"

#include "controls/orvaneimagebutton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

/** Sees every key press of the application before the focused widget. */
class TKeyHandling : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt also sends key events to QWindow objects, for which the cast to QWidget below would
        // be invalid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        // A key that the focus widget ignores travels up to its parents; each
        // step passes here again, but only the first delivery counts. A window
        // that is not active (keys sent by a program) counts its own focus child.
        QWidget *window = receiver->window();
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = window->focusWidget();
        // With a focus widget, that widget must be the receiver; without one, the window itself
        // must be.
        if (focus ? receiver != focus : receiver != window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // TKeyPreview is not a QObject class, so qobject_cast cannot find it; a window opts in by
        // inheriting from it as well.
        if (auto *preview = dynamic_cast<TKeyPreview *>(window)) {
            if (preview->PreviewKey(key))
                return true;
        }
        return AccessKey(window, receiver, key);
    }

private:
    static bool AccessKey(QWidget *window, QWidget *receiver, QKeyEvent *key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Ctrl and Meta combinations are left to other handling, and so is Ctrl+Alt.
        if (mods & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const bool alt = mods & Qt::AltModifier;
        // Printable text is preferred. With Alt held the event may carry no usable text, so the
        // key code stands in: Qt::Key_A to Qt::Key_Z and Qt::Key_0 to Qt::Key_9 equal the
        // character codes, and Alt+N without text gives "N".
        QChar ch;
        const QString text = key->text();
        if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace())
            ch = text[0];
        else if (alt && ((key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
                         (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9)))
            ch = QChar(key->key());
        if (ch.isNull())
            return false;
        // When the window itself received the key, its remembered focus child decides. With no
        // such child, a letter without Alt is accepted as an access key.
        QWidget *control = receiver->isWindow() ? window->focusWidget() : receiver;
        // A letter without Alt is an access key only on a button or check box:
        // typed in a grid, list or field it would fire a button by accident.
        if (!alt && control && !IsButtonControl(control))
            return false;
        return DispatchAccessKey(window, ch);
    }
};

} // namespace

// Climbs while the parent names the current widget as its focus proxy, so nested composites
// resolve to the outermost one. The walk stops at a window, and null gives null.
QWidget *ControlOf(QWidget *focusWidget)
{
    QWidget *control = focusWidget;
    while (control && !control->isWindow() && control->parentWidget() &&
           control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    return control;
}

const QWidget *ControlOf(const QWidget *focusWidget)
{
    // The cast just reuses the walk above, which changes no widget; the result is const again.
    return ControlOf(const_cast<QWidget *>(focusWidget));
}

int ControlTag(const QWidget *focusWidget)
{
    // The tag is read from the composite control, so one set there counts while its inner widget
    // has the focus.
    const QWidget *control = ControlOf(focusWidget);
    return control ? control->property(TagPropertyName).toInt() : 0;
}

void SetControlTag(QWidget *control, int tag)
{
    control->setProperty(TagPropertyName, tag);
}

bool WantsCharacters(const QWidget *widget)
{
    if (!widget)
        return false;
    // The property wins in both directions: false turns characters off even for an edit. Without
    // it, the type decides, and a combo box counts when it is editable.
    const QVariant explicitValue = widget->property("WantChars");
    if (explicitValue.isValid())
        return explicitValue.toBool();
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return false;
}

bool TakesEnter(const QWidget *widget)
{
    if (!widget)
        return false;
    // As in WantsCharacters, a set property overrides the type, whether true or false.
    const QVariant explicitValue = widget->property("WantReturns");
    if (explicitValue.isValid())
        return explicitValue.toBool();
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

bool IsButtonControl(const QWidget *widget)
{
    if (!widget)
        return false;
    // Here just a true value matters. False does not make a button of another widget; it falls
    // through to the type test. The items of TCheckListView set true, so a plain letter on them is
    // not treated as an access key.
    const QVariant explicitValue = widget->property("WantChars");
    if (explicitValue.isValid() && explicitValue.toBool())
        return false;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const TOrvaneImageButton *>(widget);
}

bool WantsArrows(const QWidget *widget)
{
    if (!widget)
        return false;
    // Any widget that is not one of these button types counts as using the arrows; null does not.
    return !qobject_cast<const QAbstractButton *>(widget) && !qobject_cast<const TOrvaneImageButton *>(widget);
}

void InstallKeyHandling()
{
    // Later calls find the pointer set and do nothing, so the filter is not installed twice. It
    // becomes null when the application deletes the handler, and a call made before the
    // application exists leaves it null, so a later call can still install.
    static QPointer<QObject> handling;
    if (handling || !qApp)
        return;
    handling = new TKeyHandling(qApp); // owned by the application
    qApp->installEventFilter(handling);
}

bool IsEnterOrEscape(const QKeyEvent *event)
{
    switch (event->key()) {
    // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}
