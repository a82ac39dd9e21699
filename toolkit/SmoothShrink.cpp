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

// Two neighbouring pixels' weights as the multiply-add across a pair wants them: the first
// pixel's and the second's side by side, once for each channel. Each span has as many pairs as
// the widest needs, the weights past its own end nothing.
struct alignas(16) WeightPair
{
    std::array<qint16, 8> lanes;
};

struct Spans
{
    std::vector<Span> spans;
    std::vector<int> weights;
    std::vector<WeightPair> weightPairs;
    int widest = 0;
    int pairsPerSpan = 0;
    // Leading spans weighed without a branch, as a pair and a third pixel that lies in the row:
    // all but the last one or two when no span is wider than three pixels (shrinking by less
    // than two), none otherwise.
    int quickSpans = 0;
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
    result.pairsPerSpan = std::max(2, (result.widest + 1) / 2);
    for (const Span &span : result.spans) {
        const auto weight = [&](int k) {
            return k < span.count ? static_cast<qint16>(result.weights[static_cast<size_t>(span.weightsAt + k)]) : qint16(0);
        };
        for (int k = 0; k < 2 * result.pairsPerSpan; k += 2) {
            const qint16 first = weight(k), second = weight(k + 1);
            result.weightPairs.push_back({{first, second, first, second, first, second, first, second}});
        }
        if (result.widest <= 3 && span.first + 3 <= source && result.quickSpans == &span - result.spans.data())
            ++result.quickSpans;
    }
    return result;
}

// Each source row averaged across: per target column, the weighted sums of blue, green, red and
// alpha, divided by 16 (dropping the remainder, as Qt does before it weighs the rows).
using RowSums = std::vector<quint32>;

inline const int *weightsOf(const Spans &spans, const Span &span)
{
    return spans.weights.data() + span.weightsAt;
}

// Two neighbouring pixels (or the last one alone) as 16-bit channels, each channel's pair side
// by side: blue, blue, green, green, red, red, alpha, alpha.
[[gnu::target("sse4.1")]] inline __m128i pairByChannel(const QRgb *pixel, bool alone)
{
    const __m128i bytes = alone ? _mm_cvtsi32_si128(static_cast<int>(pixel[0]))
                                : _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pixel));
    const __m128i order = _mm_setr_epi8(0, -128, 4, -128, 1, -128, 5, -128, 2, -128, 6, -128, 3, -128, 7, -128);
    return _mm_shuffle_epi8(bytes, order);
}

inline __m128i load(const WeightPair &pair)
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(pair.lanes.data()));
}

// A target column's sums, divided by 16 as the rows' weights want them.
inline void storeAcross(quint32 *sums, __m128i sum)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(sums), _mm_srli_epi32(sum, 4));
}

// Weights fit 16 bits (at most 16384) and a pair's sum 32, so one multiply-add weighs two pixels.
[[gnu::target("sse4.1")]] void sumAcrossSse41(const QRgb *row, const Spans &columns, quint32 *sums)
{
    // Held here, as the stores below may alias anything the compiler would read again.
    const WeightPair *const pairs = columns.weightPairs.data();
    const Span *const spans = columns.spans.data();
    const int count = static_cast<int>(columns.spans.size());
    const int quick = columns.quickSpans;
    int i = 0;
    for (; i < quick; ++i, sums += 4) {
        const QRgb *pixel = row + spans[i].first;
        const WeightPair *pair = pairs + 2 * i;
        const __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairByChannel(pixel, false), load(pair[0])),
                                          _mm_madd_epi16(pairByChannel(pixel + 2, true), load(pair[1])));
        storeAcross(sums, sum);
    }
    for (; i < count; ++i, sums += 4) {
        const Span &span = spans[i];
        const WeightPair *pair = pairs + i * columns.pairsPerSpan;
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < span.count; k += 2, ++pair)
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pairByChannel(row + span.first + k, k + 1 == span.count), load(*pair)));
        storeAcross(sums, sum);
    }
}

// One target pixel's channels from the rows averaged across: the sums' top eight bits.
template <int Count>
[[gnu::target("sse4.1")]] inline __m128i summedDown(const quint32 *const *rows, const __m128i *held, const int *weights, int n, int x)
{
    __m128i sum = _mm_setzero_si128();
    for (int k = 0; k < n; ++k) {
        const __m128i across = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k] + 4 * x));
        sum = _mm_add_epi32(sum, _mm_mullo_epi32(across, Count ? held[k] : _mm_set1_epi32(weights[k])));
    }
    return _mm_srli_epi32(sum, 24);
}

// Count is the span's length when the compiler may unroll it, 0 when it is read from the span;
// the weights are the same for the whole target row.
template <int Count>
[[gnu::target("sse4.1")]] void sumDownSse41(const quint32 *const *rows, const int *weights, int count, int width, QRgb *target)
{
    const int n = Count ? Count : count;
    __m128i held[Count ? Count : 1]; // an unrolled row's weights stay in registers
    for (int k = 0; k < Count; ++k)
        held[k] = _mm_set1_epi32(weights[k]);
    const auto pixelAt = [&](int x) { return summedDown<Count>(rows, held, weights, n, x); };
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    int x = 0;
    for (; x + 4 <= width; x += 4) { // four pixels packed and stored at once
        const __m128i firstTwo = _mm_packus_epi32(pixelAt(x), pixelAt(x + 1));
        const __m128i lastTwo = _mm_packus_epi32(pixelAt(x + 2), pixelAt(x + 3));
        const __m128i four = _mm_or_si128(_mm_packus_epi16(firstTwo, lastTwo), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + x), four);
    }
    for (; x < width; ++x) {
        const __m128i one = _mm_packus_epi32(pixelAt(x), pixelAt(x));
        target[x] = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one))) | 0xff000000u;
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
    RowsAcross(const SourceRows &source, const Spans &columns, int widest)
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
            sumAcrossSse41(FSource(y), FColumns, FSums[slot].data());
            FHeld[slot] = y;
        }
        return FSums[slot].data();
    }

private:
    const SourceRows &FSource;
    const Spans &FColumns;
    std::vector<RowSums> FSums;
    std::vector<int> FHeld;
};

} // namespace

bool shrinksRowByRow(QSize source, QSize target)
{
    return !target.isEmpty() && target.width() < source.width() && target.height() < source.height()
           && __builtin_cpu_supports("sse4.1");
}

QImage shrinkRowByRow(QSize sourceSize, const SourceRows &source, QSize size)
{
    const Spans columns = spansFor(sourceSize.width(), size.width());
    const Spans rows = spansFor(sourceSize.height(), size.height());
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

QImage shrinkSmoothly(const QImage &source, QSize size)
{
    if (source.format() != QImage::Format_RGB32 || !shrinksRowByRow(source.size(), size))
        return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return shrinkRowByRow(source.size(), [&](int y) { return reinterpret_cast<const QRgb *>(source.constScanLine(y)); }, size);
}
