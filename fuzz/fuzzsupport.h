#pragma once
// Helpers shared by the fuzz targets.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

/** The input as bytes. */
inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

/** A folder of this process for the files the readers take by name. */
inline const QString &FuzzFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mivo-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

/** Writes bytes to the file name in the fuzz folder and returns its path. */
inline QString FuzzFile(const QString &name, const QByteArray &bytes)
{
    const QString path = FuzzFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(bytes);
    return path;
}

/** Stops the run with a message when an expected property does not hold. */
#define FUZZ_CHECK(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                        \
            abort();                                                                                                   \
        }                                                                                                              \
    } while (false)
