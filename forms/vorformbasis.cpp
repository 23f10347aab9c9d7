#include "forms/vorformbasis.h"

#include "base/notifier.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "forms/backgroundtexture.h"
#include "forms/blending.h"
#include "records/optionen.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

const QColor PanelColor(250, 242, 205);
const QColor TextureTone(246, 218, 146);

struct FrameColor
{
    int r, g, b;
};
constexpr FrameColor TopLeftCorner{230, 166, 68};
constexpr FrameColor TopRightCorner{230, 160, 67};
constexpr FrameColor BottomLeftCorner{230, 160, 67};
constexpr FrameColor BottomRightCorner{181, 124, 55};
constexpr FrameColor TopEdge{210, 133, 43};
constexpr FrameColor BottomEdge{214, 131, 34};
constexpr FrameColor LeftEdge{213, 143, 57};
constexpr FrameColor RightEdge{202, 135, 48};
constexpr double FrameOpacity = 0.7;

void Frame(QImage &buffer, int x, int y, FrameColor c)
{
    BlendPixel(buffer, x, y, FrameOpacity, c.r, c.g, c.b);
}

QRect VirtualDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

QSize ScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

/**
 * Keeps the range [start, start + length) within the screen: moves it, then
 * shrinks it. Reckoned in 64 bits: a settings file may hold any number, up to
 * the ends of the integer range, and the window must still come onto the screen.
 */
void Clamp(int &start, int &length, int screenLength, int desktopStart)
{
    qint64 s = start;
    qint64 l = length;
    if (s + l > screenLength)
        s = screenLength - l;
    if (s < desktopStart)
        s = desktopStart;
    if (s + l > screenLength)
        l = screenLength - s;
    start = int(s);
    length = int(l);
}

/** start moved back so that [start, start + length) ends on the screen, never before desktopStart (64 bits). */
int BackOnScreen(int start, int length, int screenLength, int desktopStart)
{
    if (qint64(start) + length > screenLength)
        return int(std::max<qint64>(qint64(screenLength) - length, desktopStart));
    return start;
}

} // namespace

TVorFormBasis::TVorFormBasis(QWidget *window) : m_window(window)
{
    InstallKeyHandling();
}

void TVorFormBasis::ColorPanels()
{
    const QList<TPanel *> panels = m_window->findChildren<TPanel *>(Qt::FindDirectChildrenOnly);
    for (TPanel *panel : panels)
        panel->SetColor(PanelColor);
}

void TVorFormBasis::ShowButton(TOrvaneImageButton *button, bool on)
{
    button->setVisible(on);
    button->setEnabled(on);
}

QColor TVorFormBasis::Color() const
{
    return m_window->palette().color(QPalette::Window);
}

void TVorFormBasis::SetColor(const QColor &color)
{
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, color);
    m_window->setPalette(palette);
}

QString TVorFormBasis::SectionName() const
{
    return m_window->objectName();
}

void TVorFormBasis::ComposeBackBuffer()
{
    const QSize size = m_window->size();
    if (BackBuffer.size() != size || BackBuffer.format() != QImage::Format_RGB888)
        BackBuffer = QImage(size, QImage::Format_RGB888);
    if (BackBuffer.isNull())
        return;

    // Tile the texture from the top-left corner, rows downwards.
    const QImage &texture = BackgroundTexture();
    const int tw = texture.width();
    const int th = texture.height();
    for (int y = 0; y < BackBuffer.height(); ++y) {
        uchar *line = BackBuffer.scanLine(y);
        const uchar *source = texture.constScanLine(y % th);
        for (int x = 0; x < BackBuffer.width(); x += tw) {
            const int count = std::min(tw, BackBuffer.width() - x);
            std::copy(source, source + 3 * count, line + 3 * x);
        }
    }

    // Frame and shadow every visible panel that is a direct child.
    const QList<TPanel *> panels = m_window->findChildren<TPanel *>(Qt::FindDirectChildrenOnly);
    for (const TPanel *panel : panels) {
        if (!panel->isVisibleTo(m_window))
            continue;
        const int L = panel->x();
        const int T = panel->y();
        const int R = L + panel->width();
        const int B = T + panel->height();
        if (L < 1 || T < 1 || BackBuffer.width() < R + 4 || BackBuffer.height() < B + 6)
            continue;
        Frame(BackBuffer, L - 1, T - 1, TopLeftCorner);
        Frame(BackBuffer, R, T - 1, TopRightCorner);
        Frame(BackBuffer, L - 1, B, BottomLeftCorner);
        Frame(BackBuffer, R, B, BottomRightCorner);
        for (int x = L; x <= R - 1; ++x) {
            Frame(BackBuffer, x, T - 1, TopEdge);
            Frame(BackBuffer, x, B, BottomEdge);
        }
        for (int y = T; y <= B - 1; ++y) {
            Frame(BackBuffer, L - 1, y, LeftEdge);
            Frame(BackBuffer, R, y, RightEdge);
        }
        DrawShadow(BackBuffer, L - 1, T - 1, R, B, 0.4, 3, 4, 2, 3);
    }
}

