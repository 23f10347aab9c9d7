#include "print/plxpicture.h"

#include "print/jpegdecoder.h"
#include "print/wmfconverter.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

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
        // Played at the target's own pixel size, so it is as sharp as the surface allows.
        if (m_played.size() != target.size()) {
            QString error;
            if (!TWmfConverter::Render(m_metafile, target.size(), m_played, error))
                return;
        }
        painter.drawImage(target, m_played);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, m_image);
    painter.restore();
}
