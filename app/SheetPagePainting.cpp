// Drawing the laid-out sheet through a painter, and where its controls land on the page.
#include "SheetPage.h"

#include "OrientedControl.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr qreal PointsPerInch = 72;

constexpr QColor RuleColour(160, 160, 160);
constexpr QColor CaptionBoxColour(255, 255, 255, 225);

void paintLabel(QPainter &painter, const QLabel &label)
{
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(label.geometry()), int(label.alignment() | Qt::AlignVCenter), label.text());
}

} // namespace

void SheetPage::paint(QPainter &painter, int resolution) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(resolution / PointsPerInch, resolution / PointsPerInch);
    painter.translate(FOffset);
    painter.scale(FScale, FScale);

    painter.setPen(QPen(RuleColour, 0.75));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(FRules);
    painter.drawImage(FPhotograph, FContent.photograph);
    painter.drawRect(FPhotograph);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CaptionBoxColour);
    for (const QRectF &box : FCaptionBoxes)
        painter.drawRoundedRect(box, 2, 2);
    for (const PlacedPanel &drawing : FPanels)
        paintPanel(painter, drawing);
    painter.setPen(Qt::black);
    for (const PlacedText &placed : FTexts)
        placed.text.draw(painter, placed.topLeft);
    painter.restore();
}

void SheetPage::paintPanel(QPainter &painter, const PlacedPanel &drawing) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(drawing.panel->colour);
    painter.drawRoundedRect(drawing.sheetBox(), 4, 4);
    painter.translate(drawing.origin);
    painter.scale(drawing.scale, drawing.scale);
    painter.translate(-drawing.panel->box.topLeft());
    for (const QWidget *control : drawing.panel->controls) {
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            paintLabel(painter, *label);
            continue;
        }
        painter.save();
        painter.translate(control->pos());
        static_cast<const TOrientedControl *>(control)->paintPicture(painter);
        painter.restore();
    }
    painter.restore();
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
