#include "print/plxpicture.h"

#include "print/jpegdecoder.h"
#include "print/wmfconverter.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

TPlxPicture::TPlxPicture(TKind kind) : m_kind(kind) {}

TPlxPicture::~TPlxPicture() = default;

bool TPlxPicture::KindOf(const QString &path, TKind &kind)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("WMF"))
        kind = TKind::Metafile;
    else if (suffix == QLatin1String("BMP"))
        kind = TKind::Bitmap;
    else if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG"))
        kind = TKind::Jpeg;
    else
        return false;
    return true;
}

std::unique_ptr<TPlxPicture> TPlxPicture::Load(const QString &path, TKind kind, QString &error)
{
    std::unique_ptr<TPlxPicture> picture(new TPlxPicture(kind));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (kind == TKind::Metafile) {
        if (!TWmfConverter::ReadSize(bytes, picture->m_size, error))
            return nullptr;
        picture->m_metafile = bytes;
        // A metafile libwmf reads but cannot play is a template error now, not a gap on the page later.
        if (picture->Played(picture->m_size, error).isNull())
            return nullptr;
        return picture;
    }
    if (kind == TKind::Jpeg) {
        if (!TJpegDecoder::Decode(bytes, picture->m_image, error))
            return nullptr;
    } else if (!picture->m_image.loadFromData(bytes, "BMP")) {
        error = QStringLiteral("Bitmap image is not valid");
        return nullptr;
    }
    picture->m_size = picture->m_image.size();
    return picture;
}

void TPlxPicture::Draw(QPainter &painter, const QRect &target) const
{
    if (target.isEmpty())
        return;
    if (m_kind == TKind::Metafile) {
        QString error;
        const QImage &played = Played(target.size(), error);
        if (played.isNull())
            return; // cannot happen for a picture that played when it was read, short of memory
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, played.size() != target.size());
        painter.drawImage(target, played);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, m_image);
    painter.restore();
}

const QImage &TPlxPicture::Played(const QSize &target, QString &error) const
{
    // Played at the target's own pixel size, so it is as sharp as the surface
    // allows, but never larger than the limit: a picture of that many pixels
    // would neither be made quickly nor be accepted by the image reader.
    QSize size = target;
    const qint64 pixels = qint64(target.width()) * target.height();
    if (pixels > MaxPlayedPixels) {
        const double factor = std::sqrt(double(MaxPlayedPixels) / double(pixels));
        size = QSize(std::max(1, int(target.width() * factor)), std::max(1, int(target.height() * factor)));
    }
    for (qsizetype i = 0; i < m_played.size(); ++i) {
        if (m_played.at(i).size() == size) {
            m_played.move(i, 0);
            return m_played.first();
        }
    }
    QImage image;
    if (!TWmfConverter::Render(m_metafile, size, image, error)) {
        static const QImage none;
        return none;
    }
    m_played.prepend(image);
    if (m_played.size() > 3)
        m_played.removeLast();
    return m_played.first();
}
