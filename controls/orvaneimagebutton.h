#pragma once

#include <QImage>
#include <QWidget>

/** The visual state of an image button. */
enum class TButtonState { Normal, Over, Down };

/**
 * The push button of every window: it shows pictures only (its caption and
 * underlined access letter are part of the pictures), one per state, fires
 * clicked() like a standard button, answers its access key and can act as a
 * toggle button in a group of buttons on the same parent.
 */
class TOrvaneImageButton : public QWidget
{
    Q_OBJECT

public:
    explicit TOrvaneImageButton(QWidget *parent = nullptr);

    /** Picture of the normal state; with AutoSize it sets the button's size. */
    const QImage &Image() const { return m_image; }
    void SetImage(const QImage &image);
    /** Picture while pressed, and of a checked button. */
    const QImage &DownImage() const { return m_downImage; }
    void SetDownImage(const QImage &image);
    /** Picture while the mouse pointer is over the button. */
    const QImage &OverImage() const { return m_overImage; }
    void SetOverImage(const QImage &image);
    /** Picture while the button is disabled. */
    const QImage &DisableImage() const { return m_disableImage; }
    void SetDisableImage(const QImage &image);

    /** Toggle state; changed by clicks only when CheckGroup is not 0. */
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    /** Number of the group of toggle buttons on the same parent; 0 for a plain push button. */
    int CheckGroup() const { return m_checkGroup; }
    void SetCheckGroup(int group) { m_checkGroup = group; }
    /** In a group: whether all buttons may be unchecked. */
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool allow) { m_allowAllUp = allow; }

    /**
     * Pictures without an alpha channel are drawn with the colour of their
     * bottom-left pixel left out; pictures with alpha are always blended.
     */
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    /** The button takes the size of Image. */
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    /** The access key: the caption without its leading "&". */
    QString HotKey() const;
    /** Caption := "&" + value. The caption is never drawn; it carries the access key. */
    void SetHotKey(const QString &value);
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }

    TButtonState ButtonState() const { return m_state; }

    /** Whether ch is the letter after "&" in the caption, compared without regard to case. */
    bool IsAccel(QChar ch) const;
    /** Fires clicked(). */
    void Click();

    QSize sizeHint() const override;

signals:
    /** The left button was pressed and released over the button, or its access key was typed. */
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    /** Space presses the button and fires it when released; Enter is the window's (see the dialogs). */
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void SetState(TButtonState state);
    void NotifyGroup();
    void GroupNotification(int group, TOrvaneImageButton *sender);
    QImage Drawable(const QImage &image) const;
    void DrawTiled(QPainter &painter);

    QImage m_image;
    QImage m_downImage;
    QImage m_overImage;
    QImage m_disableImage;
    bool m_checked = false;
    int m_checkGroup = 0;
    bool m_transparent = false;
    bool m_allowAllUp = false;
    bool m_autoSize = true;
    QString m_caption;
    TButtonState m_state = TButtonState::Normal;
    bool m_leftPressed = false;
    bool m_spacePressed = false;
};

/**
 * Offers the access key ch to the image buttons of window, in child order:
 * the first visible and enabled button whose access key matches fires its
 * click. True when one did.
 */
bool DispatchAccessKey(QWidget *window, QChar ch);
