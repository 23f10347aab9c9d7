/*
 * Shows modal messages and yes/no questions in a dialog that sizes itself to its text. MsgFrage,
 * MsgFehler and MsgHinweis each create a dialog, fill it through Configure and run it with exec.
 * Showing it triggers FormShow, which restores the placement and lays out the controls, so text
 * and buttons must be configured before exec. The buttons and the keys set Answer where needed and
 * close the dialog; MsgFrage then returns Answer.
 */
#include "forms/f_msgdlg.h"
#include "controls/dialogkeys.h"

#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "forms/startprogress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

namespace {

const QColor CaptionColor(182, 85, 14);
const QColor PanelColor(250, 242, 205);
constexpr int MemoFontHeight = 13;

// The hook lives in a function-local static, so it is constructed on first use, whichever code
// asks for it first.
TMsgDlgShowHook &ShowHook()
{
    static TMsgDlgShowHook hook;
    return hook;
}

/** Lines a piece takes in a text area of the given width, wrapped at words (or anywhere in a long word). */
int WrappedLines(const QString &piece, const QFont &font, int width)
{
    // A blank line in the message still takes up one line of height.
    if (piece.isEmpty())
        return 1;
    QTextLayout layout(piece, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends, so it must be set before the next createLine
        // continues from there.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

QPalette ColouredPalette(QPalette palette)
{
    palette.setColor(QPalette::WindowText, CaptionColor);
    palette.setColor(QPalette::Text, CaptionColor);
    palette.setColor(QPalette::Base, PanelColor);
    return palette;
}

} // namespace

TF_MsgDlg::TF_MsgDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), TVorFormBasis(this)
{
    setObjectName(QStringLiteral("F_MsgDlg"));
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setModal(true);
    setWindowTitle(QStringLiteral("Warnung"));
    setFont(PixelFont(QStringLiteral("Verdana"), 13, true));
    SetColor(PanelColor);
    setPalette(ColouredPalette(palette()));
    // This size and the positions below are starting values; Layout recomputes most of them from
    // the text at each show. It keeps the panel's origin, the memo's origin and the button sizes,
    // so changing those here shifts the final layout.
    resize(313, 119);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(TBevel::bvNone);
    Panel1->setGeometry(8, 8, 297, 69);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 281, 23);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(PixelFont(QStringLiteral("Verdana"), 19, true, true));

    Memo1 = new QTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 35, 281, 34);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // Layout measures the text with the dialog's font, which is built with the same arguments. The
    // two must stay equal, or the computed width no longer fits the memo's text.
    Memo1->setFont(PixelFont(QStringLiteral("Verdana"), MemoFontHeight, true));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
    // With no document margin, the 4 pixels set left and right below are the only inset. Layout
    // counts on this when it adds 8 to the memo's width and takes 8 off again for wrapping.
    Memo1->document()->setDocumentMargin(0);
    QTextFrameFormat margins = Memo1->document()->rootFrame()->frameFormat();
    margins.setLeftMargin(4);
    margins.setRightMargin(4);
    Memo1->document()->rootFrame()->setFrameFormat(margins);
    Memo1->setPalette(ColouredPalette(Memo1->palette()));

    auto makeButton = [this](const char *name, const QString &caption, int left) {
        auto *button = new TOrvaneImageButton(this);
        button->setObjectName(QLatin1String(name));
        SetButtonPictures(button, caption);
        button->setGeometry(left, 87, 109, 25);
        return button;
    };
    BtnJa = makeButton("BtnJa", QStringLiteral("&Ja"), 47);
    btnNein = makeButton("btnNein", QStringLiteral("&Nein"), 162);
    BtnOk = makeButton("BtnOk", QStringLiteral("&OK"), 106);
    connect(BtnJa, &TOrvaneImageButton::clicked, this, &TF_MsgDlg::BtnJaClick);
    connect(btnNein, &TOrvaneImageButton::clicked, this, &TF_MsgDlg::BtnNeinClick);
    connect(BtnOk, &TOrvaneImageButton::clicked, this, &TF_MsgDlg::BtnOKClick);
    setTabOrder(BtnJa, btnNein);
    setTabOrder(btnNein, BtnOk);

    StartStep(1, QStringLiteral("Laden...."));
}

