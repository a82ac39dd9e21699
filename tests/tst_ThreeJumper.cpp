/*
 * Checks a drawn three-pin jumper control by the pixels it paints, the states it passes through,
 * and the clicks and repaints it causes. Most tests build a control with jumper(), take its
 * picture with rendered() and measure where the pin, shunt and base colours lie, so exact colours
 * and pixel positions are part of the contract. Expected positions are given for the unturned
 * drawing, or for the picture after turning. Tests that count repaints use ShownJumper, because
 * they need a window that is really on screen. The application palette is the one piece of shared
 * state a test changes, and it is put back when that test ends.
 */
#include "DrawnControlChecks.h"
#include "MouseReports.h"
#include "Orientation.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Pixels are matched against these exact values, and constructionDefaults() confirms that Gray,
// Yellow and Maroon are what a new control uses. Changing a default colour in the control makes
// the searches below find nothing.
const QColor Black(0, 0, 0);
const QColor Gray(128, 128, 128);
const QColor Yellow(255, 255, 0);
const QColor Maroon(128, 0, 0);

using Boxes = QList<QRect>;
using States = QList<TJumperState>;
using Orientations = QList<TOrientationType>;
using JumperWrite = std::function<void(TThreeJumper &)>;
// Takes the jumper's window, a second window and the jumper.
using PaletteChange = std::function<void(QWidget &, QWidget &, TThreeJumper &)>;

// The size is that of the finished, turned picture: setting the orientation before the first paint
// doesn't swap width and height, as sizeSwapsOnlyAfterTheFirstPaint() checks. With a null parent
// the caller owns the result.
TThreeJumper *jumper(QWidget *parent, QSize size, TOrientationType orientation, TJumperState state)
{
    auto *result = new TThreeJumper(parent);
    result->resize(size);
    result->setOrientation(orientation);
    result->setJumperState(state);
    return result;
}

// The pins' boxes; each pin is looked for between the midpoints to its neighbours.
Boxes pinBoxes(const QImage &image, Qt::Orientation along)
{
    const int length = along == Qt::Horizontal ? image.width() : image.height();
    Boxes boxes;
    for (int third = 0; third < 3; ++third) {
        // Both ends are computed from the full length, so the remainder of the division leaves no
        // gap. A length of 43 gives 0 to 14, 14 to 28 and 28 to 43, and the pins at 7 to 13, 18 to
        // 24 and 30 to 36 each fall inside one part.
        const int from = length * third / 3;
        const int to = length * (third + 1) / 3;
        const QRect area = along == Qt::Horizontal ? QRect(from, 0, to - from, image.height())
                                                   : QRect(0, from, image.width(), to - from);
        boxes << boxOfColour(image, Yellow, area);
    }
    return boxes;
}

// The pins are painted over the shunt, so the shunt checks need their area as one region to leave
// out of the comparison.
QRegion regionOf(const Boxes &boxes)
{
    QRegion region;
    for (const QRect &box : boxes)
        region += box;
    return region;
}

// A window shown on the test screen, holding one jumper.
struct ShownJumper
{
    // The window has to stay the first member: the control's initializer takes its address, and as
    // the parent it deletes the control.
    QWidget window;
    TThreeJumper *control = new TThreeJumper(&window);
    PaintCounter *paints = new PaintCounter(control);

    ShownJumper()
    {
        window.resize(100, 60);
        control->move(10, 10);
        window.show();
    }
    // Exposure alone isn't enough: the first paint must have been counted too, or it could arrive
    // later and be taken for a repaint caused by the test. Call it before reading the counter.
    bool exposed() { return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&] { return paints->count() > 0; }); }
};

// An option panel in name only: the jumper lends colour from the panel itself.
class TDerivedRadioPanel : public TRadioPanel
{
    Q_OBJECT
public:
    using TRadioPanel::TRadioPanel;
};

} // namespace

// These let the types travel as columns of the test tables. The macro specialises a Qt template,
// so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(TJumperState)
Q_DECLARE_METATYPE(TOrientationType)
Q_DECLARE_METATYPE(JumperWrite)
Q_DECLARE_METATYPE(PaletteChange)

