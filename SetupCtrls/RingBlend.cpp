#include "RingBlend.h"

#include <cmath>
#include <vector>

namespace {

using Extended = long double;

constexpr float InsideWeight = 0.16f;
constexpr Extended InsideLimit = 0.5929L; // radius 0.77, squared
constexpr Extended PeakRadius = 0.875L;

// The weight of the ring colour at squared radius r2 (< 1), before the look's strength.
// Sets toWhite when a doubled ring has turned the base white.
float ringWeight(float r2, bool doubled, bool &toWhite)
{
    toWhite = false;
    if (r2 < InsideLimit)
        return InsideWeight;
    const float t = static_cast<float>(std::sqrt(static_cast<Extended>(r2)));
    float w = static_cast<float>(1.0L - std::fabs(t - PeakRadius) * 8.0L);
    if (doubled) {
        w = static_cast<float>(w * 2.0L);
        if (w > 1.0f) {
            toWhite = true;
            w = static_cast<float>(2.0L - w);
        }
    }
    return w;
}

// Rounds to the nearest integer, halves to the even one (the default rounding mode).
int blendChannel(int base, float v, int colour, float w)
{
    return static_cast<int>(std::lrint(base * static_cast<Extended>(v) + colour * static_cast<Extended>(w)));
}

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

    for (int y = 0; y <= yMax; ++y) {
        auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x <= xMax; ++x) {
            const float r2 = static_cast<float>(nx2[static_cast<size_t>(x)] + ny2[static_cast<size_t>(y)]);
            if (r2 >= 1.0f)
                continue;
            bool toWhite = false;
            const float w = static_cast<float>(ringWeight(r2, doubled, toWhite) * static_cast<Extended>(strength));
            const float v = static_cast<float>(1.0L - w);
            const QRgb base = toWhite ? qRgb(255, 255, 255) : row[x];
            row[x] = qRgb(blendChannel(qRed(base), v, red, w), blendChannel(qGreen(base), v, green, w),
                          blendChannel(qBlue(base), v, blue, w));
        }
    }
}
