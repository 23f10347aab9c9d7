// Draws the show-office logo that the document templates place at their top
// (templates/LOGO.JPG): a round badge with a cat's head. Run it once after
// changing the drawing and commit the picture it writes.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// Both sides are curves whose control point lies at the middle of the straight edge, moved 8
// pixels outwards, so they bulge slightly. For Ear(175, 95, 120, 265, 260) the control points are
// (139.5, 177.5) and (228, 177.5). baseLeft must be the smaller x, or the sides bend inwards.
QPainterPath Ear(double tipX, double tipY, double baseLeft, double baseRight, double baseY)
{
    QPainterPath path;
    path.moveTo(baseLeft, baseY);
    path.quadTo((baseLeft + tipX) / 2.0 - 8, (baseY + tipY) / 2.0, tipX, tipY);
    path.quadTo((baseRight + tipX) / 2.0 + 8, (baseY + tipY) / 2.0, baseRight, baseY);
    path.closeSubpath();
    return path;
}

// An almond 68 pixels wide. A quadratic curve reaches only half way to its control point, so the
// offsets of 30 give a height of 15 above and below the centre.
QPainterPath Eye(double cx, double cy)
{
    QPainterPath path;
    path.moveTo(cx - 34, cy);
    path.quadTo(cx, cy - 30, cx + 34, cy);
    path.quadTo(cx, cy + 30, cx - 34, cy);
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Aufruf: mivo-make-logo DATEI.JPG\n";
        return 2;
    }

    const QColor orange(210, 133, 41);
    const QColor brown(120, 62, 18);
    const QColor cream(250, 242, 205);

    // Without an alpha channel, like JPEG itself; the white fill is what shows in the corners
    // outside the badge.
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Badge: cream disc with an orange double ring.
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    // Each smaller disc covers the middle of the one before, so the order makes the rings: orange
    // from 290 to 268, white to 258, orange to 246, then cream.
    p.drawEllipse(QPointF(300, 300), 290, 290);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(300, 300), 268, 268);
    p.setBrush(orange);
    p.drawEllipse(QPointF(300, 300), 258, 258);
    p.setBrush(cream);
    p.drawEllipse(QPointF(300, 300), 246, 246);

    // Head with ears.
    p.setBrush(brown);
    // The brown ears come before the head, which hides their bases; the orange inner ears follow
    // after it and stay on top.
    p.drawPath(Ear(175, 95, 120, 265, 260));
    p.drawPath(Ear(425, 95, 335, 480, 260));
    p.drawEllipse(QPointF(300, 330), 190, 160);
    p.setBrush(orange);
    p.drawPath(Ear(180, 135, 150, 240, 250));
    p.drawPath(Ear(420, 135, 360, 450, 250));

    // Eyes, nose, mouth.
    p.setBrush(QColor(245, 200, 80));
    p.drawPath(Eye(230, 300));
    p.drawPath(Eye(370, 300));
    p.setBrush(QColor(30, 20, 10));
    p.drawEllipse(QPointF(230, 300), 8, 22);
    p.drawEllipse(QPointF(370, 300), 8, 22);
    p.setBrush(QColor(235, 150, 150));
    QPainterPath nose;
    nose.moveTo(282, 360);
    nose.lineTo(318, 360);
    nose.lineTo(300, 382);
    nose.closeSubpath();
    p.drawPath(nose);

    QPen line(cream, 6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(300, 382), QPointF(300, 402));
    // Angles are in sixteenths of a degree: starting at 180 degrees and turning 180
    // counterclockwise draws the lower half. The two arcs meet at (300, 392), on the line below
    // the nose.
    p.drawArc(QRectF(262, 372, 38, 40), 180 * 16, 180 * 16);
    p.drawArc(QRectF(300, 372, 38, 40), 180 * 16, 180 * 16);

    // Whiskers.
    line.setWidth(4);
    // The painter keeps its own copy of the pen, so the new width takes effect only when it is set
    // again.
    p.setPen(line);
    // The whiskers start 16 pixels apart and end 34 apart, which fans them out: on the left, i =
    // -1 runs from (250, 369) to (130, 336) and i = 1 from (250, 401) to (130, 404).
    for (int i = -1; i <= 1; ++i) {
        p.drawLine(QPointF(250, 385 + i * 16), QPointF(130, 370 + i * 34));
        p.drawLine(QPointF(350, 385 + i * 16), QPointF(470, 370 + i * 34));
    }
    p.end();

    // The format is named explicitly, so the picture is a JPEG whatever the file's extension.
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 92)) {
        QTextStream(stderr) << "Das Bild konnte nicht gespeichert werden: " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
