#include "JpegWriter.h"

#include <QByteArray>
#include <QImage>
#include <QSaveFile>

#include <csetjmp>
#include <iterator>
#include <cstdio>

#include <jpeglib.h>

using namespace Qt::StringLiterals;

namespace {

// High enough for a photograph shown at two thirds of its size; higher would add to the
// program's start, which decodes it, for no visible gain.
constexpr int kQuality = 80;
constexpr UINT16 kDotsPerInch = 300;

// libjpeg reports fatal errors through error_exit, which must not return. We jump
// back into encodeRgb(); everything on that path is plain C data, so nothing with a
// destructor is skipped.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Collects the compressed stream in fixed chunks and hands them to a QByteArray that
// lives in the caller's frame, outside the region a longjmp can cross.
struct ByteArrayDestination {
    jpeg_destination_mgr pub;
    QByteArray *output;
    JOCTET chunk[16384];
};

struct JpegJob {
    jpeg_compress_struct cinfo;
    ErrorManager error;
    ByteArrayDestination destination;
};

[[noreturn]] void onFatalError(j_common_ptr cinfo)
{
    auto *manager = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void startChunk(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(cinfo->dest);
    dest->pub.next_output_byte = dest->chunk;
    dest->pub.free_in_buffer = sizeof dest->chunk;
}

boolean flushFullChunk(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(cinfo->dest);
    dest->output->append(reinterpret_cast<const char *>(dest->chunk), sizeof dest->chunk);
    startChunk(cinfo);
    return TRUE;
}

void flushLastChunk(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(cinfo->dest);
    const auto used = static_cast<qsizetype>(sizeof dest->chunk - dest->pub.free_in_buffer);
    dest->output->append(reinterpret_cast<const char *>(dest->chunk), used);
}

void configure(jpeg_compress_struct &cinfo, int width, int height)
{
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, kQuality, TRUE);

    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = kDotsPerInch;
    cinfo.Y_density = kDotsPerInch;

    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // The shortest progressive script: the DC of all components, then each component's AC in
    // one scan. The usual script's successive-approximation refinement scans would double the
    // time the program spends decoding the photograph at start-up, and every further scan
    // costs some more (splitting the luma's AC in two, 5 % of the decode).
    static const jpeg_scan_info scans[] = {
        {3, {0, 1, 2, 0}, 0, 0, 0, 0}, // DC of all components
        {1, {0, 0, 0, 0}, 1, 63, 0, 0}, // luma
        {1, {2, 0, 0, 0}, 1, 63, 0, 0}, // red chroma
        {1, {1, 0, 0, 0}, 1, 63, 0, 0}, // blue chroma
    };
    cinfo.scan_info = scans;
    cinfo.num_scans = static_cast<int>(std::size(scans));
}

// Only trivially destructible locals here: a libjpeg error longjmps to the setjmp below.
bool encodeRgb(JpegJob *job, const uchar *pixels, int width, int height, qsizetype stride)
{
    jpeg_compress_struct &cinfo = job->cinfo;
    cinfo.err = jpeg_std_error(&job->error.pub);
    job->error.pub.error_exit = onFatalError;
    job->error.message[0] = '\0';
    if (setjmp(job->error.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }

    jpeg_create_compress(&cinfo);
    job->destination.pub.init_destination = startChunk;
    job->destination.pub.empty_output_buffer = flushFullChunk;
    job->destination.pub.term_destination = flushLastChunk;
    cinfo.dest = &job->destination.pub;

    configure(cinfo, width, height);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<uchar *>(pixels + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool writeJpeg(const QImage &image, const QString &path, QString *error)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray encoded;
    JpegJob job{};
    job.destination.output = &encoded;
    if (!encodeRgb(&job, rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine())) {
        *error = u"JPEG encoding failed: %1"_s.arg(QString::fromLocal8Bit(job.error.message));
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() || !file.commit()) {
        *error = u"cannot write %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}
