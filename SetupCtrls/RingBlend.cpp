#include "RingBlend.h"

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Extended = long double;

constexpr float InsideWeight = 0.16f;
constexpr Extended InsideLimit = 0.5929L; // radius 0.77, squared

// The weight of the ring colour in the ring band (r2 from 0.5929 up to 1), before the look's
// strength and before a doubled ring's doubling.
//
// Each step here is one operation on single-precision values whose exact result extended
// precision holds, rounded once to single precision: single-precision arithmetic gives the very
// same value, and so does the single-precision square root (a square root rounded to extended
// and then to single precision is rounded correctly, extended having more than twice the
// digits plus two).
float ringWeight(float r2)
{
    const float t = std::sqrt(r2);
    return 1.0f - std::fabs(t - 0.875f) * 8.0f; // t - 0.875 is exact: t lies within [0.77, 1)
}

// A doubled ring's weight: twice the weight, folded back below 1 where it has turned the base
// white.
float doubledWeight(float w, bool &toWhite)
{
    w *= 2.0f;
    toWhite = w > 1.0f;
    return toWhite ? 2.0f - w : w;
}

// A pixel's blue, green, red and alpha as doubles, two to a register.
struct Channels
{
    __m128d blueGreen;
    __m128d redAlpha;
};

Channels channelsOf(QRgb pixel)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero);
    const __m128i ints = _mm_unpacklo_epi16(words, zero);
    return {_mm_cvtepi32_pd(ints), _mm_cvtepi32_pd(_mm_srli_si128(ints, 8))};
}

// base * v + colour * w in each channel, rounded to the nearest integer, halves to the even one
// (the conversion's default rounding), as extended precision gives it; opaque. Double precision
// gives the same: both products are exact (8 by 24 significant bits), and so is their sum, a
// multiple of 2^-44 below 2^9, whenever w >= 2^-21 (v = 1 - w rounded is a multiple of 2^-24
// for any w in [0, 1]). A smaller w leaves the sum within 2^-12 of base, where no rounding of it
// can cross a half. The sum never exceeds 255.5: v + w is 1 within 2^-24.
QRgb blendPixel(const Channels &base, float v, const Channels &colour, float w)
{
    const __m128d vv = _mm_set1_pd(v), ww = _mm_set1_pd(w);
    const __m128i blueGreen =
        _mm_cvtpd_epi32(_mm_add_pd(_mm_mul_pd(base.blueGreen, vv), _mm_mul_pd(colour.blueGreen, ww)));
    const __m128i redAlpha = _mm_cvtpd_epi32(_mm_add_pd(_mm_mul_pd(base.redAlpha, vv), _mm_mul_pd(colour.redAlpha, ww)));
    const __m128i ints = _mm_unpacklo_epi64(blueGreen, redAlpha);
    const __m128i words = _mm_packs_epi32(ints, ints);
    return static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | 0xff000000u;
}

// Inside the ring every pixel gets the same weights, so each channel's result depends only on
// the pixel's own value: worked out once for all 256.
struct InsideBlend
{
    std::array<quint8, 256> red, green, blue;

    InsideBlend(float strength, const Channels &colour)
    {
        const float w = InsideWeight * strength;
        const float v = 1.0f - w;
        for (int base = 0; base < 256; ++base) {
            const auto index = static_cast<size_t>(base);
            const QRgb grey = blendPixel(channelsOf(qRgb(base, base, base)), v, colour, w);
            red[index] = static_cast<quint8>(qRed(grey));
            green[index] = static_cast<quint8>(qGreen(grey));
            blue[index] = static_cast<quint8>(qBlue(grey));
        }
    }

    QRgb operator()(QRgb pixel) const
    {
        return qRgb(red[qRed(pixel)], green[qGreen(pixel)], blue[qBlue(pixel)]);
    }
};

// The squares of the normalised coordinates of each column or row: -1 at the first, +1 at
// the last. They are exact in extended precision, so computing them once changes nothing.
std::vector<Extended> normalisedSquares(int max)
{
    const float step = static_cast<float>(2.0L / max);
    std::vector<Extended> squares(static_cast<size_t>(max) + 1);
    for (int i = 0; i <= max; ++i) {
        const float n = static_cast<float>(i * static_cast<Extended>(step) - 1.0L);
        squares[static_cast<size_t>(i)] = static_cast<Extended>(n) * n;
    }
    return squares;
}

