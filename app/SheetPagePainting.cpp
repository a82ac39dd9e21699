// Drawing the laid-out sheet through a painter, and where its controls land on the page.
#include "SheetPage.h"

#include "OrientedControl.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr qreal PointsPerInch = 72;

constexpr QColor RuleColour(160, 160, 160);
constexpr QColor CaptionBoxColour(255, 255, 255, 225);

// Paints a control of a panel into box, in the painter's units.
void paintControl(QPainter &painter, const QWidget &control, const QRectF &box)
{
    painter.save();
    painter.translate(box.topLeft());
    // The control paints in its own pixels, and the scale stretches them onto box: a control 40
    // pixels wide in a box 30 units wide is drawn at 0.75.
    painter.scale(box.width() / control.width(), box.height() / control.height());
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(), label->size()), int(label->alignment() | Qt::AlignVCenter), label->text());
    } else {
        // The unchecked cast relies on sheetPanel, which puts only labels and TOrientedControls in
        // a panel's controls. Another kind of widget added there needs its own branch here.
        static_cast<const TOrientedControl &>(control).paintPicture(painter);
    }
    painter.restore();
}

} // namespace

// The order is the stacking: rules and photograph, caption boxes, panel backgrounds, controls,
// then the texts over them all. Drawing the texts earlier would put them under the translucent
// caption boxes.
void SheetPage::paint(QPainter &painter, int resolution) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on one unit is a point: at 300 dots per inch a point is 300 / 72, about 4.17
    // device pixels.
    painter.scale(resolution / PointsPerInch, resolution / PointsPerInch);

    painter.save();
    toSheetPoints(painter);
    painter.setPen(QPen(RuleColour, 0.75));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(FRules);
    painter.drawImage(FPhotograph, FContent.photograph);
    painter.drawRect(FPhotograph);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CaptionBoxColour);
    for (const QRectF &box : FCaptionBoxes)
        painter.drawRoundedRect(box, 2, 2);
    for (const PlacedPanel &drawing : FPanels) {
        painter.setBrush(drawing.panel->colour);
        painter.drawRoundedRect(drawing.sheetBox(), 4, 4);
    }
    painter.restore();

    // Each control is drawn into the very box that placeOnPage reports for it.
    painter.save();
    // placeOnPage measures from the page's corner, the painter from the paint rectangle's, so the
    // margins are taken off. Its boxes already include FOffset and FScale; toSheetPoints here
    // would apply them twice.
    painter.translate(-FLayout.paintRect(QPageLayout::Point).topLeft());
    for (const PlacedPanel &drawing : FPanels)
        for (const QWidget *control : drawing.panel->controls)
            paintControl(painter, *control, placeOnPage(*control));
    painter.restore();

    toSheetPoints(painter);
    painter.setPen(Qt::black);
    for (const PlacedText &placed : FTexts)
        placed.text.draw(painter, placed.topLeft);
    painter.restore();
}

void SheetPage::toSheetPoints(QPainter &painter) const
{
    // Moving before scaling keeps the offset itself unscaled: with an offset of 20 and a scale of
    // 0.5, sheet point 10 lands at 25.
    painter.translate(FOffset);
    painter.scale(FScale, FScale);
}

QRectF SheetPage::placeOnPage(const QWidget &control) const
{
    for (const PlacedPanel &drawing : FPanels) {
        if (!drawing.panel->controls.contains(&control))
            continue;
        const QRectF onSheet = drawing.sheetRectOf(control.geometry());
        const QPointF corner = FLayout.paintRect(QPageLayout::Point).topLeft() + FOffset;
        return {corner + onSheet.topLeft() * FScale, onSheet.size() * FScale};
    }
    return {};
}
