/*
 * Decodes JPEG data held in memory through libjpeg and turns its callback errors into JpegError.
 * Each stage function sets a jump target and returns false when an error jumps back to it; its
 * caller then throws with the stored message, outside any libjpeg frame. The reader's constructor
 * reads the header and starts decompression, so the size is known before the first row. Rows then
 * come in order, singly or all at once, before the stream is finished.
 */
#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// libjpeg reports errors through a callback that must not return. It jumps back to the
// stage function that called libjpeg; those functions hold only trivially destructible
// locals, so no C++ object is skipped by the jump.
struct ErrorManager
{
    // Must stay the first member: libjpeg knows only the base, and errorExit() casts that pointer
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    auto *manager = reinterpret_cast<ErrorManager *>(cinfo->err);
    manager->base.format_message(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// A corrupt-data warning (level -1) would leave grey or smeared blocks in the picture:
// treat it as an error. Trace messages (levels above 0) are dropped; nothing is logged.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        errorExit(cinfo);
}

struct Decompressor
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    bool created = false;

    Decompressor()
    {
        cinfo.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = errorExit;
        errors.base.emit_message = emitMessage;
    }
    ~Decompressor()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

bool startDecompress(Decompressor &d, const unsigned char *bytes, unsigned long size)
{
    // Each stage sets the jump anew, as jumping into a function that has already returned is
    // undefined.
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    // Reached only when creation did not jump out, so the destructor skips a decompressor that was
    // not created.
    d.created = true;
    // The bytes are not copied, so they must stay in place until decoding ends. Data that stops
    // too early raises a warning here, which emitMessage() makes an error.
    jpeg_mem_src(&d.cinfo, bytes, size);
    jpeg_read_header(&d.cinfo, TRUE);
    d.cinfo.out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32
    jpeg_start_decompress(&d.cinfo);
    return true;
}

bool readAllScanlines(Decompressor &d, JSAMPROW *rows)
{
    if (setjmp(d.errors.jump))
        return false;
    // One call may deliver fewer rows than asked for, so the position is read again each time
    // round.
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const JDIMENSION next = d.cinfo.output_scanline;
        jpeg_read_scanlines(&d.cinfo, rows + next, d.cinfo.output_height - next);
    }
    return true;
}

bool readScanline(Decompressor &d, JSAMPROW row)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
    return true;
}

bool finishDecompress(Decompressor &d)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

[[noreturn]] void fail(const Decompressor &d)
{
    throw JpegError(d.errors.message);
}

void start(Decompressor &d, QByteArrayView data)
{
    if (!startDecompress(d, reinterpret_cast<const unsigned char *>(data.data()), static_cast<unsigned long>(data.size())))
        fail(d);
}

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    return JpegRowReader(data).wholePicture();
}

struct JpegRowReader::Decoding : Decompressor
{
};

JpegRowReader::JpegRowReader(QByteArrayView data)
    : FDecoding(std::make_unique<Decoding>())
{
    start(*FDecoding, data);
    FRow.resize(FDecoding->cinfo.output_width);
}

JpegRowReader::~JpegRowReader() = default;

QSize JpegRowReader::size() const
{
    return {static_cast<int>(FDecoding->cinfo.output_width), static_cast<int>(FDecoding->cinfo.output_height)};
}

const QRgb *JpegRowReader::row(int y)
{
    // With FNextRow at 2, row(4) decodes rows 2, 3 and 4 and leaves the last in FRow; asking for
    // row 4 again decodes nothing.
    for (; FNextRow <= y; ++FNextRow) {
        if (!readScanline(*FDecoding, reinterpret_cast<JSAMPROW>(FRow.data())))
            fail(*FDecoding);
    }
    return FRow.data();
}

QImage JpegRowReader::wholePicture()
{
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull())
        throw JpegError("Not enough memory for the picture");
    std::vector<JSAMPROW> rows(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<size_t>(y)] = image.scanLine(y);
    if (!readAllScanlines(*FDecoding, rows.data()) || !finishDecompress(*FDecoding))
        fail(*FDecoding);
    return image;
}

void JpegRowReader::finish()
{
    // jpeg_finish_decompress() reports an error while rows are still unread, so the remaining ones
    // are decoded first.
    if (FNextRow < size().height())
        row(size().height() - 1);
    if (!finishDecompress(*FDecoding))
        fail(*FDecoding);
}
