#include "WindowGeometry.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QMoveEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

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

// How long a window about to be mapped waits for its window manager to tell the frame it will
// give: window managers answer within a millisecond or two, a busy machine's within some tens.
constexpr int FrameAnswerMs = 500;

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// The window manager says on the root window that it tells a window's frame before mapping it.
bool tellsFrameBeforeMapping(xcb_connection_t *connection, xcb_window_t root)
{
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto reply = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *supported = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return request != XCB_NONE && std::find(supported, supported + count, request) != supported + count;
}

// _NET_FRAME_EXTENTS as the window manager has set it on the window.
std::optional<QMargins> frameProperty(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * int(sizeof(uint32_t)))
        return std::nullopt;
    const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

// The frame the window manager will give the window, asked of it (_NET_REQUEST_FRAME_EXTENTS)
// while the window is not yet mapped; none where it does not offer that or does not answer in
// time. The answer, a property, would reach Qt's event queue only once the window is mapped:
// the server is asked for the property until it is there.
QMargins frameToldBeforeMapping(xcb_connection_t *connection, xcb_window_t window)
{
    const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || !tellsFrameBeforeMapping(connection, geometry->root))
        return {};
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, false, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    for (const QDeadlineTimer deadline(FrameAnswerMs); !deadline.hasExpired(); QThread::msleep(1)) {
        if (const std::optional<QMargins> frame = frameProperty(connection, window)) {
            // Qt keeps the frame it reads off the window until the window moves or is resized:
            // left there, this guess could outlast the frame the window manager sets on mapping.
            xcb_delete_property(connection, window, atom(connection, "_NET_FRAME_EXTENTS"));
            return *frame;
        }
    }
    return {};
}

