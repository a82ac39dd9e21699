#pragma once
// The base of the drawn setting controls: draws the whole picture in horizontal layout on every
// paint, turns it for the orientation and copies it to the screen. Once the control has been
// shown, a change of orientation between the lying pair (otUp, otDown) and the standing pair
// (otLeft, otRight) swaps its width and height at the next paint.

#include "SetupTypes.h"

#include <QImage>
#include <QWidget>

class TOrientedControl : public QWidget
{
    Q_OBJECT
public:
    TOrientationType orientation() const { return FOrientation; }
    void setOrientation(TOrientationType orientation);

    // The size the control is built with, standing on end for otLeft and otRight.
    QSize sizeHint() const override;

protected:
    TOrientedControl(QSize builtSize, QWidget *parent);

    // Draws the whole picture in horizontal layout, over every pixel of drawing, which has
    // the control's size for otUp and otDown and the transposed size otherwise.
    virtual void drawPicture(QImage &drawing) const = 0;

    void paintEvent(QPaintEvent *event) override;

private:
    void swapSizeIfPending();

    QSize FBuiltSize;
    TOrientationType FOrientation = otUp;
    QImage FShowBitmap;
    QImage FDrawBitmap;
    // Toggled by each change between the pairs, so that two changes before a paint cancel.
    bool FSwapPending = false;
    bool FPaintedOnce = false;
};
