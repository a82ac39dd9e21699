/*
 * Each paint draws the picture lying flat into one image, turns it into a second and puts that on
 * the widget. setOrientation only notes the new orientation and whether width and height must
 * swap; the next paintEvent makes the swap once its picture is ready. paintPicture instead draws
 * straight to the caller's painter through a transform, so it works out the swapped size itself
 * while a swap is pending.
 */
#include "OrientedControl.h"

#include "Canvas.h"
#include "Orientation.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <utility>

QString nameInWords(QStringView objectName)
{
    QStringList words;
    QString word;
    const qsizetype length = objectName.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = objectName[i];
        if (c.isUpper() && !word.isEmpty()) {
            // A non-empty word means that i is at least 1, so there is a character before.
            const QChar before = objectName[i - 1];
            const bool afterSmallOrDigit = before.isLower() || before.isDigit();
            // In "RBJumper" the J follows a capital and precedes a small letter, so "RB" ends
            // there.
            const bool endsCapitalRun = before.isUpper() && i + 1 < length && objectName[i + 1].isLower();
            if (afterSmallOrDigit || endsCapitalRun)
                words << std::exchange(word, QString());
        }
        word += c;
    }
    if (!word.isEmpty())
        words << word;
    for (qsizetype k = 1; k < words.size(); ++k) {
        QString &w = words[k];
        if (std::any_of(w.cbegin(), w.cend(), [](QChar c) { return c.isLower(); }))
            w[0] = w[0].toLower();
    }
    return words.join(QLatin1Char(' '));
}

TOrientedControl::TOrientedControl(QSize builtSize, QWidget *parent)
    : QWidget(parent)
    , FBuiltSize(builtSize)
{
    // Every paint covers every pixel, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too.
    setMouseTracking(true);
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
    orientationChanged();
}

QSize TOrientedControl::sizeHint() const
{
    return isQuarterTurn(FOrientation) ? FBuiltSize.transposed() : FBuiltSize;
}

void TOrientedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The ratio of what is painted on: the screen's, or that of an image the control is
    // rendered into.
    const QPaintEngine *engine = painter.paintEngine();
    const qreal ratio = engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatio() : 1.0;
    const QSize drawingSize = horizontalSize(size(), FOrientation);
    const QSize deviceSize = ratio == 1.0 ? drawingSize : (QSizeF(drawingSize) * ratio).toSize();
    // At a ratio of 1.5 a drawing of 101 by 33 takes 152 by 50 device pixels. The image is reused
    // with the last picture still in it, so drawPicture has to cover every pixel.
    if (FDrawBitmap.size() != deviceSize || FDrawBitmap.devicePixelRatio() != ratio) {
        FDrawBitmap = QImage(deviceSize, QImage::Format_RGB32);
        FDrawBitmap.setDevicePixelRatio(ratio);
    }
    {
        Canvas canvas(FDrawBitmap);
        drawPicture(canvas, drawingSize);
    }
    turnPicture(FDrawBitmap, FOrientation, FShowBitmap);
    // A newly made image has a ratio of 1 and would be drawn too large on a denser screen.
    FShowBitmap.setDevicePixelRatio(ratio);
    swapSizeIfPending();
    painter.drawImage(0, 0, FShowBitmap);
    // Set after the swap: the first paint drops a pending swap without resizing.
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

void TOrientedControl::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TOrientedControl::mouseMoveEvent(QMouseEvent *event)
{
    // button() is NoButton during a move, so the held buttons are sent.
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TOrientedControl::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TOrientedControl::paintPicture(QPainter &painter) const
{
    const QSize drawingSize = horizontalSize(shownSize(), FOrientation);
    painter.save();
    // Combined with the caller's transform, not put in its place, which keeps the caller's own
    // offset and scale.
    painter.setTransform(turnTransform(FOrientation, drawingSize), true);
    {
        Canvas canvas(painter);
        drawPicture(canvas, drawingSize);
    }
    painter.restore();
}

QSize TOrientedControl::shownSize() const
{
    // A painted 40 by 20 control turned from otUp to otLeft keeps that size() until its next
    // paint; this already gives 20 by 40.
    return FSwapPending && FPaintedOnce ? size().transposed() : size();
}
