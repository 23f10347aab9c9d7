#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

/** A picture placed by the GRAPHIC command: a bitmap, a JPEG image or a Windows metafile. */
class TPlxPicture
{
public:
    enum class TKind { Bitmap, Jpeg, Metafile };

    ~TPlxPicture();
    TPlxPicture(const TPlxPicture &) = delete;
    TPlxPicture &operator=(const TPlxPicture &) = delete;

    /**
     * The picture kind for a file name by its extension (case-insensitive):
     * .WMF, .BMP, .JPG, .JPEG. False for any other extension.
     */
    static bool KindOf(const QString &path, TKind &kind);

    /**
     * Loads the file at path as kind. Null with the reason (English, as the
     * template reader's messages) in error when the file cannot be read.
     */
    static std::unique_ptr<TPlxPicture> Load(const QString &path, TKind kind, QString &error);

    TKind Kind() const { return m_kind; }
    /** The picture's own width in its pixels (metafiles: at 96 dots per inch). */
    int Width() const { return m_size.width(); }
    /** The picture's own height in its pixels. */
    int Height() const { return m_size.height(); }

    /**
     * Draws the picture stretched into target. A metafile is played once for
     * each target size; a target larger than MaxPlayedPixels is played at
     * the largest resolution within that limit and stretched, which still
     * prints sharply (about 400 dots per inch for a whole A4 page).
     */
    void Draw(QPainter &painter, const QRect &target) const;

    /** Pixel count above which a metafile is played smaller and stretched. */
    static constexpr qint64 MaxPlayedPixels = 16'000'000;

private:
    explicit TPlxPicture(TKind kind);

    TKind m_kind;
    QSize m_size;
    // Bitmaps and JPEG images: the decoded picture.
    QImage m_image;
    // Metafiles: the file's bytes and the pictures played from them, newest
    // first, for the last few target sizes (preview and printer alternate).
    QByteArray m_metafile;
    mutable QList<QImage> m_played;
    /** The played picture for target size, playing it when it is not kept yet; null when libwmf fails. */
    const QImage &Played(const QSize &target, QString &error) const;
};
