/*
 * Checks a highlight ring blended into pictures, in place by BlendRing and on a copy by
 * BlendRingOnCopy. Some tests compare single pixels of a one-colour picture with colours worked
 * out beforehand. Others run plainBlend, a second implementation, over repeatable noise and want
 * the same result at each pixel. Sizes too small for a ring are compared with the unchanged
 * picture instead. The tests share no state: each builds its own images.
 */
#include "RingBlend.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The alpha byte is FF because pixel() reports opaque colours for a Format_RGB32 image; with
// another alpha the comparisons against this constant would fail.
constexpr QRgb Photograph = 0xFF6496C8; // RGB(100, 150, 200)
constexpr QRgb Yellow = 0xFFFFFF00;

QImage uniform(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Photograph);
    return image;
}

// The blend written plainly from its rule, every quantity single precision computed from
// extended-precision operands: the program's faster blend must agree with it on every pixel.
void plainBlend(QImage &bitmap, int xMax, int yMax, float strength, QRgb colour, bool doubled)
{
    using Extended = long double;
    // Columns 0 to xMax are mapped onto -1 to 1, and rows likewise, so both limits must be at
    // least 1: a limit of 0 would divide by zero. With xMax 64 the step is 0.03125, and column 60
    // lands on 0.875.
    const float sx = static_cast<float>(2.0L / xMax), sy = static_cast<float>(2.0L / yMax);
    for (int y = 0; y <= yMax; ++y)
        for (int x = 0; x <= xMax; ++x) {
            const float nx = static_cast<float>(x * static_cast<Extended>(sx) - 1.0L);
            const float ny = static_cast<float>(y * static_cast<Extended>(sy) - 1.0L);
            const float r2 = static_cast<float>(static_cast<Extended>(nx) * nx + static_cast<Extended>(ny) * ny);
            // Radius 1 itself counts as outside. In a 65 x 65 picture the middle of the left edge
            // has nx -1 and ny 0, so it stays as it was.
            if (r2 >= 1.0f)
                continue;
            QRgb base = bitmap.pixel(x, y);
            float w = 0.16f;
            // 0.5929 is 0.77 squared, so the root is needed only in the ring. The flat inner
            // weight and the slope meet there: 1 - |0.77 - 0.875| * 8 = 0.16.
            if (!(r2 < 0.5929L)) {
                const float t = static_cast<float>(std::sqrt(static_cast<Extended>(r2)));
                // The weight peaks at 1 on radius 0.875 and falls to 0 at radius 1.
                w = static_cast<float>(1.0L - std::fabs(t - 0.875L) * 8.0L);
                if (doubled) {
                    w = static_cast<float>(w * 2.0L);
                    // A doubled weight from 1 to 2 runs from the pure colour to white: 1.5 becomes
                    // half colour over white, and 2 becomes weight 0 over white. This comes before
                    // the scaling by strength, so the exact peak is white at whatever strength.
                    if (w > 1.0f) {
                        base = qRgb(255, 255, 255);
                        w = static_cast<float>(2.0L - w);
                    }
                }
            }
            w = static_cast<float>(static_cast<Extended>(w) * strength);
            const float v = static_cast<float>(1.0L - w);
            const auto channel = [&](int b, int c) {
                // lrint follows the current rounding mode, by default halves to even: 177.5 gives
                // 178 and 202.5 gives 202. Adding a half and truncating would give 203 for the
                // second.
                return static_cast<int>(std::lrint(b * static_cast<Extended>(v) + c * static_cast<Extended>(w)));
            };
            bitmap.setPixel(x, y, qRgb(channel(qRed(base), qRed(colour)), channel(qGreen(base), qGreen(colour)),
                                       channel(qBlue(base), qBlue(colour))));
        }
}

