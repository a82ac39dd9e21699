#pragma once
// Drawing on an image by the layout's canvas convention: in rectangle, round-rectangle and
// ellipse calls (x1, y1) is the first pixel inside the shape and (x2, y2) lies just outside it.
// Antialiasing is off; the pen is solid and 1 pixel wide, or there is none. Every shape is a
// filled rectangle or path and text stays text, so a canvas on a painter of a device that keeps
// vectors (a PDF, a printer) draws vectors and text there.

#include <QColor>
#include <QPainter>

#include <optional>

class QPaintDevice;
class QPainterPath;
class QRectF;
class QString;

class Canvas
{
public:
    // The canvas draws on the device until it is destroyed; the device must outlive it.
    explicit Canvas(QPaintDevice &device);
    // The canvas draws with a painter already open, in the painter's coordinates and with its
    // render hints, and gives the painter back as it found it when destroyed.
    explicit Canvas(QPainter &painter);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    void setPen(const QColor &colour);
    // Shapes drawn without a pen are filled with the brush over their whole box.
    void setNoPen();
    void setBrush(const QColor &colour);
    void setFont(const QFont &font);
    void setFontColour(const QColor &colour);

    // A shape whose box is empty (x2 <= x1 or y2 <= y1) draws nothing.
    void rectangle(int x1, int y1, int x2, int y2);
    // Each corner is a quarter of an ellipse cornerWidth wide and cornerHeight high.
    void roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // Mirror-symmetric in both axes, touching all four sides of its box.
    void ellipse(int x1, int y1, int x2, int y2);
    // The top-left corner of the text's cell at (x, y); the pixels between the glyphs keep
    // their colour.
    void textOut(int x, int y, const QString &text);

private:
    // The outline is the pen-coloured ring between the shape of the whole box and the shape
    // inset by one pixel; filling both shapes keeps it symmetric, which stroking does not.
    using ShapeOf = QPainterPath (*)(const QRectF &area, qreal inset, QSizeF corner);
    void fillOutlined(int x1, int y1, int x2, int y2, ShapeOf shape, QSizeF corner = {});

    std::optional<QPainter> FOwnPainter;
    QPainter &FPainter;
    std::optional<QColor> FPen = QColor(Qt::black);
    QColor FBrush = Qt::white;
    QColor FFontColour = Qt::black;
};
