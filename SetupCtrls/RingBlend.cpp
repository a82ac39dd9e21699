#include "RingBlend.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Extended = long double;

constexpr float InsideWeight = 0.16f;
constexpr Extended InsideLimit = 0.5929L; // radius 0.77, squared

// The weight of the ring colour in the ring band (r2 from 0.5929 up to 1), before the look's
// strength. Sets toWhite when a doubled ring has turned the base white.
//
// Each step here is one operation on single-precision values whose exact result extended
// precision holds, rounded once to single precision: single-precision arithmetic gives the very
// same value, and so does the single-precision square root (a square root rounded to extended
// and then to single precision is rounded correctly, extended having more than twice the
// digits plus two).
float ringWeight(float r2, bool doubled, bool &toWhite)
{
    toWhite = false;
    const float t = std::sqrt(r2);
    float w = 1.0f - std::fabs(t - 0.875f) * 8.0f; // t - 0.875 is exact: t lies within [0.77, 1)
    if (doubled) {
        w *= 2.0f;
        if (w > 1.0f) {
            toWhite = true;
            w = 2.0f - w;
        }
    }
    return w;
}

// Rounds to the nearest integer, halves to the even one (the default rounding mode). The sum
// of the two products is exact in extended precision.
int blendChannel(int base, float v, int colour, float w)
{
    return static_cast<int>(std::lrint(base * static_cast<Extended>(v) + colour * static_cast<Extended>(w)));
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

} // namespace

void BlendRing(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const std::vector<Extended> nx2 = normalisedSquares(xMax);
    const std::vector<Extended> ny2 = normalisedSquares(yMax);
    const int red = qRed(colour), green = qGreen(colour), blue = qBlue(colour);
    const InsideBlend inside(strength, colour);

    for (int y = 0; y <= yMax; ++y) {
        auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x <= xMax; ++x) {
            const float r2 = static_cast<float>(nx2[static_cast<size_t>(x)] + ny2[static_cast<size_t>(y)]);
            if (r2 >= 1.0f)
                continue;
            if (r2 < InsideLimit) {
                row[x] = inside(row[x]);
                continue;
            }
            bool toWhite = false;
            const float w = ringWeight(r2, doubled, toWhite) * strength;
            const float v = 1.0f - w;
            const QRgb base = toWhite ? qRgb(255, 255, 255) : row[x];
            row[x] = qRgb(blendChannel(qRed(base), v, red, w), blendChannel(qGreen(base), v, green, w),
                          blendChannel(qBlue(base), v, blue, w));
        }
    }
}
