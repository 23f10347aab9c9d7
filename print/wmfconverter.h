#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

/**
 * Plays a Windows metafile into SVG with libwmf, so that Qt SVG can draw it
 * at any size on any surface.
 */
class TWmfConverter
{
public:
    /**
     * Converts the metafile at path. size receives the picture's own size in
     * pixels at 96 dots per inch, as the metafile's header gives it. False
     * with an English message in error when the file cannot be read.
     */
    static bool ToSvg(const QString &path, QByteArray &svg, QSize &size, QString &error);
};
