/*
 * Paints a photograph-like picture of a circuit board from fixed coordinates and a seeded random
 * sequence. Three layers are drawn at twice the final size: the board with its copper, pads and
 * lettering, the parts standing on it, and the silhouettes those parts throw. The silhouettes are
 * blurred and laid between board and parts, then light is painted over the result, it is scaled
 * down and grain is added. Drawing helpers work in final-size coordinates, because each layer's
 * painter already carries the scale. One random generator runs through mottling, vias and grain in
 * turn, so an extra draw anywhere changes whatever is drawn at random after it.
 */
#include "BoardPainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Everything is painted at twice the size and scaled down, which gives the soft edges
// of a photograph instead of the hard ones of a diagram.
constexpr int kSupersample = 2;

// Takes two corners, where QRectF's four-number constructor takes a corner and a size. ltrb(158,
// 453, 324, 627) is therefore 166 wide and 174 high.
constexpr QRectF ltrb(qreal left, qreal top, qreal right, qreal bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Places the settings window draws its highlights on. The parts must sit exactly here.
constexpr QRectF kModeBlock = ltrb(158, 453, 324, 627);
// The two termination columns differ in height, 408 against 394, so the row pitch is worked out
// from the rectangle and is not shared between the sides.
constexpr QRectF kTermLeft = ltrb(108, 118, 154, 526);
constexpr QRectF kTermRight = ltrb(446, 128, 492, 522);
constexpr QRectF kSerialLeft = ltrb(12, 150, 52, 496);
constexpr QRectF kSerialRight = ltrb(542, 150, 588, 494);
constexpr QRectF kDipSwitch = ltrb(69, 585, 132, 624);

// Outer extent of the big chip including its leads, a square centred on (300, 300). The body is
// this rectangle less 11 on each side. chipLeadOffset counts on the square and its centre, since
// it serves as both x and y.
constexpr QRectF kChipLeads = ltrb(230, 230, 370, 370);
// The two columns lie 107 to either side of x = 300, which lets one routine draw the traces of
// both sides by flipping a sign.
constexpr qreal kLeftTransceiverX = 193;
constexpr qreal kRightTransceiverX = 407;
// Vertical centres shared by the chips, their traces and their capacitors; changing one value
// moves all three together.
constexpr std::array<qreal, 4> kTransceiverY{150, 224, 298, 372};

// splitmix64: small, and the same sequence everywhere, unlike std:: distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) { }

    // The state steps by a fixed odd constant and the output is mixed from a copy of it. The
    // unsigned arithmetic is meant to wrap around, which is well defined.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Takes one number from the sequence whatever the bounds are, so changing a range does not
    // shift what later calls receive.
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Roughly normal with unit spread; plenty for grain.
    double gaussian() { return (uniform() + uniform() + uniform() + uniform() - 2.0) * 1.732; }

private:
    // The whole state of the generator. The painters take it by reference, because a copy would
    // replay the same numbers in the next step.
    std::uint64_t state_;
};

// The three painters carry the same scale, so a part uses one set of coordinates for its pads, its
// body and its shadow. Only references are held: the painters must outlive the canvas.
struct Canvas {
    QPainter &board;  // solder mask, copper under it, pads and silkscreen
    QPainter &parts;  // everything standing on the board
    QPainter &shadow; // silhouettes of the parts, blurred later
};

namespace colour {
const QColor maskLight(46, 128, 66);
const QColor maskDark(22, 84, 44);
// About one third opaque, so the shading of the mask shows through the copper and places where
// separate traces cross come out brighter.
const QColor copperUnderMask(92, 170, 84, 85);
const QColor silk(236, 238, 226);
const QColor plastic(30, 30, 33);
const QColor plasticEdge(74, 74, 80);
const QColor chipBody(40, 40, 43);
const QColor tin(196, 198, 196);
const QColor shuntRed(168, 24, 30);
const QColor shuntBlack(50, 50, 54);
const QColor dipRed(186, 32, 36);
} // namespace colour

// The size is in final-picture pixels, as the painter's scale enlarges the glyphs along with
// everything else. Hinting is off because it would fit the outlines to a pixel grid that is
// averaged away later.
QFont silkFont(int pixelSize, bool bold = true)
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The narrow face for print on parts, while lettering on the board uses silkFont.
QFont condensedFont(int pixelSize)
{
    QFont font(u"DejaVu Sans Condensed"_s);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Light comes from the upper left: top-left faces are brighter.
QLinearGradient litGradient(const QRectF &r, const QColor &base, int highlight = 135, int shade = 70)
{
    // The gradient lies in the coordinates of the rectangle given, so it has to be built for the
    // same shape that is then filled. Elsewhere the fill would show just part of the ramp or a
    // flat end colour.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, base.lighter(highlight));
    g.setColorAt(0.5, base);
    // The two strengths are counted differently: highlight goes to lighter() as it is, so 135
    // means 35 percent brighter, while shade is added to 100, so 70 becomes darker(170).
    g.setColorAt(1.0, base.darker(100 + shade));
    return g;
}

QLinearGradient goldGradient(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, QColor(255, 240, 170));
    g.setColorAt(0.35, QColor(226, 184, 84));
    g.setColorAt(1.0, QColor(132, 94, 32));
    return g;
}

QLinearGradient tinGradient(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, QColor(238, 240, 240));
    g.setColorAt(0.5, QColor(178, 180, 182));
    g.setColorAt(1.0, QColor(118, 120, 122));
    return g;
}

// Width runs along x whatever way a part lies, so callers with a turned part swap the two sizes
// themselves.
QRectF centredRect(QPointF centre, qreal width, qreal height)
{
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

// A part of the given height throws a soft shadow towards the lower right.
void castShadow(Canvas &c, const QPainterPath &outline, qreal height)
{
    // The restore at the end takes back both translations; without it each shadow would be shifted
    // further than the one before.
    c.shadow.save();
    c.shadow.setPen(Qt::NoPen);
    c.shadow.setBrush(Qt::black);
    c.shadow.translate(0.3, 0.4);
    c.shadow.drawPath(outline); // contact shadow right under the part
    // This adds to the first shift. A part of height 9 has its second silhouette at (4.35, 5.8) in
    // all: 0.3 + 4.05 across and 0.4 + 5.4 down.
    c.shadow.translate(0.45 * height, 0.6 * height);
    // Both silhouettes are solid black, so their overlap is no darker than either. How dark a
    // shadow looks is settled once, by the opacity used when the layers are put together.
    c.shadow.drawPath(outline);
    c.shadow.restore();
}

// Shortcut for box-shaped parts; the rounded rectangle becomes the outline for the path version.
void castShadow(Canvas &c, const QRectF &r, qreal height, qreal radius = 0.8)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    castShadow(c, path, height);
}

// Goes to the board layer, so a part on the same spot hides it. Outlines around parts are
// therefore made a little larger than the body by the callers.
void silkRect(Canvas &c, const QRectF &r, qreal width = 1.0)
{
    c.board.save();
    c.board.setPen(QPen(colour::silk, width));
    c.board.setBrush(Qt::NoBrush);
    c.board.drawRect(r);
    c.board.restore();
}

