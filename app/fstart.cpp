/*
 * Shows a picture, a text and a progress bar while start-up keeps the GUI thread busy. Step()
 * records the new position and text and hands them to PaintNow() only at intervals, so Position()
 * and Text() can be ahead of what is on screen. PaintNow() moves the recorded state into the
 * widgets, paints at once and lets waiting events through. The constructor draws the picture once
 * through SplashPicture(), which builds a QPixmap and therefore needs the application object to
 * exist.
 */
#include "app/fstart.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

QPixmap SplashPicture()
{
    QPixmap pixmap(450, 190);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 190);
    sky.setColorAt(0.0, QColor(250, 242, 205));
    sky.setColorAt(1.0, QColor(236, 214, 160));
    // A new QPixmap holds undefined pixels, so the gradient has to cover all of it before anything
    // else is drawn.
    p.fillRect(pixmap.rect(), sky);

    // A sitting cat in silhouette on the right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(182, 85, 14));
    p.drawEllipse(QRectF(330, 85, 80, 90)); // body
    p.drawEllipse(QRectF(345, 45, 50, 48)); // head
    QPainterPath ears;
    ears.moveTo(350, 60);
    ears.lineTo(352, 30);
    ears.lineTo(368, 50);
    ears.moveTo(390, 60);
    ears.lineTo(388, 30);
    ears.lineTo(372, 50);
    p.drawPath(ears);
    QPainterPath tail;
    tail.moveTo(405, 160);
    tail.cubicTo(445, 150, 440, 110, 425, 100);
    QPen tailPen(QColor(182, 85, 14), 9, Qt::SolidLine, Qt::RoundCap);
    p.strokePath(tail, tailPen);

    // Text is drawn with the pen, which was switched off for the cat; without a new one the title
    // would stay invisible.
    p.setPen(QColor(203, 129, 4));
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(24, 30, 300, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MIVO"));
    QFont sub(QStringLiteral("Verdana"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(QColor(120, 70, 20));
    p.drawText(QRect(26, 100, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Das Büro der Katzenausstellung"));
    p.setPen(QPen(QColor(210, 133, 41), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

TFStart::TFStart(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FStart"));
    setWindowTitle(QStringLiteral("Start"));
    // 190 for the picture plus 34 for the panel below it; these heights have to change together.
    setFixedSize(450, 224);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    setFont(verdana);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(0, 0, 450, 190);
    m_picture->setPixmap(SplashPicture());

    m_version = new QLabel(QStringLiteral(" Version"), m_picture);
    m_version->setObjectName(QStringLiteral("LabelVersion"));
    m_version->setGeometry(26, 130, 200, 20);
    m_version->setText(QStringLiteral("2.00"));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(0, 190, 450, 34);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 3);
    layout->setSpacing(1);
    m_label = new QLabel(QStringLiteral("Laden ...."), panel);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(10);
    m_progress->setMinimum(0);
    m_progress->setMaximum(35);
    m_progress->setValue(0);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);

    // Centres the window: with an available area of 1920 × 1040 at the origin, (959, 519) less
    // (224, 111) gives (735, 408). Without a screen the position is left alone.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFStart::Step(int count, const QString &text)
{
    // Stops at the maximum: at 34 of 35, a step of 3 gives 35.
    m_position = std::min(m_progress->maximum(), m_position + count);
    m_text = text;
    // Painted at most every 40 ms and at the end: the eye sees no more, and each painting delays the start.
    constexpr int PaintInterval = 40;
    // The timer is invalid until the first painting, so the first step always paints. With later
    // steps 10 and 45 ms after it, the first of them is only recorded and the second paints the
    // sum of both.
    if (m_painted.isValid() && m_painted.elapsed() < PaintInterval && m_position < m_progress->maximum())
        return;
    PaintNow();
}

void TFStart::PaintNow()
{
    m_progress->setValue(m_position);
    m_label->setText(m_text);
    repaint();
    m_painted.start();
    // The one place where start-up lets the window system catch up, so the
    // splash stays painted while the program is busy.
    QCoreApplication::processEvents();
}

void TFStart::KeepBehindDialogs()
{
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    // Changing a window flag hides the window, so its visibility is read beforehand and a visible
    // splash is shown again. One that was already hidden stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible)
        show();
}

int TFStart::Position() const
{
    return m_position;
}

int TFStart::Maximum() const
{
    return m_progress->maximum();
}

QString TFStart::Text() const
{
    return m_text;
}
