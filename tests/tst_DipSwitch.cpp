/*
 * Checks a bank of DIP switches as a widget: its number and its text of binary digits, its picture
 * in four orientations, when it repaints and what it reports of the mouse. Most picture checks
 * describe the bank as the horizontal picture, build it with bank(), grab it with rendered() and
 * look for the first pixel that differs; for the turned board bank the expected boxes are turned
 * as well. The mismatch helpers return an empty string for a match, so a failed comparison prints
 * where the picture went wrong. Data-driven tests carry their writes and gestures as functions in
 * the rows.
 */
#include "DipSwitch.h"
#include "DrawnControlChecks.h"
#include "MouseReports.h"
#include "Fonts.h"
#include "Orientation.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Gray(128, 128, 128);

using DipWrite = std::function<void(TDipSwitch &)>;

// One switch as the horizontal picture shows it: its slot and its knob.
struct Switch
{
    // Both boxes are in pixels of the horizontal picture, before any turn; the knob lies inside
    // the slot, at its top when the switch is on and at its bottom when off.
    QRect slot;
    QRect knob;
};
using Switches = QList<Switch>;

// A bank whose properties are set in the order the layout sets them: orientation, count, value.
std::unique_ptr<TDipSwitch> bank(QSize size, TOrientationType orientation, int numSwitches, quint32 value)
{
    // The size given is the one on screen, already turned for otLeft and otRight: setting the
    // orientation here, before the bank is shown, does not swap width and height.
    auto control = std::make_unique<TDipSwitch>();
    control->resize(size);
    control->setOrientation(orientation);
    // The count goes before the value because setValue() keeps just the bits that have a switch.
    // With the order reversed, 0xFFFFFFFF would be cut to 7 by the default three switches before
    // the count rose to 34.
    control->setNumSwitches(static_cast<quint8>(numSwitches));
    control->setValue(value);
    return control;
}

// Where a box of the horizontal picture of height h lands after the clockwise quarter turn.
QRect turnedClockwise(const QRect &box, int h)
{
    // The bottom edge becomes the left one, and width and height swap. With h = 41, a slot at (8,
    // 13), 12 wide and 25 high, has bottom() 37, so it lands at x = 41 - 1 - 37 = 3, y = 8, 25
    // wide and 12 high. bottom() is the last row inside the box, hence the - 1.
    return QRect(h - 1 - box.bottom(), box.left(), box.height(), box.width());
}

// Empty when each slot is grey inside with a black outline and holds its knob, outlined in
// black and filled with the knob colour.
QString switchesMismatch(const QImage &image, const Switches &switches, const QColor &knobColour)
{
    for (const Switch &s : switches) {
        // The knob goes along with the slot's check because it covers part of the grey.
        if (QString slot = rectangleMismatch(image, s.slot, Black, Gray, s.knob); !slot.isEmpty())
            return u"slot: "_s + slot;
        if (QString knob = rectangleMismatch(image, s.knob, Black, knobColour); !knob.isEmpty())
            return u"knob: "_s + knob;
    }
    // An empty string also results from an empty list, so the caller must supply the switches it
    // expects.
    return {};
}

// Every pixel outside the label's rows and the slots is body.
QString bodyMismatch(const QImage &image, const QRegion &slotArea, int labelRows)
{
    // Rows above labelRows are skipped whole, not just the label's own pixels. The coordinates are
    // those of the image as drawn, so this suits an unturned bank, whose label is at the top.
    for (int y = labelRows; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!slotArea.contains(QPoint(x, y)) && image.pixelColor(x, y) != Black)
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
        }
    }
    return {};
}

// The box of every pixel of the label: light and grey, where the knobs are coloured.
QRect labelBox(const QImage &image)
{
    // Starts empty and grows by one pixel at a time, so it stays empty when no label was drawn.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limit of 160 leaves out the black body and the slots' grey of 128. White knobs
            // would pass as label, so callers give the knobs a colour or use a bank without
            // switches.
            if (c.red() > 160 && c.red() == c.green() && c.green() == c.blue())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

struct Press
{
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint pos;
    // QCOMPARE on the lists of presses needs this comparison of the elements.
    bool operator==(const Press &) const = default;
};
using Presses = QList<Press>;

// Qt Test finds this overload through the namespace of Press and prints the differing element with
// it. The returned text is allocated, and Qt Test frees it after printing.
char *toString(const Press &press)
{
    return QTest::toString(QStringLiteral("button %1, modifiers %2 at (%3, %4)")
                               .arg(int(press.button))
                               .arg(int(press.modifiers))
                               .arg(press.pos.x())
                               .arg(press.pos.y()));
}

} // namespace

