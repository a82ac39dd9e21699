/*
 * Draws rectangles, rounded rectangles, ellipses and text with Canvas onto small in-memory images
 * and checks the result pixel by pixel. Shape tests go through drawn(), which paints one shape on
 * a fresh image, so no state passes from one check to the next. Black, red and green stand for
 * outline, inside and untouched pixels, and the helpers judge an image by these exact colours.
 * Slots ending in _data supply the rows that Qt Test feeds, one by one, to the slot of the same
 * name.
 */
#include "Canvas.h"
#include "DrawnControlChecks.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Comparisons are for exact equality, so the three colours must stay distinct. The text test also
// relies on Background being pure green: it adds up the green and blue parts of each blended
// pixel.
const QColor Background(0, 255, 0);
const QColor Pen(0, 0, 0);
const QColor Brush(255, 0, 0);

enum class Shape { Rectangle, RoundRect, Ellipse };

QImage blank(QSize size = {48, 24})
{
    // RGB32 stores no transparency, so a pixel read back compares equal to these opaque colours.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// The default corner is an invalid QSize (-1, -1). Only the RoundRect case reads it, so callers
// drawing the other shapes may leave it out.
QImage drawn(Shape shape, QRect box, bool withPen, QSize corner = {}, QSize size = {48, 24})
{
    QImage image = blank(size);
    Canvas canvas(image);
    if (withPen)
        canvas.setPen(Pen);
    else
        canvas.setNoPen();
    canvas.setBrush(Brush);
    // Canvas is given exclusive far edges. QRect::right() and bottom() name the last pixel inside,
    // one less, so the edges are computed from position and size: a box at x 2 that is 27 wide
    // gives x2 = 29, and its last column is 28.
    const int x2 = box.x() + box.width();
    const int y2 = box.y() + box.height();
    switch (shape) {
    case Shape::Rectangle:
        canvas.rectangle(box.x(), box.y(), x2, y2);
        break;
    case Shape::RoundRect:
        canvas.roundRect(box.x(), box.y(), x2, y2, corner.width(), corner.height());
        break;
    case Shape::Ellipse:
        canvas.ellipse(box.x(), box.y(), x2, y2);
        break;
    }
    return image;
}

// Every pixel that is not background.
QRect paintedBox(const QImage &image)
{
    return boxOfColour(image, Pen, image.rect()) | boxOfColour(image, Brush, image.rect());
}

bool isMirrorSymmetric(const QImage &image, const QRect &box)
{
    // Cutting out the box first makes its own middle the mirror axis, wherever it lies in the
    // image. Tests that pass this check need to examine only one corner or side in detail.
    const QImage part = image.copy(box);
    return part == part.mirrored(true, false) && part == part.mirrored(false, true);
}

// True when no brush pixel touches the background: the outline is closed.
bool outlineIsClosed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Brush)
                continue;
            // Only the four direct neighbours count, so brush and background may meet diagonally
            // where the outline steps. Brush on the image border counts as open, and the
            // contains() test must come first because pixelColor() is valid only inside the image.
            for (const QPoint n : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
                if (!image.rect().contains(n) || image.pixelColor(n) == Background)
                    return false;
            }
        }
    }
    return true;
}

// True when every outline pixel touches the background, corners included: the outline is one
// pixel thick and the brush fills all the rest.
bool outlineIsOnePixelThick(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Pen)
                continue;
            bool touches = false;
            // All eight neighbours count here, because a stepped curve may meet the background
            // only diagonally. In the corner drawn in roundCornersKeepAOnePixelOutline, the
            // outline pixel (4, 3) has outline or inside on its four sides, and only (3, 2) is
            // background. A neighbour beyond the image counts as background, and the || chain
            // keeps pixelColor() from being asked for it.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touches = touches || !image.rect().contains(x + dx, y + dy)
                              || image.pixelColor(x + dx, y + dy) == Background;
            if (!touches)
                return false;
        }
    }
    return true;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace that holds
