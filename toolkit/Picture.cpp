#include "Picture.h"

#include "StartupPhase.h"

#include <QPainter>

Picture::Picture(QObject *parent)
    : QObject(parent)
{
}

void Picture::setImage(const QImage &image)
{
    FImage = image;
    FScaled = QImage();
    emit changed();
}

void Picture::clear()
{
    setImage(QImage());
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
    if (FImage.size() == size || FImage.isNull())
        return FImage;
    if (FScaled.size() != size) {
        const StartupPhase phase("smoothing to the panel");
        FScaled = FImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return FScaled;
}

void Picture::draw(QPainter &painter, const QRect &target) const
{
    if (isEmpty() || target.isEmpty())
        return;
    painter.drawImage(target.topLeft(), scaledTo(target.size()));
}
