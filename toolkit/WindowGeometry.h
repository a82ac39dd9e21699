#pragma once
// Where a top-level window stands and how large it is counting its frame and title bar.
// Qt hears of a window's frame only once the window is on the screen, and until then the
// window's size is a guess: the sizes asked for, outer or client, are kept apart from it, and
// they, the least sizes and the places asked for in outer terms are made right once, when the
// frame is first known while the window is in its normal state. Where the window manager tells
// the frame before mapping a window, the window is mapped at the first size asked for, in that
// frame, and what is asked after it waits until the window is on the screen.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QTimer;
class QWidget;

class WindowGeometry : public QObject
{
    Q_OBJECT
public:
    // The window's service, made on first use and owned by the window.
    static WindowGeometry &of(QWidget &window);

    // The frame and title bar around the client area; none while the window system has not
    // told them. A frame the window manager told before mapping the window counts until the
    // sizes are made right for it.
    QMargins frameExtents() const;
    // The size with frame and title bar; what was asked for while the frame is not yet known.
    QSize outerSize() const;
    // The client size the window is to have: while it waits to be on the screen in its frame,
    // the last size asked for; else the size it has.
    static QSize clientSizeOf(const QWidget &window);

    // The client area becomes the outer size less the frame. Sizes asked for one after the
    // other before the frame is known are given in that order once it is.
    void setOuterSize(QSize size);
    // The client area becomes this size.
    void setClientSize(QSize size);
    // The window grows where needed to be at least this large, frame included.
    void setOuterSizeAtLeast(QSize size);
    // The size the window opens at is its minimum: the user can enlarge it, never shrink it.
    void keepFirstSizeAsMinimum();
    // The frame's top-left corner, worked out from the outer size now and again once the frame
    // is known.
    void placeBy(std::function<QPoint(QSize outerSize)> rule);

    // The part of the window's screen that windows may fill (without panels and docks).
    static QRect workArea(const QWidget &window);
    // Shows the window, brings it back if it was minimised, raises and activates it.
    static void bringToFront(QWidget &window);

    // The pointer left the client area but may be on the frame or title bar, where the window
    // hears nothing more of it: follows it until it leaves the frame (pointerLeftFrame) or
    // comes back into the client area. Dragging the window by its title bar is no leave.
    void followPointerOnFrame();

signals:
    void pointerLeftFrame();
    // The sizes and place asked for were made right for the frame the window system told.
    void frameApplied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowGeometry(QWidget &window);
    static WindowGeometry *find(const QWidget &window);
    // The frame around the window on the screen, as Qt knows it; none before that.
    QMargins frameOnScreen() const;
    bool onScreenInFrame() const;
    bool pending() const;
    bool holding() const;
    struct PointerReport
    {
        QPoint byServer;
        QPoint byQt;
        bool buttonHeld;
    };
    PointerReport pointer() const;
    bool inNormalState() const;
    void askSize(QSize size, bool outer);
    QSize clientSizeFor(QSize asked, bool outer) const;
    void apply();
    void placeFrameAt(QPoint outer);
    void applyOrHold();
    void applyBeforeMapping();
    void applyOnceFrameKnown(bool leftMaximised);
    void checkPointer();

    struct AskedSize
    {
        QSize size;
        bool outer;
    };

    QWidget &FWindow;
    std::vector<AskedSize> FAskedSizes; // in the order asked, until the frame is applied
    QSize FOuterAtLeast;
    bool FMinimumIsFirstSize = false;
    std::function<QPoint(QSize)> FPlacement;
    QMargins FFrameTold; // by the window manager, read from the server; none where it told none
    bool FFrameApplied = false;
    bool FApplying = false; // its resizes of the window start no further pass
    bool FRestoring = false; // applied on leaving the maximised state, once more to come
    QTimer *FPointerWatch = nullptr;
};