void silkText(Canvas &c, const QRectF &r, const QString &text, int pixelSize,
              Qt::Alignment align = Qt::AlignCenter, bool bold = true)
{
    c.board.save();
    c.board.setPen(colour::silk);
    c.board.setFont(silkFont(pixelSize, bold));
    c.board.drawText(r, align, text);
    c.board.restore();
}

// Pads belong to the board layer as well: shadows fall on them and the leads and bodies cover
// them, whichever is drawn first.
void tinPad(Canvas &c, const QRectF &r)
{
    c.board.save();
    c.board.setPen(Qt::NoPen);
    c.board.setBrush(tinGradient(r));
    c.board.drawRect(r);
    c.board.restore();
}

// ---------------------------------------------------------------- bare board

void paintSolderMask(QPainter &p, const QRectF &area, Rng &rng)
{
    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0.0, colour::maskLight);
    base.setColorAt(1.0, colour::maskDark);
    p.fillRect(area, base);

    // Mask thickness varies a little across the board: faint mottling.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        // Centres are counted from zero and not from the area's corner, so the area is expected to
        // start at the origin. Each blot takes four random numbers, 1040 for the whole loop.
        const QPointF centre(rng.uniform(0, area.width()), rng.uniform(0, area.height()));
        const qreal radius = rng.uniform(12, 60);
        const bool lighter = rng.uniform() < 0.5;
        // The gradient has the radius of the ellipse filled with it, so a blot has faded to
        // nothing at its rim and leaves no visible outline.
        QRadialGradient blot(centre, radius);
        blot.setColorAt(0.0, lighter ? QColor(120, 200, 120, 10) : QColor(0, 30, 0, 12));
        blot.setColorAt(1.0, Qt::transparent);
        p.setBrush(blot);
        p.drawEllipse(centre, radius, radius);
    }
    p.restore();
}

// Route with a straight run first and a 45 degree run into the target, like a CAD router.
QPainterPath route45(QPointF from, QPointF to, bool horizontalFirst)
{
    // From (0, 0) to (30, 10) with the horizontal run first: the run is 30 - 10 = 20, the corner
    // lies at (20, 0), and the last leg covers 10 both ways, which is 45 degrees.
    const qreal dx = to.x() - from.x();
    const qreal dy = to.y() - from.y();
    QPainterPath path(from);
    if (horizontalFirst) {
        // Where the other axis has the longer distance the run is held at 0. The route is then a
        // single straight line to the target, steeper than 45 degrees.
        const qreal run = std::max<qreal>(0, std::abs(dx) - std::abs(dy));
        // copysign gives the run the direction of the target, so routes leading left or up work as
        // well.
        path.lineTo(from.x() + std::copysign(run, dx), from.y());
    } else {
        const qreal run = std::max<qreal>(0, std::abs(dy) - std::abs(dx));
        path.lineTo(from.x(), from.y() + std::copysign(run, dy));
    }
    path.lineTo(to);
    return path;
}

// strokePath takes its own pen and leaves the painter's pen and brush alone, so no save and
// restore is needed here.
void trace(QPainter &p, const QPainterPath &path, qreal width = 1.6)
{
    p.strokePath(path, QPen(colour::copperUnderMask, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void via(QPainter &p, QPointF at)
{
    p.save();
    p.setPen(QPen(QColor(120, 190, 110, 130), 1.2));
    p.setBrush(QColor(20, 60, 30, 160));
    p.drawEllipse(at, 2.2, 2.2);
    p.restore();
}

// Rows 0 to 19 are spread between 16 below the top and 16 above the bottom. The left header, 346
// high, has row 0 at 166 and row 19 at 480. Pins and traces both ask here, which keeps the traces
// ending on the pins.
qreal serialPinY(const QRectF &header, int row)
{
    return header.top() + 16 + row * (header.height() - 32) / 19;
}

// Index 0 gives 250 and index 27 gives 350, about 3.7 apart. The same number is an x along the top
// and bottom of the chip and a y along its sides.
qreal chipLeadOffset(int index)
{
    return 250 + index * 100.0 / 27;
}

void paintSerialTraces(QPainter &p, const QRectF &header, qreal transceiverX, bool leftSide)
{
    // Points from the header towards the chip: right on the left side, left on the right side. The
    // offsets below are multiplied by it, which mirrors the drawing.
    const qreal dir = leftSide ? 1 : -1;
    // The inner of the two pin columns. The 7.5 has to match the column offset in paintBoxHeader.
    const qreal pinX = header.center().x() + dir * 7.5;
    // The transceiver's outer leads, 12 from its centre; the traces to the chip leave from the
    // same distance on its inner side. paintSoic puts the pads from 8 to 15 off the centre, so
    // both ends land on tin.
    const qreal leadX = transceiverX - dir * 12;
    const qreal chipX = leftSide ? kChipLeads.left() : kChipLeads.right();
    for (int t = 0; t < 4; ++t) {
        for (int k = 0; k < 4; ++k) {
            // Gives -9, -3, 3 and 9 around the centre, the places paintSoic works out for the four
            // leads on a side of an 8-pin package.
            const qreal leadY = kTransceiverY[static_cast<size_t>(t)] - 9 + 6 * k;
            // Each transceiver takes four rows and skips one: rows 0 to 3, 5 to 8, 10 to 13 and 15
            // to 18.
            const int row = t * 5 + k;
            const QPointF pin(pinX, serialPinY(header, row));
            trace(p, route45(pin, QPointF(leadX, leadY), true));
            const QPointF out(transceiverX + dir * 12, leadY);
            // Four neighbouring leads out of each seven: 1 to 4 for the first transceiver, 22 to
            // 25 for the last, which stays inside the chip's 0 to 27.
            const QPointF chipLead(chipX, chipLeadOffset(t * 7 + k + 1));
            trace(p, route45(out, chipLead, false), 1.2);
        }
    }
}

void paintModeTraces(QPainter &p)
{
    for (int col = 0; col < 8; ++col) {
        // The middle of the column, the same x that paintModeJumpers reaches as pitch times col +
        // 0.5. For column 0 it is 158 + 10.375 = 168.375.
        const qreal x = kModeBlock.left() + kModeBlock.width() / 16 * (2 * col + 1);
        for (int lane = 0; lane < 2; ++lane) {
            const QPointF start(x - 2 + 4 * lane, kModeBlock.top() + 4);
            // Two leads per column with one left free between columns: 2 and 3, then 5 and 6, up
            // to 23 and 24. The start lies below the chip, so these routes run upwards.
            const QPointF end(chipLeadOffset(col * 3 + lane + 2), kChipLeads.bottom() + 1);
            trace(p, route45(start, end, false), 1.2);
        }
    }
}

void paintBusTraces(QPainter &p, Rng &rng)
{
    for (int i = 0; i < 30; ++i) {
        const qreal x = 70 + i * 9.0;
        // The start lies inside the connector body, which is painted on the layer above and hides
        // the end of the trace.
        const QPointF pin(x, 40);
        // Five depths from 58 to 70 in turn, so neighbouring traces do not bend at the same
        // height.
        const QPointF bend(x, 58 + (i % 5) * 3);
        QPainterPath path(pin);
        path.lineTo(bend);
        if (x > 160 && x < 330)
            path.lineTo(x, 72); // into the buffers below
        else
            path.connectPath(route45(bend, QPointF(x < 160 ? 150 : 345, 120 + (i % 6) * 8), false));
        trace(p, path, 1.3);
        // The number is drawn for each trace whether or not a via results, so changing the 0.25
        // leaves later random places as they are. The via sits at the end of the path just
        // stroked.
        if (rng.uniform() < 0.25)
            via(p, path.currentPosition());
    }
    for (int i = 0; i < 16; ++i) {
        const qreal x = 372 + i * 10.0;
        // Lead numbers fall as x rises: the trace at 372 goes to lead 27 and the one at 522 to
        // lead 12.
        trace(p, route45(QPointF(x, 40), QPointF(chipLeadOffset(27 - i), kChipLeads.top() - 1), false), 1.2);
    }
}

// Stitching vias in the open areas, kept out of the places the highlights go.
void paintScatteredVias(QPainter &p, Rng &rng)
{
    const std::array<QRectF, 7> keepOut{kModeBlock, kTermLeft, kTermRight, kSerialLeft, kSerialRight, kDipSwitch, kChipLeads};
    // Counts placed vias and not attempts, so the number on the board is fixed at 40. It ends
    // because the keep-out areas leave open board within the range drawn from.
    for (int placed = 0; placed < 40;) {
        // A rejected place has used up two random numbers as well. Moving a keep-out rectangle can
        // therefore change the remaining vias and the grain of the whole picture.
        const QPointF at(rng.uniform(60, 540), rng.uniform(60, 600));
        // The 6 added around each area is more than a via's radius of 2.2 plus half its pen, so a
        // via centred just outside does not reach in.
        const bool blocked = std::any_of(keepOut.begin(), keepOut.end(),
                                         [&](const QRectF &r) { return r.adjusted(-6, -6, 6, 6).contains(at); });
        if (blocked)
            continue;
        via(p, at);
        ++placed;
    }
}

void paintPowerPlaneEdge(QPainter &p, const QRectF &area)
{
    // Ground copper runs around the edge of the board and shows through the mask.
    p.save();
    p.setPen(QPen(QColor(100, 180, 90, 45), 7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area.adjusted(6, 6, -6, -6), 6, 6);
    p.restore();
}

void paintBoardEdge(QPainter &p, const QRectF &area)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 196, 128), 2.0));
    p.drawRect(area.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(14, 50, 26, 120), 1.0));
    p.drawRect(area.adjusted(2.5, 2.5, -2.5, -2.5));
    p.restore();
}

