/*
 * Paints a panel as nested rectangles: an outer bevel, a border and face in one colour, and an
 * inner bevel. Setters of the look store a changed value and ask for a repaint, and paintEvent
 * works everything out afresh from the stored values. The panel starts hidden and keeps its final
 * anchors aside until a popup takes it in.
 */
#include "RadioPanel.h"

#include <QPainter>

namespace {

// One bevel ring of the given width: light above and left for a raised cut, dark for a lowered
// one, and the other way round below and right. Returns the rectangle inside it.
QRect drawBevel(QPainter &painter, QRect area, TRadioPanel::TBevelCut cut, int width, const QPalette &palette)
{
    if (cut == TRadioPanel::bvNone)
        return area;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = cut == TRadioPanel::bvRaised ? light : dark;
    const QColor bottomRight = cut == TRadioPanel::bvRaised ? dark : light;
    // The lower and right lines are drawn last and so own the top-right and bottom-left corners.
    // The size test stops the rings once a small area is used up.
    for (int i = 0; i < width && area.width() > 0 && area.height() > 0; ++i) {
        painter.fillRect(area.left(), area.top(), area.width(), 1, topLeft);
        painter.fillRect(area.left(), area.top(), 1, area.height(), topLeft);
        painter.fillRect(area.left(), area.bottom(), area.width(), 1, bottomRight);
        painter.fillRect(area.right(), area.top(), 1, area.height(), bottomRight);
        area.adjust(1, 1, -1, -1);
    }
    return area;
}

} // namespace

// The face colour is read from the palette once, here, while the bevel colours are read at each
// paint.
TRadioPanel::TRadioPanel(QWidget *owner)
    : QWidget(owner)
    , FColor(palette().color(QPalette::Button))
{
    setAnchors(this, DefaultAnchors);
    resize(194, 100);
    setVisible(false);
}

void TRadioPanel::setFinalAnchors(Anchors anchors)
{
    // Before the popup has the panel the anchors are only stored; the popup applies them when it
    // takes the panel in.
    if (FInPopup)
        setAnchors(this, anchors);
    FFinalAnchors = anchors;
}

void TRadioPanel::setColor(const QColor &color)
{
    if (FColor == color)
        return;
    FColor = color;
    update();
}

void TRadioPanel::setBevelOuter(TBevelCut cut)
{
    if (FBevelOuter == cut)
        return;
    FBevelOuter = cut;
    update();
}

void TRadioPanel::setBevelInner(TBevelCut cut)
{
    if (FBevelInner == cut)
        return;
    FBevelInner = cut;
    update();
}

void TRadioPanel::setBevelWidth(int width)
{
    if (FBevelWidth == width)
        return;
    FBevelWidth = width;
    update();
}

void TRadioPanel::setBorderWidth(int width)
{
    if (FBorderWidth == width)
        return;
    FBorderWidth = width;
    update();
}

void TRadioPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = drawBevel(painter, rect(), FBevelOuter, FBevelWidth, palette());
    painter.fillRect(area, FColor); // the border in the panel's colour, and the face
    // With an outer bevel of 1 and a border of 4, a panel of 194 by 100 is filled over 192 by 98
    // and has its inner bevel around 184 by 90. The fill must come first, or it would cover that
    // bevel.
    area.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    drawBevel(painter, area, FBevelInner, FBevelWidth, palette());
}
