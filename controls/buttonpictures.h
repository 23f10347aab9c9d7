#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;
class TOrvaneImageButton;

/** The four pictures of an image button. */
struct TButtonPictures
{
    QImage Image;
    QImage OverImage;
    QImage DownImage;
    QImage DisableImage;
};

/** The size of the dialogs' OK and cancel buttons. */
inline constexpr QSize StandardButtonSize(109, 25);

/**
 * The pictures of a button labelled caption, drawn in the program's look: a
 * light rounded button with an orange border and the caption in bold, the
 * letter after "&" underlined (caption "&Neue Meldung" underlines the N).
 * The over, down and disabled pictures are brighter, pressed-in and greyed
 * variants. Pictures are made once per caption and size.
 */
TButtonPictures ButtonPictures(const QString &caption, QSize size = StandardButtonSize);

/** The access letter of a caption: the character after the first single "&", or an empty text. */
QString HotKeyOf(const QString &caption);

/**
 * Gives button the four pictures of caption at size and the caption's access
 * letter as HotKey.
 */
void SetButtonPictures(TOrvaneImageButton *button, const QString &caption, QSize size = StandardButtonSize);

/**
 * Of the visible, enabled buttons and field labels of window that share an
 * access key, the one that answers the key keeps its underlined letter; the
 * others show their caption without it (a label then has no key at all).
 * The window's own buttons (a dialog's OK and Abbrechen) come first, then
 * the labels of shown fields, then the other buttons in child order.
 * Controls that no longer share a key get their underline back. Call after
 * changing which buttons are shown.
 */
void MarkAccessKeyOwners(QWidget *window);
