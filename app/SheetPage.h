#pragma once
// The settings sheet laid out on a page and drawn through any QPainter: the PDF, the PNG, the
// printer and the print preview draw the same page. The layout measures its texts: a text that
// does not fit its column wraps, and every later block moves down by what the earlier ones
// took. A sheet taller than the page is drawn smaller as a whole, never cut.

#include "SheetContent.h"
#include "SheetText.h"

#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>

class QPainter;
class QWidget;

class SheetPage
{
public:
    SheetPage(const SheetContent &content, const QPageLayout &layout);

    // On the paper SheetPaper says, A4 or Letter; portrait with half-inch margins.
    static QPageLayout defaultPageLayout();

    // Paints the page with painter, whose origin is the top-left corner of the layout's paint
    // rectangle and whose unit is a device pixel at resolution dots per inch.
    void paint(QPainter &painter, int resolution) const;

    // Where one of the drawn controls stands on the page, in points from the page's top-left
    // corner; null for a control the sheet does not draw.
    QRectF placeOnPage(const QWidget &control) const;

    // How much the sheet is drawn smaller to fit the page: 1 when it fits as laid out.
    qreal scale() const { return FScale; }

private:
    struct PlacedText
    {
        SheetText text;
        QPointF topLeft;
    };
    // A panel's controls drawn with panel pixel p at origin + (p - box's top-left) × scale.
    struct PlacedPanel
    {
        const SheetPanel *panel;
        QPointF origin;
        qreal scale;

        QRectF sheetBox() const { return {origin, panel->box.size() * scale}; }
        QRectF sheetRectOf(const QRectF &panelRect) const;
    };

    qreal layOutTitle();
    qreal layOutDetails(qreal top);
    // Each name in bold, its value beside it, both wrapped in their columns. Returns the bottom.
    qreal layOutNamedValues(const QList<SheetChoice> &rows, int pointSize, qreal left, qreal top, qreal width);
    qreal layOutPhotograph(qreal top);
    qreal layOutChoices(qreal left, qreal top);
    qreal layOutSwitchSection(qreal left, qreal top);
    qreal layOutJumperSection(const SheetSection &section, qreal top);
    qreal layOutJumperWords(const SheetSection &section, const PlacedPanel &drawing, qreal left, qreal width);
    // Places the text at topLeft, wrapped to width, and returns its size.
    QSizeF place(const QString &text, const QFont &font, QPointF topLeft, qreal width);
    // From points from the paint rectangle's corner to sheet points.
    void toSheetPoints(QPainter &painter) const;

    const SheetContent &FContent;
    QPageLayout FLayout;
    QList<PlacedText> FTexts;
    QList<QLineF> FRules;
    QList<PlacedPanel> FPanels;
    QRectF FPhotograph;
    QList<QRectF> FCaptionBoxes;
    // A sheet point p lands at FOffset + p × FScale, in points from the paint rectangle's corner.
    QPointF FOffset;
    qreal FScale = 1;
};
