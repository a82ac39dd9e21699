/*
 * Shows one picture in a widget, keeps the widget centred on its window and renders areas of
 * itself into images. A new picture, and a change of stretch, center, transparent or scale, runs
 * through PictureChanged, which drops the scaled copy, fits the size and decides whether painting
 * is opaque. The screen and PaintedArea both draw through PaintContent; at a device pixel ratio
 * other than 1 it uses the copy kept by DevicePicture. The first paint records the laid-out
 * position before centring can move the panel, then starts watching the window.
 */
#include "BoardImage.h"

#include "BoardHighlight.h"
#include "ParentGeometry.h"
#include "SmoothShrink.h"
#include "StartTourEvent.h"
#include "StartupPhase.h"

#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>

qreal paintTargetRatio(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatio() : 1.0;
}

TBoardImage::TBoardImage(QWidget *owner)
    : QWidget(owner)
    , FPicture(new Picture(this))
{
    connect(FPicture, &Picture::changed, this, &TBoardImage::PictureChanged);
    resize(105, 105);
}

void TBoardImage::setPicture(const QImage &image)
{
    FPicture->setImage(image);
}

void TBoardImage::setPicture(QSize size, const QImage &shown, const Picture::Reload &reload)
{
    FPicture->setShownCopy(size, shown, reload);
}

void TBoardImage::setStretch(bool value)
{
    if (FStretch == value)
        return;
    FStretch = value;
    PictureChanged();
}

void TBoardImage::setCenter(bool value)
{
    if (FCenter == value)
        return;
    FCenter = value;
    PictureChanged();
}

void TBoardImage::setTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    PictureChanged();
}

void TBoardImage::setScale(bool value)
{
    if (FScale == value)
        return;
    FScale = value;
    PictureChanged();
}

void TBoardImage::setAutoSize(bool value)
{
    if (FAutoSize == value)
        return;
    FAutoSize = value;
    if (FAutoSize)
        AdjustSizeToPicture();
}

QRect TBoardImage::DestRect() const
{
    if (FStretch)
        return rect();
    const QSize own(FPicture->width(), FPicture->height());
    // A picture larger than the panel gets a negative offset and is cropped on both sides: one 125
    // wide in a panel of 105 starts at -10.
    if (FCenter)
        return {QPoint((width() - own.width()) / 2, (height() - own.height()) / 2), own};
    return {QPoint(0, 0), own};
}

void TBoardImage::AdjustSizeToPicture()
{
    // resize() keeps within the minimum and maximum sizes, the panel's constraints.
    if (FPicture->width() > 0 && FPicture->height() > 0)
        resize(FPicture->width(), FPicture->height());
}

void TBoardImage::PictureChanged()
{
    FDevicePicture = QImage();
    const int pictureWidth = FPicture->width();
    const int pictureHeight = FPicture->height();
    if (pictureWidth > 0 && pictureHeight > 0)
        FAspect = static_cast<double>(pictureHeight) / pictureWidth;
    // The resize comes before the test for covering below, which reads the panel's new size.
    if (FAutoSize)
        AdjustSizeToPicture();

    if (FPicture->isEmpty()) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    } else {
        {
            // Passing the flag on is part of this change, not a new one.
            const QSignalBlocker blocker(FPicture);
            FPicture->setTransparent(FTransparent);
        }
        const bool covers = FStretch || (pictureWidth >= width() && pictureHeight >= height());
        // Qt does not clear behind an opaque widget, and PaintContent skips its own fill on the
        // same flag, so it may be set only when the picture reaches every pixel.
        setAttribute(Qt::WA_OpaquePaintEvent, !FPicture->transparent() && covers);
        if (DoPaletteChange() && FDrawing)
            repaint();
    }
    // A change that arrives during a paint must not ask for another, or painting could go on
    // without end.
    if (!FDrawing)
        update();
}

