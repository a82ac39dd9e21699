/*
 * Turns a live panel of the window into what the sheet draws and says about it. One pass over the
 * panel's children collects the controls and the box around them; another sorts its jumpers and
 * merges those of one name, with the ports they are drawn for. Positions come from the widgets'
 * current geometry and orientation, so the words agree with the drawing. The returned panel points
 * to the widgets without owning them, so they must outlive it.
 */
#include "SheetPanels.h"

#include "BoardParts.h"
#include "BoardRules.h"
#include "Orientation.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"
#include "template.h"

#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Space around a panel's drawn controls, in panel pixels.
constexpr int PanelPadding = 6;

// What a label shows: its text's box within the label, as the alignment places it.
QRectF labelTextBox(const QLabel &label)
{
    const QFontMetricsF metrics(label.font());
    const QRectF box = label.geometry();
    // A text wider than its label counts only as wide as the label.
    const qreal width = std::min(metrics.horizontalAdvance(label.text()), box.width());
    qreal left = box.left();
    // For a label at x 10, 100 wide, with a text 40 wide, the box starts at 70 when right-aligned,
    // at 40 when centred and otherwise at 10.
    if (label.alignment() & Qt::AlignRight)
        left = box.right() - width;
    else if (label.alignment() & Qt::AlignHCenter)
        left = box.center().x() - width / 2;
    return {left, box.top(), width, box.height()};
}

// Which side of the control a point of its horizontal picture lands on, turned as on screen.
QString sideOf(const TOrientedControl &control, QPointF inPicture)
{
    const QSize picture = horizontalSize(control.size(), control.orientation());
    // The point is taken relative to the control's centre, so the signs tell the side. The
    // rectangle is made a QRectF first because QRect's centre is rounded to whole pixels.
    const QPointF shown = turnTransform(control.orientation(), picture).map(inPicture) - QRectF(control.rect()).center();
    if (std::abs(shown.x()) > std::abs(shown.y()))
        return shown.x() < 0 ? u"left"_s : u"right"_s;
    return shown.y() < 0 ? u"top"_s : u"bottom"_s;
}

} // namespace

SheetPanel sheetPanel(const TRadioPanel &panel)
{
    SheetPanel drawn{.colour = panel.color()};
    for (const QObject *child : panel.children()) {
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            drawn.controls << label;
            // Only the text's box counts, so the blank part of a wide label does not widen the
            // drawn panel.
            drawn.box |= labelTextBox(*label);
        } else if (const auto *control = qobject_cast<const TOrientedControl *>(child)) {
            drawn.controls << control;
            drawn.box |= QRectF(control->geometry());
        }
    }
    drawn.box.adjust(-PanelPadding, -PanelPadding, PanelPadding, PanelPadding);
    return drawn;
}

QList<SheetJumper> portJumpers(const TMainForm &form, const TRadioPanel &panel)
{
    QList<const TThreeJumper *> drawn = panel.findChildren<const TThreeJumper *>(Qt::FindDirectChildrenOnly);
    std::ranges::sort(drawn, [](const TThreeJumper *a, const TThreeJumper *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QList<SheetJumper> jumpers;
    for (const TThreeJumper *jumper : drawn) {
        const std::optional<TMainForm::DrawnJumper> place = form.DrawnJumperOf(*jumper);
        if (!place)
            continue;
        const BoardJumper &onBoard = BoardParts::Jumper(place->onBoard);
        // The first jumper of a name in reading order supplies the state, the label and the
        // rectangle; later ones add only their port.
        const auto same = std::ranges::find(jumpers, onBoard.name, &SheetJumper::name);
        if (same != jumpers.end()) {
            same->drawnOn << place->port;
            continue;
        }
        jumpers << SheetJumper{onBoard.name, {place->port}, shuntPlaceText(jumper->jumperState(), jumper->orientation()),
                               onBoard.labelFor(jumper->jumperState()), QRectF(jumper->geometry())};
    }
    // Jumpers were met in drawing order, so the ports are put back in the order of
    // BoardRules::Ports().
    for (SheetJumper &jumper : jumpers)
        std::ranges::sort(jumper.drawnOn, {}, [](const QString &port) { return BoardRules::Ports().indexOf(port); });
    return jumpers;
}

QString switchPlaces(const TOrientedControl &dipSwitch)
{
    // Switch 1 is at the left end of the horizontal picture; a knob that is on sits at its top.
    const QSize picture = horizontalSize(dipSwitch.size(), dipSwitch.orientation());
    // The middles of the picture's left and top edges stand for the two ends. Unturned in a 60 by
    // 20 control, (0, 10) is 30 left of the centre and (30, 0) is 10 above it, giving "left" and
    // "top".
    return u"As drawn, switch 1 is at the %1 and ON at the %2."_s.arg(
        sideOf(dipSwitch, {0, picture.height() / 2.0}), sideOf(dipSwitch, {picture.width() / 2.0, 0}));
}