QImage blended(QSize size, float strength, bool doubled)
{
    QImage image = uniform(size);
    // BlendRing is given the last column and row, not the width and height.
    BlendRing(image, size.width() - 1, size.height() - 1, strength, Yellow, doubled);
    return image;
}

} // namespace

class TestRingBlend : public QObject
{
    Q_OBJECT

private slots:
    // A 65 x 65 settings highlight over a photograph of one colour: rest 0.5, lit 0.75,
    // bright 1.0 doubled.
    void settingsHighlightLooks_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<float>("strength");
        QTest::addColumn<bool>("doubled");
        QTest::addColumn<QRgb>("expected");
        const auto row = [](const char *name, QPoint pixel, float strength, bool doubled, QRgb expected) {
            QTest::newRow(name) << pixel << strength << doubled << expected;
        };
        // The centre weight is 0.16 * 0.5 = 0.08, so red is 100 * 0.92 + 255 * 0.08 = 112.4,
        // rounded to 112.
        row("centre rest", {32, 32}, 0.5f, false, qRgb(112, 158, 184));
        row("centre lit", {32, 32}, 0.75f, false, qRgb(119, 163, 176));
        row("centre bright", {32, 32}, 1.0f, true, qRgb(125, 167, 168));
        row("peak rest, halves to even", {60, 32}, 0.5f, false, qRgb(178, 202, 100));
        row("peak lit", {60, 32}, 0.75f, false, qRgb(216, 229, 50));
        row("peak bright is white", {60, 32}, 1.0f, true, qRgb(255, 255, 255));
        // Column 1 has radius 0.96875, which gives weight 0.25, and 0.125 after the strength; blue
        // is then 200 * 0.875 = 175.
        row("outer band rest", {1, 32}, 0.5f, false, qRgb(119, 163, 175));
        row("outer band bright", {1, 32}, 1.0f, true, qRgb(178, 202, 100));
        // Column 62 has radius 0.9375 and weight 0.5. Doubled, that is exactly 1 and not above it,
        // so white does not come in and yellow covers the pixel fully.
        row("doubled ring's pure colour", {62, 32}, 1.0f, true, qRgb(255, 255, 0));
        for (const QPoint edge : {QPoint(0, 32), QPoint(0, 0), QPoint(64, 0), QPoint(0, 64), QPoint(64, 64)}) {
            const QByteArray name = QByteArray("unchanged at ") + QByteArray::number(edge.x()) + ','
                                    + QByteArray::number(edge.y());
            QTest::newRow((name + " rest").constData()) << edge << 0.5f << false << Photograph;
            QTest::newRow((name + " bright").constData()) << edge << 1.0f << true << Photograph;
        }
    }

    void settingsHighlightLooks()
    {
        QFETCH(QPoint, pixel);
        QFETCH(float, strength);
        QFETCH(bool, doubled);
        QFETCH(QRgb, expected);
        const QImage image = blended({65, 65}, strength, doubled);
        QCOMPARE(image.pixel(pixel), expected);
    }

    void ringIsInscribedInANonSquareRectangle()
    {
        const QImage image = blended({31, 256}, 1.0f, true);
        // The ellipse touches the middle of each edge and leaves the corners alone.
        QCOMPARE(image.pixel(0, 0), Photograph);
        QCOMPARE(image.pixel(30, 255), Photograph);
        QVERIFY(image.pixel(1, 128) != Photograph);
        QVERIFY(image.pixel(15, 1) != Photograph);
        // Symmetric about both axes.
        for (int y = 0; y < 256; y += 5)
            for (int x = 0; x < 31; ++x) {
                QCOMPARE(image.pixel(x, y), image.pixel(30 - x, y));
                QCOMPARE(image.pixel(x, y), image.pixel(x, 255 - y));
            }
        // Near the peak the doubled ring is almost white, on the short axis as on the long one.
        for (const QPoint nearPeak : {QPoint(2, 128), QPoint(15, 16)}) {
            const QRgb pixel = image.pixel(nearPeak);
            QCOMPARE(qRed(pixel), 255);
            QCOMPARE(qGreen(pixel), 255);
            // Yellow and white share full red and green, so only blue shows how near the peak is.
            // Column 2 has radius about 0.867, which leaves weight 0.133 of yellow over white and
            // a blue of about 221.
            QVERIFY(qBlue(pixel) >= 200);
        }
    }

    void agreesWithThePlainRuleOnEveryPixel_data()
    {
        QTest::addColumn<QSize>("size");
        // A 2 x 2 picture consists of corners alone, so there both blends must leave the noise
        // unchanged.
        for (const QSize size : {QSize(65, 65), QSize(111, 109), QSize(31, 256), QSize(27, 217), QSize(42, 24),
                                 QSize(2, 2), QSize(3, 7), QSize(200, 13)})
            QTest::newRow(qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height()))) << size;
    }

    void agreesWithThePlainRuleOnEveryPixel()
    {
        QFETCH(QSize, size);
        QImage noise(size, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same
                // noise in each run, so a failure can be repeated.
                seed = seed * 1664525u + 1013904223u;
                noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
            }
        for (const QRgb colour : {qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(17, 200, 99)})
            for (const float strength : {0.25f, 0.5f, 0.75f, 1.0f})
                for (const bool doubled : {false, true}) {
                    // Fresh copies for each combination keep one blend from being laid over the
                    // result of the last.
                    QImage fast = noise.copy(), plain = noise.copy();
                    BlendRing(fast, size.width() - 1, size.height() - 1, strength, colour, doubled);
                    plainBlend(plain, size.width() - 1, size.height() - 1, strength, colour, doubled);
                    QCOMPARE(fast, plain);
                }
    }

    // A look blended onto a copy of what lies under a highlight: exactly as the plain rule gives
    // it on its own copy, the corners outside the ring included, and the picture underneath left
    // as it was.
    void copyAgreesWithThePlainRuleOnEveryPixel_data() { agreesWithThePlainRuleOnEveryPixel_data(); }

    void copyAgreesWithThePlainRuleOnEveryPixel()
    {
        QFETCH(QSize, size);
        QImage noise(size, QImage::Format_RGB32);
        quint32 seed = 54321;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
            }
        noise.setDevicePixelRatio(2);
        // copy() duplicates the pixels. A plain assignment would share them, and a write that went
        // past QImage's detaching would then change both images unnoticed.
        const QImage untouched = noise.copy();
        for (const QRgb colour : {qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(17, 200, 99)})
            for (const float strength : {0.25f, 0.75f, 1.0f})
                for (const bool doubled : {false, true}) {
                    const QImage look = BlendRingOnCopy(noise, strength, colour, doubled);
                    QCOMPARE(noise, untouched);
                    QImage plain = noise.copy();
                    plainBlend(plain, size.width() - 1, size.height() - 1, strength, colour, doubled);
                    QCOMPARE(look, plain);
                    QCOMPARE(look.devicePixelRatio(), 2.0);
                }
    }

    void tooNarrowOrLowHasNoRing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one column") << QSize(1, 40);
        QTest::newRow("one row") << QSize(40, 1);
        QTest::newRow("one pixel") << QSize(1, 1);
    }

    void tooNarrowOrLowHasNoRing()
    {
        QFETCH(QSize, size);
        // plainBlend would divide by zero at these sizes, so the expected result is the untouched
        // picture.
        QCOMPARE(blended(size, 1.0f, true), uniform(size));
        QCOMPARE(BlendRingOnCopy(uniform(size), 0.5f, Yellow, false), uniform(size));
        QCOMPARE(BlendRingOnCopy(uniform(size), 1.0f, Yellow, true), uniform(size));
    }
};

// QImage works without a GUI application object, so the test needs no display.
QTEST_GUILESS_MAIN(TestRingBlend)
#include "tst_RingBlend.moc"