void paintMountingHole(Canvas &c, QPointF centre)
{
    // On the board layer, where shadows can fall on it. The circles go from large to small, each
    // leaving a ring of the one before; the hole itself is a dark fill, not an opening in the
    // image.
    QPainter &p = c.board;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 64, 34));
    p.drawEllipse(centre, 13, 13); // mask clearance
    // The gradient's centre is moved up and left of the ring's, which puts the bright part on the
    // side the light comes from.
    QRadialGradient ring(centre - QPointF(3, 3), 14);
    ring.setColorAt(0.0, QColor(244, 232, 180));
    ring.setColorAt(0.6, QColor(206, 176, 98));
    ring.setColorAt(1.0, QColor(138, 106, 52));
    p.setBrush(ring);
    p.drawEllipse(centre, 10.5, 10.5);
    p.setBrush(QColor(24, 22, 20));
    p.drawEllipse(centre, 5.8, 5.8);
    p.setPen(QPen(QColor(90, 70, 40), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 5.8, 5.8);
    p.restore();
}

// ---------------------------------------------------------------- connectors

void paintGoldPin(QPainter &p, QPointF centre, qreal size)
{
    // Pen and brush are left changed, with no pen and the glint colour as brush. Callers put their
    // own save and restore around it and set both again before drawing further.
    const QRectF r = centredRect(centre, size, size);
    p.setPen(QPen(QColor(90, 64, 20), 0.5));
    p.setBrush(goldGradient(r));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220, 200));
    p.drawRect(centredRect(centre - QPointF(size * 0.18, size * 0.18), size * 0.3, size * 0.3));
}

void paintBusSegment(Canvas &c, const QRectF &body, int pinsPerRow)
{
    castShadow(c, body, 9, 1.5);
    QPainter &p = c.parts;
    p.save();
    p.setPen(QPen(colour::plasticEdge, 1.0));
    p.setBrush(litGradient(body, colour::plastic, 170, 40));
    p.drawRoundedRect(body, 1.5, 1.5);
    // 4 is kept free at each end. The long segment gets 270 / 32 = 8.44 and the short one 168 / 20
    // = 8.4, so the pins look equally spaced on both.
    const qreal pitch = (body.width() - 8) / pinsPerRow;
    for (int row = 0; row < 2; ++row) {
        const qreal y = body.center().y() + (row == 0 ? -6.5 : 6.5);
        for (int k = 0; k < pinsPerRow; ++k) {
            const QPointF centre(body.left() + 4 + pitch * (k + 0.5), y);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(8, 8, 9));
            // A dark recess of 6.2 fits within the pitch, leaving a strip of plastic between
            // neighbours.
            p.drawRect(centredRect(centre, 6.2, 6.2));
            paintGoldPin(p, centre, 3.6);
        }
    }
    p.restore();
    silkRect(c, body.adjusted(-2, -2, 2, 2), 0.9);
}

void paintBusConnector(Canvas &c)
{
    // The starts of the bus traces, at y = 40, have to stay within these two bodies to be hidden.
    const QRectF j1 = ltrb(62, 8, 340, 48);
    const QRectF j2 = ltrb(362, 8, 538, 48);
    paintBusSegment(c, j1, 32);
    paintBusSegment(c, j2, 20);
    silkText(c, QRectF(j1.left(), 51, 20, 10), u"J1"_s, 8, Qt::AlignLeft);
    silkText(c, QRectF(j2.left(), 51, 20, 10), u"J2"_s, 8, Qt::AlignLeft);
}

void paintBoxHeader(Canvas &c, const QRectF &shroud, bool keyOnLeft)
{
    castShadow(c, shroud, 11, 1.2);
    QPainter &p = c.parts;
    p.save();
    p.setPen(QPen(colour::plasticEdge, 1.0));
    p.setBrush(litGradient(shroud, colour::plastic, 190, 30));
    p.drawRoundedRect(shroud, 1.2, 1.2);

    // Well inside the shroud walls.
    const QRectF well = shroud.adjusted(4.5, 4.5, -4.5, -4.5);
    QLinearGradient floor(well.topLeft(), well.bottomRight());
    floor.setColorAt(0.0, QColor(10, 10, 11));
    floor.setColorAt(1.0, QColor(26, 26, 29));
    p.setPen(QPen(QColor(6, 6, 6), 1.0));
    p.setBrush(floor);
    p.drawRect(well);

    // Polarising key slot in the middle of the outer wall.
    const qreal keyX = keyOnLeft ? shroud.left() : shroud.right() - 4.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 12, 13));
    p.drawRect(QRectF(keyX, shroud.center().y() - 22, 4.5, 44));

    // Two columns of 20 pins, each at the height the traces were routed to.
    for (int row = 0; row < 20; ++row) {
        const qreal y = serialPinY(shroud, row);
        for (qreal dx : {-7.5, 7.5})
            paintGoldPin(p, QPointF(shroud.center().x() + dx, y), 5.2);
    }

    // Pin 1 mark moulded into the top of the wall.
    const QPointF tip(shroud.center().x() - 7.5, shroud.top() + 3.8);
    QPainterPath triangle(tip);
    // The mark stands above the left column on both headers, whichever side the key is on. Its tip
    // at 3.8 stays within the 4.5 of the wall. It has no outline because the pen was switched off
    // before the pins.
    triangle.lineTo(tip + QPointF(-2.6, -3));
    triangle.lineTo(tip + QPointF(2.6, -3));
    triangle.closeSubpath();
    p.setBrush(QColor(96, 96, 100));
    p.drawPath(triangle);
    p.restore();
}

