#pragma once
// What the X server reports of the program's windows, read through a connection of the test's
// own: Qt's connection merges a window's queued configure notifications into the last one, which
// would hide a size the window had only briefly, and tells nothing of when the window manager has
// dealt with a request.

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace xserver {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

inline Connection openConnection()
{
    return {xcb_connect(nullptr, nullptr), &xcb_disconnect};
}

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *reply)
{
    return {reply, &std::free};
}

inline xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// Every request the program has made so far has reached the server.
inline void programRequestsArrived()
{
    xcb_connection_t *program = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
}

// Waits until the window manager has dealt with every request the server had, from the program
// or anyone else, when this was called; hands each other event of the connection to report
// meanwhile. A window manager answers requests in the order they come: once it has told the
// frame of a window of the connection's own (_NET_REQUEST_FRAME_EXTENTS), it has dealt with the
// rest. False when it does not answer within timeoutMs.
inline bool windowManagerIsDone(xcb_connection_t *connection, int timeoutMs,
                                const std::function<void(const xcb_generic_event_t *)> &report = {})
{
    programRequestsArrived();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t marker = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, marker, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = marker;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    bool answered = false;
    const bool done = QTest::qWaitFor(
        [&] {
            while (const auto event = owned(xcb_poll_for_event(connection))) {
                const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && property->window == marker)
                    answered = answered || property->atom == extents;
                else if (report)
                    report(event.get());
            }
            return answered;
        },
        timeoutMs);
    xcb_destroy_window(connection, marker);
    xcb_flush(connection);
    return done;
}

// The same through a connection of its own.
inline bool windowManagerIsDone(int timeoutMs)
{
    const Connection connection = openConnection();
    return windowManagerIsDone(connection.get(), timeoutMs);
}

} // namespace xserver

// Every size and place a window takes on as the X server reports it, with the frame its window
// manager has set on it at that moment.
class GeometryOnServer : public QObject
{
public:
    // Listens to the window named name from the moment it is created.
    explicit GeometryOnServer(const QString &name)
        : m_name(name)
        , m_connection(xserver::openConnection())
        , m_frameExtents(xserver::atom(m_connection.get(), "_NET_FRAME_EXTENTS"))
    {
        qApp->installEventFilter(this);
    }

    // Takes in what the server reported until the window manager has dealt with everything the
    // program asked of the server so far; false when it does not answer within timeoutMs.
    bool windowManagerIsDone(int timeoutMs)
    {
        return xserver::windowManagerIsDone(m_connection.get(), timeoutMs,
                                            [this](const xcb_generic_event_t *event) { take(event); });
    }

    // The sizes the window has had on the screen (mapped), in order, each once in a row: the
    // outer size ("320 x 240") where the window manager had set the frame, else the client size
    // ("client 320 x 240").
    const QStringList &sizes() const { return m_sizes; }
    // Where the frame's top-left corner has been on the screen, in order, each once in a row
    // ("316, 283"); the client area's ("client 317, 303") where the frame was not set.
    const QStringList &places() const { return m_places; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange && watched->objectName() == m_name && m_window == XCB_NONE)
            listenTo(xcb_window_t(static_cast<QWidget *>(watched)->winId()));
        return QObject::eventFilter(watched, event);
    }

private:
    // The program has just created the window and asked nothing else of it: once the server has
    // the creation and this connection's interest, the geometry it tells is the first one.
    void listenTo(xcb_window_t window)
    {
        xserver::programRequestsArrived();
        m_window = window;
        xcb_connection_t *connection = m_connection.get();
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        if (const auto geometry = xserver::owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)))
            m_client = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        m_frame = frame();
    }

    std::optional<QMargins> frame()
    {
        xcb_connection_t *connection = m_connection.get();
        const auto reply = xserver::owned(xcb_get_property_reply(
            connection, xcb_get_property(connection, false, m_window, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
            return std::nullopt;
        const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        // Left, right, top, bottom.
        return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }

    // A configure notification tells the size; the place on the screen only while the window
    // stands on the root window or when the window manager sends it (synthetic), as it does for
    // a framed window it moves; else the place is within the frame.
    void configured(const xcb_generic_event_t *event)
    {
        const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        if (configure->window != m_window)
            return;
        m_client.setSize(QSize(configure->width, configure->height));
        if (m_onRoot || (event->response_type & 0x80))
            m_client.moveTopLeft(QPoint(configure->x, configure->y));
    }

    void take(const xcb_generic_event_t *event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            configured(event);
            break;
        case XCB_REPARENT_NOTIFY:
            if (const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
                reparent->window == m_window)
                m_onRoot = false;
            break;
        case XCB_MAP_NOTIFY:
            m_mapped = m_mapped || reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == m_window;
            break;
        case XCB_UNMAP_NOTIFY:
            m_mapped = m_mapped && reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window != m_window;
            break;
        case XCB_PROPERTY_NOTIFY:
            if (const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                property->window == m_window && property->atom == m_frameExtents)
                m_frame = frame();
            break;
        default:
            return;
        }
        if (m_mapped)
            note();
    }

    static void noteOnce(QStringList &list, const QString &entry)
    {
        if (list.isEmpty() || list.last() != entry)
            list << entry;
    }

    void note()
    {
        const QString client = m_frame ? QString() : QStringLiteral("client ");
        const QRect outer = m_frame ? m_client.marginsAdded(*m_frame) : m_client;
        noteOnce(m_sizes, client + QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height()));
        noteOnce(m_places, client + QStringLiteral("%1, %2").arg(outer.x()).arg(outer.y()));
    }

    QString m_name;
    xserver::Connection m_connection;
    xcb_atom_t m_frameExtents;
    xcb_window_t m_window = XCB_NONE;
    QRect m_client; // its place on the screen, its size
    bool m_onRoot = true;
    std::optional<QMargins> m_frame;
    bool m_mapped = false;
    QStringList m_sizes;
    QStringList m_places;
};
