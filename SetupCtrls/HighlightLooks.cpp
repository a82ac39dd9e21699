// A highlight's looks: the ring blended into what is painted under it, at rest, lit and bright,
// prepared at the resolution of the screen it is painted on, and the look on screen now.
#include "BoardHighlight.h"

#include "BoardImage.h"
#include "RingBlend.h"
#include "StartupPhase.h"

#include <QPainter>

const QImage &TBoardHighlight::currentLook() const
{
    if (FPopupActive && FLit)
        return FBrightBitmap;
    if (FPopupActive || FLit)
        return FLitBitmap;
    return FRestBitmap;
}

void TBoardHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = paintTargetRatio(painter);
    // The looks are prepared with no painter open on the highlight.
    painter.end();
    if (!FFirstPaintDone) {
        FirstPaint();
        FFirstPaintDone = true;
    }
    if (FLooksRatio != ratio)
        PrepareBitmaps(ratio);
    painter.begin(this);
    painter.drawImage(0, 0, currentLook());
}

void TBoardHighlight::FirstPaint()
{
    const TBoardImage *board = boardImage();
    FMenu = board ? board->menu() : nullptr;
    BuildMenu();
}

// At a device pixel ratio above 1 the ring is blended into the picture at the device's
// resolution: the ellipse spans the device pixels.
void TBoardHighlight::PrepareBitmaps(qreal ratio)
{
    const StartupPhase phase("highlight looks");
    FLooksRatio = ratio;
    const QImage underneath = SurfaceUnderneath(ratio);
    const int xMax = underneath.width() - 1, yMax = underneath.height() - 1;
    const THighlightTypeFacts &type = highlightTypeFacts(FHighlightType);
    BlendRings(underneath, xMax, yMax, type.ringColor,
               {{&FRestBitmap, type.restStrength, false}, {&FBrightBitmap, type.brightStrength, true},
                {&FLitBitmap, type.litStrength, false}});
}

// What the parent painted under the highlight, and any highlight before it in the parent's
// order that overlaps it.
QImage TBoardHighlight::SurfaceUnderneath(qreal ratio) const
{
    const QSize deviceSize = ratio == 1.0 ? size() : (QSizeF(size()) * ratio).toSize();
    QWidget *parent = parentWidget();
    if (!parent) {
        QImage blank(deviceSize, QImage::Format_RGB32);
        blank.setDevicePixelRatio(ratio);
        blank.fill(palette().color(QPalette::Button));
        return blank;
    }
    QImage image;
    if (const TBoardImage *board = boardImage()) {
        image = board->PaintedArea(geometry(), ratio);
    } else {
        image = QImage(deviceSize, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(parent->palette().color(QPalette::Window));
        parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    QPainter painter(&image);
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        const TBoardHighlight *earlier = AsHighlight(child);
        if (earlier && earlier->isVisible() && earlier->geometry().intersects(geometry()))
            painter.drawImage(earlier->pos() - pos(), earlier->currentLook());
    }
    return image;
}
