#pragma once

#include <QChar>

class QKeyEvent;
class QWidget;

/**
 * The tag of a control is the integer dynamic property "Tag" (0 when the
 * property is absent), the counterpart of the form designer's Tag. Dialogs
 * read it: Enter in a control whose tag is not 0 confirms the dialog.
 */
inline constexpr char TagPropertyName[] = "Tag";

/** The tag of the control that focusWidget belongs to (see ControlOf). */
int ControlTag(const QWidget *focusWidget);
/** Sets the "Tag" property of control. */
void SetControlTag(QWidget *control, int tag);

/**
 * The control a focus widget belongs to: a composite control (combo box,
 * date picker) whose focus proxy is the widget, or the widget itself.
 */
QWidget *ControlOf(QWidget *focusWidget);
const QWidget *ControlOf(const QWidget *focusWidget);

/**
 * Whether the widget takes typed characters itself (edits, memos, spin
 * boxes), so that a letter typed in it is no access key. A widget can say so
 * with the Boolean dynamic property "WantChars".
 */
bool WantsCharacters(const QWidget *widget);

/**
 * Whether the widget takes Enter and Escape itself (memos), so that they do
 * not reach the window's default and cancel buttons. A widget can say so with
 * the Boolean dynamic property "WantReturns".
 */
bool TakesEnter(const QWidget *widget);

/** Whether the key is Return, Enter or Escape, the keys a dialog's key preview handles. */
bool IsEnterOrEscape(const QKeyEvent *event);

/**
 * Whether the widget is a button or check box (and does not take characters
 * by the "WantChars" property): only there a letter typed without Alt acts
 * as an access key.
 */
bool IsButtonControl(const QWidget *widget);

/** Whether the widget uses the arrow keys itself; in other controls they move the focus. */
bool WantsArrows(const QWidget *widget);

/**
 * A window that sees every key pressed in it before the focused control does
 * (key preview). The program-wide key handling asks it first.
 */
class TKeyPreview
{
public:
    virtual ~TKeyPreview() = default;
    /** Called for every key press in the window before the focused control; true swallows the key. */
    virtual bool PreviewKey(QKeyEvent *event) = 0;
};

/**
 * Installs, once per application, the program-wide key handling: first the
 * key preview of TKeyPreview windows, then the access keys of image buttons
 * (a letter typed with Alt, or without Alt while a button or check box
 * has the focus). Image buttons and base windows call this themselves.
 */
void InstallKeyHandling();
