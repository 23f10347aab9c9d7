/*
 * Draws two folders and, while a timer runs, a sheet of paper on its way from the left one to the
 * right one. Play and Stop only set the timer and the frame number and ask for a repaint.
 * paintEvent works out the whole picture from that number and the widget's size, so a resize needs
 * no extra handling. One pass takes 16 frames of 70 ms, about 1.1 seconds.
 */
#include "exchange/busyanimation.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QColor Background(250, 242, 205);
const QColor FolderColor(226, 176, 72);
const QColor FolderEdge(170, 110, 20);

void drawFolder(QPainter &p, const QRectF &r)
{
    QPainterPath tab;
    // The tab starts 18 % of the height above the body and is 30 % high, so its lower part lies
    // behind the body, which is drawn later and covers it.
    tab.addRoundedRect(QRectF(r.left(), r.top() - r.height() * 0.18, r.width() * 0.4, r.height() * 0.3), 2, 2);
    p.setPen(QPen(FolderEdge, 1));
    p.setBrush(FolderColor.darker(110));
    p.drawPath(tab);
    p.setBrush(FolderColor);
    p.drawRoundedRect(r, 3, 3);
}

} // namespace

TBusyAnimation::TBusyAnimation(QWidget *parent) : QWidget(parent)
{
    // Qt then no longer clears the background, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(70);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % FrameCount;
        update();
    });
}

void TBusyAnimation::Play()
{
    m_frame = 0;
    m_timer.start();
    update();
}

void TBusyAnimation::Stop()
{
    m_timer.stop();
    m_frame = 0;
    update();
}

void TBusyAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Background);
    const qreal w = width();
    const qreal h = height();
    const qreal folderW = qMin(w * 0.22, h * 0.8);
    const qreal folderH = folderW * 0.7;
    const qreal baseY = h * 0.62;
    const QRectF from(w * 0.12, baseY - folderH / 2, folderW, folderH);
    const QRectF to(w * 0.88 - folderW, baseY - folderH / 2, folderW, folderH);
    drawFolder(p, from);
    drawFolder(p, to);
    if (!Playing())
        return;
    // The sheet follows an arc from the left folder to the right one.
    const qreal t = qreal(m_frame) / (FrameCount - 1);
    const QPointF start = from.center() - QPointF(0, folderH * 0.3);
    const QPointF end = to.center() - QPointF(0, folderH * 0.3);
    // t runs from 0 at frame 0 to 1 at frame 15; the sine lifts the sheet by almost 35 % of the
    // height halfway and by nothing at either end.
    const QPointF pos(start.x() + (end.x() - start.x()) * t, start.y() - std::sin(t * M_PI) * h * 0.35);
    const qreal sheetW = folderW * 0.45;
    const qreal sheetH = sheetW * 1.3;
    p.save();
    p.translate(pos);
    p.rotate(-20 + 40 * t);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-sheetW / 2, -sheetH / 2, sheetW, sheetH));
    p.setPen(QPen(QColor(160, 160, 160), 1));
    for (int line = 1; line <= 3; ++line) {
        const qreal y = -sheetH / 2 + sheetH * line / 4.5;
        p.drawLine(QPointF(-sheetW / 3, y), QPointF(sheetW / 3, y));
    }
    p.restore();
}
