// Decoding the board photograph: the program's decoder against the plain libjpeg loop that
// djpeg runs (RGB scanlines into memory, no file output), on the same bytes: wall time,
// interleaved, and the instructions of one decode of each under callgrind.
// Usage: bench_decode [--instructions] | --only ours|djpeg
#include "BenchTable.h"
#include "Callgrind.h"
#include "JpegDecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <jpeglib.h>

namespace {

// Decodes the whole picture in memory with libjpeg's default settings and returns its rows packed
// one after another, without padding. The caller checks that the result is not empty.
std::vector<unsigned char> djpegLoop(const QByteArray &jpeg)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    // The error manager must be in place before the decompressor is created, since creation can
    // already report errors. The standard handler exits the process on a fatal error, so
    // undecodable data never returns from here.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from the array's bytes, so jpeg has to stay alive and unchanged until
    // decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // The output sizes are final only after jpeg_start_decompress. A row of 400 pixels with 3
    // components takes 1200 bytes.
    const size_t stride = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    std::vector<unsigned char> pixels(stride * cinfo.output_height);
    // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out afresh
    // before each call.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

} // namespace

// Named for callgrind's --toggle-collect: one decode each, nothing else counted.
extern "C" [[gnu::noinline]] void benchDecodeOurs(const QByteArray &jpeg)
{
    const QImage image = decodeJpeg(jpeg);
    if (image.isNull())
        std::abort();
}

extern "C" [[gnu::noinline]] void benchDecodeDjpeg(const QByteArray &jpeg)
{
    if (djpegLoop(jpeg).empty())
        std::abort();
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QFile file(QStringLiteral(BOARD_JPEG_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray jpeg = file.readAll();

    // This is the mode the callgrind runs below start: one decode without warm-up or table, so
    // little else runs. Any word other than "ours" selects the djpeg loop.
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--only")) {
        (arguments[2] == QLatin1String("ours") ? benchDecodeOurs : benchDecodeDjpeg)(jpeg);
        return 0;
    }

    constexpr int runs = 301;
    for (int warm = 0; warm < 20; ++warm) {
        benchDecodeOurs(jpeg);
        benchDecodeDjpeg(jpeg);
    }
    std::vector<double> ours, djpeg;
    // Alternating the two decoders spreads changes in machine load or clock speed over both
    // series.
    for (int i = 0; i < runs; ++i) {
        ours.push_back(bench::wallTime([&] { benchDecodeOurs(jpeg); }));
        djpeg.push_back(bench::wallTime([&] { benchDecodeDjpeg(jpeg); }));
    }
    const bench::Spread o = bench::spread(ours), d = bench::spread(djpeg);
    // The goal is tested on unrounded medians: 10.4 ms against 10.0 ms passes at 1.040, 10.6 ms
    // fails at 1.060.
    bench::row("photograph decode, wall time", bench::describe(o, "ms", 3), bench::describe(d, "ms", 3) + " djpeg loop",
               bench::format("%.3f", o.median / d.median), "≤ 1.05×", o.median <= 1.05 * d.median);

    if (arguments.contains(QLatin1String("--instructions"))) {
        const QString self = QCoreApplication::applicationFilePath();
        // Starts this same executable again under callgrind. The function name must match the
        // symbol exactly, which is why both decode functions are extern "C".
        const auto count = [&](const char *which, const char *function) {
            const std::optional<double> n = bench::callgrindInstructions(
                self, {QStringLiteral("--only"), QLatin1String(which)}, QLatin1String(function));
            if (!n) {
                std::fprintf(stderr, "bench_decode: callgrind run failed\n");
                std::exit(1);
            }
            return *n / 1e6;
        };
        const double oursCount = count("ours", "benchDecodeOurs"), djpegCount = count("djpeg", "benchDecodeDjpeg");
        bench::row("photograph decode, instructions (callgrind)", bench::format("%.2f M", oursCount),
                   bench::format("%.2f M djpeg loop", djpegCount), bench::format("%.3f", oursCount / djpegCount),
                   "≤ 1.05×", oursCount <= 1.05 * djpegCount);
    }
    return 0;
}