void TBoardImage::FirstPaint()
{
    FDesignLeft = x();
    FDesignTop = y();
    FPainted = true;
    // From now on a change of the window's size re-centres the panel at once.
    if (QWidget *form = window(); form != this)
        form->installEventFilter(this);
}

bool TBoardImage::CenterOnParent()
{
    if (!parentWidget())
        return false;
    const QSize outer = parentOuterSize(*this);
    // C++ integer division truncates toward zero, so a parent 5 pixels too narrow gives -2.
    const QPoint centred((outer.width() - width()) / 2, (outer.height() - height()) / 2);
    // Reporting no move ends the cycle in paintEvent: the repaint asked for after a move finds the
    // panel in place.
    if (centred == pos())
        return false;
    move(centred);
    return true;
}

void TBoardImage::paintEvent(QPaintEvent *)
{
    if (!FPainted)
        FirstPaint();
    // A paint that moves the panel is clipped to where it stood: paint it again where it
    // stands now.
    if (FCenterOnForm && CenterOnParent())
        update();

    const bool wasDrawing = FDrawing;
    FDrawing = true;
    // Puts back the former value rather than false, so a paint nested in another leaves the outer
    // one still marked.
    const auto restoreDrawing = qScopeGuard([&] { FDrawing = wasDrawing; });
    QPainter painter(this);
    PaintContent(painter);
}

void TBoardImage::PaintContent(QPainter &painter) const
{
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        painter.fillRect(rect(), palette().button());
    const qreal ratio = paintTargetRatio(painter);
    if (ratio == 1.0) {
        FPicture->draw(painter, DestRect());
        return;
    }
    // On a screen of more device pixels the picture is scaled from its own pixels to the
    // device's, not blown up from the scaled copy at one device pixel per pixel.
    const QRect target = DestRect();
    if (FPicture->isEmpty() || target.isEmpty())
        return;
    // The copy carries its ratio, so Qt draws it at the target size without scaling it again.
    painter.drawImage(target.topLeft(), DevicePicture(target.size(), ratio));
}

const QImage &TBoardImage::DevicePicture(QSize size, qreal ratio) const
{
    // Rounded to whole device pixels: a side of 105 at 1.5 is 157.5 and becomes 158. The ratio is
    // compared too, since two ratios can round to one size.
    const QSize deviceSize = (QSizeF(size) * ratio).toSize();
    if (FDevicePicture.size() != deviceSize || FDevicePicture.devicePixelRatio() != ratio) {
        const StartupPhase phase("smoothing to the panel");
        const QImage &own = FPicture->image();
        FDevicePicture = own.size() == deviceSize
                             ? own.copy()
                             : shrinkSmoothly(own, deviceSize);
        FDevicePicture.setDevicePixelRatio(ratio);
    }
    return FDevicePicture;
}

QImage TBoardImage::PaintedArea(const QRect &area, qreal ratio) const
{
    QImage image(ratio == 1.0 ? area.size() : (QSizeF(area.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Button));
    QPainter painter(&image);
    // Moves the area's corner to the image's origin, so PaintContent can go on using panel
    // coordinates.
    painter.translate(-area.topLeft());
    PaintContent(painter);
    return image;
}

bool TBoardImage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == window() && FCenterOnForm)
        CenterOnParent();
    return QWidget::eventFilter(watched, event);
}

bool TBoardImage::event(QEvent *event)
{
    if (event->type() == TStartTourEvent::EventType) {
        StartTour(static_cast<const TStartTourEvent &>(*event).wParam());
        return true;
    }
    return QWidget::event(event);
}

void TBoardImage::StartTour(int forwarded)
{
    if (!FFirst)
        return;
    // Click pins the popup that MouseEnter opened, so MouseLeave does not close it; the order
    // matters. With forwarded 1, enter and leave stay with this highlight, but Click still pins
    // the group.
    FFirst->MouseEnter(forwarded);
    FFirst->Click();
    FFirst->MouseLeave(forwarded);
}
