#include "SheetPanels.h"

#include "BoardRules.h"
#include "Orientation.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QLabel>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Space around a panel's drawn controls, in panel pixels.
constexpr int PanelPadding = 6;

// What a label shows: its text's box within the label, as the alignment places it.
QRectF labelTextBox(const QLabel &label)
{
    const QFontMetricsF metrics(label.font());
    const QRectF box = label.geometry();
    const qreal width = std::min(metrics.horizontalAdvance(label.text()), box.width());
    qreal left = box.left();
    if (label.alignment() & Qt::AlignRight)
        left = box.right() - width;
    else if (label.alignment() & Qt::AlignHCenter)
        left = box.center().x() - width / 2;
    return {left, box.top(), width, box.height()};
}

QList<const QLabel *> labelsOf(const QWidget &panel)
{
    return panel.findChildren<const QLabel *>(Qt::FindDirectChildrenOnly);
}

bool standsBeside(const QRect &label, const QRect &jumper)
{
    return label.right() < jumper.left() || label.left() > jumper.right();
}

// Where the shunt's middle is on screen, in the panel's coordinates: over the left or right
// half of the horizontal picture, turned as the jumper is.
QPointF shuntCentre(const TThreeJumper &jumper)
{
    const QSize drawing = horizontalSize(jumper.size(), jumper.orientation());
    const qreal x = jumper.jumperState() == jsLeft ? drawing.width() / 4.0 : drawing.width() * 3 / 4.0;
    return jumper.geometry().topLeft() + turnTransform(jumper.orientation(), drawing).map(QPointF(x, drawing.height() / 2.0));
}

// The label beside the pins the shunt is on ("485 or 422", "ON"): of the labels beside the
// jumper on its row, the one whose middle is nearest the shunt's. Empty while the shunt is off.
QString labelBesideShunt(const TThreeJumper &jumper)
{
    if (jumper.jumperState() == jsOpen)
        return {};
    const QRect box = jumper.geometry();
    const qreal shuntY = shuntCentre(jumper).y();
    const QLabel *nearest = nullptr;
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        const QRect labelBox = label->geometry();
        const int middle = labelBox.center().y();
        if (!standsBeside(labelBox, box) || middle < box.top() || middle > box.bottom())
            continue;
        if (!nearest || std::abs(middle - shuntY) < std::abs(nearest->geometry().center().y() - shuntY))
            nearest = label;
    }
    return nearest ? nearest->text() : QString();
}

bool isPort(const QString &text)
{
    return BoardRules::Ports().contains(text);
}

// The port's letter over the jumper's column ("G"), if one stands above it.
QString columnPort(const TThreeJumper &jumper)
{
    const QRect box = jumper.geometry();
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        const QRect labelBox = label->geometry();
        if (labelBox.bottom() < box.top() && labelBox.center().x() >= box.left() && labelBox.center().x() <= box.right()
            && isPort(label->text()))
            return label->text();
    }
    return {};
}

// The caption written level with the jumper's middle ("RX Term B"), if there is one.
QString rowCaption(const TThreeJumper &jumper)
{
    const QRect box = jumper.geometry();
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        if (standsBeside(label->geometry(), box) && std::abs(label->geometry().center().y() - box.center().y()) <= 1)
            return label->text();
    }
    return {};
}

// A jumper's name on the board with %1 for the port's letter, and the port the drawing shows.
struct PortName
{
    QString name;
    QString port;
};

PortName portName(const TThreeJumper &jumper, int row, const QString &kind)
{
    if (const QString port = columnPort(jumper); !port.isEmpty())
        return {kind + u" %1, row "_s + QString::number(row + 1), port};
    const QString caption = rowCaption(jumper);
    const qsizetype portAt = caption.lastIndexOf(u' ') + 1;
    return {caption.left(portAt) + u"%1"_s, caption.mid(portAt)};
}

// Which side of the control a point of its horizontal picture lands on, turned as on screen.
QString sideOf(const TOrientedControl &control, QPointF inPicture)
{
    const QSize picture = horizontalSize(control.size(), control.orientation());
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
            drawn.box |= labelTextBox(*label);
        } else if (const auto *control = qobject_cast<const TOrientedControl *>(child)) {
            drawn.controls << control;
            drawn.box |= QRectF(control->geometry());
        }
    }
    drawn.box.adjust(-PanelPadding, -PanelPadding, PanelPadding, PanelPadding);
    return drawn;
}

QList<SheetJumper> portJumpers(const TRadioPanel &panel, const QString &kind)
{
    std::map<int, QList<const TThreeJumper *>> byHeight;
    for (const TThreeJumper *jumper : panel.findChildren<const TThreeJumper *>(Qt::FindDirectChildrenOnly))
        byHeight[jumper->y()] << jumper;
    QList<SheetJumper> jumpers;
    int row = 0;
    for (auto &[y, onRow] : byHeight) {
        std::ranges::sort(onRow, {}, &QWidget::x);
        for (const TThreeJumper *jumper : onRow) {
            const PortName named = portName(*jumper, row, kind);
            const auto same = std::ranges::find(jumpers, named.name, &SheetJumper::name);
            if (same != jumpers.end()) {
                same->drawnOn << named.port;
                continue;
            }
            jumpers << SheetJumper{named.name, {named.port}, shuntPlaceText(jumper->jumperState(), jumper->orientation()),
                                   labelBesideShunt(*jumper), QRectF(jumper->geometry())};
        }
        ++row;
    }
    for (SheetJumper &jumper : jumpers)
        std::ranges::sort(jumper.drawnOn, {}, [](const QString &port) { return BoardRules::Ports().indexOf(port); });
    return jumpers;
}

QString switchPlaces(const TOrientedControl &dipSwitch)
{
    // Switch 1 is at the left end of the horizontal picture; a knob that is on sits at its top.
    const QSize picture = horizontalSize(dipSwitch.size(), dipSwitch.orientation());
    return u"As drawn, switch 1 is at the %1 and ON at the %2."_s.arg(
        sideOf(dipSwitch, {0, picture.height() / 2.0}), sideOf(dipSwitch, {picture.width() / 2.0, 0}));
}
