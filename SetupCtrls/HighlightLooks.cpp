// A highlight's looks: the ring blended into what is painted under it, at rest, lit and bright,
// prepared at the resolution of the screen it is painted on, and the look on screen now. The lit
// and bright looks are blended the first time they are shown, from the same picture underneath
// as the rest look.
#include "BoardHighlight.h"

#include "BoardImage.h"
#include "RingBlend.h"
#include "StartupPhase.h"

#include <QPainter>

// Bright when both the pointer and the popup's activation light the highlight, lit when one does.
TBoardHighlight::Look TBoardHighlight::LookNow() const
{
    if (FPopupActive && FLit)
        return Look::Bright;
    if (FPopupActive || FLit)
        return Look::Lit;
    return Look::Rest;
}

const QImage &TBoardHighlight::currentLook() const
{
    switch (LookNow()) {
    case Look::Bright:
        return FBrightBitmap;
    case Look::Lit:
        return FLitBitmap;
    case Look::Rest:
        break;
    }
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
    if (currentLook().isNull())
        BlendCurrentLook();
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
    FUnderneath = SurfaceUnderneath(ratio);
    ForgetLooks();
    BlendCurrentLook();
}

// Each look is blended again from FUnderneath the next time it shows.
void TBoardHighlight::ForgetLooks()
{
    FLitBitmap = QImage();
    FBrightBitmap = QImage();
    FRestBitmap = QImage();
}

void TBoardHighlight::BlendCurrentLook()
{
    const THighlightTypeFacts &type = highlightTypeFacts(FHighlightType);
    switch (LookNow()) {
    case Look::Bright:
        FBrightBitmap = BlendRingOnCopy(FUnderneath, type.brightStrength, type.ringColor, true);
        return;
    case Look::Lit:
        FLitBitmap = BlendRingOnCopy(FUnderneath, type.litStrength, type.ringColor, false);
        return;
    case Look::Rest:
        FRestBitmap = BlendRingOnCopy(FUnderneath, type.restStrength, type.ringColor, false);
        return;
    }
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
