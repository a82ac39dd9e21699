#pragma once
// A picture holder: one raster picture, its transparency flag, and a change notification.

#include <QImage>
#include <QObject>

#include <functional>

class QPainter;
class QRect;

class Picture : public QObject
{
    Q_OBJECT
public:
    explicit Picture(QObject *parent = nullptr);

    // Gives the picture's full-size pixels again, from where they came.
    using Reload = std::function<QImage()>;

    // The full-size picture; one set with setShownCopy() is reloaded for the asking.
    const QImage &image() const;
    void setImage(const QImage &image);
    // A picture of the given size of which only a copy smoothed to the size the screen shows
    // is kept: the full-size pixels are reloaded only when something else is asked for. An
    // empty size gives an empty picture.
    void setShownCopy(QSize size, const QImage &shown, Reload reload);

    bool isEmpty() const { return FSize.isEmpty(); }
    int width() const { return FSize.width(); }   // 0 when empty
    int height() const { return FSize.height(); } // 0 when empty

    bool transparent() const { return FTransparent; }
    void setTransparent(bool value);

    // Draws the picture scaled into target. Scaled copies are smoothed and kept, so
    // repainting at the same size costs one block copy.
    void draw(QPainter &painter, const QRect &target) const;
    // The picture as draw() puts it into a target of the given size.
    const QImage &scaledTo(QSize size) const;

signals:
    void changed();

private:
    mutable QImage FImage;
    QSize FSize;
    Reload FReload;
    bool FTransparent = false;
    mutable QImage FScaled;
};
