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

// Blends one look in a pass over the pixels of source into bitmap, which may be source itself.
// Pixels outside the ellipse are copied from source when copyOutside is set, left as they are
// otherwise.
void blendLook(const QImage &source, QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled,
               bool copyOutside)
{
    const std::vector<Extended> nx2 = normalisedSquares(xMax);
    const std::vector<Extended> ny2 = normalisedSquares(yMax);
    const Channels ring = channelsOf(colour);
    const Channels white = channelsOf(qRgb(255, 255, 255));
    const InsideBlend inside(strength, ring);

    for (int y = 0; y <= yMax; ++y) {
        auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        const auto *sourceRow = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        const Extended rowSquare = ny2[static_cast<size_t>(y)];
        for (int x = 0; x <= xMax; ++x) {
            const float r2 = static_cast<float>(nx2[static_cast<size_t>(x)] + rowSquare);
            const QRgb pixel = sourceRow[x];
            if (r2 >= 1.0f) {
                if (copyOutside)
                    row[x] = pixel;
                continue;
            }
            if (r2 < InsideLimit) {
                row[x] = inside(pixel);
                continue;
            }
            bool toWhite = false;
            const float single = ringWeight(r2);
            const float weight = (doubled ? doubledWeight(single, toWhite) : single) * strength;
            row[x] = blendPixel(toWhite ? white : channelsOf(pixel), 1.0f - weight, ring, weight);
        }
    }
}

} // namespace

void BlendRing(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    blendLook(bitmap, bitmap, xMax, yMax, strength, colour, doubled, false);
}

QImage BlendRingOnCopy(const QImage &underneath, float strength, QRgb colour, bool doubled)
{
    const int xMax = underneath.width() - 1, yMax = underneath.height() - 1;
    if (xMax <= 0 || yMax <= 0)
        return underneath.copy();
    // The ring spans the whole bitmap, so every pixel is written: nothing is copied first.
    QImage look(underneath.size(), underneath.format());
    look.setDevicePixelRatio(underneath.devicePixelRatio());
    blendLook(underneath, look, xMax, yMax, strength, colour, doubled, true);
    return look;
}
