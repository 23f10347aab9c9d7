/*
 * Reads metafiles held in memory through libwmf, to find their size or to turn them into a
 * picture. Both public methods copy the bytes, open them in a TWmfSession and scan them before
 * anything else, because libwmf's display size and its playback build on the scan. ReadSize
 * prefers the numbers of a placeable header, while Render collects a PNG from libwmf in a byte
 * array and decodes it. The session releases libwmf's memory on every way out.
 */
#include "print/wmfconverter.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace {

// The libwmf API with libwmf's raster device on a metafile in memory. Its
// destructor frees the API and with it every block libwmf allocated.
class TWmfSession
{
public:
    TWmfSession() = default;
    ~TWmfSession()
    {
        if (m_api) {
            if (m_opened)
                wmf_mem_close(m_api);
            wmf_api_destroy(m_api);
        }
    }
    TWmfSession(const TWmfSession &) = delete;
    TWmfSession &operator=(const TWmfSession &) = delete;

    // Call it once per session, and keep bytes alive and unchanged as long as the session lives:
    // libwmf reads from this buffer instead of taking a copy.
    wmf_error_t Open(QByteArray &bytes)
    {
        wmfAPI_Options options;
        std::memset(&options, 0, sizeof options);
        options.function = wmf_gd_function;
        // WMF_OPT_FUNCTION makes libwmf look at options.function, which selects the gd raster
        // device. Render depends on that choice when it fetches the device data.
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        wmf_error_t result = wmf_api_create(&m_api, flags, &options);
        if (result != wmf_E_None) {
            // libwmf hands back a partly made API on failure; it must still be freed.
            return result;
        }
        result = wmf_mem_open(m_api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size()));
        // Remembered so that the destructor closes the stream only when it was really opened.
        m_opened = result == wmf_E_None;
        return result;
    }

    wmfAPI *Api() const { return m_api; }

private:
    wmfAPI *m_api = nullptr;
    bool m_opened = false;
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

// A placeable metafile begins with the key 9AC6CDD7h, a handle, its bounding
// box (left, top, right, bottom as 16-bit signed) and its units per inch.
bool PlaceableSize(const QByteArray &bytes, QSize &size)
{
    // The whole placeable header takes 22 bytes; the last field read here ends at byte 16.
    if (bytes.size() < 22)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromLittleEndian<quint32>(data) != 0x9AC6CDD7u)
        return false;
    const int left = qFromLittleEndian<qint16>(data + 6);
    const int top = qFromLittleEndian<qint16>(data + 8);
    const int right = qFromLittleEndian<qint16>(data + 10);
    const int bottom = qFromLittleEndian<qint16>(data + 12);
    const int inch = qFromLittleEndian<quint16>(data + 14);
    // Zero would be a division by zero below. On false, ReadSize falls back to the size libwmf
    // works out.
    if (inch <= 0)
        return false;
    // abs allows for boxes with swapped edges. A box from 0 to 2880 at 1440 units per inch gives
    // 2880 * 96 / 1440 = 192 pixels.
    size = QSize(int(std::lround(std::abs(right - left) * 96.0 / inch)),
                 int(std::lround(std::abs(bottom - top) * 96.0 / inch)));
    return true;
}

} // namespace

bool TWmfConverter::ReadSize(const QByteArray &bytes, QSize &size, QString &error)
{
    size = QSize();
    // Declared before session and therefore destroyed after it. The data() call in Open detaches
    // the copy, so libwmf never gets a pointer into the caller's bytes.
    QByteArray copy = bytes;
    TWmfSession session;
    wmf_error_t result = session.Open(copy);
    wmfD_Rect bbox;
    // The box itself is not used here; the scan checks the records and prepares wmf_display_size.
    if (result == wmf_E_None)
        result = wmf_scan(session.Api(), 0, &bbox);
    if (result != wmf_E_None) {
        error = WmfErrorText(result);
        return false;
    }
    if (!PlaceableSize(bytes, size)) {
        unsigned int width = 0;
        unsigned int height = 0;
        wmf_display_size(session.Api(), &width, &height, 96.0, 96.0);
        size = QSize(int(width), int(height));
    }
    // Catches a width or height of zero, for example from a header whose left and right edges are
    // equal.
    if (size.isEmpty()) {
        error = WmfErrorText(wmf_E_BadFile);
        return false;
    }
    return true;
}

bool TWmfConverter::Render(const QByteArray &bytes, const QSize &size, QImage &image, QString &error)
{
    // Reset first, so that each failure leaves a null image behind.
    image = QImage();
    if (size.isEmpty()) {
        error = WmfErrorText(wmf_E_DeviceError);
        return false;
    }
    QByteArray copy = bytes;
    TWmfSession session;
    wmf_error_t result = session.Open(copy);
    wmfD_Rect bbox;
    if (result == wmf_E_None)
        result = wmf_scan(session.Api(), 0, &bbox);
    if (result != wmf_E_None) {
        error = WmfErrorText(result);
        return false;
    }
    // The raster device writes a PNG through our sink; libwmf frees its own image afterwards.
    QByteArray png;
    wmf_gd_t *device = WMF_GD_GetData(session.Api());
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    // The lambda captures nothing, since only then does it convert to a C function pointer; png
    // reaches it through context. It appends because the PNG may come in several pieces, and
    // returning length reports the piece as fully taken.
    device->sink.function = [](void *context, char *buffer, int length) -> int {
        static_cast<QByteArray *>(context)->append(buffer, length);
        return length;
    };
    device->file = nullptr;
    // The scanned box is fitted to width by height pixels, so the proportions of the picture
    // follow the caller's size.
    device->bbox = bbox;
    device->width = unsigned(size.width());
    device->height = unsigned(size.height());
    result = wmf_play(session.Api(), 0, &bbox);
    if (result != wmf_E_None) {
        error = WmfErrorText(result);
        return false;
    }
    // Also catches a playback that reported success but delivered no PNG data, as an empty array
    // does not decode.
    if (!image.loadFromData(png, "PNG") || image.size() != size) {
        image = QImage();
        error = WmfErrorText(wmf_E_DeviceError);
        return false;
    }
    return true;
}
