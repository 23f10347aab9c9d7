/*
 * Builds the search area shared by two windows: it creates the child widgets on the given panel,
 * places them at fixed pixel positions and returns the pointers. The heading is drawn as a picture
 * by TitlePicture. No signals are connected here, and the panel, as Qt parent, deletes the labels
 * it is given.
 */
#include "forms/searchpanel.h"

#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "forms/recordgrid.h"

#include <QLabel>
#include <QPainter>

QPixmap TitlePicture(const QString &text)
{
    const QFont font = PixelFont(QStringLiteral("Verdana"), 15, true);
    const QFontMetrics metrics(font);
    // The extra pixels leave room for the offset copy and the underline: a text 60 wide in a font
    // 18 high gives a 68 x 22 picture, with the line at y = 20.
    const int width = metrics.horizontalAdvance(text) + 8;
    const int height = metrics.height() + 4;
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(QColor(236, 214, 160));
    // The light copy goes first, one pixel right and down, so that the darker text drawn over it
    // seems raised.
    painter.drawText(QRect(2, 1, width - 2, height - 4), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(QColor(182, 85, 14));
    painter.drawText(QRect(1, 0, width - 2, height - 4), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(QPen(QColor(210, 133, 41), 1));
    painter.drawLine(1, height - 2, width - 2, height - 2);
    return picture;
}

TSearchPanel MakeSearchPanel(QWidget *panel, int fieldTop, int sortLabelWidth, int sortLabelHeight)
{
    TSearchPanel parts;
    parts.Image1 = new QLabel(panel);
    parts.Image1->setObjectName(QStringLiteral("Image1"));
    parts.Image1->setPixmap(TitlePicture(QStringLiteral("Suchen")));
    parts.Image1->setGeometry(QRect(QPoint(12, 6), parts.Image1->pixmap().size()));

    parts.SortLabel = new QLabel(panel);
    parts.SortLabel->setObjectName(QStringLiteral("SortLabel"));
    parts.SortLabel->setGeometry(12, 29, sortLabelWidth, sortLabelHeight);
    parts.SortLabel->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    parts.SortLabel->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));

    parts.SuchEdit = new TOrvane2DEdit(panel);
    parts.SuchEdit->setObjectName(QStringLiteral("SuchEdit"));
    parts.SuchEdit->setGeometry(12, fieldTop, 256, 22);

    parts.BtnSuch = new TOrvaneImageButton(panel);
    parts.BtnSuch->setObjectName(QStringLiteral("BtnSuch"));
    SetButtonPictures(parts.BtnSuch, QStringLiteral("OK"), QSize(41, 22));
    parts.BtnSuch->SetHotKey(QStringLiteral("S"));
    // The field ends at 12 + 256 = 268, which leaves a gap of six pixels; both are 22 high.
    parts.BtnSuch->move(274, fieldTop);

    parts.Button1 = AddHiddenButton(panel, QStringLiteral("Button1"), true);
    return parts;
}