void paintSerialConnectors(Canvas &c)
{
    paintBoxHeader(c, kSerialLeft, true);
    paintBoxHeader(c, kSerialRight, false);
    silkText(c, QRectF(kSerialLeft.left(), 134, kSerialLeft.width(), 14), u"P1"_s, 12);
    silkText(c, QRectF(kSerialRight.left(), 134, kSerialRight.width(), 14), u"P2"_s, 12);
    // The captions keep 2 below their headers, which end at 496 on the left and 494 on the right.
    silkText(c, QRectF(kSerialLeft.left(), 498, kSerialLeft.width(), 10), u"A-D"_s, 7);
    silkText(c, QRectF(kSerialRight.left(), 496, kSerialRight.width(), 10), u"E-H"_s, 7);
}

// ---------------------------------------------------------------- jumpers and switch

enum class Shunt { None, Upper, Lower };

// A vertical 1x3 header, pins running top to bottom.
void paintThreePinJumper(Canvas &c, QPointF centre, qreal pitch, Shunt shunt, const QColor &shuntColour)
{
    // A pitch of 12 gives a base of 37.5, reaching 18.75 to each side of the centre.
    // paintModeJumpers uses that half height to place its first row.
    const QRectF base = centredRect(centre, 13, 3 * pitch + 1.5);
    castShadow(c, base, 4, 0.6);
    silkRect(c, base.adjusted(-1.8, -1.8, 1.8, 1.8), 0.8);

    QPainter &p = c.parts;
    p.save();
    p.setPen(QPen(colour::plasticEdge, 0.8));
    p.setBrush(litGradient(base, colour::plastic, 200, 30));
    p.drawRect(base);
    // Break-apart notches between the pin bodies.
    p.setPen(QPen(QColor(8, 8, 8), 0.8));
    for (int k = 1; k < 3; ++k) {
        // The 0.75 is half of the extra 1.5 in the base, which puts the notches midway between
        // pins: at 12.75 and 24.75 below the top for pins at 6.75, 18.75 and 30.75.
        const qreal y = base.top() + 0.75 + pitch * k;
        p.drawLine(QPointF(base.left(), y), QPointF(base.left() + 2, y));
        p.drawLine(QPointF(base.right() - 2, y), QPointF(base.right(), y));
    }
    for (int k = 0; k < 3; ++k)
        paintGoldPin(p, QPointF(centre.x(), centre.y() + (k - 1) * pitch), 4.6);
    // Restored before the early return below, so a header without a shunt leaves the painter
    // balanced too.
    p.restore();

    if (shunt == Shunt::None)
        return;
    // Half a pitch from the centre is midway between two pins. With pitch 12, Upper puts the cap 6
    // higher: it covers the upper and middle pins and leaves the lowest one bare.
    const qreal shuntY = centre.y() + (shunt == Shunt::Upper ? -pitch / 2 : pitch / 2);
    // Slightly wider than the base and 0.5 beyond its end, so no edge of the header shows beside
    // the cap.
    const QRectF cap = centredRect(QPointF(centre.x(), shuntY), 13.6, 2 * pitch + 2.5);
    castShadow(c, cap, 8, 1.2);
    p.save();
    p.setPen(QPen(shuntColour.darker(220), 0.8));
    p.setBrush(litGradient(cap, shuntColour, 175, 60));
    p.drawRoundedRect(cap, 1.2, 1.2);
    // Finger grip ridges on top.
    p.setPen(QPen(shuntColour.darker(170), 0.7));
    for (int k = -2; k <= 2; ++k) {
        const qreal y = cap.center().y() + k * 2.6;
        p.drawLine(QPointF(cap.left() + 3, y), QPointF(cap.right() - 3, y));
    }
    p.setPen(QPen(shuntColour.lighter(190), 0.6));
    p.drawLine(cap.topLeft() + QPointF(1.2, 1.0), cap.topRight() + QPointF(-1.2, 1.0));
    p.restore();
}

void paintModeJumpers(Canvas &c)
{
    // One setting for each row, repeated across all eight columns.
    static constexpr std::array<Shunt, 4> kRowShunts{Shunt::Upper, Shunt::Lower, Shunt::Upper, Shunt::Lower};
    const qreal columnPitch = kModeBlock.width() / 8;
    // The bases are 37.5 high, which leaves 2 between rows. The last one ends at 625, still inside
    // the block's bottom at 627.
    const qreal rowPitch = 39.5;
    for (int col = 0; col < 8; ++col) {
        const qreal x = kModeBlock.left() + columnPitch * (col + 0.5);
        silkText(c, QRectF(x - 8, kModeBlock.top(), 16, 13), QString(QChar(u'A' + col)), 11);
        for (int row = 0; row < 4; ++row) {
            // 16 leaves room for the 13-high column letter, and 18.75 is half a header, so the top
            // row's base begins right below that gap.
            const QPointF centre(x, kModeBlock.top() + 16 + 18.75 + row * rowPitch);
            const Shunt shunt = kRowShunts[static_cast<size_t>(row)];
            paintThreePinJumper(c, centre, 12, shunt, row % 2 == 0 ? colour::shuntRed : colour::shuntRed.darker(150));
        }
    }
    silkText(c, QRectF(kModeBlock.left(), kModeBlock.top() - 15, 60, 11), u"MODE"_s, 9, Qt::AlignLeft);
}

