#include "OrientedControl.h"

#include "Orientation.h"

#include <QPainter>

TOrientedControl::TOrientedControl(QSize builtSize, QWidget *parent)
    : QWidget(parent)
    , FBuiltSize(builtSize)
{
    // Every paint covers every pixel, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(builtSize);
}

void TOrientedControl::setOrientation(TOrientationType orientation)
{
    if (FOrientation == orientation)
        return;
    if (isQuarterTurn(FOrientation) != isQuarterTurn(orientation))
        FSwapPending = !FSwapPending;
    FOrientation = orientation;
    update();
}

QSize TOrientedControl::sizeHint() const
{
    return isQuarterTurn(FOrientation) ? FBuiltSize.transposed() : FBuiltSize;
}

void TOrientedControl::paintEvent(QPaintEvent *)
{
    const QSize drawingSize = horizontalSize(size(), FOrientation);
    if (FDrawBitmap.size() != drawingSize)
        FDrawBitmap = QImage(drawingSize, QImage::Format_RGB32);
    drawPicture(FDrawBitmap);
    turnPicture(FDrawBitmap, FOrientation, FShowBitmap);
    swapSizeIfPending();
    QPainter(this).drawImage(0, 0, FShowBitmap);
    FPaintedOnce = true;
}

// While the control is being built its stored size is already the one it should have, so
// only a control that has been painted turns in place.
void TOrientedControl::swapSizeIfPending()
{
    if (!FSwapPending)
        return;
    FSwapPending = false;
    if (FPaintedOnce)
        resize(height(), width());
}
