#include "Orientation.h"

#include <QImage>

namespace {

// Where pixel (i, j) of the drawing lands in the shown picture, as an offset in pixels from
// its first pixel: origin + i × iStep + j × jStep.
struct TurnSteps
{
    qsizetype origin;
    qsizetype iStep;
    qsizetype jStep;
};

TurnSteps turnSteps(TOrientationType orientation, int w, int h, qsizetype stride)
{
    switch (orientation) {
    case otDown: // (w - 1 - i, h - 1 - j)
        return {(h - 1) * stride + (w - 1), -1, -stride};
    case otLeft: // (j, w - 1 - i)
        return {(w - 1) * stride, -stride, 1};
    case otRight: // (h - 1 - j, i)
        return {h - 1, stride, -1};
    case otUp:
        break;
    }
    return {0, 1, stride};
}

} // namespace

bool isQuarterTurn(TOrientationType orientation)
{
    return orientation == otLeft || orientation == otRight;
}

QSize horizontalSize(QSize controlSize, TOrientationType orientation)
{
    return isQuarterTurn(orientation) ? controlSize.transposed() : controlSize;
}

void turnPicture(const QImage &drawing, TOrientationType orientation, QImage &shown)
{
    const int w = drawing.width();
    const int h = drawing.height();
    const QSize shownSize = isQuarterTurn(orientation) ? QSize(h, w) : QSize(w, h);
    if (shown.size() != shownSize || shown.format() != drawing.format())
        shown = QImage(shownSize, drawing.format());
    if (shown.isNull())
        return;
    auto *target = reinterpret_cast<quint32 *>(shown.bits());
    const TurnSteps steps = turnSteps(orientation, w, h, shown.bytesPerLine() / 4);
    for (int j = 0; j < h; ++j) {
        const auto *source = reinterpret_cast<const quint32 *>(drawing.constScanLine(j));
        quint32 *row = target + steps.origin + j * steps.jStep;
        for (int i = 0; i < w; ++i)
            row[i * steps.iStep] = source[i];
    }
}

QTransform turnTransform(TOrientationType orientation, QSize drawingSize)
{
    const qreal w = drawingSize.width();
    const qreal h = drawingSize.height();
    // QTransform(m11, m12, m21, m22, dx, dy) maps (x, y) to (m11 x + m21 y + dx, m12 x + m22 y + dy).
    switch (orientation) {
    case otDown: // (w - x, h - y)
        return {-1, 0, 0, -1, w, h};
    case otLeft: // (y, w - x)
        return {0, -1, 1, 0, 0, w};
    case otRight: // (h - y, x)
        return {0, 1, -1, 0, h, 0};
    case otUp:
        break;
    }
    return {};
}
