#pragma once
// A picture holder: one raster picture, its transparency flag, and a change notification.

#include <QImage>
#include <QObject>

class QPainter;
class QRect;

class Picture : public QObject
{
    Q_OBJECT
public:
    explicit Picture(QObject *parent = nullptr);

    const QImage &image() const { return FImage; }
    void setImage(const QImage &image);
    void clear();

    bool isEmpty() const { return FImage.isNull(); }
    int width() const { return FImage.width(); }   // 0 when empty
    int height() const { return FImage.height(); } // 0 when empty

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
    QImage FImage;
    bool FTransparent = false;
    mutable QImage FScaled;
};