void paintTerminationColumn(Canvas &c, const QRectF &region, bool labelsOnLeft, char firstPort)
{
    const qreal pitch = region.height() / 8;
    // The jumpers stand 11 in from the edge facing the chip, and the labels take the outer part of
    // the region.
    const qreal jumperX = labelsOnLeft ? region.right() - 11 : region.left() + 11;
    for (int i = 0; i < 8; ++i) {
        const qreal y = region.top() + pitch * (i + 0.5);
        // Terminated inputs, open outputs; one port left unterminated per side.
        const bool isRx = i % 2 == 0;
        // Two rows break the pattern. With first port A, i = 4 is RXC, which is left open, and i =
        // 3 is TXB, which is terminated; on the other side they are RXG and TXF.
        const bool terminated = isRx ? i != 4 : i == 3;
        paintThreePinJumper(c, QPointF(jumperX, y), 12, terminated ? Shunt::Upper : Shunt::Lower, colour::shuntBlack);
        // Two rows share a letter: with first port E, i = 5 gives E + 2, so TXG.
        const QString label = (isRx ? u"RX"_s : u"TX"_s) + QChar(u'A' + (firstPort - 'A') + i / 2);
        const QRectF labelRect = labelsOnLeft ? QRectF(region.left() - 2, y - 5, 25, 10) : QRectF(jumperX + 10, y - 5, 25, 10);
        silkText(c, labelRect, label, 7, labelsOnLeft ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    silkText(c, QRectF(region.left(), region.top() - 13, region.width(), 11), u"TERM"_s, 8);
}

void paintDipSwitch(Canvas &c)
{
    const QRectF body = kDipSwitch;
    castShadow(c, body, 7, 1.5);
    silkText(c, QRectF(body.left(), body.top() - 12, 30, 10), u"SW1"_s, 8, Qt::AlignLeft);

    QPainter &p = c.parts;
    p.save();
    p.setPen(QPen(colour::dipRed.darker(200), 0.9));
    p.setBrush(litGradient(body, colour::dipRed, 140, 50));
    p.drawRoundedRect(body, 1.5, 1.5);

    static constexpr std::array<bool, 2> kOn{true, false};
    for (int k = 0; k < 2; ++k) {
        const QRectF slot(body.left() + 8 + k * 20, body.top() + 8, 13, 27);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 10, 12));
        p.drawRect(slot);
        // The knob is 11 high and keeps 1.2 from the slot's end in both positions: from the top
        // when on, and as 11 + 1.2 = 12.2 up from the bottom when off.
        const QRectF knob(slot.left() + 1.2, kOn[static_cast<size_t>(k)] ? slot.top() + 1.2 : slot.bottom() - 12.2, 10.6, 11);
        p.setPen(QPen(QColor(150, 150, 146), 0.7));
        p.setBrush(litGradient(knob, QColor(236, 236, 230), 110, 25));
        p.drawRect(knob);
        p.setPen(QPen(QColor(190, 190, 186), 0.6));
        for (int r = 1; r <= 3; ++r)
            p.drawLine(QPointF(knob.left() + 2, knob.top() + 2.5 * r + 0.5), QPointF(knob.right() - 2, knob.top() + 2.5 * r + 0.5));
        p.setPen(QColor(245, 240, 235));
        p.setFont(silkFont(6));
        p.drawText(QRectF(slot.left(), body.bottom() - 5.5, slot.width(), 6), Qt::AlignCenter, QString::number(k + 1));
    }
    p.setPen(QColor(250, 246, 240));
    p.setFont(silkFont(8));
    p.drawText(QRectF(body.right() - 18, body.top() + 3, 16, 9), Qt::AlignCenter, u"ON"_s);
    // Arrow showing the ON direction.
    const QPointF arrow(body.right() - 10, body.top() + 15);
    p.setPen(QPen(QColor(250, 246, 240), 1.1));
    // The named point is the tip and the shaft runs 14 down from it, so the arrow points up,
    // towards the end where a knob that is on stands.
    p.drawLine(arrow, arrow + QPointF(0, 14));
    p.drawLine(arrow, arrow + QPointF(-2.5, 3.5));
    p.drawLine(arrow, arrow + QPointF(2.5, 3.5));
    p.restore();
}

// ---------------------------------------------------------------- chips

void paintMarking(QPainter &p, const QRectF &r, const QStringList &lines, int pixelSize, int alpha)
{
    p.save();
    p.setPen(QColor(190, 190, 186, alpha));
    p.setFont(condensedFont(pixelSize));
    const qreal lineHeight = pixelSize * 1.25;
    // Centres the whole block of lines. Three lines of size 10 take 12.5 each, so the first starts
    // 18.75 above the middle. An empty list draws nothing.
    qreal y = r.center().y() - lineHeight * lines.size() / 2;
    for (const QString &line : lines) {
        p.drawText(QRectF(r.left(), y, r.width(), lineHeight), Qt::AlignCenter, line);
        y += lineHeight;
    }
    p.restore();
}

void paintLead(QPainter &p, const QRectF &lead, bool horizontal)
{
    // The shading runs along the lead, with the bright spot near its middle like a bend catching
    // the light. It starts at the left or top end on both sides of a chip. Pen and brush are left
    // changed for the caller to restore.
    QLinearGradient g(lead.topLeft(), horizontal ? lead.topRight() : lead.bottomLeft());
    g.setColorAt(0.0, QColor(150, 152, 154));
    g.setColorAt(0.45, QColor(236, 238, 238));
    g.setColorAt(1.0, QColor(132, 134, 136));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(lead);
}

void paintQfpChip(Canvas &c)
{
    // Runs from 241 to 359 both ways. The pads end exactly at this edge.
    const QRectF body = kChipLeads.adjusted(11, 11, -11, -11);
    constexpr int kLeadsPerSide = 28;
    QPainter &p = c.parts;

    for (int i = 0; i < kLeadsPerSide; ++i) {
        const qreal o = chipLeadOffset(i);
        // Pads reach 1 beyond the lead tips and are wider than the leads, so a rim of tin stays
        // visible around each.
        tinPad(c, QRectF(kChipLeads.left() - 1, o - 1.1, 12, 2.2));
        tinPad(c, QRectF(kChipLeads.right() - 11, o - 1.1, 12, 2.2));
        tinPad(c, QRectF(o - 1.1, kChipLeads.top() - 1, 2.2, 12));
        tinPad(c, QRectF(o - 1.1, kChipLeads.bottom() - 11, 2.2, 12));
    }
    castShadow(c, body, 3, 1.0);
    p.save();
    for (int i = 0; i < kLeadsPerSide; ++i) {
        const qreal o = chipLeadOffset(i);
        // Leads are 11.5 long in a margin of 11, so they run 0.5 under the body. The body has to
        // be painted after them to cover the overlap and leave no gap.
        paintLead(p, QRectF(kChipLeads.left(), o - 0.8, 11.5, 1.6), true);
        paintLead(p, QRectF(body.right() - 0.5, o - 0.8, 11.5, 1.6), true);
        paintLead(p, QRectF(o - 0.8, kChipLeads.top(), 1.6, 11.5), false);
        paintLead(p, QRectF(o - 0.8, body.bottom() - 0.5, 1.6, 11.5), false);
    }
    p.setPen(QPen(QColor(70, 70, 74), 1.0));
    p.setBrush(litGradient(body, colour::chipBody, 150, 35));
    p.drawRect(body);
    // Moulding marks: pin 1 dot and two ejector pin circles.
    p.setPen(QPen(QColor(72, 72, 76), 0.8));
    p.setBrush(QColor(24, 24, 26));
    p.drawEllipse(body.topLeft() + QPointF(10, 10), 3.5, 3.5);
    p.setBrush(QColor(36, 36, 39));
    p.drawEllipse(body.bottomLeft() + QPointF(12, -12), 6.5, 6.5);
    p.drawEllipse(body.bottomRight() + QPointF(-12, -12), 6.5, 6.5);
    p.restore();

    paintMarking(p, body.adjusted(6, 8, -6, -8), {u"QX8U2210-CV"_s, u"OCTAL UART"_s, u"0417 A1"_s}, 10, 150);
    silkText(c, QRectF(kChipLeads.left() + 4, kChipLeads.top() - 15, 20, 11), u"U1"_s, 9, Qt::AlignLeft);
}

