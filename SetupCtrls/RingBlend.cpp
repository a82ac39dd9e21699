#include "RingBlend.h"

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

// base * v + colour * w rounded to the nearest integer, halves to the even one (the default
// rounding mode), as extended precision gives it. Double precision gives the same: both
// products are exact (8 by 24 significant bits), and so is their sum, a multiple of 2^-44 below
// 2^9, whenever w >= 2^-21 (v = 1 - w rounded is a multiple of 2^-24 for any w in [0, 1]). A
// smaller w leaves the sum within 2^-12 of base, where no rounding of it can cross a half.
int blendChannel(int base, float v, int colour, float w)
{
    return static_cast<int>(std::lrint(base * static_cast<double>(v) + colour * static_cast<double>(w)));
}

// Inside the ring every pixel gets the same weights, so each channel's result depends only on
// the pixel's own value: worked out once for all 256.
struct InsideBlend
{
    std::array<quint8, 256> red, green, blue;

    InsideBlend(float strength, QRgb colour)
    {
        const float w = InsideWeight * strength;
        const float v = 1.0f - w;
        for (int base = 0; base < 256; ++base) {
            const auto index = static_cast<size_t>(base);
            red[index] = static_cast<quint8>(blendChannel(base, v, qRed(colour), w));
            green[index] = static_cast<quint8>(blendChannel(base, v, qGreen(colour), w));
            blue[index] = static_cast<quint8>(blendChannel(base, v, qBlue(colour), w));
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
// written in place; pixels outside the ellipse are left as they are.
template <std::size_t Count>
void blendLooks(const QImage &source, int xMax, int yMax, QRgb colour, const LookPass *looks)
{
    const std::vector<Extended> nx2 = normalisedSquares(xMax);
    const std::vector<Extended> ny2 = normalisedSquares(yMax);
    const int red = qRed(colour), green = qGreen(colour), blue = qBlue(colour);
    const QRgb white = qRgb(255, 255, 255);
    std::array<QRgb *, Count> rows{};

    for (int y = 0; y <= yMax; ++y) {
        for (std::size_t k = 0; k < Count; ++k)
            rows[k] = reinterpret_cast<QRgb *>(looks[k].bitmap->scanLine(y));
        const auto *sourceRow = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        const Extended rowSquare = ny2[static_cast<size_t>(y)];
        for (int x = 0; x <= xMax; ++x) {
            const float r2 = static_cast<float>(nx2[static_cast<size_t>(x)] + rowSquare);
            if (r2 >= 1.0f)
                continue;
            const QRgb pixel = sourceRow[x];
            if (r2 < InsideLimit) {
                for (std::size_t k = 0; k < Count; ++k)
                    rows[k][x] = looks[k].inside(pixel);
                continue;
            }
            const float single = ringWeight(r2);
            bool toWhite = false;
            const float doubled = doubledWeight(single, toWhite);
            for (std::size_t k = 0; k < Count; ++k) {
                const LookPass &look = looks[k];
                const float w = (look.doubled ? doubled : single) * look.strength;
                const float v = 1.0f - w;
                const QRgb base = look.doubled && toWhite ? white : pixel;
                rows[k][x] = qRgb(blendChannel(qRed(base), v, red, w), blendChannel(qGreen(base), v, green, w),
                                  blendChannel(qBlue(base), v, blue, w));
            }
        }
    }
}

} // namespace

void BlendRing(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const LookPass look{strength, doubled, InsideBlend(strength, colour), &bitmap};
    blendLooks<1>(bitmap, xMax, yMax, colour, &look);
}

void BlendRings(const QImage &underneath, int xMax, int yMax, QRgb colour, std::initializer_list<RingLook> looks)
{
    std::vector<LookPass> passes;
    passes.reserve(looks.size());
    for (const RingLook &look : looks) {
        *look.bitmap = underneath.copy();
        passes.push_back({look.strength, look.doubled, InsideBlend(look.strength, colour), look.bitmap});
    }
    if (xMax <= 0 || yMax <= 0)
        return;
    if (passes.size() == 3) { // a highlight's rest, bright and lit looks
        blendLooks<3>(underneath, xMax, yMax, colour, passes.data());
        return;
    }
    for (const LookPass &pass : passes)
        blendLooks<1>(underneath, xMax, yMax, colour, &pass);
}