void TVorFormBasis::PaintWindow()
{
    ComposeBackBuffer();
    QPainter painter(m_window);
    painter.drawImage(0, 0, BackBuffer);
}

bool TVorFormBasis::PreviewKey(QKeyEvent *event)
{
    QWidget *control = m_window->focusWidget();
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((enter || key == Qt::Key_Escape) && !(control && TakesEnter(control))) {
        if (QPushButton *button = FindButton(key == Qt::Key_Escape)) {
            button->click();
            return true;
        }
    }
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && control && !WantsArrows(control) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        FocusNextPrevControl(key == Qt::Key_Right || key == Qt::Key_Down);
        return true;
    }
    int formKey = key;
    FormKeyDown(formKey, event->modifiers());
    return formKey == 0;
}

void TVorFormBasis::FormKeyDown(int &, Qt::KeyboardModifiers) {}

QPushButton *TVorFormBasis::FindButton(bool cancel) const
{
    const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->window() != m_window)
            continue;
        if (cancel ? button->property("Cancel").toBool() : button->isDefault())
            return button;
    }
    return nullptr;
}

void TVorFormBasis::RestoreWindowPlacement(bool withSize)
{
    if (withSize)
        ColorPanels();
    const TIniFile ini = Optionen.OpenIni();
    const QString section = SectionName();
    const QRect desktop = VirtualDesktop();
    const int storedLeft = ini.ReadInteger(section, QStringLiteral("Left"), -1);
    const int storedTop = ini.ReadInteger(section, QStringLiteral("Top"), -1);
    m_storedPosition = storedLeft >= desktop.left() && storedTop >= desktop.top();
    int left = std::max(storedLeft, desktop.left());
    int top = std::max(storedTop, desktop.top());
    const int storedWidth = withSize ? ini.ReadInteger(section, QStringLiteral("Width"), -1) : -1;
    const int storedHeight = withSize ? ini.ReadInteger(section, QStringLiteral("Height"), -1) : -1;
    const bool haveWidth = storedWidth >= 0;
    // A height counts only together with a width.
    const bool haveHeight = haveWidth && storedHeight >= 0;
    // A place stored beyond the right or bottom edge (a smaller screen than
    // last time) is moved back, or a modal dialog could open out of reach.
    const QSize screen = ScreenSize();
    int width = haveWidth ? storedWidth : m_window->width();
    int height = haveHeight ? storedHeight : m_window->height();
    if (haveWidth)
        Clamp(left, width, screen.width(), desktop.left());
    else
        left = BackOnScreen(left, width, screen.width(), desktop.left());
    if (haveHeight)
        Clamp(top, height, screen.height(), desktop.top());
    else
        top = BackOnScreen(top, height, screen.height(), desktop.top());
    PlaceClientArea(left, top, width, height);
    if (haveHeight)
        SetColor(TextureTone);
}

void TVorFormBasis::PlaceClientArea(int left, int top, int width, int height)
{
    // Left and Top are the client area's corner, as SaveWindowPlacement
    // stores them. A window manager's frame is known only some time after a
    // window is shown (if ever), so storing one corner and restoring the
    // other made windows creep by the height of the title bar.
    if (m_storedPosition) {
        m_window->setGeometry(left, top, width, height);
        return;
    }
    // Without a stored place (or with one beyond the desktop's top-left
    // corner) the whole window, frame included, goes to that corner.
    m_window->resize(width, height);
    m_window->move(left, top);
}

void TVorFormBasis::SaveWindowPlacement(bool withSize)
{
    TIniFile ini = Optionen.OpenIni();
    const QString section = SectionName();
    const QRect client = m_window->geometry();
    ini.BeginUpdate();
    ini.WriteInteger(section, QStringLiteral("Left"), client.left());
    ini.WriteInteger(section, QStringLiteral("Top"), client.top());
    if (withSize) {
        ini.WriteInteger(section, QStringLiteral("Width"), m_window->width());
        ini.WriteInteger(section, QStringLiteral("Height"), m_window->height());
    }
    if (ini.EndUpdate())
        return;
    // Every window saves its place when it closes, the message below too:
    // one failure is told once, not at every window.
    static QString reported;
    if (ini.LastError() == reported)
        return;
    reported = ini.LastError();
    Notify(TMessageKind::Fehler,
           QStringLiteral("Die Fensterposition konnte nicht gespeichert werden:\r\n") + ini.LastError());
}

void TVorFormBasis::ApplyMinTrackSize()
{
    if (MinTrackWidth >= 0 || MinTrackHeight >= 0)
        m_window->setMinimumSize(std::max(MinTrackWidth, 0), std::max(MinTrackHeight, 0));
}

void TVorFormBasis::CentreOnFirstShow()
{
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    if (Position != TFormPosition::poScreenCenter)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    m_window->move(area.left() + (area.width() - m_window->width()) / 2,
                   area.top() + (area.height() - m_window->height()) / 2);
}