// Small outline IC; `vertical` puts the leads on the left and right sides.
void paintSoic(Canvas &c, QPointF centre, int pins, bool vertical, const QStringList &marking, const QString &ref)
{
    // Half the pins go on each side, so the count should be even: an odd one would lose a pin.
    const int perSide = pins / 2;
    const qreal pitch = 6;
    // 8 pins give a length of 26, 14 give 44 and 20 give 62.
    const qreal length = perSide * pitch + 2;
    const qreal width = 16;
    const QRectF body = vertical ? centredRect(centre, width, length) : centredRect(centre, length, width);
    QPainter &p = c.parts;

    for (int i = 0; i < perSide; ++i) {
        // The first lead of an 8-pin package lies at -13 + 1 + 3 = -9 and the rest follow 6 apart.
        // paintSerialTraces repeats these places, so pitch and length cannot be changed here
        // alone.
        const qreal o = -length / 2 + 1 + pitch * (i + 0.5);
        for (qreal side : {-1.0, 1.0}) {
            // Pads are 7 long and centred 11.5 out; the leads below are 5 long and centred 10.5
            // out. Both begin at the body's edge, and 2 of each pad shows past the lead's tip.
            const qreal outer = side * (width / 2 + 3.5);
            const QPointF at = vertical ? centre + QPointF(outer, o) : centre + QPointF(o, outer);
            tinPad(c, vertical ? centredRect(at, 7, 3.2) : centredRect(at, 3.2, 7));
        }
    }
    castShadow(c, body, 3, 0.8);
    p.save();
    for (int i = 0; i < perSide; ++i) {
        const qreal o = -length / 2 + 1 + pitch * (i + 0.5);
        for (qreal side : {-1.0, 1.0}) {
            const qreal outer = side * (width / 2 + 2.5);
            const QPointF at = vertical ? centre + QPointF(outer, o) : centre + QPointF(o, outer);
            // The leads stick out across the body, so they lie horizontally when the body is
            // vertical.
            paintLead(p, vertical ? centredRect(at, 5, 2) : centredRect(at, 2, 5), vertical);
        }
    }
    p.setPen(QPen(QColor(70, 70, 74), 0.8));
    p.setBrush(litGradient(body, colour::chipBody, 150, 35));
    p.drawRect(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 22, 24));
    p.drawEllipse(body.topLeft() + QPointF(3.5, 3.5), 1.6, 1.6);
    p.restore();

    if (vertical) {
        p.save();
        // The origin is moved to the part's centre before turning, so the text turns about that
        // point. The rectangle is then centred on zero, with the body's length as its width.
        p.translate(centre);
        p.rotate(90);
        paintMarking(p, centredRect(QPointF(0, 0), length - 4, width - 2), marking, 5, 130);
        p.restore();
    } else {
        paintMarking(p, body.adjusted(2, 1, -2, -1), marking, 5, 130);
    }
    // Above an upright part, to the left of a lying one.
    const QRectF refRect = vertical ? QRectF(body.left() - 2, body.top() - 12, body.width() + 4, 9)
                                    : QRectF(body.left() - 24, body.top() + 3, 20, 9);
    silkText(c, refRect, ref, 7, vertical ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
}

void paintTransceivers(Canvas &c)
{
    // Numbers run down the left column, U4 to U7, and then the right, U8 to U11. paintSmallParts
    // uses the numbers on either side, so more transceivers would repeat one.
    int ref = 4;
    for (qreal x : {kLeftTransceiverX, kRightTransceiverX}) {
        for (qreal y : kTransceiverY)
            paintSoic(c, QPointF(x, y), 8, true, {u"485E"_s, u"C14"_s}, u"U%1"_s.arg(ref++));
    }
}

// ---------------------------------------------------------------- passives

enum class Passive { Resistor, Capacitor };

void paintChipPassive(Canvas &c, QPointF centre, bool vertical, Passive kind)
{
    const qreal length = 11;
    const qreal width = 5.5;
    const QRectF body = vertical ? centredRect(centre, width, length) : centredRect(centre, length, width);
    tinPad(c, body.adjusted(-1.2, -1.2, 1.2, 1.2));
    castShadow(c, body, 1.5, 0.5);

    QPainter &p = c.parts;
    p.save();
    p.setPen(Qt::NoPen);
    // The whole body is filled with tin first. The middle painted over it then leaves 2.6 of bare
    // metal at each end as the terminals, with 5.8 of body between them.
    p.setBrush(tinGradient(body));
    p.drawRect(body);
    const qreal cap = 2.6;
    const QRectF middle = vertical ? body.adjusted(0, cap, 0, -cap) : body.adjusted(cap, 0, -cap, 0);
    if (kind == Passive::Resistor) {
        p.setBrush(litGradient(middle, QColor(30, 30, 30), 160, 20));
        p.drawRect(middle);
        // Value code, too small to read at this distance.
        p.setPen(QPen(QColor(200, 200, 196, 150), 0.8));
        const QPointF mid = middle.center();
        if (vertical)
            p.drawLine(mid - QPointF(0, 1.8), mid + QPointF(0, 1.8));
        else
            p.drawLine(mid - QPointF(1.8, 0), mid + QPointF(1.8, 0));
    } else {
        p.setBrush(litGradient(middle, QColor(168, 136, 96), 125, 30));
        p.drawRect(middle);
    }
    p.restore();
}

void paintCrystal(Canvas &c, QPointF centre)
{
    const QRectF base = centredRect(centre, 38, 15);
    const QRectF can = base.adjusted(2.5, 2, -2.5, -2);
    // The pads are centred 17 out and 8 wide, so they end at 21 and show 2 beyond the base, which
    // ends at 19.
    tinPad(c, centredRect(centre - QPointF(17, 0), 8, 8));
    tinPad(c, centredRect(centre + QPointF(17, 0), 8, 8));
    castShadow(c, base, 5, 7);

    QPainter &p = c.parts;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 26, 28));
    p.drawRoundedRect(base, 2, 2);
    // Runs from top to bottom instead of across the corner, with a narrow bright band, which makes
    // the can look rounded.
    QLinearGradient metal(can.topLeft(), can.bottomLeft());
    metal.setColorAt(0.0, QColor(150, 152, 156));
    metal.setColorAt(0.3, QColor(244, 246, 248));
    metal.setColorAt(0.55, QColor(196, 198, 202));
    metal.setColorAt(1.0, QColor(110, 112, 116));
    p.setPen(QPen(QColor(90, 92, 96), 0.6));
    p.setBrush(metal);
    // A corner radius of half the height turns both ends into half circles.
    p.drawRoundedRect(can, can.height() / 2, can.height() / 2);
    p.setPen(QColor(70, 72, 76, 170));
    p.setFont(condensedFont(6));
    p.drawText(can, Qt::AlignCenter, u"14.7456"_s);
    p.restore();
    silkText(c, QRectF(centre.x() - 8, base.top() - 11, 16, 10), u"Y1"_s, 7);
}

