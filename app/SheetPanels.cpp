#include "SheetPanels.h"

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

// The letter over the jumper's column ("G"), if a label stands above it.
QString columnLetter(const TThreeJumper &jumper)
{
    const QRect box = jumper.geometry();
    for (const QLabel *label : labelsOf(*jumper.parentWidget())) {
        const QRect labelBox = label->geometry();
        if (labelBox.bottom() < box.top() && labelBox.center().x() >= box.left() && labelBox.center().x() <= box.right())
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

// What the drawing shows beside the jumper, so that it is found on the board.
QString nameOnSheet(const TThreeJumper &jumper, int row, const QString &kind)
{
    if (const QString letter = columnLetter(jumper); !letter.isEmpty())
        return u"%1 %2, row %3"_s.arg(kind, letter).arg(row + 1);
    if (const QString caption = rowCaption(jumper); !caption.isEmpty())
        return caption;
    return jumper.accessibleName();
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

QList<QList<SheetJumper>> jumperRows(const TRadioPanel &panel, const QString &kind)
{
    std::map<int, QList<const TThreeJumper *>> byHeight;
    for (const TThreeJumper *jumper : panel.findChildren<const TThreeJumper *>(Qt::FindDirectChildrenOnly))
        byHeight[jumper->y()] << jumper;
    QList<QList<SheetJumper>> rows;
    for (auto &[y, jumpers] : byHeight) {
        std::ranges::sort(jumpers, {}, &QWidget::x);
        QList<SheetJumper> row;
        for (const TThreeJumper *jumper : jumpers) {
            row << SheetJumper{nameOnSheet(*jumper, int(rows.size()), kind),
                               shuntPlaceText(jumper->jumperState(), jumper->orientation()), labelBesideShunt(*jumper),
                               QRectF(jumper->geometry())};
        }
        rows << row;
    }
    return rows;
}
