/*
 * Holds a picture as a full-size image and one scaled copy, either of which may be absent. The
 * size is stored apart, so it is known without loading the full-size pixels. Const reads fill in
 * whichever image they need and keep it.
 */
#include "Picture.h"

#include "SmoothShrink.h"
#include "StartupPhase.h"

#include <QPainter>

Picture::Picture(QObject *parent)
    : QObject(parent)
{
}

const QImage &Picture::image() const
{
    if (FImage.isNull() && FReload)
        FImage = FReload();
    return FImage;
}

void Picture::setImage(const QImage &image)
{
    FImage = image;
    FSize = image.size();
    FReload = {};
    // A leftover copy of the old picture could match the next size asked for and be drawn in place
    // of the new one.
    FScaled = QImage();
    emit changed();
}

void Picture::setShownCopy(QSize size, const QImage &shown, Reload reload)
{
    if (size.isEmpty()) {
        setImage(QImage());
        return;
    }
    FImage = QImage();
    FSize = size;
    FReload = std::move(reload);
    FScaled = shown;
    emit changed();
}

void Picture::setTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    emit changed();
}

const QImage &Picture::scaledTo(QSize size) const
{
    if (FSize == size || isEmpty())
        return image();
    if (FScaled.size() != size) {
        const StartupPhase phase("smoothing to the panel");
        FScaled = shrinkSmoothly(image(), size);
    }
    return FScaled;
}

void Picture::draw(QPainter &painter, const QRect &target) const
{
    if (isEmpty() || target.isEmpty())
        return;
    painter.drawImage(target.topLeft(), scaledTo(target.size()));
}
