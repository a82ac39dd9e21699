#pragma once
// The base of the drawn setting controls: draws the whole picture in horizontal layout on every
// paint, turns it for the orientation and copies it to the screen. Once the control has been
// shown, a change of orientation between the lying pair (otUp, otDown) and the standing pair
// (otLeft, otRight) swaps its width and height at the next paint. On a screen of more than one
// device pixel per pixel the picture is drawn at the screen's resolution. It reports the mouse
// as any control does.

#include "SetupTypes.h"

#include <QImage>
#include <QString>
#include <QStringView>
#include <QWidget>

// An object name in words for assistive technology: "ModeJumperA0" reads "Mode jumper A0",
// "LoadJumperRB" reads "Load jumper RB". A word starts at a capital after a small letter or a
// digit, or at the last capital of a run of capitals followed by a small letter; digits stay
// with the word before them. Words after the first lose their capital unless they are
// capitals throughout.
QString nameInWords(QStringView objectName);

class Canvas;
class QPainter;

class TOrientedControl : public QWidget
{
    Q_OBJECT
public:
    TOrientationType orientation() const { return FOrientation; }
    void setOrientation(TOrientationType orientation);

    // The size the control is built with, standing on end for otLeft and otRight.
    QSize sizeHint() const override;

    // Draws the picture the control shows, turned for the orientation, with its top-left corner
    // at the painter's origin and one painter unit to a pixel. Shapes and text stay vectors and
    // text on a device that keeps them (a PDF, a printer).
    void paintPicture(QPainter &painter) const;

signals:
    // The mouse as any control reports it, in the control's coordinates: every press of any
    // button (each press of a double click too), every move over the control or while a button
    // pressed on it is held, and every release of a button pressed on it.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    TOrientedControl(QSize builtSize, QWidget *parent);

    // Draws the whole picture in horizontal layout over every pixel of a drawing size pixels
    // large: the control's size for otUp and otDown, the transposed size otherwise. On screen
    // the canvas is on an image whose device pixel ratio is that of the paint's target, so it
    // draws at the target's resolution in the control's pixels; for paintPicture() it is on the
    // caller's painter.
    virtual void drawPicture(Canvas &canvas, QSize size) const = 0;
    // Called after the orientation has changed.
    virtual void orientationChanged() {}

    void paintEvent(QPaintEvent *event) override;
    // The default double-click handler passes the second press here.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void swapSizeIfPending();
    // The size on screen, with a pending turn between the pairs already made.
    QSize shownSize() const;

    QSize FBuiltSize;
    TOrientationType FOrientation = otUp;
    QImage FShowBitmap;
    QImage FDrawBitmap;
    // Toggled by each change between the pairs, so that two changes before a paint cancel.
    bool FSwapPending = false;
    bool FPaintedOnce = false;
};
