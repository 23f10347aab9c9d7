#include "print/jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; it
// jumps back into Decode. Only C data lives between setjmp and longjmp.
struct TJpegErrorManager
{
    jpeg_error_mgr Public;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr info)
{
    auto *manager = reinterpret_cast<TJpegErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Jump, 1);
}

extern "C" void JpegOutputMessage(j_common_ptr)
{
    // Warnings of corrupt but readable data are not shown.
}

// Decodes into image, which the caller has created; returns false with the
// message in manager.Message. No C++ objects with destructors are created
// between setjmp and the end of the function.
bool DecodeInto(const unsigned char *bytes, unsigned long size, QImage &image, TJpegErrorManager &manager)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&manager.Public);
    manager.Public.error_exit = JpegErrorExit;
    manager.Public.output_message = JpegOutputMessage;
    manager.Message[0] = '\0';
    if (setjmp(manager.Jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        std::snprintf(manager.Message, sizeof manager.Message, "Picture too large (%u x %u)", info.output_width,
                      info.output_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    unsigned char *row = cmyk ? static_cast<unsigned char *>((*info.mem->alloc_small)(
                                    reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4))
                              : nullptr;
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        unsigned char *target = image.scanLine(y);
        JSAMPROW rowPointer = cmyk ? row : target;
        jpeg_read_scanlines(&info, &rowPointer, 1);
        if (cmyk) {
            // Adobe writes CMYK inverted; this is the usual conversion for such files.
            for (unsigned x = 0; x < info.output_width; ++x) {
                const unsigned k = row[x * 4 + 3];
                target[x * 3 + 0] = static_cast<unsigned char>(row[x * 4 + 0] * k / 255);
                target[x * 3 + 1] = static_cast<unsigned char>(row[x * 4 + 1] * k / 255);
                target[x * 3 + 2] = static_cast<unsigned char>(row[x * 4 + 2] * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool TJpegDecoder::Decode(const QByteArray &data, QImage &image, QString &error)
{
    TJpegErrorManager manager;
    QImage decoded;
    if (!DecodeInto(reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()),
                    decoded, manager)) {
        error = QString::fromLocal8Bit(manager.Message);
        image = QImage();
        return false;
    }
    image = decoded;
    return true;
}
