// Decoding the board photograph: the program's decoder against the plain libjpeg loop that
// djpeg runs (RGB scanlines into memory, no file output), interleaved, medians and ratio.
#include "JpegDecoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

std::vector<unsigned char> djpegLoop(const QByteArray &jpeg)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    std::vector<unsigned char> pixels(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

template <typename Decode>
double timeOnce(Decode &&decode)
{
    QElapsedTimer timer;
    timer.start();
    decode();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    QFile file(QStringLiteral(BOARD_JPEG_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray jpeg = file.readAll();

    constexpr int runs = 301;
    std::vector<double> ours, djpeg, qt;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(timeOnce([&] { return decodeJpeg(jpeg); }));
        djpeg.push_back(timeOnce([&] { return djpegLoop(jpeg); }));
        qt.push_back(timeOnce([&] { return QImage::fromData(jpeg, "JPEG"); }));
    }
    const double o = median(ours), d = median(djpeg), q = median(qt);
    std::printf("decode board.jpg (median of %d): settings %.3f ms, djpeg loop %.3f ms, ratio %.3f"
                " (Qt's image plugin %.3f ms, ratio %.3f)\n",
                runs, o, d, o / d, q, q / d);
    return 0;
}