// Columns added with addColumn go through Qt's meta-type system. The macro specialises a Qt
// template, so it stands at global scope, after the anonymous namespace has closed.
Q_DECLARE_METATYPE(TOrientationType)
Q_DECLARE_METATYPE(DipWrite)
Q_DECLARE_METATYPE(Switches)

class TestDipSwitch : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so that the fonts are settled before any label is drawn and
    // compared pixel by pixel.
    void initTestCase() { installFontSubstitutes(); }

    void constructionDefaults()
    {
        TDipSwitch control;
        QCOMPARE(control.size(), QSize(53, 43));
        QCOMPARE(control.sizeHint(), QSize(53, 43));
        QCOMPARE(control.orientation(), otUp);
        QCOMPARE(control.numSwitches(), 3);
        QCOMPARE(control.binaryValueStr(), u"000"_s);
        QCOMPARE(control.value(), 0u);
        QCOMPARE(control.switchColor(), White);
        QCOMPARE(control.accessibleName(), u"DIP switch"_s);
        // The accessible description has to spell out the same state as value and text, with the
        // switches numbered from 1.
        QCOMPARE(control.accessibleDescription(), u"value 0: switch 1 off, switch 2 off, switch 3 off"_s);
    }

    void normalisedBinaryText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("numSwitches");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded at the left") << u"1"_s << 2 << u"01"_s;
        QTest::newRow("cut at the left") << u"101"_s << 2 << u"01"_s;
        QTest::newRow("others dropped") << u"1 0"_s << 2 << u"10"_s;
        // The order of the two steps shows here: dropping first gives 110, cut to 10. Cutting
        // first would keep z0, which leaves a single 0 and pads to 00.
        QTest::newRow("others dropped first, then cut") << u"x1y1z0"_s << 2 << u"10"_s;
        QTest::newRow("only zeros") << u"0"_s << 3 << u"000"_s;
        // An empty result stands for "nothing to set": a bank given such a text keeps the setting
        // it has.
        QTest::newRow("empty: ignored") << QString() << 2 << QString();
        QTest::newRow("no digit: ignored") << u"two"_s << 2 << QString();
        QTest::newRow("no switch: ignored") << u"11"_s << 0 << QString();
        // The text is normalised through a 32-bit number, so of 34 ones the two leftmost become
        // zeros while the length stays 34.
        QTest::newRow("34 switches: the top two have no bit")
            << QString(34, u'1') << 34 << u"00"_s + QString(32, u'1');
    }

    void normalisedBinaryText()
    {
        QFETCH(QString, text);
        QFETCH(int, numSwitches);
        QFETCH(QString, expected);
        // The leading :: is needed because the test method has the same name and would hide the
        // free function.
        QCOMPARE(::normalisedBinaryText(text, numSwitches), expected);
    }

    void binaryTextValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("most significant first") << u"10"_s << 2u;
        QTest::newRow("leading zeros") << u"0011"_s << 3u;
        QTest::newRow("empty") << QString() << 0u;
        QTest::newRow("32 ones") << QString(32, u'1') << 0xFFFFFFFFu;
        // The 1 stands for 2 to the power 32, which is shifted out of the quint32 and leaves 0
        // from the 32 zeros after it.
        QTest::newRow("a 33rd digit has no bit") << u"1"_s + QString(32, u'0') << 0u;
    }

    void binaryTextValue()
    {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        QCOMPARE(::binaryTextValue(text), expected);
    }

    void writesKeepValueAndTextInStep_data()
    {
        QTest::addColumn<int>("numSwitches");
        QTest::addColumn<QString>("start");
        QTest::addColumn<DipWrite>("write");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");
        // The three makers capture by value because the rows are used after this function has
        // returned. Each wraps its lambda in DipWrite, as the type streamed into a row must be
        // exactly that of the column.
        const auto value = [](quint32 v) { return DipWrite([v](TDipSwitch &d) { d.setValue(v); }); };
        const auto text = [](QString t) { return DipWrite([t](TDipSwitch &d) { d.setBinaryValueStr(t); }); };
        const auto count = [](int n) { return DipWrite([n](TDipSwitch &d) { d.setNumSwitches(quint8(n)); }); };
        // 7 is 111 in binary; two switches keep the lower two bits, which gives 3.
        QTest::newRow("Value 7 on 2 switches") << 2 << u"00"_s << value(7) << 3u << u"11"_s;
        QTest::newRow("text 1") << 2 << u"00"_s << text(u"1"_s) << 1u << u"01"_s;
        QTest::newRow("text 101") << 2 << u"00"_s << text(u"101"_s) << 1u << u"01"_s;
        QTest::newRow("text '1 0'") << 2 << u"00"_s << text(u"1 0"_s) << 2u << u"10"_s;
        // A text without any binary digit is no write at all: the bank keeps 3 and does not fall
        // to 0.
        QTest::newRow("empty text") << 2 << u"11"_s << text(QString()) << 3u << u"11"_s;
        QTest::newRow("text without digits") << 2 << u"11"_s << text(u"on"_s) << 3u << u"11"_s;
        QTest::newRow("text 011 on Value 3") << 2 << u"11"_s << text(u"011"_s) << 3u << u"11"_s;
        // Switches are removed at the most significant end: 101 loses its left digit and becomes
        // 01, so the value falls from 5 to 1.
        QTest::newRow("3 to 2 switches on 101") << 3 << u"101"_s << count(2) << 1u << u"01"_s;
        QTest::newRow("2 to 4 switches on 11") << 2 << u"11"_s << count(4) << 3u << u"0011"_s;
        QTest::newRow("2 to 0 switches: holds 0") << 2 << u"11"_s << count(0) << 0u << QString();
        QTest::newRow("Value on 0 switches") << 0 << QString() << value(5) << 0u << QString();
        // The bits given up at zero switches are gone for good, so switches added afterwards start
        // clear.
        QTest::newRow("0 to 2 switches") << 0 << QString() << count(2) << 0u << u"00"_s;
        QTest::newRow("all bits on 34 switches")
            << 34 << QString(34, u'0') << value(0xFFFFFFFF) << 0xFFFFFFFFu << u"00"_s + QString(32, u'1');
        // Bits are added at the left, 32 zeros before the 11, so the value stays 3 even though the
        // text grows past 32 digits.
        QTest::newRow("2 to 34 switches") << 2 << u"11"_s << count(34) << 3u << QString(32, u'0') + u"11"_s;
    }

    void writesKeepValueAndTextInStep()
    {
        QFETCH(int, numSwitches);
        QFETCH(QString, start);
        QFETCH(DipWrite, write);
        QFETCH(quint32, value);
        QFETCH(QString, text);
        TDipSwitch control;
        // The count has to be set before the text, which is cut or padded to it.
        control.setNumSwitches(quint8(numSwitches));
        control.setBinaryValueStr(start);
        // Confirms the starting point, so that a bad start is not taken for a fault of the write
        // under test. With zero switches the empty start text is ignored and the bank is empty
        // already.
        QCOMPARE(control.binaryValueStr(), start);
        write(control);
        QCOMPARE(control.value(), value);
        QCOMPARE(control.binaryValueStr(), text);
        // The rule behind all rows: one digit for each switch, with none for an empty bank.
        QCOMPARE(control.binaryValueStr().size(), int(control.numSwitches()));
    }

    void boardBankLoadsInOrder()
    {
        TDipSwitch control;
        control.resize(41, 41);
        control.setOrientation(otRight);
        control.setNumSwitches(2);
        QCOMPARE(control.binaryValueStr(), u"00"_s);
        // The setting is written twice, as text and then as number. Both spell 3, so the second
        // write must leave text and value as they are.
        control.setBinaryValueStr(u"11"_s);
        control.setValue(3);
        QCOMPARE(control.value(), 3u);
        QCOMPARE(control.binaryValueStr(), u"11"_s);
        rendered(control);
        // The bank is square, so the turn to otRight must leave its size alone.
        QCOMPARE(control.size(), QSize(41, 41));
    }

    void equalWritesRequestNoRepaint_data()
    {
        QTest::addColumn<DipWrite>("sameValue");
        QTest::addColumn<DipWrite>("newValue");
        // Rows start from two switches at value 3, set in the test below. The first function must
        // leave that state as it is, the second must change it visibly.
        QTest::newRow("value") << DipWrite([](TDipSwitch &d) { d.setValue(3); })
                               << DipWrite([](TDipSwitch &d) { d.setValue(1); });
        // 7 cut to two bits is 3, so the comparison with the old value has to come after the cut;
        // comparing the raw 7 with 3 would cause a needless repaint.
        QTest::newRow("value with bits beyond the bank")
            << DipWrite([](TDipSwitch &d) { d.setValue(7); }) << DipWrite([](TDipSwitch &d) { d.setValue(0); });
        QTest::newRow("text spelling the same number")
            << DipWrite([](TDipSwitch &d) { d.setBinaryValueStr(u"011"_s); })
            << DipWrite([](TDipSwitch &d) { d.setBinaryValueStr(u"10"_s); });
        // A dash holds no digit and is ignored, whereas 0 is padded to 00 and clears both
        // switches.
        QTest::newRow("text without digits") << DipWrite([](TDipSwitch &d) { d.setBinaryValueStr(u"-"_s); })
                                             << DipWrite([](TDipSwitch &d) { d.setBinaryValueStr(u"0"_s); });
        QTest::newRow("numSwitches") << DipWrite([](TDipSwitch &d) { d.setNumSwitches(2); })
                                     << DipWrite([](TDipSwitch &d) { d.setNumSwitches(3); });
        QTest::newRow("switchColor") << DipWrite([](TDipSwitch &d) { d.setSwitchColor(White); })
                                     << DipWrite([](TDipSwitch &d) { d.setSwitchColor(Qt::red); });
        QTest::newRow("orientation") << DipWrite([](TDipSwitch &d) { d.setOrientation(otUp); })
                                     << DipWrite([](TDipSwitch &d) { d.setOrientation(otDown); });
    }

    void equalWritesRequestNoRepaint()
    {
        QFETCH(DipWrite, sameValue);
        QFETCH(DipWrite, newValue);
        QWidget window;
        window.resize(100, 100);
        // The window owns the control and deletes it at the end of the test.
        auto *control = new TDipSwitch(&window);
        control->setNumSwitches(2);
        control->setValue(3);
        auto *paints = new PaintCounter(control);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([&] { return paints->count() > 0; }));
        // Paints still pending from the showing are delivered before the count is taken; otherwise
        // they would be counted against the write of the same value.
        deliverRepaints();
        const int before = paints->count();
        // The equal write must come first, while the bank still holds the state that the row's
        // first function repeats.
        sameValue(*control);
        deliverRepaints();
        QCOMPARE(paints->count(), before);
        newValue(*control);
        deliverRepaints();
        // Exactly one paint more: none would mean a stale picture, and two would mean that one
        // write paints twice.
        QCOMPARE(paints->count(), before + 1);
    }

    void defaultBankPaintsThreeClearSwitches()
    {
        TDipSwitch control;
        const QImage image = rendered(control);
        // Three slots 12 pixels wide with gaps of 4, so each starts 16 after the last: 5, 21 and
        // 37. They cover rows 13 to 39, and a clear knob takes the lowest 11 rows, 29 to 39.
        const Switches switches{{gdiBox(5, 13, 17, 40), gdiBox(5, 29, 17, 40)},
                                {gdiBox(21, 13, 33, 40), gdiBox(21, 29, 33, 40)},
                                {gdiBox(37, 13, 49, 40), gdiBox(37, 29, 49, 40)}};
        QCOMPARE(switchesMismatch(image, switches, White), QString());
        QRegion slotArea;
        for (const Switch &s : switches)
            slotArea += s.slot;
        // The rows from 13 down are checked, since the label's strip ends at row 12.
        QCOMPARE(bodyMismatch(image, slotArea, 13), QString());
    }

    void boardBankShowsItsValue_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<Switches>("switches"); // horizontal picture, left switch first
        // On the 41 by 41 board bank the slots cover rows 13 to 37. A knob is 10 rows high, so it
        // covers 13 to 22 when on and 28 to 37 when off.
        const QRect left = gdiBox(8, 13, 20, 38);
        const QRect right = gdiBox(27, 13, 39, 38);
        const auto on = [](const QRect &slot) { return QRect(slot.left(), 13, slot.width(), 10); };
        const auto off = [](const QRect &slot) { return QRect(slot.left(), 28, slot.width(), 10); };
        QTest::newRow("0") << 0u << Switches{{left, off(left)}, {right, off(right)}};
        // The least significant bit belongs to the right switch, so 1 sets the right knob and 2
        // the left one.
        QTest::newRow("1") << 1u << Switches{{left, off(left)}, {right, on(right)}};
        QTest::newRow("2") << 2u << Switches{{left, on(left)}, {right, off(right)}};
        QTest::newRow("3") << 3u << Switches{{left, on(left)}, {right, on(right)}};
    }

    void boardBankShowsItsValue()
    {
        QFETCH(quint32, value);
        QFETCH(Switches, switches);
        const auto control = bank({41, 41}, otRight, 2, value);
        control->setSwitchColor(Qt::red);
        const QImage image = rendered(*control);
        Switches onScreen;
        // The expected boxes are turned, not the image, so the pixels are compared just as the
        // bank drew them.
        for (const Switch &s : switches)
            onScreen << Switch{turnedClockwise(s.slot, 41), turnedClockwise(s.knob, 41)};
        QCOMPARE(switchesMismatch(image, onScreen, Qt::red), QString());
        // The most significant switch at the top; ON faces right.
        QVERIFY(onScreen[0].slot.top() < onScreen[1].slot.top());
        // Bit 2 is the first switch's. Its slot covers columns 3 to 27 after the turn: an on knob,
        // rows 13 to 22 before, lands on columns 18 to 27, and an off knob on 3 to 12.
        QVERIFY(value & 2 ? onScreen[0].knob.right() == 27 : onScreen[0].knob.left() == 3);
    }

    void labelTurnsWithThePicture_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Qt::Corner>("corner");
        QTest::newRow("otUp: top left") << otUp << QSize(53, 43) << Qt::TopLeftCorner;
        QTest::newRow("otDown: bottom right") << otDown << QSize(53, 43) << Qt::BottomRightCorner;
        // Standing banks get width and height swapped, so that the horizontal picture is 53 by 43
        // in all four rows.
        QTest::newRow("otLeft: bottom left") << otLeft << QSize(43, 53) << Qt::BottomLeftCorner;
        QTest::newRow("otRight: top right") << otRight << QSize(43, 53) << Qt::TopRightCorner;
    }

    void labelTurnsWithThePicture()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(QSize, size);
        QFETCH(Qt::Corner, corner);
        const auto control = bank(size, orientation, 3, 5);
        // Red knobs keep labelBox() from counting them; the default white ones would stretch the
        // box over the slots.
        control->setSwitchColor(Qt::red);
        const QImage image = rendered(*control);
        const QRect label = labelBox(image);
        QVERIFY(!label.isEmpty());
        // The label's cell is 13 pixels deep, along the picture's top edge from its corner.
        const bool standing = orientation == otLeft || orientation == otRight;
        // For a standing bank the depth of the label runs along x and its length along y, so the
        // two limits change places.
        QVERIFY((standing ? label.width() : label.height()) <= 13);
        QVERIFY((standing ? label.height() : label.width()) <= 20);
        // A square of 20 pixels in the expected corner holds the label whichever way it is turned.
        // The far corners start at the side less 20, for example x = 53 - 20 = 33 for otDown.
        const QRect cornerSquare(corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner ? 0 : size.width() - 20,
                                 corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner ? 0 : size.height() - 20,
                                 20, 20);
        QVERIFY2(cornerSquare.contains(label), qPrintable(u"label at %1, %2"_s.arg(label.x()).arg(label.y())));
    }

    // The label's font is a bitmap font: its text is white on the black body with no blended
    // edge, in the strip above the slots, wherever the turn takes that strip.
    void labelIsWhiteOnBlackInWholePixels_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("strip");
        QTest::newRow("otUp: along the top") << otUp << QSize(53, 43) << QRect(0, 0, 53, 13);
        // The strip is 13 deep on the side the picture's top edge moves to: here it starts at 43 -
        // 13 = 30, and for otRight at column 30 for the same reason.
        QTest::newRow("otDown: along the bottom") << otDown << QSize(53, 43) << QRect(0, 30, 53, 13);
        QTest::newRow("otLeft: along the left side") << otLeft << QSize(43, 53) << QRect(0, 0, 13, 53);
        QTest::newRow("otRight: along the right side (the board's)") << otRight << QSize(43, 53) << QRect(30, 0, 13, 53);
    }

    void labelIsWhiteOnBlackInWholePixels()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(QSize, size);
        QFETCH(QRect, strip);
        // The knobs may keep their white here, because the slots begin right after the strip and
        // do not reach into it.
        const auto control = bank(size, orientation, 3, 5);
        const QImage image = rendered(*control);
        int white = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                QVERIFY2(pixel == White || pixel == Black,
                         qPrintable(u"(%1, %2) is %3"_s.arg(x).arg(y).arg(pixel.name())));
                // The comparison yields 0 or 1, so this counts the white pixels; without the
                // count, an all-black strip with no label would pass.
                white += pixel == White;
            }
        }
        QVERIFY(white > 20); // both letters are there
    }

    // The label reads "ON" in the layout's 8-point font, 11 pixels on the 96 dots per inch
    // screen the layout was made for, with its text cell's top-left corner at the picture's.
    void labelIsOnInEightPointsAtTheTopLeftCorner()
    {
        const auto control = bank({53, 43}, otUp, 3, 0);
        const QImage image = rendered(*control);
        // QImage's equality compares the format as well as the pixels, so this has to be the
        // format of the rendered picture.
        QImage expected(53, 13, QImage::Format_RGB32);
        expected.fill(Black);
        {
            // The inner block ends the painter before the image is read.
            QFont font(u"MS Sans Serif"_s);
            // A size in pixels keeps the expected text independent of the resolution of the screen
            // the test runs on.
            font.setPixelSize(11);
            font.setStyleStrategy(QFont::NoAntialias);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(White);
            painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, u"ON"_s);
        }
        QCOMPARE(image.copy(0, 0, 53, 13), expected);
    }

    // The sheet draws the bank through paintPicture(): replayed onto an image it must give the
    // pixels the bank shows on screen. A turned label is text turned by the painter, whose glyphs
    // are smoothed apart from the turned pixels: it must stand in the same cell.
    void paintedPictureIsTheShownPicture_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<quint32>("value");
        for (const TOrientationType orientation : {otUp, otDown, otLeft, otRight}) {
            for (const quint32 value : {0u, 2u, 3u})
                QTest::addRow("orientation %d, value %u", int(orientation), value) << orientation << value;
        }
    }

    void paintedPictureIsTheShownPicture()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(quint32, value);
        const auto control = bank({41, 41}, orientation, 2, value);
        control->setSwitchColor(Qt::red);
        QImage painted(control->size(), QImage::Format_RGB32);
        // Green occurs nowhere in the bank, so a pixel that paintPicture() leaves unpainted shows
        // up as a difference.
        painted.fill(Qt::green);
        {
            QPainter painter(&painted);
            control->paintPicture(painter);
        }
        const QImage shown = rendered(*control);
        const QSize drawingSize = horizontalSize(control->size(), orientation);
        // The label's cell, 20 by 13 at the horizontal picture's top left, is carried to the
        // screen by the turn itself, so the one formula serves all four orientations.
        const QRect labelCell = turnTransform(orientation, drawingSize).mapRect(QRect(0, 0, 20, 13));
        QCOMPARE(labelBox(painted).isEmpty(), false);
        QVERIFY(labelCell.contains(labelBox(painted)));
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // For otUp no text is turned, so the whole picture must agree. In the other
                // orientations the cell is left out here, and the label is held to its place by
                // the check before the loop.
                if (!labelCell.contains(x, y) || orientation == otUp)
                    QCOMPARE(painted.pixel(x, y), shown.pixel(x, y));
            }
        }
    }

    void bankOfNoSwitchesPaintsBodyAndLabelOnly()
    {
        const auto control = bank({53, 43}, otUp, 0, 0);
        const QImage image = rendered(*control);
        QVERIFY(!labelBox(image).isEmpty());
        // With no slots to leave out, everything below the label's strip must be black.
        QCOMPARE(bodyMismatch(image, {}, 13), QString());
    }

    void switchesBeyondTheThirtySecondShowClear()
    {
        // 34 slots 8 pixels wide with no gap: slot i at x = 1 + 8 i.
        const auto control = bank({3 + 35 * 8, 43}, otUp, 34, 0xFFFFFFFF);
        const QImage image = rendered(*control);
        for (int i = 0; i < 34; ++i) {
            const QRect slot = gdiBox(1 + 8 * i, 13, 9 + 8 * i, 40);
            // Slot 0 is the most significant switch, number 34, so slots 0 and 1 stand for bits
            // beyond the 32 of the value and stay clear; slot 2 shows the top bit.
            const bool on = i >= 2;
            const QRect knob(slot.left(), on ? 13 : 29, 8, 11);
            QCOMPARE(switchesMismatch(image, {{slot, knob}}, White), QString());
        }
    }

    void turnsInPlaceOnceShownLikeTheJumper()
    {
        TDipSwitch control;
        // This first drawing matters: once shown, a turn swaps the size from 53 by 43 to 43 by 53,
        // while bank() turns before showing and keeps the size it was given.
        rendered(control);
        control.setOrientation(otRight);
        rendered(control);
        QCOMPARE(control.size(), QSize(43, 53));
        const auto built = bank({43, 53}, otRight, 3, 0);
        // Being turned after showing must leave no trace: the picture equals that of a bank built
        // standing from the start.
        QCOMPARE(rendered(control), rendered(*built));
    }

    void reportsEveryPressAndNothingElse_data()
    {
        QTest::addColumn<std::function<void(QWidget *)>>("gesture");
        QTest::addColumn<Presses>("presses");
        QTest::newRow("left click") << std::function([](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, {3, 4}); })
                                    << Presses{{Qt::LeftButton, {}, {3, 4}}};
        QTest::newRow("right click with shift")
            << std::function([](QWidget *w) { QTest::mouseClick(w, Qt::RightButton, Qt::ShiftModifier, {30, 9}); })
            << Presses{{Qt::RightButton, Qt::ShiftModifier, {30, 9}}};
        QTest::newRow("middle press") << std::function([](QWidget *w) { QTest::mousePress(w, Qt::MiddleButton, {}, {1, 1}); })
                                      << Presses{{Qt::MiddleButton, {}, {1, 1}}};
        QTest::newRow("double click") << std::function([](QWidget *w) {
            QTest::mousePress(w, Qt::LeftButton, {}, {5, 5});
            QTest::mouseRelease(w, Qt::LeftButton, {}, {5, 5});
            // The second press of a double click arrives as an event of its own kind and must be
            // reported as a press too, hence two entries in the expected list.
            QTest::mouseDClick(w, Qt::LeftButton, {}, {5, 5});
            QTest::mouseRelease(w, Qt::LeftButton, {}, {5, 5});
        }) << Presses{{Qt::LeftButton, {}, {5, 5}}, {Qt::LeftButton, {}, {5, 5}}};
        QTest::newRow("release alone") << std::function([](QWidget *w) { QTest::mouseRelease(w, Qt::LeftButton); })
                                       << Presses{};
    }

    void reportsEveryPressAndNothingElse()
    {
        QFETCH(std::function<void(QWidget *)>, gesture);
        QFETCH(Presses, presses);
        const auto control = bank({41, 41}, otRight, 2, 3);
        Presses reported;
        connect(control.get(), &TDipSwitch::mouseDown, control.get(),
                [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
                    reported << Press{button, modifiers, pos};
                });
        gesture(control.get());
        QCOMPARE(reported, presses);
        // The bank reports the mouse but does not flip a switch by itself, wherever the press
        // falls.
        QCOMPARE(control->value(), 3u);
    }

    // Moves and releases are reported too, and none of them changes the setting.
    void reportsTheMouseAsAnyControl_data() { addMouseGestureRows(false); }

    void reportsTheMouseAsAnyControl()
    {
        QFETCH(MouseGesture, gesture);
        QFETCH(QStringList, reports);
        const auto control = bank({41, 41}, otRight, 2, 3);
        QStringList log;
        // The log must be attached before the gesture is played, or its first reports would be
        // missing.
        logMouse(control.get(), log);
        gesture(control.get());
        QCOMPARE(log, reports);
        QCOMPARE(control->value(), 3u);
    }
};

// This main creates a QApplication, which the widgets of these tests need.
QTEST_MAIN(TestDipSwitch)
#include "tst_DipSwitch.moc"