class TestThreeJumper : public QObject
{
    Q_OBJECT

private slots:
    // Later tests lean on these defaults: the corner test reads a 43 x 18 picture without
    // resizing, and equalWritesRequestNoRepaint() writes the same values again.
    void constructionDefaults()
    {
        TThreeJumper control;
        QCOMPARE(control.size(), QSize(43, 18));
        QCOMPARE(control.sizeHint(), QSize(43, 18));
        QCOMPARE(control.orientation(), otUp);
        QCOMPARE(control.jumperState(), jsOpen);
        QCOMPARE(control.baseColor(), Gray);
        QCOMPARE(control.pinColor(), Yellow);
        QCOMPARE(control.jumperColor(), Maroon);
        QCOMPARE(control.borderStyle(), bsSingle);
        QVERIFY(control.allowOpen());
        QCOMPARE(control.accessibleName(), u"Jumper"_s);
        QCOMPARE(control.accessibleDescription(), u"shunt removed"_s);
        control.setJumperState(jsRight);
        QCOMPARE(control.accessibleDescription(), u"shunt on the right pins"_s);
        control.setOrientation(otRight);
        // The size hint turns at once, even though this control has never been painted; its actual
        // size would not.
        QCOMPARE(control.sizeHint(), QSize(18, 43));
    }

