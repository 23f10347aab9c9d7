#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

/**
 * Windows metafiles through libwmf: their own size, and a picture of them
 * played at any pixel size (libwmf's raster device, which keeps the
 * metafile's exact colours).
 */
class TWmfConverter
{
public:
    /**
     * Checks that bytes hold a metafile libwmf can read and gives its own
     * size in pixels at 96 dots per inch (from the placeable header when
     * there is one). False with an English message in error otherwise.
     */
    static bool ReadSize(const QByteArray &bytes, QSize &size, QString &error);

    /** Plays the metafile into a picture of size pixels on a white background. */
    static bool Render(const QByteArray &bytes, const QSize &size, QImage &image, QString &error);
};
