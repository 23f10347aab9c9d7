#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/** Decodes JPEG pictures with libjpeg (decompression only). */
class TJpegDecoder
{
public:
    /**
     * Decodes the bytes of a JPEG file into a 24-bit picture. Grey and CMYK
     * pictures are converted to RGB. False with libjpeg's message in error
     * when the data is no readable JPEG.
     */
    static bool Decode(const QByteArray &data, QImage &image, QString &error);
};
