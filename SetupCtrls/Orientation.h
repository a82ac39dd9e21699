#pragma once
// Turning a control's horizontal picture for its orientation, pixel by pixel or as a painter's
// transform.

#include "SetupTypes.h"

#include <QSize>
#include <QTransform>

class QImage;

// True for otLeft and otRight, whose pictures stand on end.
bool isQuarterTurn(TOrientationType orientation);

// The size of the horizontal picture for a control of the given size.
QSize horizontalSize(QSize controlSize, TOrientationType orientation);

// Writes the drawing, turned, into shown, resizing shown only when its size is wrong. Both are
// 32-bit images; no pixel is scaled or blended.
void turnPicture(const QImage &drawing, TOrientationType orientation, QImage &shown);

// The transform that turns a horizontal picture of drawingSize as turnPicture does: it maps
// each pixel's box onto the box of the pixel that turnPicture writes it to.
QTransform turnTransform(TOrientationType orientation, QSize drawingSize);
