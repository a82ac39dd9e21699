/*
 * Draws filled shapes and text through a QPainter that the canvas either creates for a device or
 * borrows from the caller. The pen, brush and font colours are held here and read at each drawing
 * call. An outlined shape is filled twice, first in the pen colour and then, one pixel smaller on
 * each side, in the brush colour.
 */
#include "Canvas.h"

#include <QPainterPath>
#include <algorithm>

namespace {

QPainterPath ellipseShape(const QRectF &area, qreal, QSizeF)
{
    QPainterPath path;
    path.addEllipse(area);
    return path;
}

// The inset shape keeps the corner's centres where they are, so its radii shrink by the inset.
QPainterPath roundRectShape(const QRectF &area, qreal inset, QSizeF corner)
{
    // A corner width of 8 with an inset of 1 gives a radius of 4 - 1 = 3; a width of 1 would give
    // -0.5 and is held at 0.
    QPainterPath path;
    path.addRoundedRect(area, std::max(corner.width() / 2 - inset, 0.0),
                        std::max(corner.height() / 2 - inset, 0.0));
    return path;
}

} // namespace

Canvas::Canvas(QPaintDevice &device)
    : FOwnPainter(std::in_place, &device)
    , FPainter(*FOwnPainter)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setBackgroundMode(Qt::TransparentMode);
}

Canvas::Canvas(QPainter &painter)
    : FPainter(painter)
{
    FPainter.save();
    FPainter.setBackgroundMode(Qt::TransparentMode);
}

Canvas::~Canvas()
{
    // A borrowed painter gets back the state saved in the constructor; an owned one simply ends
    // with the canvas.
    if (!FOwnPainter)
        FPainter.restore();
}

void Canvas::setPen(const QColor &colour)
{
    FPen = colour;
}

void Canvas::setNoPen()
{
    FPen.reset();
}

void Canvas::setBrush(const QColor &colour)
{
    FBrush = colour;
}

void Canvas::setFont(const QFont &font)
{
    FPainter.setFont(font);
}

void Canvas::setFontColour(const QColor &colour)
{
    FFontColour = colour;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // QRect's two-point form includes both corners: x1 = 2 and x2 = 5 cover pixels 2 to 4.
    const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (!FPen) {
        FPainter.fillRect(box, FBrush);
        return;
    }
    FPainter.fillRect(box, *FPen);
    // A box one or two pixels wide or high has no inside and stays wholly pen-coloured.
    if (const QRect inside = box.adjusted(1, 1, -1, -1); inside.isValid())
        FPainter.fillRect(inside, FBrush);
}

void Canvas::roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    fillOutlined(x1, y1, x2, y2, roundRectShape, QSizeF(cornerWidth, cornerHeight));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    fillOutlined(x1, y1, x2, y2, ellipseShape);
}

void Canvas::textOut(int x, int y, const QString &text)
{
    FPainter.setPen(FFontColour);
    // drawText() takes the baseline, so the ascent is added to the cell's top.
    FPainter.drawText(x, y + FPainter.fontMetrics().ascent(), text);
}

void Canvas::fillOutlined(int x1, int y1, int x2, int y2, ShapeOf shape, QSizeF corner)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // Pixels are filled where their centres fall inside the shape, so a shape over whole pixel
    // edges covers exactly the pixels x1 to x2 - 1 and y1 to y2 - 1.
    const QRectF box(x1, y1, x2 - x1, y2 - y1);
    if (!FPen) {
        FPainter.fillPath(shape(box, 0, corner), FBrush);
        return;
    }
    FPainter.fillPath(shape(box, 0, corner), *FPen);
    if (const QRectF inside = box.adjusted(1, 1, -1, -1); inside.isValid())
        FPainter.fillPath(shape(inside, 1, corner), FBrush);
}