// Qt reads a window's frame again when the window manager changes it, but a widget keeps the
// frame it had at its last move or resize: a frame the window manager sets on a window after
// that (metacity, later on a busy machine) would stay unknown to the widget, its frameGeometry()
// and its moves, until the window next moves. The window is told it is where it is once Qt has
// taken in the new frame, which makes the widget read it.
class FrameChangeWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    static void installOnce(xcb_connection_t *connection)
    {
        if (!qApp->findChild<QObject *>(WatchName, Qt::FindDirectChildrenOnly))
            qApp->installNativeEventFilter(new FrameChangeWatch(connection));
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_property_notify_event_t *>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY
            || event->atom != FExtents)
            return false;
        if (QWidget *widget = QWidget::find(WId(event->window)); widget && widget->isWindow()) {
            QMetaObject::invokeMethod(widget, [widget] {
                if (QWindow *handle = widget->windowHandle()) {
                    QMoveEvent here(handle->position(), handle->position());
                    QCoreApplication::sendEvent(handle, &here);
                }
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    explicit FrameChangeWatch(xcb_connection_t *connection)
        : QObject(qApp)
        , FExtents(atom(connection, "_NET_FRAME_EXTENTS"))
    {
        setObjectName(WatchName);
    }

    static inline const QString WatchName = QStringLiteral("FrameChangeWatch");
    const xcb_atom_t FExtents;
};

} // namespace

WindowGeometry::WindowGeometry(QWidget &window)
    : QObject(&window)
    , FWindow(window)
{
    setObjectName(QStringLiteral("WindowGeometry"));
    window.installEventFilter(this);
    if (xcb_connection_t *connection = x11Connection())
        FrameChangeWatch::installOnce(connection);
}

WindowGeometry *WindowGeometry::find(const QWidget &window)
{
    return window.findChild<WindowGeometry *>(QString(), Qt::FindDirectChildrenOnly);
}

WindowGeometry &WindowGeometry::of(QWidget &window)
{
    if (WindowGeometry *service = find(window))
        return *service;
    return *new WindowGeometry(window);
}

QSize WindowGeometry::clientSizeOf(const QWidget &window)
{
    const WindowGeometry *service = find(window);
    if (!service || !service->holding() || service->FAskedSizes.empty())
        return window.size();
    const AskedSize &last = service->FAskedSizes.back();
    return service->clientSizeFor(last.size, last.outer);
}

// Until the sizes are made right for a frame the window manager told, that frame counts: Qt may
// not have heard of it yet, or still hold an earlier one.
QMargins WindowGeometry::frameExtents() const
{
    return FFrameTold.isNull() || FFrameApplied ? frameOnScreen() : FFrameTold;
}

QMargins WindowGeometry::frameOnScreen() const
{
    // Before the window exists Qt reports a frame of -1.
    if (!FWindow.testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect outer = FWindow.frameGeometry(), client = FWindow.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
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
    applyOrHold();
}

void WindowGeometry::setOuterSizeAtLeast(QSize size)
{
    FOuterAtLeast = size;
    applyOrHold();
}

void WindowGeometry::keepFirstSizeAsMinimum()
{
    FMinimumIsFirstSize = true;
    applyOrHold();
}

void WindowGeometry::placeBy(std::function<QPoint(QSize)> rule)
{
    FPlacement = std::move(rule);
    applyOrHold();
}

// Shown in the frame its window manager told, a window holds what is asked until it is on the
// screen: given at once, a size could reach the screen before the window's first size (a window
// manager may map a window only after the requests that follow its map request), and Qt, hearing
// of that first size afterwards, would take the window back to it for a moment.
void WindowGeometry::applyOrHold()
{
    if (!holding())
        apply();
}

bool WindowGeometry::holding() const
{
    return !FFrameApplied && !FFrameTold.isNull() && FWindow.isVisible();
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
        placeFrameAt(FPlacement(clients.back() + sizeOf(frameExtents())));
}

// Qt places a window by its frame only once it has heard of the frame itself; until then the
// frame the window manager told is counted here.
void WindowGeometry::placeFrameAt(QPoint outer)
{
    const QMargins told = frameExtents(), heard = frameOnScreen();
    FWindow.move(outer + QPoint(told.left() - heard.left(), told.top() - heard.top()));
}

// Qt hears of a window's frame from its window manager's configure notifications. A window whose
// frame was told before it was mapped is in it once mapped, which Qt tells it as its exposure.
bool WindowGeometry::onScreenInFrame() const
{
    if (FFrameTold.isNull())
        return !frameOnScreen().isNull();
    const QWindow *handle = FWindow.windowHandle();
    return handle && handle->isExposed();
}

bool WindowGeometry::pending() const
{
    return !FAskedSizes.empty() || FOuterAtLeast.isValid() || FMinimumIsFirstSize || FPlacement;
}

// Qt maps a window in the call that sends it its Show event, after the event: asked in between,
// the window manager tells the frame it will give, and the window reaches the screen at the
// sizes and place asked for rather than at a guess put right only once it is framed.
void WindowGeometry::applyBeforeMapping()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || FFrameApplied || !pending() || !frameOnScreen().isNull() || !inNormalState())
        return;
    FFrameTold = frameToldBeforeMapping(connection, xcb_window_t(FWindow.winId()));
    if (FFrameTold.isNull())
        return;
    FWindow.windowHandle()->installEventFilter(this);
    apply();
}

void WindowGeometry::applyOnceFrameKnown(bool leftMaximised)
{
    if (FApplying || FFrameApplied || !pending() || !onScreenInFrame() || !inNormalState())
        return;
    // What the window manager told before mapping the window was its guess; the window now has
    // its frame.
    if (!FFrameTold.isNull())
        FFrameTold = frameProperty(x11Connection(), xcb_window_t(FWindow.winId())).value_or(QMargins());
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
    if (watched == FWindow.windowHandle() && event->type() == QEvent::Expose)
        applyOnceFrameKnown(false);
    if (watched == &FWindow) {
        switch (event->type()) {
        case QEvent::Show:
            applyBeforeMapping();
            applyOnceFrameKnown(false);
            break;
        case QEvent::Move:
        case QEvent::Resize:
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
        const auto reply = owned(xcb_query_pointer_reply(connection, cookie, nullptr));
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
