#include "SmoothShrink.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int WholeWeight = 1 << 14;

// What one target column (or row) reads: source pixels from first on, with their weights in
// 1/16384ths, which add up to 16384. The first pixel weighs what of it lies inside the target
// pixel, whole pixels the share a whole pixel has, and the last one what is left.
struct Span
{
    int first;
    int weightsAt; // index of the first weight in Spans::weights
    int count;
};

struct alignas(16) Quad
{
    std::array<qint32, 4> lanes;
};

struct Spans
{
    std::vector<Span> spans;
    std::vector<int> weights;
    std::vector<Quad> vectorWeights; // the weights, each in all four lanes
    int widest = 0;
};

// The same 16.16 fixed-point steps as Qt's smooth scaling, so that every weight is the same.
// A span never reaches past the source's edge: the share of a whole pixel is rounded up, so its
// pixels run out no later than the area it covers does.
Spans spansFor(int source, int target)
{
    Spans result;
    result.spans.reserve(static_cast<size_t>(target));
    const qint64 step = (qint64(source) << 16) / target;
    const int whole = ((target << 14) + source - 1) / source;
    qint64 position = 0;
    for (int i = 0; i < target; ++i, position += step) {
        Span span{static_cast<int>(position >> 16), static_cast<int>(result.weights.size()), 0};
        const int firstWeight = static_cast<int>(((0x10000 - (position & 0xffff)) * whole) >> 16);
        result.weights.push_back(firstWeight);
        int left = WholeWeight - firstWeight;
        for (; left > whole; left -= whole)
            result.weights.push_back(whole);
        result.weights.push_back(left);
        span.count = static_cast<int>(result.weights.size()) - span.weightsAt;
        result.widest = std::max(result.widest, span.count);
        result.spans.push_back(span);
    }
    for (const int weight : result.weights)
        result.vectorWeights.push_back({{weight, weight, weight, weight}});
    return result;
}

// Each source row averaged across: per target column, the weighted sums of blue, green, red and
// alpha, divided by 16 (dropping the remainder, as Qt does before it weighs the rows).
using RowSums = std::vector<quint32>;

inline const int *weightsOf(const Spans &spans, const Span &span)
{
    return spans.weights.data() + span.weightsAt;
}

// A span's pixels weighed and added, per channel; Count is the span's length when the compiler
// may unroll it, 0 when it is read from the span.
template <int Count>
[[gnu::target("sse4.1")]] inline __m128i weighedAcross(const QRgb *pixel, const Quad *weights, int count)
{
    const int n = Count ? Count : count;
    __m128i sum = _mm_setzero_si128();
    for (int k = 0; k < n; ++k) {
        const __m128i channels = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(pixel[k])));
        const __m128i weight = _mm_load_si128(reinterpret_cast<const __m128i *>(weights[k].lanes.data()));
        sum = _mm_add_epi32(sum, _mm_mullo_epi32(channels, weight));
    }
    return sum;
}

[[gnu::target("sse4.1")]] void sumAcrossSse41(const QRgb *row, const Spans &columns, quint32 *sums)
{
    const Quad *weights = columns.vectorWeights.data();
    for (const Span &span : columns.spans) {
        const QRgb *pixel = row + span.first;
        const Quad *spanWeights = weights + span.weightsAt;
        __m128i sum;
        switch (span.count) {
        case 2:
            sum = weighedAcross<2>(pixel, spanWeights, 2);
            break;
        case 3:
            sum = weighedAcross<3>(pixel, spanWeights, 3);
            break;
        default:
            sum = weighedAcross<0>(pixel, spanWeights, span.count);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums), _mm_srli_epi32(sum, 4));
        sums += 4;
    }
}

// Count as for weighedAcross(); the weights are the same for the whole target row.
template <int Count>
[[gnu::target("sse4.1")]] void sumDownSse41(const quint32 *const *rows, const int *weights, int count, int width, QRgb *target)
{
    const int n = Count ? Count : count;
    __m128i held[Count ? Count : 1]; // an unrolled row's weights stay in registers
    for (int k = 0; k < Count; ++k)
        held[k] = _mm_set1_epi32(weights[k]);
    for (int x = 0; x < width; ++x) {
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < n; ++k) {
            const __m128i across = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k] + 4 * x));
            sum = _mm_add_epi32(sum, _mm_mullo_epi32(across, Count ? held[k] : _mm_set1_epi32(weights[k])));
        }
        sum = _mm_srli_epi32(sum, 24);
        sum = _mm_packus_epi32(sum, sum);
        sum = _mm_packus_epi16(sum, sum);
        target[x] = static_cast<QRgb>(_mm_cvtsi128_si32(sum)) | 0xff000000u;
    }
}

[[gnu::target("sse4.1")]] void sumDown(const quint32 *const *rows, const int *weights, int count, int width, QRgb *target)
{
    switch (count) {
    case 2:
        return sumDownSse41<2>(rows, weights, count, width, target);
    case 3:
        return sumDownSse41<3>(rows, weights, count, width, target);
    default:
        return sumDownSse41<0>(rows, weights, count, width, target);
    }
}

// The last few source rows averaged across, as many as one target row reads at most: rows are
// read in order, so each is averaged once.
class RowsAcross
{
public:
    RowsAcross(const QImage &source, const Spans &columns, int widest)
        : FSource(source)
        , FColumns(columns)
        , FSums(static_cast<size_t>(widest), RowSums(4 * columns.spans.size()))
        , FHeld(static_cast<size_t>(widest), -1)
    {
    }

    const quint32 *row(int y)
    {
        const auto slot = static_cast<size_t>(y) % FSums.size();
        if (FHeld[slot] != y) {
            const auto *pixels = reinterpret_cast<const QRgb *>(FSource.constScanLine(y));
            sumAcrossSse41(pixels, FColumns, FSums[slot].data());
            FHeld[slot] = y;
        }
        return FSums[slot].data();
    }

private:
    const QImage &FSource;
    const Spans &FColumns;
    std::vector<RowSums> FSums;
    std::vector<int> FHeld;
};

} // namespace

QImage shrinkSmoothly(const QImage &source, QSize size)
{
    const auto byQt = [&] { return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); };
    if (source.format() != QImage::Format_RGB32 || size.isEmpty() || size.width() >= source.width()
        || size.height() >= source.height() || !__builtin_cpu_supports("sse4.1"))
        return byQt();
    const Spans columns = spansFor(source.width(), size.width());
    const Spans rows = spansFor(source.height(), size.height());
    RowsAcross across(source, columns, rows.widest);
    QImage target(size, QImage::Format_RGB32);
    std::vector<const quint32 *> read(static_cast<size_t>(rows.widest));
    for (int y = 0; y < size.height(); ++y) {
        const Span &span = rows.spans[static_cast<size_t>(y)];
        for (int k = 0; k < span.count; ++k)
            read[static_cast<size_t>(k)] = across.row(span.first + k);
        auto *line = reinterpret_cast<QRgb *>(target.scanLine(y));
        sumDown(read.data(), weightsOf(rows, span), span.count, size.width(), line);
    }
    return target;
}
