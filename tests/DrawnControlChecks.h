#pragma once
// Pixel and repaint checks shared by the tests of the drawn controls. Rectangles follow the
// canvas convention of the code under test: gdiBox(x1, y1, x2, y2) holds the pixels x1 to
// x2 - 1 and y1 to y2 - 1.

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

inline QRect gdiBox(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// The widget painted into an image of its size at device pixel ratio 1; green shows any pixel
// left unpainted.
inline QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    widget.render(&image);
    return image;
}

// The smallest rectangle inside area that holds every pixel of the colour; empty when none.
inline QRect boxOfColour(const QImage &image, const QColor &colour, const QRect &area)
{
    QRect box;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

inline bool hasColour(const QImage &image, const QColor &colour)
{
    return !boxOfColour(image, colour, image.rect()).isEmpty();
}

// Empty when box has a 1-pixel outline in pen and is filled with brush inside, apart from the
// pixels in skip; otherwise the first pixel that differs.
inline QString rectangleMismatch(const QImage &image, const QRect &box, const QColor &pen,
                                 const QColor &brush, const QRegion &skip = {})
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (skip.contains(QPoint(x, y)))
                continue;
            const bool onOutline = x == box.left() || x == box.right() || y == box.top() || y == box.bottom();
            const QColor expected = onOutline ? pen : brush;
            const QColor actual = image.pixelColor(x, y);
            if (actual != expected)
                return QStringLiteral("(%1, %2) is %3, expected %4").arg(x).arg(y).arg(actual.name(), expected.name());
        }
    }
    return {};
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count() const { return FCount; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++FCount;
        return false;
    }

private:
    int FCount = 0;
};

// Delivers every repaint that has been requested so far.
inline void deliverRepaints()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