    void pinsSitInTheirBoxesOverTheShunt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Boxes>("pins");
        // The box edges are left, top, right and bottom, with right and bottom just outside. The
        // first pin has its centre at 10 and radius 3, hence 7 to 13 across; down, 18 / 2 = 9
        // gives 6 to 12.
        QTest::newRow("43 x 18") << QSize(43, 18)
                                 << Boxes{gdiBox(7, 6, 13, 12), gdiBox(18, 6, 24, 12), gdiBox(30, 6, 36, 12)};
        QTest::newRow("41 x 18, the board's layout")
            << QSize(41, 18) << Boxes{gdiBox(7, 6, 13, 12), gdiBox(17, 6, 23, 12), gdiBox(28, 6, 34, 12)};
        // The half is rounded to the even number. The centres stay at 10, 21 and 33, so radius 2
        // gives 8 to 12 for the first pin, where radius 3 would give 7 to 13.
        QTest::newRow("43 x 12, radius Round(2.5) = 2")
            << QSize(43, 12) << Boxes{gdiBox(8, 4, 12, 8), gdiBox(19, 4, 23, 8), gdiBox(31, 4, 35, 8)};
    }

    void pinsSitInTheirBoxesOverTheShunt()
    {
        QFETCH(QSize, size);
        QFETCH(Boxes, pins);
        // The pins must stay in place and in full view in each state: a shunt painted over them
        // would shrink or remove their yellow boxes.
        for (const TJumperState state : {jsOpen, jsLeft, jsRight}) {
            std::unique_ptr<TThreeJumper> control(jumper(nullptr, size, otUp, state));
            const QImage image = rendered(*control);
            QCOMPARE(pinBoxes(image, Qt::Horizontal), pins);
            // Round pins: the corners of each box are not pin.
            for (const QRect &pin : pins)
                QVERIFY(image.pixelColor(pin.topLeft()) != Yellow);
        }
    }

    void shuntCoversItsBoxFullHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<TJumperState>("state");
        QTest::addColumn<QRect>("shunt");
        // The two shunts overlap at the middle pin: this one ends at 27 and the other starts at
        // 15, and the middle pin's 18 to 24 lies within both.
        QTest::newRow("43 x 18, jsLeft") << QSize(43, 18) << jsLeft << gdiBox(0, 0, 27, 18);
        QTest::newRow("43 x 18, jsRight") << QSize(43, 18) << jsRight << gdiBox(15, 0, 43, 18);
        QTest::newRow("41 x 18, jsLeft") << QSize(41, 18) << jsLeft << gdiBox(0, 0, 26, 18);
        QTest::newRow("41 x 18, jsRight") << QSize(41, 18) << jsRight << gdiBox(14, 0, 41, 18);
    }

    void shuntCoversItsBoxFullHeight()
    {
        QFETCH(QSize, size);
        QFETCH(TJumperState, state);
        QFETCH(QRect, shunt);
        std::unique_ptr<TThreeJumper> control(jumper(nullptr, size, otUp, state));
        const QImage image = rendered(*control);
        const QRegion pins = regionOf(pinBoxes(image, Qt::Horizontal));
        QCOMPARE(rectangleMismatch(image, shunt, Black, Maroon, pins), QString());
        // The outline is one pixel wide, so the maroon area is the shunt's box less one pixel on
        // each side: 27 x 18 at (0, 0) leaves 25 x 16 at (1, 1). Pins inside it don't shrink the
        // bounding box.
        QCOMPARE(boxOfColour(image, Maroon, image.rect()), shunt.adjusted(1, 1, -1, -1));
    }

    void baseIsARoundedBoxInsideAOnePixelMargin_data()
    {
        QTest::addColumn<TBorderStyle>("border");
        QTest::addColumn<QColor>("outline");
        QTest::newRow("bsSingle") << bsSingle << Black;
        QTest::newRow("bsNone") << bsNone << Gray;
    }

    void baseIsARoundedBoxInsideAOnePixelMargin()
    {
        QFETCH(TBorderStyle, border);
        QFETCH(QColor, outline);
        TThreeJumper control;
        control.setBorderStyle(border);
        const QImage image = rendered(control);
        // Without a parent the control has no option panel to take a colour from, so its
        // surroundings are the palette's button face.
        const QColor face = control.palette().color(QPalette::Button);
        // The base covers x 1 to 41 and y 1 to 16, which leaves columns 0 and 42 and rows 0 and 17
        // as margin.
        for (int x = 0; x < 43; ++x) {
            QCOMPARE(image.pixelColor(x, 0), face);
            QCOMPARE(image.pixelColor(x, 17), face);
        }
        for (int y = 0; y < 18; ++y) {
            QCOMPARE(image.pixelColor(0, y), face);
            QCOMPARE(image.pixelColor(42, y), face);
        }
        // Each corner of the base (1, 1, 42, 17) is a quarter of a 9 x 9 ellipse as the canvas
        // fills it: the top-left one, mirrored into the other three. '.' background, '#' outline,
        // 'o' base.
        const QStringList corner{u"......"_s, u"....##"_s, u"..##oo"_s, u"..#ooo"_s, u".#oooo"_s, u".#oooo"_s};
        for (const bool right : {false, true}) {
            for (const bool bottom : {false, true}) {
                for (int y = 0; y < corner.size(); ++y) {
                    for (int x = 0; x < corner[y].size(); ++x) {
                        const QChar kind = corner[y][x];
                        const QColor expected = kind == u'.' ? face : kind == u'#' ? outline : Gray;
                        // The pattern includes the margin, so it is mirrored about the whole 43 x
                        // 18 picture. The outline pixel at (4, 1) is looked for at (38, 1), (4,
                        // 16) and (38, 16) as well.
                        const QPoint at(right ? 42 - x : x, bottom ? 17 - y : y);
                        QVERIFY2(image.pixelColor(at) == expected,
                                 qPrintable(u"(%1, %2) is %3"_s.arg(at.x()).arg(at.y()).arg(image.pixelColor(at).name())));
                    }
                }
            }
        }
        // The middle of each side is straight outline, away from the corners already checked.
        for (const QPoint onOutline : {QPoint(21, 1), QPoint(21, 16), QPoint(1, 9), QPoint(41, 9)})
            QCOMPARE(image.pixelColor(onOutline), outline);
        QCOMPARE(image.pixelColor(3, 9), Gray);
        QCOMPARE(image.pixelColor(15, 4), Gray);
        // The open jumper has no shunt and so no shunt outline: black can come from the border
        // alone, and with bsNone there must be none.
        QCOMPARE(hasColour(image, Black), border == bsSingle);
    }

    void boardJumperOnScreen_data()
    {
        QTest::addColumn<TJumperState>("state");
        QTest::addColumn<QRect>("shunt"); // null when open
        QTest::newRow("jsOpen") << jsOpen << QRect();
        // The left turn sends column x of the 41-wide drawing to row 40 - x. The left shunt's
        // columns 0 to 25 become rows 40 up to 15, so it starts at y 15 and is 26 high. The right
        // shunt's columns 14 to 40 become rows 26 up to 0.
        QTest::newRow("jsLeft: lower two pins") << jsLeft << QRect(0, 15, 18, 26);
        QTest::newRow("jsRight: upper two pins") << jsRight << QRect(0, 0, 18, 27);
    }

    void boardJumperOnScreen()
    {
        QFETCH(TJumperState, state);
        QFETCH(QRect, shunt);
        std::unique_ptr<TThreeJumper> control(jumper(nullptr, {18, 41}, otLeft, state));
        const QImage image = rendered(*control);
        const Boxes pins = pinBoxes(image, Qt::Vertical);
        // Top to bottom: pin 3, the middle pin, pin 1.
        QCOMPARE(pins, (Boxes{QRect(6, 7, 6, 6), QRect(6, 18, 6, 6), QRect(6, 28, 6, 6)}));
        // The open state has no shunt to measure, so the check is that no maroon is left anywhere.
        if (shunt.isNull()) {
            QVERIFY(!hasColour(image, Maroon));
            return;
        }
        QCOMPARE(rectangleMismatch(image, shunt, Black, Maroon, regionOf(pins)), QString());
        QCOMPARE(boxOfColour(image, Maroon, image.rect()), shunt.adjusted(1, 1, -1, -1));
    }

    void turnFollowsTheOrientationTable_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<QList<QList<int>>>("expected"); // rows of the shown picture
        // The drawing is 3 wide and 2 high: 1 2 3 over 4 5 6.
        QTest::newRow("otUp") << otUp << QList<QList<int>>{{1, 2, 3}, {4, 5, 6}};
        QTest::newRow("otDown") << otDown << QList<QList<int>>{{6, 5, 4}, {3, 2, 1}};
        // A quarter turn to the left brings the right-hand column, 3 over 6, to the top row, and
        // the result is 2 wide and 3 high.
        QTest::newRow("otLeft") << otLeft << QList<QList<int>>{{3, 6}, {2, 5}, {1, 4}};
        QTest::newRow("otRight") << otRight << QList<QList<int>>{{4, 1}, {5, 2}, {6, 3}};
    }

    void turnFollowsTheOrientationTable()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(QList<QList<int>>, expected);
        QImage drawing(3, 2, QImage::Format_RGB32);
        for (int j = 0; j < 2; ++j) {
            // Each pixel carries its own number in the blue channel, from 1 at (0, 0) to 1 + 2 + 3
            // = 6 at (2, 1), so a misplaced pixel shows which one it is.
            for (int i = 0; i < 3; ++i)
                drawing.setPixel(i, j, qRgb(0, 0, 1 + i + 3 * j));
        }
        // The target starts at a size that fits no orientation, so turnPicture() has to replace
        // it; the size checks below fail if it keeps the 7 x 7 picture.
        QImage shown(7, 7, QImage::Format_RGB32);
        turnPicture(drawing, orientation, shown);
        QCOMPARE(shown.height(), expected.size());
        QCOMPARE(shown.width(), expected.first().size());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(qBlue(shown.pixel(x, y)), expected[y][x]);
        }
    }

    // The sheet draws jumpers through paintPicture(): replayed onto an image it must give the
    // very pixels the jumper shows on screen, in every orientation and state.
    void paintedPictureIsTheShownPicture_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<TJumperState>("state");
        for (const TOrientationType orientation : {otUp, otDown, otLeft, otRight}) {
            for (const TJumperState state : {jsOpen, jsLeft, jsRight})
                QTest::addRow("orientation %d, state %d", int(orientation), int(state)) << orientation << state;
        }
    }

    void paintedPictureIsTheShownPicture()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(TJumperState, state);
        // The size is given as shown, so a quarter turn needs the upright 18 x 41 for the same 41
        // x 18 drawing.
        const QSize size = isQuarterTurn(orientation) ? QSize(18, 41) : QSize(41, 18);
        std::unique_ptr<TThreeJumper> control(jumper(nullptr, size, orientation, state));
        // A printer's resolution must not change the size: the painter's unit is the pixel.
        for (const int dotsPerInch : {96, 600}) {
            QImage painted(size, QImage::Format_RGB32);
            painted.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
            painted.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
            // Green is in none of the jumper's colours, so a pixel that paintPicture() leaves
            // untouched makes the comparison fail.
            painted.fill(Qt::green);
            {
                // The inner scope ends the painter before the image is changed and read again.
                QPainter painter(&painted);
                control->paintPicture(painter);
            }
            // The resolution goes back to that of the screen picture, which leaves the pixels as
            // the thing compared.
            painted.setDotsPerMeterX(rendered(*control).dotsPerMeterX());
            painted.setDotsPerMeterY(rendered(*control).dotsPerMeterY());
            QCOMPARE(painted, rendered(*control));
        }
    }

    // The same pixel address before and after means that turnPicture() wrote into the buffer it
    // was given. The drawing's pixels are never set, since their values play no part.
    void turnReusesATargetOfTheRightSize()
    {
        const QImage drawing(41, 18, QImage::Format_RGB32);
        QImage shown(18, 41, QImage::Format_RGB32);
        const uchar *pixels = shown.constBits();
        turnPicture(drawing, otLeft, shown);
        QCOMPARE(shown.constBits(), pixels);
    }

    void pinOneEndsUpWhereTheOrientationSays_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("shunt"); // jsLeft covers pin 1 and the middle pin
        // For each orientation the 27-pixel shunt lies at one end of the 43-pixel length, so it
        // starts at 0 or at 43 - 27 = 16. Its position tells where pin 1 went, which the pins'
        // near-symmetrical places would not show clearly.
        QTest::newRow("otUp: left end") << otUp << QSize(43, 18) << QRect(0, 0, 27, 18);
        QTest::newRow("otDown: right end") << otDown << QSize(43, 18) << QRect(16, 0, 27, 18);
        QTest::newRow("otLeft: bottom end") << otLeft << QSize(18, 43) << QRect(0, 16, 18, 27);
        QTest::newRow("otRight: top end") << otRight << QSize(18, 43) << QRect(0, 0, 18, 27);
    }

    void pinOneEndsUpWhereTheOrientationSays()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(QSize, size);
        QFETCH(QRect, shunt);
        std::unique_ptr<TThreeJumper> control(jumper(nullptr, size, orientation, jsLeft));
        const QImage image = rendered(*control);
        QCOMPARE(image.size(), size);
        QCOMPARE(boxOfColour(image, Maroon, image.rect()), shunt.adjusted(1, 1, -1, -1));
    }

    // Width and height swap when a painted jumper changes between the lying pair, otUp and otDown,
    // and the standing pair, otLeft and otRight. Before the first paint the size is taken as
    // already meant for the orientation and stays.
    void sizeSwapsOnlyAfterTheFirstPaint_data()
    {
        QTest::addColumn<QSize>("builtSize");
        QTest::addColumn<TOrientationType>("builtOrientation");
        QTest::addColumn<bool>("paintedBefore");
        QTest::addColumn<Orientations>("changes");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("otUp to otLeft, shown") << QSize(43, 18) << otUp << true << Orientations{otLeft} << QSize(18, 43);
        QTest::newRow("otUp to otLeft, while built")
            << QSize(43, 18) << otUp << false << Orientations{otLeft} << QSize(43, 18);
        QTest::newRow("otLeft to otRight, same pair")
            << QSize(18, 41) << otLeft << true << Orientations{otRight} << QSize(18, 41);
        QTest::newRow("otUp to otDown, same pair") << QSize(43, 18) << otUp << true << Orientations{otDown} << QSize(43, 18);
        QTest::newRow("otRight to otDown, shown")
            << QSize(18, 41) << otRight << true << Orientations{otDown} << QSize(41, 18);
        // Two changes between the pairs cancel out, so the size ends as it began.
        QTest::newRow("otUp to otLeft and back before a paint")
            << QSize(43, 18) << otUp << true << Orientations{otLeft, otUp} << QSize(43, 18);
        // One of the two changes crosses between the pairs and the other stays within the standing
        // pair, so there is one swap in total and not two.
        QTest::newRow("otUp to otLeft to otRight before a paint")
            << QSize(43, 18) << otUp << true << Orientations{otLeft, otRight} << QSize(18, 43);
    }

    void sizeSwapsOnlyAfterTheFirstPaint()
    {
        QFETCH(QSize, builtSize);
        QFETCH(TOrientationType, builtOrientation);
        QFETCH(bool, paintedBefore);
        QFETCH(Orientations, changes);
        QFETCH(QSize, expected);
        std::unique_ptr<TThreeJumper> control(jumper(nullptr, builtSize, builtOrientation, jsLeft));
        if (paintedBefore)
            rendered(*control);
        for (const TOrientationType orientation : changes)
            control->setOrientation(orientation);
        // Painting twice shows that the size has settled: a swap that was carried out again on the
        // next paint would turn 18 x 43 back into 43 x 18.
        rendered(*control);
        rendered(*control);
        QCOMPARE(control->size(), expected);
    }

    void jumperTurnedInPlaceLooksLikeOneBuiltThatWay()
    {
        std::unique_ptr<TThreeJumper> turned(jumper(nullptr, {43, 18}, otUp, jsRight));
        // This paint makes the later turn one that swaps the size. Without it the control would
        // stay 43 x 18 and could not match the one built at 18 x 43.
        rendered(*turned);
        turned->setOrientation(otLeft);
        rendered(*turned);
        std::unique_ptr<TThreeJumper> built(jumper(nullptr, {18, 43}, otLeft, jsRight));
        QCOMPARE(rendered(*turned), rendered(*built));
    }

    void changeWithinThePairIsAHalfTurn()
    {
        std::unique_ptr<TThreeJumper> control(jumper(nullptr, {18, 41}, otLeft, jsLeft));
        const QImage before = rendered(*control);
        control->setOrientation(otRight);
        const QImage after = rendered(*control);
        // Mirroring both across and down is a half turn, and the size stays 18 x 41 because both
        // orientations stand upright.
        QCOMPARE(after, before.mirrored(true, true));
        QCOMPARE(pinBoxes(after, Qt::Vertical).first(), QRect(6, 7, 6, 6)); // pin 1 now at the top
    }

    void withoutAllowOpenTheJumperIsNeverOpen()
    {
        ShownJumper shown;
        QVERIFY(shown.exposed());
        TThreeJumper &control = *shown.control;
        QSignalSpy clicks(&control, &TThreeJumper::clicked);

        // The new control is open, which is no longer allowed, so the write itself moves it to
        // jsLeft.
        control.setAllowOpen(false);
        QCOMPARE(control.jumperState(), jsLeft);

        deliverRepaints();
        // The repaint for the move to jsLeft is delivered before the count is read; otherwise it
        // would be blamed on the refused write that follows.
        const int paints = shown.paints->count();
        control.setJumperState(jsOpen);
        deliverRepaints();
        QCOMPARE(control.jumperState(), jsLeft);
        QCOMPARE(shown.paints->count(), paints);

        control.setJumperState(jsRight);
        deliverRepaints();
        QCOMPARE(control.jumperState(), jsRight);
        QCOMPARE(shown.paints->count(), paints + 1);

        // Allowing or refusing the open state touches a jumper only when it is open: jsRight
        // survives both writes.
        control.setAllowOpen(true);
        QCOMPARE(control.jumperState(), jsRight);
        control.setAllowOpen(false);
        QCOMPARE(control.jumperState(), jsRight);
        // State changes made by code, the forced one included, never count as clicks.
        QCOMPARE(clicks.count(), 0);
    }

    void clickCycle_data()
    {
        QTest::addColumn<bool>("allowOpen");
        QTest::addColumn<TJumperState>("start");
        QTest::addColumn<States>("visited");
        // A click steps from open to left to right and round to open. Where open is refused the
        // step after right is left, so the jumper alternates between two states.
        QTest::newRow("open allowed, from jsOpen") << true << jsOpen << States{jsLeft, jsRight, jsOpen};
        QTest::newRow("open allowed, from jsRight") << true << jsRight << States{jsOpen, jsLeft, jsRight};
        QTest::newRow("open refused, from jsLeft") << false << jsLeft << States{jsRight, jsLeft, jsRight};
        QTest::newRow("open refused, from jsRight") << false << jsRight << States{jsLeft, jsRight, jsLeft};
    }

    void clickCycle()
    {
        QFETCH(bool, allowOpen);
        QFETCH(TJumperState, start);
        QFETCH(States, visited);
        TThreeJumper control;
        control.setAllowOpen(allowOpen);
        control.setJumperState(start);
        States seenByHandler;
        // The state is read inside the handler, which shows that the jumper has already moved on
        // when the signal is sent. A signal sent first would log the old state.
        connect(&control, &TThreeJumper::clicked, &control, [&] { seenByHandler << control.jumperState(); });
        for (const TJumperState expected : visited) {
            QTest::mouseClick(&control, Qt::LeftButton);
            QCOMPARE(control.jumperState(), expected);
        }
        QCOMPARE(seenByHandler, visited);
    }

    void writesInsideTheClickHandlerFireNoClick()
    {
        QWidget panel;
        TThreeJumper *clicked = jumper(&panel, {18, 41}, otLeft, jsLeft);
        TThreeJumper *twin = jumper(&panel, {18, 41}, otLeft, jsLeft);
        QSignalSpy clickedSpy(clicked, &TThreeJumper::clicked);
        QSignalSpy twinSpy(twin, &TThreeJumper::clicked);
        // As the board content does: the twin follows, and the clicked jumper is set again.
        connect(clicked, &TThreeJumper::clicked, clicked, [&] {
            twin->setJumperState(clicked->jumperState());
            clicked->setJumperState(jsOpen);
            clicked->setAllowOpen(false);
        });

        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(clickedSpy.count(), 1);
        QCOMPARE(twinSpy.count(), 0);
        QCOMPARE(twin->jumperState(), jsRight);
        QCOMPARE(clicked->jumperState(), jsLeft); // open, then moved on by allowOpen false

        // The twin is closed by now, so the second write has nothing to move; neither may send a
        // click.
        twin->setJumperState(jsLeft);
        twin->setAllowOpen(false);
        QCOMPARE(twinSpy.count(), 0);
    }

    void onlyALeftPressAndReleaseOverTheJumperIsAClick_data()
    {
        QTest::addColumn<std::function<void(QWidget *)>>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::newRow("right button") << std::function([](QWidget *w) { QTest::mouseClick(w, Qt::RightButton); }) << 0;
        QTest::newRow("middle button") << std::function([](QWidget *w) { QTest::mouseClick(w, Qt::MiddleButton); })
                                       << 0;
        QTest::newRow("released outside") << std::function([](QWidget *w) {
            QTest::mousePress(w, Qt::LeftButton);
            // The release is 3 pixels beyond the right edge, x 46 for a control 43 wide, so the
            // press made inside comes to nothing.
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 3, 5));
        }) << 0;
        QTest::newRow("release without a press")
            << std::function([](QWidget *w) { QTest::mouseRelease(w, Qt::LeftButton); }) << 0;
        QTest::newRow("double click: two presses and releases") << std::function([](QWidget *w) {
            QTest::mousePress(w, Qt::LeftButton);
            QTest::mouseRelease(w, Qt::LeftButton);
            // The second press arrives as a double-click event and has to count like an ordinary
            // press. The two clicks take the jumper to jsRight and back to jsLeft.
            QTest::mouseDClick(w, Qt::LeftButton);
            QTest::mouseRelease(w, Qt::LeftButton);
        }) << 2;
    }

    void onlyALeftPressAndReleaseOverTheJumperIsAClick()
    {
        QFETCH(std::function<void(QWidget *)>, gesture);
        QFETCH(int, clicks);
        TThreeJumper control;
        // Refusing the open state puts the new jumper at jsLeft and leaves two states to alternate
        // between, so an odd number of clicks must end at jsRight and an even number at jsLeft.
        control.setAllowOpen(false);
        QSignalSpy spy(&control, &TThreeJumper::clicked);
        gesture(&control);
        QCOMPARE(spy.count(), clicks);
        QCOMPARE(control.jumperState(), clicks % 2 ? jsRight : jsLeft);
    }

    void reportsTheMouseAsAnyControl_data() { addMouseGestureRows(true); }

    void reportsTheMouseAsAnyControl()
    {
        QFETCH(MouseGesture, gesture);
        QFETCH(QStringList, reports);
        TThreeJumper control;
        control.setAllowOpen(false);
        QStringList log;
        logMouse(&control, log, &TThreeJumper::clicked);
        gesture(&control);
        QCOMPARE(log, reports);
        // The state must agree with the log: each logged click is one step between jsLeft and
        // jsRight.
        QCOMPARE(control.jumperState(), reports.count(u"click"_s) % 2 ? jsRight : jsLeft);
    }

    void disabledJumperTakesNoClicks()
    {
        TThreeJumper control;
        control.setJumperState(jsLeft);
        control.setEnabled(false);
        // The picture is taken after disabling, so the last comparison is about the click alone.
        const QImage before = rendered(control);
        QSignalSpy spy(&control, &TThreeJumper::clicked);
        QTest::mouseClick(&control, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(control.jumperState(), jsLeft);
        QCOMPARE(rendered(control), before);
    }

    void backgroundComesFromTheOptionPanelItself_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("makeParent");
        QTest::addColumn<bool>("panelColour");
        QTest::newRow("option panel") << std::function<QWidget *()>([] { return new TRadioPanel; }) << true;
        QTest::newRow("class derived from the option panel")
            << std::function<QWidget *()>([] { return new TDerivedRadioPanel; }) << false;
        QTest::newRow("plain widget") << std::function<QWidget *()>([] { return new QWidget; }) << false;
        QTest::newRow("no parent") << std::function<QWidget *()>([] { return nullptr; }) << false;
    }

    void backgroundComesFromTheOptionPanelItself()
    {
        QFETCH(std::function<QWidget *()>, makeParent);
        QFETCH(bool, panelColour);
        const QColor colour(0, 128, 128);
        std::unique_ptr<QWidget> parent(makeParent());
        // The cast succeeds for the derived panel as well, so that panel does have the colour set,
        // and the jumper on it must still show the button face.
        if (auto *panel = qobject_cast<TRadioPanel *>(parent.get()))
            panel->setColor(colour);
        auto *control = jumper(parent.get(), {18, 41}, otLeft, jsLeft);
        // The parent deletes the jumper where there is one; otherwise this pointer owns it. Giving
        // it the jumper in both cases would delete it twice.
        std::unique_ptr<TThreeJumper> orphan(parent ? nullptr : control);
        const QImage image = rendered(*control);
        const QColor expected = panelColour ? colour : control->palette().color(QPalette::Button);
        // Uncovered by the shunt: the margin above the base and its rounded corners.
        for (const QPoint point : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 14), QPoint(1, 1), QPoint(16, 1)})
            QCOMPARE(image.pixelColor(point), expected);
    }

    // Off an option panel the jumper sits on the button face of the active colour group: a
    // theme whose disabled or inactive button face differs leaves the picture as it was.
    void themedPaletteLeavesThePictureAsItWas_data()
    {
        QTest::addColumn<PaletteChange>("change");
        QTest::newRow("disabled") << PaletteChange([](QWidget &, QWidget &, TThreeJumper &control) {
            control.setEnabled(false);
        });
        QTest::newRow("disabled with its window") << PaletteChange([](QWidget &window, QWidget &, TThreeJumper &) {
            window.setEnabled(false);
        });
        QTest::newRow("in an inactive window") << PaletteChange([](QWidget &window, QWidget &other, TThreeJumper &) {
            window.show();
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowExposed(&other));
            QApplication::setActiveWindow(&other);
            QVERIFY(!window.isActiveWindow());
        });
    }

    void themedPaletteLeavesThePictureAsItWas()
    {
        QFETCH(PaletteChange, change);
        const QPalette system = QApplication::palette();
        QPalette themed = system;
        const QColor activeFace(200, 210, 220);
        // The three groups get different faces, so painting with the wrong group changes the
        // picture.
        themed.setColor(QPalette::Active, QPalette::Button, activeFace);
        themed.setColor(QPalette::Inactive, QPalette::Button, QColor(150, 160, 170));
        themed.setColor(QPalette::Disabled, QPalette::Button, QColor(90, 90, 90));
        QApplication::setPalette(themed);
        // The guard puts the palette back on each way out, including the early return of a failed
        // check, so the other tests don't inherit the theme.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(system); });

        QWidget window;
        window.resize(100, 60);
        QWidget other;
        other.setGeometry(300, 300, 50, 50);
        auto *control = jumper(&window, {18, 41}, otLeft, jsLeft);
        control->move(10, 10);
        const QImage before = rendered(*control);
        // This proves that the theme reached the jumper before the change; if it had not, the
        // final comparison could pass without testing anything.
        QCOMPARE(before.pixelColor(0, 0), activeFace);
        change(window, other, *control);
        // A failed QVERIFY inside a change leaves just that lambda, so the failure has to be
        // looked for here before going on.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rendered(*control), before);
    }

    void equalWritesRequestNoRepaint_data()
    {
        QTest::addColumn<JumperWrite>("sameValue");
        QTest::addColumn<JumperWrite>("newValue");
        QTest::newRow("jumperState") << JumperWrite([](TThreeJumper &j) { j.setJumperState(jsOpen); })
                                     << JumperWrite([](TThreeJumper &j) { j.setJumperState(jsRight); });
        // Refusing the open state also moves the open jumper to jsLeft, and the two changes
        // together may cost just one repaint.
        QTest::newRow("allowOpen") << JumperWrite([](TThreeJumper &j) { j.setAllowOpen(true); })
                                   << JumperWrite([](TThreeJumper &j) { j.setAllowOpen(false); });
        // otDown keeps the size of otUp, so no resize is mixed into the count.
        QTest::newRow("orientation") << JumperWrite([](TThreeJumper &j) { j.setOrientation(otUp); })
                                     << JumperWrite([](TThreeJumper &j) { j.setOrientation(otDown); });
        QTest::newRow("baseColor") << JumperWrite([](TThreeJumper &j) { j.setBaseColor(Gray); })
                                   << JumperWrite([](TThreeJumper &j) { j.setBaseColor(Qt::blue); });
        QTest::newRow("pinColor") << JumperWrite([](TThreeJumper &j) { j.setPinColor(Yellow); })
                                  << JumperWrite([](TThreeJumper &j) { j.setPinColor(Qt::blue); });
        QTest::newRow("jumperColor") << JumperWrite([](TThreeJumper &j) { j.setJumperColor(Maroon); })
                                     << JumperWrite([](TThreeJumper &j) { j.setJumperColor(Qt::blue); });
        QTest::newRow("borderStyle") << JumperWrite([](TThreeJumper &j) { j.setBorderStyle(bsSingle); })
                                     << JumperWrite([](TThreeJumper &j) { j.setBorderStyle(bsNone); });
    }

    void equalWritesRequestNoRepaint()
    {
        QFETCH(JumperWrite, sameValue);
        QFETCH(JumperWrite, newValue);
        ShownJumper shown;
        QVERIFY(shown.exposed());
        // Repaints still pending from showing the window are delivered first, so the count read
        // next belongs to the writes alone. The first value written equals the default and must
        // add nothing; the second must add exactly one.
        deliverRepaints();
        const int paints = shown.paints->count();
        sameValue(*shown.control);
        deliverRepaints();
        QCOMPARE(shown.paints->count(), paints);
        newValue(*shown.control);
        deliverRepaints();
        QCOMPARE(shown.paints->count(), paints + 1);
    }
};

// The tests create widgets, which need the QApplication this macro sets up. The include after it
// is there because classes with Q_OBJECT are defined in a source file and not in a header.
QTEST_MAIN(TestThreeJumper)
#include "tst_ThreeJumper.moc"