// One look being blended: its strength, its inside table and the rows it reads and writes.
struct LookPass
{
    float strength;
    bool doubled;
    InsideBlend inside;
    QImage *bitmap;
};

// Blends the looks in one pass over the pixels of source: the geometry of a pixel (its r2,
// whether it lies inside, in the ring band or outside, and its ring weight) is worked out once
// for all the looks. Each look's bitmap is read from source (which may be that very bitmap) and
// written in place; pixels outside the ellipse are copied from source when copyOutside is set,
// left as they are otherwise.
template <std::size_t Count>
void blendLooks(const QImage &source, int xMax, int yMax, const Channels &ring, const LookPass *looks, bool copyOutside)
{
    const std::vector<Extended> nx2 = normalisedSquares(xMax);
    const std::vector<Extended> ny2 = normalisedSquares(yMax);
    const Channels white = channelsOf(qRgb(255, 255, 255));
    std::array<QRgb *, Count> rows{};

    for (int y = 0; y <= yMax; ++y) {
        for (std::size_t k = 0; k < Count; ++k)
            rows[k] = reinterpret_cast<QRgb *>(looks[k].bitmap->scanLine(y));
        const auto *sourceRow = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        const Extended rowSquare = ny2[static_cast<size_t>(y)];
        for (int x = 0; x <= xMax; ++x) {
            const float r2 = static_cast<float>(nx2[static_cast<size_t>(x)] + rowSquare);
            const QRgb pixel = sourceRow[x];
            if (r2 >= 1.0f) {
                if (copyOutside)
                    for (std::size_t k = 0; k < Count; ++k)
                        rows[k][x] = pixel;
                continue;
            }
            if (r2 < InsideLimit) {
                for (std::size_t k = 0; k < Count; ++k)
                    rows[k][x] = looks[k].inside(pixel);
                continue;
            }
            const float single = ringWeight(r2);
            bool toWhite = false;
            const float doubled = doubledWeight(single, toWhite);
            const Channels underneath = channelsOf(pixel);
            for (std::size_t k = 0; k < Count; ++k) {
                const LookPass &look = looks[k];
                const float w = (look.doubled ? doubled : single) * look.strength;
                const Channels &base = look.doubled && toWhite ? white : underneath;
                rows[k][x] = blendPixel(base, 1.0f - w, ring, w);
            }
        }
    }
}

} // namespace

void BlendRing(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const Channels ring = channelsOf(colour);
    const LookPass look{strength, doubled, InsideBlend(strength, ring), &bitmap};
    blendLooks<1>(bitmap, xMax, yMax, ring, &look, false);
}

void BlendRings(const QImage &underneath, int xMax, int yMax, QRgb colour, std::initializer_list<RingLook> looks)
{
    const bool hasRing = xMax > 0 && yMax > 0;
    // A ring on the whole bitmap writes every pixel: the looks need no copy of underneath first.
    const bool writesEveryPixel = hasRing && xMax == underneath.width() - 1 && yMax == underneath.height() - 1;
    std::vector<LookPass> passes;
    passes.reserve(looks.size());
    const Channels ring = channelsOf(colour);
    for (const RingLook &look : looks) {
        if (writesEveryPixel) {
            *look.bitmap = QImage(underneath.size(), underneath.format());
            look.bitmap->setDevicePixelRatio(underneath.devicePixelRatio());
        } else {
            *look.bitmap = underneath.copy();
        }
        passes.push_back({look.strength, look.doubled, InsideBlend(look.strength, ring), look.bitmap});
    }
    if (!hasRing)
        return;
    if (passes.size() == 3) { // a highlight's rest, bright and lit looks
        blendLooks<3>(underneath, xMax, yMax, ring, passes.data(), writesEveryPixel);
        return;
    }
    for (const LookPass &pass : passes)
        blendLooks<1>(underneath, xMax, yMax, ring, &pass, writesEveryPixel);
}
