#include "print/wmfconverter.h"

#include <QFile>
#include <cstring>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace {

// Frees the libwmf API, and with it every block that libwmf allocated.
struct TWmfApi
{
    wmfAPI *Api = nullptr;
    ~TWmfApi()
    {
        if (Api)
            wmf_api_destroy(Api);
    }
};

QString WmfErrorText(wmf_error_t code)
{
    switch (code) {
    case wmf_E_InsMem:
        return QStringLiteral("Out of memory");
    case wmf_E_BadFile:
        return QStringLiteral("Metafile is not valid");
    case wmf_E_BadFormat:
        return QStringLiteral("Metafile has an unknown format");
    case wmf_E_EOF:
        return QStringLiteral("Metafile ends too early");
    case wmf_E_DeviceError:
        return QStringLiteral("Metafile cannot be drawn");
    default:
        return QStringLiteral("Metafile cannot be read (error %1)").arg(int(code));
    }
}

} // namespace

bool TWmfConverter::ToSvg(const QString &path, QByteArray &svg, QSize &size, QString &error)
{
    svg.clear();
    size = QSize();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        error = WmfErrorText(wmf_E_BadFile);
        return false;
    }

    TWmfApi api;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmf_error_t result = wmf_api_create(&api.Api, flags, &options);
    if (result != wmf_E_None) {
        error = WmfErrorText(result);
        return false;
    }
    result = wmf_mem_open(api.Api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size()));
    if (result != wmf_E_None) {
        error = WmfErrorText(result);
        return false;
    }
    wmfD_Rect bbox;
    result = wmf_scan(api.Api, 0, &bbox);
    if (result != wmf_E_None) {
        wmf_mem_close(api.Api);
        error = WmfErrorText(result);
        return false;
    }
    unsigned int width = 0;
    unsigned int height = 0;
    wmf_display_size(api.Api, &width, &height, 96.0, 96.0);
    if (width == 0 || height == 0) {
        wmf_mem_close(api.Api);
        error = WmfErrorText(wmf_E_BadFile);
        return false;
    }

    wmf_svg_t *device = WMF_SVG_GetData(api.Api);
    device->out = wmf_stream_create(api.Api, nullptr);
    device->Description = const_cast<char *>("metafile");
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    result = wmf_play(api.Api, 0, &bbox);
    char *buffer = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api.Api, device->out, &buffer, &length);
    device->out = nullptr;
    wmf_mem_close(api.Api);
    if (result != wmf_E_None || !buffer) {
        error = WmfErrorText(result != wmf_E_None ? result : wmf_E_DeviceError);
        return false;
    }
    svg = QByteArray(buffer, qsizetype(length));
    // libwmf writes fills as half transparent unless the background mode is
    // opaque; on the metafile's own platform a solid brush always covers.
    svg.replace("fill-opacity:0.5;", "fill-opacity:1.0;");
    size = QSize(int(width), int(height));
    return true;
}
