// On a screen of two device pixels per pixel (registered with QT_SCALE_FACTOR=2) the photograph,
// the rings and the drawn controls are drawn at the device's resolution, not blown up from
// pictures of one device pixel per pixel. Each is compared with what the same widget draws
// into an image of ratio 1, which takes the code path of a ratio-1 screen.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "DipSwitch.h"
#include "DrawnControlChecks.h"
#include "JpegDecoder.h"
#include "RingBlend.h"
#include "ThreeJumper.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QColor Yellow(255, 255, 0);
const QColor Maroon(128, 0, 0);
const QColor SlotGray(128, 128, 128);
const QColor White(255, 255, 255);

// What the widget shows on the screen, in device pixels.
QImage onScreen(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect doubled(const QRect &r)
{
    return {r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2};
}

// The image with every pixel made a 2 x 2 block: a picture blown up from one device pixel per
// pixel.
QImage blownUp(const QImage &image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The share of 2 x 2 blocks, within area, whose pixels are not all alike: 0 for a blown-up
// picture.
double finerThanPixels(const QImage &image, const QRect &area)
{
    int blocks = 0, mixed = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            ++blocks;
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    }
    return blocks ? double(mixed) / blocks : 0;
}

// The mean difference per channel between the image averaged over 2 x 2 blocks and an image
// of half its size.
double meanDifferenceHalved(const QImage &image, const QImage &half)
{
    double total = 0;
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            const QRgb a = image.pixel(2 * x, 2 * y), b = image.pixel(2 * x + 1, 2 * y);
            const QRgb c = image.pixel(2 * x, 2 * y + 1), d = image.pixel(2 * x + 1, 2 * y + 1);
            const QRgb h = half.pixel(x, y);
            total += std::abs((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4.0 - qRed(h));
            total += std::abs((qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4.0 - qGreen(h));
            total += std::abs((qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4.0 - qBlue(h));
        }
    }
    return total / (3.0 * half.width() * half.height());
}

QList<QRect> thirdsBoxes(const QImage &image, const QColor &colour, Qt::Orientation along)
{
    const int length = along == Qt::Horizontal ? image.width() : image.height();
    QList<QRect> boxes;
    for (int third = 0; third < 3; ++third) {
        const int from = length * third / 3, to = length * (third + 1) / 3;
        const QRect area = along == Qt::Horizontal ? QRect(from, 0, to - from, image.height())
                                                   : QRect(0, from, image.width(), to - from);
        boxes << boxOfColour(image, colour, area);
    }
    return boxes;
}

QImage boardPhotograph()
{
    QFile file(QStringLiteral(BOARD_JPEG_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}

// A window on the test screen holding the widgets a test adds, shown and painted.
struct Shown
{
    QWidget window;

    Shown() { window.resize(300, 200); }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

Q_DECLARE_METATYPE(TOrientationType)

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void jumperIsDrawnAtDeviceResolution_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::newRow("up") << otUp;
        QTest::newRow("down") << otDown;
        QTest::newRow("left, the board's") << otLeft;
        QTest::newRow("right") << otRight;
    }

    void jumperIsDrawnAtDeviceResolution()
    {
        QFETCH(TOrientationType, orientation);
        Shown shown;
        auto *jumper = new TThreeJumper(&shown.window);
        jumper->setOrientation(orientation);
        jumper->resize(jumper->sizeHint());
        jumper->setJumperState(jsRight);
        QVERIFY(shown.show());

        const QImage device = onScreen(*jumper);
        const QImage single = rendered(*jumper);
        QCOMPARE(device.size(), jumper->size() * 2);
        const Qt::Orientation along = jumper->width() > jumper->height() ? Qt::Horizontal : Qt::Vertical;
        // The same drawing, every box twice the size in device pixels ...
        const QList<QRect> singlePins = thirdsBoxes(single, Yellow, along);
        QList<QRect> doubledPins;
        for (const QRect &pin : singlePins)
            doubledPins << doubled(pin);
        QCOMPARE(thirdsBoxes(device, Yellow, along), doubledPins);
        QCOMPARE(boxOfColour(device, Maroon, device.rect()), doubled(boxOfColour(single, Maroon, single.rect())));
        // ... with round pins drawn in device pixels, not in blocks of four.
        for (const QRect &pin : doubledPins)
            QVERIFY2(finerThanPixels(device, pin) > 0.2, qPrintable(QString::number(finerThanPixels(device, pin))));
        QVERIFY(device != blownUp(single));
    }

    void dipSwitchIsDrawnAtDeviceResolution()
    {
        Shown shown;
        auto *bank = new TDipSwitch(&shown.window);
        bank->setNumSwitches(2);
        bank->setValue(2);
        QVERIFY(shown.show());

        const QImage device = onScreen(*bank);
        const QImage single = rendered(*bank);
        QCOMPARE(device.size(), bank->size() * 2);
        // Slots and knobs are rectangles on whole pixels: exactly twice the size.
        for (const QColor &colour : {SlotGray, White}) {
            const QRect lower(0, 13, single.width(), single.height() - 13);
            QCOMPARE(boxOfColour(device, colour, doubled(lower)), doubled(boxOfColour(single, colour, lower)));
        }
        // The ON label is set in a font twice the size, not a 1:1 label blown up.
        const QRect label(0, 0, 2 * 20, 2 * 13);
        QVERIFY(finerThanPixels(device, label) > 0.1);
        QVERIFY(device.copy(label) != blownUp(single).copy(label));
    }

    // The panel scales the decoded photograph straight to its device pixels.
    void photographIsScaledToDevicePixels()
    {
        const QImage photograph = boardPhotograph();
        QCOMPARE(photograph.size(), QSize(600, 638));
        Shown shown;
        shown.window.resize(450, 450);
        auto *board = new TBoardImage(&shown.window);
        board->setCenterOnForm(false);
        board->setAutoSize(false);
        board->setGeometry(10, 10, 400, 400);
        board->setStretch(true);
        board->setPicture(photograph);
        QVERIFY(shown.show());

        const QImage device = onScreen(*board);
        QCOMPARE(device.size(), QSize(800, 800));
        QImage scaled = photograph.scaled(800, 800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(2);
        QCOMPARE(device, scaled);
        const QImage single = board->PaintedArea(board->rect());
        QVERIFY(finerThanPixels(device, device.rect()) > 0.5);
        // The same picture: halved, it is the ratio-1 picture within rounding.
        QVERIFY2(meanDifferenceHalved(device, single) < 2.0, qPrintable(QString::number(meanDifferenceHalved(device, single))));
    }

    // The ring is blended into the photograph at device resolution: outside the ring the look
    // is the photograph's device pixels, and the ring's fade runs in device pixels.
    void ringIsBlendedAtDeviceResolution()
    {
        Shown shown;
        shown.window.resize(450, 450);
        auto *board = new TBoardImage(&shown.window);
        board->setCenterOnForm(false);
        board->setAutoSize(false);
        board->setGeometry(10, 10, 400, 400);
        board->setStretch(true);
        board->setPicture(boardPhotograph());
        auto *highlight = new TBoardHighlight(board);
        highlight->setGeometry(105, 284, 111, 109);
        highlight->setTitle(u"Protocol/&Mode"_s);
        QVERIFY(shown.show());
        QVERIFY(QTest::qWaitFor([&] { return !highlight->currentLook().isNull(); }));

        const QImage look = highlight->currentLook().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(look.devicePixelRatio(), 2.0);
        QCOMPARE(look.size(), QSize(222, 218));
        const QImage underneath = board->PaintedArea(highlight->geometry(), 2.0).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(look.pixel(0, 0), underneath.pixel(0, 0));
        QCOMPARE(look.pixel(221, 217), underneath.pixel(221, 217));
        QCOMPARE(look.pixel(0, 217), underneath.pixel(0, 217));
        QVERIFY(look != underneath);

        // On the screen: the highlight shows its look, pixel for pixel.
        QCOMPARE(onScreen(*highlight), look);

        // The ring at ratio 1, as a ratio-1 screen shows it.
        QImage single = board->PaintedArea(highlight->geometry());
        BlendRing(single, highlight->width() - 1, highlight->height() - 1, highlight->restStrength(),
                  highlight->ringColor(), false);
        QVERIFY(look != blownUp(single));
        QVERIFY2(meanDifferenceHalved(look, single) < 4.0, qPrintable(QString::number(meanDifferenceHalved(look, single))));
        // Along the ring's peak on the left, the fade changes within blocks of four.
        QVERIFY(finerThanPixels(look, QRect(0, 90, 30, 40)) > 0.5);
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_HighDpi.moc"
