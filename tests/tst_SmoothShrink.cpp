/*
 * Holds the shrinking functions to Qt's smooth scaling pixel for pixel, so QImage::scaled() is the
 * reference and no expected pictures are stored. Table functions supply a source picture and a
 * target size, and one table serves both the whole-picture call and the row-by-row call. The
 * sources are the decoded board photograph, seeded noise and plain fills. firstDifference() turns
 * a mismatch into text, so each comparison is against an empty string and a failure names the
 * first wrong pixel.
 */
#include "JpegDecoder.h"
#include "SmoothShrink.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// The seed fixes the pixels, so a failing row has the same picture on the next run. The alpha byte
// is forced to ff, which RGB32 expects there.
QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage smoothedByQt(const QImage &source, QSize size)
{
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Where two pictures first differ, or an empty text when they are the same pixel for pixel.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    // Size and format are compared first: with equal sizes, pixel() stays inside both pictures
    // below. Two null images agree in both and have no rows to walk, so they count as equal.
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return QStringLiteral("%1x%2 format %3, expected %4x%5 format %6")
            .arg(actual.width()).arg(actual.height()).arg(actual.format())
            .arg(expected.width()).arg(expected.height()).arg(expected.format());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
        }
    }
    return {};
}

} // namespace

class TestSmoothShrink : public QObject
{
    Q_OBJECT

private slots:
    // Every pixel as Qt's smooth scaling gives it, which is what the board showed before.
    void sameAsQtsSmoothScaling_data()
    {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<QSize>("size");
        QFile photograph(QStringLiteral(BOARD_JPEG_PATH));
        // If the photograph can't be opened, QVERIFY returns here and no row is added, the noise
        // rows included.
        QVERIFY(photograph.open(QIODevice::ReadOnly));
        const QImage board = decodeJpeg(photograph.readAll());
        QTest::newRow("board to its panel") << board << QSize(400, 400);
        QTest::newRow("board at device pixel ratio 1.25") << board << QSize(500, 500);
        QTest::newRow("board to a sliver") << board << QSize(599, 3);
        QTest::newRow("noise by 1.5 and 1.6") << noise({600, 638}, 1) << QSize(400, 400);
        QTest::newRow("noise by a whole 4") << noise({64, 32}, 2) << QSize(16, 8);
        QTest::newRow("noise by odd factors") << noise({37, 23}, 3) << QSize(5, 7);
        QTest::newRow("noise one pixel smaller") << noise({101, 99}, 4) << QSize(100, 98);
        QTest::newRow("noise to one pixel") << noise({50, 70}, 5) << QSize(1, 1);
        // The largest sums: any overflow of the fixed-point sums shows on white.
        QTest::newRow("white") << filled({600, 638}, 0xffffffff) << QSize(400, 400);
        QTest::newRow("black") << filled({30, 30}, 0xff000000) << QSize(7, 11);
        QTest::newRow("one bright channel") << filled({31, 17}, 0xff00ff00) << QSize(30, 16);
    }

    void sameAsQtsSmoothScaling()
    {
        QFETCH(QImage, source);
        QFETCH(QSize, size);
        QCOMPARE(firstDifference(shrinkSmoothly(source, size), smoothedByQt(source, size)), QString());
    }

    // A decoder hands its rows over as it makes them: each source row is asked for once, going
    // down, and the picture is the same.
    void rowByRowReadsEachRowOnceGoingDown_data() { sameAsQtsSmoothScaling_data(); }

    void rowByRowReadsEachRowOnceGoingDown()
    {
        QFETCH(QImage, source);
        QFETCH(QSize, size);
        // Each pair of sizes in the shared table must be one the row-by-row way accepts; a refusal
        // fails here and not as a wrong picture.
        QVERIFY(shrinksRowByRow(source.size(), size));
        int lastAsked = -1;
        bool inOrder = true;
        const QImage shrunk = shrinkRowByRow(source.size(), [&](int y) {
            // Strictly greater, so a row asked for twice fails like one asked for out of order;
            // starting at -1 admits row 0. The result is kept in a flag because QVERIFY returns
            // without a value, which a lambda returning a pointer can't do.
            inOrder = inOrder && y > lastAsked;
            lastAsked = y;
            return reinterpret_cast<const QRgb *>(source.constScanLine(y));
        }, size);
        QVERIFY(inOrder);
        QCOMPARE(firstDifference(shrunk, smoothedByQt(source, size)), QString());
    }

    // What is not made smaller both ways, or has an alpha channel, is Qt's to scale.
    void otherScalingIsQts_data()
    {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider") << noise({40, 40}, 6) << QSize(50, 30);
        QTest::newRow("taller") << noise({40, 40}, 7) << QSize(30, 50);
        QTest::newRow("same size") << noise({40, 40}, 8) << QSize(40, 40);
        QTest::newRow("alpha") << noise({40, 40}, 9).convertToFormat(QImage::Format_ARGB32) << QSize(20, 20);
        // Qt answers an empty size with a null image, so shrinkSmoothly() has to return one too.
        QTest::newRow("empty size") << noise({40, 40}, 10) << QSize(0, 10);
    }

    void otherScalingIsQts()
    {
        QFETCH(QImage, source);
        QFETCH(QSize, size);
        QCOMPARE(firstDifference(shrinkSmoothly(source, size), smoothedByQt(source, size)), QString());
    }
};

QTEST_MAIN(TestSmoothShrink)
#include "tst_SmoothShrink.moc"