TF_MsgDlg::~TF_MsgDlg() = default;

void TF_MsgDlg::setVisible(bool visible)
{
    // The layout runs only when a hidden dialog is about to appear, so a repeated show of a
    // visible one leaves Answer and the size alone.
    if (visible && !isVisible()) {
        // Lifts the fixed size left by an earlier show; otherwise the resize in Layout would be
        // held to the old dimensions.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        FormShow();
        setFixedSize(size());
        CentreOnFirstShow();
    }
    QDialog::setVisible(visible);
}

void TF_MsgDlg::done(int result)
{
    // The placement is saved while the window is still on screen, because QDialog::done hides it.
    if (isVisible())
        SaveWindowPlacement(true);
    QDialog::done(result);
}

void TF_MsgDlg::FormShow()
{
    // The restore comes first, so the size computed from the text replaces a restored one.
    RestoreWindowPlacement(true);
    Layout();
}

void TF_MsgDlg::Layout()
{
    // Closing the dialog by any way other than Ja therefore counts as no.
    Answer = false;
    Memo1->clear();
    int w = 200;
    int memoWidth = 200;
    // The real width, rounded up: a width rounded down to whole pixels can be
    // a fraction too narrow for the text, which then wraps onto a second line.
    const QFontMetricsF metrics(font());
    // The pair \r\n is tried first, so a Windows line end counts as one break and not two. An
    // empty message gives one empty piece.
    const QStringList pieces = MsgText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &piece : pieces) {
        const int pieceWidth = piece.isEmpty() ? 0 : int(std::ceil(metrics.horizontalAdvance(piece)));
        if (pieceWidth > w) {
            // The widest piece sets the width, between 200 and 500 pixels; longer pieces wrap. A
            // piece of 320 pixels gives w = 320, a memo of 328 and a window of 8 + 320 + 32 = 360.
            w = std::min(pieceWidth, 500);
            memoWidth = w;
        }
    }
    memoWidth += 8;
    // Plain text shows any markup in a message literally.
    Memo1->setPlainText(pieces.join(QLatin1Char('\n')));

    // The memo's text area is its width less 4 pixels on either side.
    int lines = 0;
    for (const QString &piece : pieces)
        lines += WrappedLines(piece, Memo1->font(), memoWidth - 8);
    // Each line gets 13 + 3 = 16 pixels, so three lines make a memo of 48.
    const int memoHeight = (std::abs(MemoFontHeight) + 3) * lines;
    Memo1->setGeometry(Memo1->x(), Memo1->y(), memoWidth, memoHeight);

    const int panelHeight = Memo1->y() + memoHeight + 8;
    const int windowWidth = Memo1->x() + w + 32;
    const int panelWidth = Memo1->x() + w + 8;
    Panel1->setGeometry(Panel1->x(), Panel1->y(), panelWidth, panelHeight);
    Label1->setGeometry(Label1->x(), Label1->y(), panelWidth - 16, Label1->height());
    // With one line the panel is 35 + 16 + 8 = 59 high and the window 8 + 59 + 25 + 16 = 108,
    // which leaves 8 pixels above and below the buttons.
    const int clientHeight = Panel1->y() + panelHeight + BtnOk->height() + 16;
    resize(windowWidth, clientHeight);

    const int buttonTop = Panel1->y() + panelHeight + 8;
    BtnOk->move((windowWidth - BtnOk->width()) / 2, buttonTop);
    BtnJa->move(windowWidth / 2 - 4 - BtnJa->width(), buttonTop);
    btnNein->move(windowWidth / 2 + 4, buttonTop);
}