// the enum.
Q_DECLARE_METATYPE(Shape)

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void rectangleOutlinesItsBoxAndFillsTheInside_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::newRow("wide") << gdiBox(2, 3, 29, 17);
        QTest::newRow("2 x 2, outline only") << gdiBox(5, 5, 7, 7);
        // The exclusive edges 48 and 24 equal the image size, so the outline must land on the last
        // column, 47, and the last row, 23.
        QTest::newRow("at the far corner") << gdiBox(40, 20, 48, 24);
    }

    void rectangleOutlinesItsBoxAndFillsTheInside()
    {
        QFETCH(QRect, box);
        const QImage image = drawn(Shape::Rectangle, box, true);
        // Comparing with an empty string, rather than using QVERIFY, makes a failure print the
        // helper's text.
        QCOMPARE(rectangleMismatch(image, box, Pen, Brush), QString());
        QCOMPARE(paintedBox(image), box);
    }

    void shapesTooThinForAnInsideAreAllOutline_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRect>("box");
        for (const auto &[name, shape] : {std::pair{"rectangle", Shape::Rectangle},
                                          std::pair{"round rectangle", Shape::RoundRect},
                                          std::pair{"ellipse", Shape::Ellipse}}) {
            QTest::addRow("%s, 1 pixel wide", name) << shape << gdiBox(0, 0, 1, 9);
            QTest::addRow("%s, 1 pixel high", name) << shape << gdiBox(3, 5, 20, 6);
            QTest::addRow("%s, 2 x 2", name) << shape << gdiBox(5, 5, 7, 7);
        }
    }

    void shapesTooThinForAnInsideAreAllOutline()
    {
        QFETCH(Shape, shape);
        QFETCH(QRect, box);
        // The corner size matters only to the round rectangle rows. In a 2 x 2 box all four pixels
        // belong to the outline, which leaves none for the brush.
        const QImage image = drawn(shape, box, true, {2, 2});
        QVERIFY(!hasColour(image, Brush));
        QCOMPARE(boxOfColour(image, Pen, image.rect()), box);
    }

    void shapesWithoutAPenFillTheirWholeBox_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRect>("box");
        QTest::newRow("rectangle") << Shape::Rectangle << gdiBox(3, 4, 20, 11);
        QTest::newRow("round rectangle") << Shape::RoundRect << gdiBox(3, 4, 20, 11);
        QTest::newRow("ellipse, even size") << Shape::Ellipse << gdiBox(7, 6, 13, 12);
        QTest::newRow("ellipse, odd size") << Shape::Ellipse << gdiBox(2, 3, 9, 8);
        QTest::newRow("ellipse, radius 2") << Shape::Ellipse << gdiBox(8, 4, 12, 8);
        QTest::newRow("ellipse, one pixel") << Shape::Ellipse << gdiBox(5, 5, 6, 6);
    }

    void shapesWithoutAPenFillTheirWholeBox()
    {
        QFETCH(Shape, shape);
        QFETCH(QRect, box);
        const QImage image = drawn(shape, box, false, {6, 6});
        QCOMPARE(boxOfColour(image, Brush, image.rect()), box);
        QVERIFY(!hasColour(image, Pen));
        QVERIFY(isMirrorSymmetric(image, box));
        // With no pen the brush must reach the edge, so Brush is passed as both outline and inside
        // colour. The width test leaves out the one-pixel ellipse, whose single pixel is also its
        // corner; the narrowest box still checked for a rounded corner is 4 wide.
        if (shape == Shape::Rectangle)
            QCOMPARE(rectangleMismatch(image, box, Brush, Brush), QString());
        else if (box.width() > 3)
            QCOMPARE(image.pixelColor(box.topLeft()), Background); // rounded off
    }

    void roundedShapesWithAPenHaveAClosedSymmetricOutline_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QSize>("corner");
        QTest::newRow("jumper base") << Shape::RoundRect << gdiBox(1, 1, 42, 17) << QSize(9, 9);
        QTest::newRow("flat corners") << Shape::RoundRect << gdiBox(2, 2, 30, 20) << QSize(12, 6);
        QTest::newRow("circle") << Shape::Ellipse << gdiBox(3, 3, 19, 19) << QSize();
        QTest::newRow("wide ellipse") << Shape::Ellipse << gdiBox(1, 2, 40, 15) << QSize();
    }

    void roundedShapesWithAPenHaveAClosedSymmetricOutline()
    {
        QFETCH(Shape, shape);
        QFETCH(QRect, box);
        QFETCH(QSize, corner);
        const QImage image = drawn(shape, box, true, corner);
        QCOMPARE(paintedBox(image), box);
        QVERIFY(isMirrorSymmetric(image, box));
        QVERIFY(outlineIsClosed(image));
        QVERIFY(outlineIsOnePixelThick(image));
        QCOMPARE(image.pixelColor(box.center()), Brush);
        // The box's corner pixel must stay background, which tells a rounded shape from a plain
        // rectangle that would pass the checks above.
        QCOMPARE(image.pixelColor(box.topLeft()), Background);
        // The middle of each side lies on the outline, with the brush just inside it.
        const QPoint middle = box.center();
        QCOMPARE(image.pixelColor(box.left(), middle.y()), Pen);
        QCOMPARE(image.pixelColor(box.left() + 1, middle.y()), Brush);
        QCOMPARE(image.pixelColor(box.right(), middle.y()), Pen);
        QCOMPARE(image.pixelColor(middle.x(), box.top()), Pen);
        QCOMPARE(image.pixelColor(middle.x(), box.top() + 1), Brush);
        QCOMPARE(image.pixelColor(middle.x(), box.bottom()), Pen);
    }

    void roundRectIsStraightBetweenItsCorners()
    {
        const QRect box = gdiBox(1, 1, 42, 17);
        const QImage image = drawn(Shape::RoundRect, box, true, {9, 9});
        // The quarter ellipses end 4.5 pixels in from each end of a side.
        for (int x = 6; x <= 36; ++x) {
            QCOMPARE(image.pixelColor(x, 1), Pen);
            QCOMPARE(image.pixelColor(x, 16), Pen);
        }
        for (int y = 6; y <= 11; ++y) {
            QCOMPARE(image.pixelColor(1, y), Pen);
            QCOMPARE(image.pixelColor(41, y), Pen);
        }
    }

    // Corners as round as the box is high: the inside shape keeps the corners' centres, so the
    // outline stays one pixel wide along the curve, as drawn here for the top-left corner
    // (. background, # outline, o inside); the other corners mirror it.
    void roundCornersKeepAOnePixelOutline()
    {
        const QRect box = gdiBox(1, 1, 41, 17);
        const QImage image = drawn(Shape::RoundRect, box, true, {16, 16});
        // Row and column here are image coordinates, so the first row and first column are the
        // background outside a box that starts at (1, 1). The corner size 16 gives a radius of 8.
        const QStringList corner{
            u".........."_s,
            u"......####"_s,
            u"....##oooo"_s,
            u"...##ooooo"_s,
            u"..##oooooo"_s,
            u"..#ooooooo"_s,
            u".#oooooooo"_s,
            u".#oooooooo"_s,
        };
        for (int y = 0; y < corner.size(); ++y) {
            for (int x = 0; x < corner[y].size(); ++x) {
                const QChar expected = corner[y][x];
                const QColor colour = expected == u'.' ? Background : expected == u'#' ? Pen : Brush;
                QVERIFY2(image.pixelColor(x, y) == colour, qPrintable(u"(%1, %2)"_s.arg(x).arg(y)));
            }
        }
        QVERIFY(isMirrorSymmetric(image, box));
        QVERIFY(outlineIsOnePixelThick(image));
    }

    void roundRectWithoutCornersIsARectangle()
    {
        const QRect box = gdiBox(2, 2, 12, 9);
        // Whole images are compared, so a difference outside the box would fail as well.
        QCOMPARE(drawn(Shape::RoundRect, box, true, {0, 0}), drawn(Shape::Rectangle, box, true));
    }

    void emptyBoxesDrawNothing_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRect>("box");
        for (const auto &[name, shape] : {std::pair{"rectangle", Shape::Rectangle},
                                          std::pair{"round rectangle", Shape::RoundRect},
                                          std::pair{"ellipse", Shape::Ellipse}}) {
            QTest::addRow("%s, no width", name) << shape << QRect(5, 5, 0, 4);
            QTest::addRow("%s, no height", name) << shape << QRect(5, 5, 4, 0);
            // drawn() turns this box into the corners (9, 9) and (5, 5). The far edge lies before
            // the near one, and the shape must be skipped, not drawn with its corners swapped.
            QTest::addRow("%s, turned inside out", name) << shape << QRect(9, 9, -4, -4);
        }
    }

    void emptyBoxesDrawNothing()
    {
        QFETCH(Shape, shape);
        QFETCH(QRect, box);
        QCOMPARE(drawn(shape, box, true, {4, 4}), blank());
    }

    void textSitsBelowAndRightOfItsPointOnATransparentBackground()
    {
        QFont font(u"Liberation Sans"_s);
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        const QColor textColour(0, 0, 255);
        const auto written = [&](QPoint at) {
            QImage image = blank();
            Canvas canvas(image);
            canvas.setFont(font);
            canvas.setFontColour(textColour);
            canvas.textOut(at.x(), at.y(), u"ON"_s);
            return image;
        };

        const QImage atOrigin = written({0, 0});
        const QImage moved = written({5, 7});
        // 43 x 17 is what remains of the 48 x 24 image right of and below (5, 7), the largest area
        // both images can share.
        QCOMPARE(moved.copy(5, 7, 43, 17), atOrigin.copy(0, 0, 43, 17));

        QRect inked;
        for (int y = 0; y < atOrigin.height(); ++y) {
            for (int x = 0; x < atOrigin.width(); ++x) {
                const QColor pixel = atOrigin.pixelColor(x, y);
                if (pixel == Background)
                    continue;
                // Uniting with a null QRect gives the other rectangle, so inked grows from nothing
                // and stays empty if no pixel was written.
                inked |= QRect(x, y, 1, 1);
                // Only the text colour, or its blend with what was there: no filled cell.
                QCOMPARE(pixel.red(), 0);
                // Blending blue over green moves value from one to the other: 155 green goes with
                // 100 blue. The sum stays 255 at any coverage.
                QCOMPARE(pixel.green() + pixel.blue(), 255);
            }
        }
        QVERIFY(!inked.isEmpty());
        // The given point is the top of the line, not the baseline. Were it the baseline, the
        // capitals would lie above row 0 and be cut off.
        QVERIFY(inked.top() >= 0 && inked.top() < metrics.ascent() / 2);
        QVERIFY(inked.bottom() < metrics.height());
        QVERIFY(inked.left() <= 2);
        QVERIFY(inked.right() < metrics.horizontalAdvance(u"ON"_s));
    }
};

// QFont and QFontMetrics need a running QGuiApplication, which QTEST_MAIN creates before the tests
// in a build with Qt Gui.
QTEST_MAIN(TestCanvas)
#include "tst_Canvas.moc"