void paintElectrolytic(Canvas &c, QPointF centre, qreal radius)
{
    QPainterPath outline;
    outline.addEllipse(centre, radius, radius);
    // The greatest height passed for any part, which moves the shadow 7.5 right and 10 down.
    castShadow(c, outline, 16);
    // Silkscreen footprint with the flat negative side.
    c.board.save();
    c.board.setPen(QPen(colour::silk, 1));
    c.board.setBrush(Qt::NoBrush);
    c.board.drawEllipse(centre, radius + 2.5, radius + 2.5);
    c.board.restore();
    silkText(c, QRectF(centre.x() - radius - 12, centre.y() - radius - 4, 10, 10), u"+"_s, 9);

    QPainter &p = c.parts;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 60));
    p.drawEllipse(centre, radius, radius); // sleeve
    QPainterPath stripe;
    stripe.moveTo(centre);
    // Angles start at three o'clock and run anticlockwise, so the wedge spans 30 degrees above and
    // below the right-hand side. The path began at the centre, which makes it a slice and not a
    // bare arc.
    stripe.arcTo(centredRect(centre, 2 * radius, 2 * radius), -30, 60);
    stripe.closeSubpath();
    p.setBrush(QColor(170, 170, 190));
    p.drawPath(stripe);
    QRadialGradient top(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.3);
    top.setColorAt(0.0, QColor(248, 248, 250));
    top.setColorAt(0.5, QColor(196, 198, 202));
    top.setColorAt(1.0, QColor(120, 122, 128));
    p.setBrush(top);
    // Covers all but a rim of 2.2, so just the outer end of the stripe and a thin ring of the
    // sleeve remain visible. It has to come after both.
    p.drawEllipse(centre, radius - 2.2, radius - 2.2);
    // Pressure vent scored into the can.
    p.setPen(QPen(QColor(110, 112, 118), 0.9));
    const qreal v = radius * 0.45;
    p.drawLine(centre + QPointF(-v, 0), centre + QPointF(v, 0));
    p.drawLine(centre + QPointF(0, -v), centre + QPointF(0, v));
    p.drawLine(centre + QPointF(-v * 0.7, -v * 0.7), centre + QPointF(v * 0.7, v * 0.7));
    p.restore();
}

void paintLed(Canvas &c, QPointF centre)
{
    // The pad is a single rectangle slightly larger than the body, as for the other small parts;
    // the lens fills the middle between the pale ends.
    const QRectF body = centredRect(centre, 5.5, 10);
    tinPad(c, body.adjusted(-1, -1.5, 1, 1.5));
    castShadow(c, body, 2, 0.8);
    QPainter &p = c.parts;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 236, 226));
    p.drawRect(body);
    QRadialGradient lens(centre - QPointF(1, 1), 4);
    lens.setColorAt(0.0, QColor(230, 255, 200));
    lens.setColorAt(1.0, QColor(120, 180, 60));
    p.setBrush(lens);
    p.drawRect(body.adjusted(0.6, 2.2, -0.6, -2.2));
    p.restore();
    silkText(c, QRectF(centre.x() + 5, centre.y() - 5, 16, 10), u"D1"_s, 7, Qt::AlignLeft);
}

void paintPassives(Canvas &c)
{
    // Line protection resistors between the serial headers and the termination jumpers.
    for (int i = 0; i < 10; ++i) {
        // Ten rows from y = 162 to 459 on the left. The right-hand ones sit 8 lower, so the two
        // sides are not an exact mirror image.
        const qreal y = kSerialLeft.top() + 12 + i * 33.0;
        paintChipPassive(c, QPointF(78, y), false, Passive::Resistor);
        paintChipPassive(c, QPointF(524, y + 8), false, Passive::Resistor);
        // Rows 0, 3, 6 and 9 also get a capacitor, 14 below the resistor and so well clear of the
        // next one, 33 below it.
        if (i % 3 == 0) {
            paintChipPassive(c, QPointF(78, y + 14), false, Passive::Capacitor);
            paintChipPassive(c, QPointF(524, y + 22), false, Passive::Capacitor);
        }
    }
    // Decoupling at the corners of the controller and next to each transceiver.
    for (QPointF at : {QPointF(224, 224), QPointF(376, 224), QPointF(224, 376), QPointF(376, 376)})
        paintChipPassive(c, at, false, Passive::Capacitor);
    for (qreal y : kTransceiverY) {
        // On the side of the transceiver facing the chip, and level with the gap above the body.
        paintChipPassive(c, QPointF(kLeftTransceiverX + 26, y - 22), true, Passive::Capacitor);
        paintChipPassive(c, QPointF(kRightTransceiverX - 26, y - 22), true, Passive::Capacitor);
    }
    // Bus buffer bypass and pull-ups.
    for (int i = 0; i < 5; ++i) {
        paintChipPassive(c, QPointF(120 + i * 8, 78), true, Passive::Resistor);
        paintChipPassive(c, QPointF(356 + i * 8, 78), true, Passive::Resistor);
    }
    paintChipPassive(c, QPointF(262, 196), true, Passive::Capacitor); // crystal load caps
    paintChipPassive(c, QPointF(338, 196), true, Passive::Capacitor);
    // Power entry and reset parts at the bottom right.
    for (int i = 0; i < 4; ++i) {
        paintChipPassive(c, QPointF(352 + i * 14, 540), true, Passive::Capacitor);
        paintChipPassive(c, QPointF(352 + i * 14, 566), true, Passive::Resistor);
    }
    paintChipPassive(c, QPointF(30, 540), false, Passive::Capacitor);
    paintChipPassive(c, QPointF(30, 556), false, Passive::Resistor);
    paintChipPassive(c, QPointF(96, 560), false, Passive::Resistor);
    paintChipPassive(c, QPointF(134, 548), true, Passive::Capacitor);
}

void paintSmallParts(Canvas &c)
{
    // These positions are plain numbers, not derived from the highlight areas, so a changed area
    // has to be checked against them by hand.
    paintSoic(c, QPointF(206, 92), 20, false, {u"74HCT245"_s}, u"U2"_s);
    paintSoic(c, QPointF(300, 92), 20, false, {u"74HCT245"_s}, u"U3"_s);
    paintSoic(c, QPointF(440, 92), 14, false, {u"74HC32"_s}, u"U12"_s);
    paintSoic(c, QPointF(380, 492), 14, false, {u"74HC04"_s}, u"U13"_s);
    paintSoic(c, QPointF(440, 560), 8, true, {u"809"_s}, u"U14"_s);
    paintCrystal(c, QPointF(300, 196));
    paintElectrolytic(c, QPointF(500, 576), 16);
    paintLed(c, QPointF(536, 530));
}

void paintBoardLegend(Canvas &c)
{
    silkText(c, QRectF(344, 600, 150, 12), u"8S-104 SERIAL  REV C"_s, 9, Qt::AlignLeft);
    silkText(c, QRectF(344, 613, 150, 11), u"0417"_s, 8, Qt::AlignLeft, false);
    c.board.save();
    c.board.setPen(QPen(colour::silk, 1));
    c.board.setBrush(Qt::NoBrush);
    c.board.drawRect(QRectF(400, 614, 28, 10)); // serial number sticker area
    c.board.restore();
}

// ---------------------------------------------------------------- photographic finish

