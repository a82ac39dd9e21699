#include "WindowGeometry.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// How often the pointer is looked at while it is on a frame, where no window hears of it: a
// hand crossing a 1-px border and moving on is seen within this time.
constexpr int PointerWatchMs = 20;

// The connection to the X server when the windows are X windows (the offscreen platform may
// offer X11 too, without one).
xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

QSize sizeOf(QMargins margins)
{
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

} // namespace

WindowGeometry::WindowGeometry(QWidget &window)
    : QObject(&window)
    , FWindow(window)
{
    setObjectName(QStringLiteral("WindowGeometry"));
    window.installEventFilter(this);
}

WindowGeometry &WindowGeometry::of(QWidget &window)
{
    if (auto *service = window.findChild<WindowGeometry *>(QString(), Qt::FindDirectChildrenOnly))
        return *service;
    return *new WindowGeometry(window);
}

QMargins WindowGeometry::frameExtents() const
{
    // Before the window exists Qt reports a frame of -1.
    if (!FWindow.testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect outer = FWindow.frameGeometry(), client = FWindow.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

bool WindowGeometry::frameKnown() const
{
    return !frameExtents().isNull();
}

QSize WindowGeometry::outerSize() const
{
    return FWindow.size() + sizeOf(frameExtents());
}

bool WindowGeometry::inNormalState() const
{
    return !(FWindow.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void WindowGeometry::setOuterSize(QSize size)
{
    askSize(size, true);
}

void WindowGeometry::setClientSize(QSize size)
{
    askSize(size, false);
}

// A hidden window shows only the last size asked for; one on the screen shows each in turn.
void WindowGeometry::askSize(QSize size, bool outer)
{
    if (FFrameApplied || !FWindow.isVisible())
        FAskedSizes.clear();
    FAskedSizes.push_back({size, outer});
    apply();
}

void WindowGeometry::setOuterSizeAtLeast(QSize size)
{
    FOuterAtLeast = size;
    apply();
}

void WindowGeometry::keepFirstSizeAsMinimum()
{
    FMinimumIsFirstSize = true;
    apply();
}

void WindowGeometry::placeBy(std::function<QPoint(QSize)> rule)
{
    FPlacement = std::move(rule);
    apply();
}

// The client area for a size asked for, with the frame as known now, at least the floor.
QSize WindowGeometry::clientSizeFor(QSize asked, bool outer) const
{
    const QSize frame = sizeOf(frameExtents());
    return (outer ? asked - frame : asked).expandedTo(FOuterAtLeast - frame);
}

// Gives the window each size asked for in turn (its own size when none was), then its place,
// for the frame as known now. In any state but the normal one the window system keeps the
// normal geometry itself.
void WindowGeometry::apply()
{
    if (!inNormalState() && FWindow.testAttribute(Qt::WA_WState_Created))
        return;
    std::vector<QSize> clients;
    for (const AskedSize &asked : FAskedSizes)
        clients.push_back(clientSizeFor(asked.size, asked.outer));
    if (clients.empty())
        clients.push_back(clientSizeFor(FWindow.size(), false));
    if (FMinimumIsFirstSize)
        FWindow.setMinimumSize(clients.back());
    const QScopedValueRollback applying(FApplying, true);
    for (QSize client : clients)
        FWindow.resize(client);
    if (FPlacement)
        FWindow.move(FPlacement(clients.back() + sizeOf(frameExtents())));
}

void WindowGeometry::applyOnceFrameKnown(bool leftMaximised)
{
    const bool pending = !FAskedSizes.empty() || FOuterAtLeast.isValid() || FMinimumIsFirstSize || FPlacement;
    if (FApplying || FFrameApplied || !pending || !frameKnown() || !inNormalState())
        return;
    apply();
    // Restoring from maximised, the window manager may yet put the window back where it kept
    // it, with the frame of a restored window: then the sizes and place are asked for again.
    if (leftMaximised) {
        FRestoring = true;
        return;
    }
    FRestoring = false;
    FFrameApplied = true;
    FAskedSizes.clear();
    FOuterAtLeast = QSize();
    FMinimumIsFirstSize = false;
    FPlacement = nullptr;
    emit frameApplied();
}

bool WindowGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &FWindow) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            applyOnceFrameKnown(event->type() == QEvent::WindowStateChange && !FRestoring);
            break;
        case QEvent::Hide:
            if (FPointerWatch)
                FPointerWatch->stop();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

QRect WindowGeometry::workArea(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void WindowGeometry::bringToFront(QWidget &window)
{
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// Where the pointer is from the client area's origin, as the X server has the window and as Qt
// has it, and whether a button is held down. The server knows where the window stands also
// while the window manager moves it, which some window managers tell the window only once the
// move is over; Qt knows at once where the program has just put or shown it.
WindowGeometry::PointerReport WindowGeometry::pointer() const
{
    const QPoint byQt = FWindow.mapFromGlobal(QCursor::pos());
    if (xcb_connection_t *connection = x11Connection()) {
        const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(connection, xcb_window_t(FWindow.winId()));
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
        if (reply && reply->same_screen) {
            constexpr uint16_t buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
            return {{reply->win_x, reply->win_y}, byQt, (reply->mask & buttons) != 0};
        }
    }
    return {byQt, byQt, false};
}

void WindowGeometry::followPointerOnFrame()
{
    if (!FPointerWatch) {
        FPointerWatch = new QTimer(this);
        FPointerWatch->setInterval(PointerWatchMs);
        connect(FPointerWatch, &QTimer::timeout, this, &WindowGeometry::checkPointer);
    }
    FPointerWatch->start();
    checkPointer();
}

void WindowGeometry::checkPointer()
{
    if (!FWindow.isVisible()) {
        FPointerWatch->stop();
        return;
    }
    const PointerReport now = pointer();
    const QRect client = FWindow.rect(), outer = client.marginsAdded(frameExtents());
    if (client.contains(now.byServer) && client.contains(now.byQt)) {
        FPointerWatch->stop();
        return;
    }
    // Left only where both views agree. A button held from the frame is the window manager
    // moving or sizing the window: the pointer goes with the frame, even where the window has
    // yet to catch up with it.
    if (outer.contains(now.byServer) || outer.contains(now.byQt) || now.buttonHeld)
        return;
    FPointerWatch->stop();
    emit pointerLeftFrame();
}