void TF_MsgDlg::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // A disabled OK button marks a question, so this depends on the button states that Configure
    // sets through ShowButton.
    const bool question = !BtnOk->isEnabled();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (question)
            BtnJaClick();
        else
            BtnOKClick();
        // Zero tells the caller through the reference that the key has been used up.
        key = 0;
        break;
    case Qt::Key_Escape:
        if (question)
            BtnNeinClick();
        else
            BtnOKClick();
        key = 0;
        break;
    default:
        break;
    }
}

bool TF_MsgDlg::FocusNextPrevControl(bool next)
{
    // focusNextPrevChild is protected in QWidget, so the dialog class itself has to make the call.
    return focusNextPrevChild(next);
}

void TF_MsgDlg::BtnJaClick()
{
    Answer = true;
    // QDialog turns close into a reject, which ends in done. The result of exec is therefore the
    // same for both answers, and only Answer tells them apart.
    close();
}

void TF_MsgDlg::BtnNeinClick()
{
    Answer = false;
    close();
}

void TF_MsgDlg::BtnOKClick()
{
    close();
}

void TF_MsgDlg::paintEvent(QPaintEvent *)
{
    PaintWindow();
}

void TF_MsgDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape were handled by the key preview; keep QDialog's own
    // accept and reject from running a second time.
    if (IsEnterOrEscape(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TF_MsgDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (ShowHook()) {
        QPointer<TF_MsgDlg> self(this);
        // The hook runs from the event loop once the show event is finished. By then the dialog
        // may be gone or hidden, or the hook replaced, so all three are checked again.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() && ShowHook())
                ShowHook()(*self);
        });
    }
}

TMsgDlgShowHook SetMsgDlgShowHook(TMsgDlgShowHook hook)
{
    // The old hook is handed back so that a caller can reinstate it later.
    TMsgDlgShowHook previous = std::move(ShowHook());
    ShowHook() = std::move(hook);
    return previous;
}

namespace {

/**
 * Runs show on a dialog made for this one message: a message that comes up
 * while another is showing gets its own dialog, and its place and size come
 * from the settings file as every window's do.
 */
template <typename Show> auto WithMessageDialog(Show show)
{
    TF_MsgDlg dialog;
    return show(dialog);
}

void Configure(TF_MsgDlg &dialog, const QString &text, const QString &caption, const QString &heading, bool question)
{
    // Layout reads MsgText only when the dialog is shown, so setting it here is enough.
    dialog.MsgText = text;
    dialog.setWindowTitle(caption);
    TVorFormBasis::ShowButton(dialog.BtnJa, question);
    TVorFormBasis::ShowButton(dialog.btnNein, question);
    TVorFormBasis::ShowButton(dialog.BtnOk, !question);
    dialog.Label1->setText(heading);
}

} // namespace

bool MsgFrage(const QString &text)
{
    return WithMessageDialog([&](TF_MsgDlg &dialog) {
        Configure(dialog, text, QStringLiteral("Achtung"), QStringLiteral("Frage"), true);
        dialog.exec();
        // Answer has to be read here, since the dialog is destroyed as soon as WithMessageDialog
        // returns.
        return dialog.Answer;
    });
}

// Override cursors form a stack, so every level is popped; they are not put back after the
// message.
void MsgFehler(const QString &text)
{
    // An hourglass left by a long operation must not stay over the error.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    WithMessageDialog([&](TF_MsgDlg &dialog) {
        Configure(dialog, text, QStringLiteral("Warnung"), QStringLiteral("Fehler"), false);
        dialog.exec();
    });
}

void MsgHinweis(const QString &text)
{
    WithMessageDialog([&](TF_MsgDlg &dialog) {
        Configure(dialog, text, QStringLiteral("Information"), QStringLiteral("Hinweis"), false);
        dialog.exec();
    });
}