// Three box blurs approximate a Gaussian; only the alpha channel matters.
void blurAlpha(QImage &image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    // Alpha is worked on in a separate array of ints. The image is read as 32-bit pixels, so it
    // must have a 32-bit format with alpha, as the shadow layer does.
    std::vector<int> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y * w + x)] = qAlpha(line[x]);
    }
    std::vector<int> tmp(alpha.size());
    // Works in either direction: count and stride walk along one line, lines and lineStride step
    // from one line to the next. Rows are (w, 1, h, w) and columns (h, w, w, 1).
    auto pass = [&](int count, int stride, int lines, int lineStride) {
        for (int l = 0; l < lines; ++l) {
            const size_t base = static_cast<size_t>(l * lineStride);
            int sum = 0;
            // Fills the window for the first pixel. Positions outside the image take the edge
            // pixel's value, so shadows do not fade towards the border.
            for (int i = -radius; i <= radius; ++i)
                sum += alpha[base + static_cast<size_t>(std::clamp(i, 0, count - 1) * stride)];
            for (int i = 0; i < count; ++i) {
                tmp[base + static_cast<size_t>(i * stride)] = sum / (2 * radius + 1);
                const int out = std::clamp(i - radius, 0, count - 1);
                const int in = std::clamp(i + radius + 1, 0, count - 1);
                // Moves the window on by one: the sample at i - radius leaves and the one at i +
                // radius + 1 enters. The cost for each pixel is thus the same for any radius.
                sum += alpha[base + static_cast<size_t>(in * stride)] - alpha[base + static_cast<size_t>(out * stride)];
            }
        }
        // The result becomes the input of the next pass. The old values left in tmp do no harm, as
        // each pass writes all of it.
        alpha.swap(tmp);
    };
    for (int iteration = 0; iteration < 3; ++iteration) {
        pass(w, 1, h, w);
        pass(h, w, w, 1);
    }
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Pure black is a valid premultiplied colour at any alpha, so the pixel can be written
        // without further conversion.
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y * w + x)]);
    }
}

void paintLighting(QPainter &p, const QRectF &area)
{
    // The light's centre lies outside the picture, above and to the left, in line with the
    // highlights and shadows of the parts. Beyond the last stop its colour carries on, so the far
    // corner stays at the darkest value.
    QRadialGradient light(QPointF(-60, -80), area.width() * 1.35);
    light.setColorAt(0.0, QColor(255, 255, 240, 46));
    light.setColorAt(0.45, QColor(255, 255, 240, 8));
    light.setColorAt(0.8, QColor(0, 0, 0, 20));
    light.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.fillRect(area, light);

    // Broad soft reflection of the lamp on the glossy mask.
    QLinearGradient sheen(QPointF(120, 40), QPointF(300, 260));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 16));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(area, sheen);
}

// Sensor grain, mostly in brightness.
void addGrain(QImage &image, Rng &rng)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One value for all three channels changes brightness. The sum behind gaussian()
            // cannot pass about 3.46, so this stays within 9 levels; the smaller share drawn for
            // each channel adds at most about 3 more, as a slight tint.
            const double luma = rng.gaussian() * 2.6;
            auto channel = [&](int value) {
                return std::clamp(static_cast<int>(std::lround(value + luma + rng.gaussian() * 0.9)), 0, 255);
            };
            const QRgb px = line[x];
            line[x] = qRgb(channel(qRed(px)), channel(qGreen(px)), channel(qBlue(px)));
        }
    }
}

QImage newLayer(QImage::Format format)
{
    QImage image(kBoardPhotoSize * kSupersample, format);
    // A new QImage holds undefined pixels, so it must be filled. On the opaque board layer this
    // gives no transparency, but the solder mask covers it at once.
    image.fill(Qt::transparent);
    return image;
}

void beginLayer(QPainter &p, QImage &image)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // This lets the drawing code use final-size coordinates. A painter started without it would
    // draw at half size in the corner.
    p.scale(kSupersample, kSupersample);
}

void paintBareBoard(QPainter &p, const QRectF &area, Rng &rng)
{
    // First, because it fills the whole area and would wipe out anything beneath. The border comes
    // last, to cover traces or mottling that reach the edge.
    paintSolderMask(p, area, rng);
    paintPowerPlaneEdge(p, area);
    paintSerialTraces(p, kSerialLeft, kLeftTransceiverX, true);
    paintSerialTraces(p, kSerialRight, kRightTransceiverX, false);
    paintModeTraces(p);
    paintBusTraces(p, rng);
    paintScatteredVias(p, rng);
    paintBoardEdge(p, area);
}

// Parts share one layer, so a later one covers an earlier one where they overlap. No random
// numbers are used here, so moving a part leaves vias and grain as they were.
void paintParts(Canvas &c)
{
    for (QPointF at : {QPointF(22, 22), QPointF(578, 22), QPointF(22, 616), QPointF(578, 616)})
        paintMountingHole(c, at);
    paintBusConnector(c);
    paintQfpChip(c);
    paintTransceivers(c);
    paintSmallParts(c);
    paintPassives(c);
    paintSerialConnectors(c);
    paintTerminationColumn(c, kTermLeft, true, 'A');
    paintTerminationColumn(c, kTermRight, false, 'E');
    paintModeJumpers(c);
    paintDipSwitch(c);
    paintBoardLegend(c);
}

} // namespace

QImage paintBoardPhoto()
{
    const QRectF area(QPointF(0, 0), QSizeF(kBoardPhotoSize));
    // A fixed seed: running the same build again gives the same mottling, vias and grain.
    Rng rng(0x5EED'B0A2'D104ULL);

    // The board is opaque, while the other two layers need alpha so that what lies beneath shows
    // between the parts.
    QImage board = newLayer(QImage::Format_RGB32);
    QImage parts = newLayer(QImage::Format_ARGB32_Premultiplied);
    QImage shadow = newLayer(QImage::Format_ARGB32_Premultiplied);
    {
        // These painters end with the block. That must happen before the shadow's pixels are
        // rewritten and before another painter starts on the board, as an image takes one active
        // painter at a time.
        QPainter boardPainter;
        QPainter partsPainter;
        QPainter shadowPainter;
        beginLayer(boardPainter, board);
        beginLayer(partsPainter, parts);
        beginLayer(shadowPainter, shadow);
        paintBareBoard(boardPainter, area, rng);
        Canvas canvas{boardPainter, partsPainter, shadowPainter};
        paintParts(canvas);
    }
    // Radius 4 in the enlarged layer, which is 2 pixels in the finished picture. Tying it to the
    // supersampling keeps the softness the same if that factor changes.
    blurAlpha(shadow, 2 * kSupersample);

    {
        QPainter p(&board);
        p.setOpacity(0.55);
        // The shadow goes down before the parts, so it darkens the board, pads and lettering but
        // not the parts. A tall part throws no shadow on its neighbour.
        p.drawImage(0, 0, shadow);
        p.setOpacity(1.0);
        p.drawImage(0, 0, parts);
        p.setRenderHint(QPainter::Antialiasing);
        // Set after the layers are copied: they already have the enlarged size and go in pixel for
        // pixel, while paintLighting expects final-size coordinates.
        p.scale(kSupersample, kSupersample);
        paintLighting(p, area);
    }

    // Smooth scaling averages the extra pixels into soft edges. Its result may come in another
    // format, so it is converted to the 32-bit one that addGrain writes to.
    QImage photo = board.scaled(kBoardPhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // Added at the final size, since scaling down afterwards would average most of the grain away.
    addGrain(photo, rng);
    return photo;
}
