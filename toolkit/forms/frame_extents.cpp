#include "frame_extents.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
    xcb_atom_t name, xcb_atom_t type, uint32_t length)
{
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr),
        &std::free);
}

bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    const auto reply
        = property(connection, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

xcb_connection_t* xcbConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // NOTE: the offscreen platform answers to this interface too, with no connection.
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    static const xcb_atom_t atom = internAtom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const auto reply
        = property(connection, window, frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

} // namespace

bool RunsOnX()
{
    return xcbConnection() != nullptr;
}

std::optional<ServerWindow> ReadServerWindow(WId id)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !id)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto originCookie = xcb_translate_coordinates(connection, window, root, 0, 0);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, originCookie, nullptr), &std::free);
    if (!attributes || !geometry || !origin)
        return std::nullopt;
    ServerWindow server;
    server.Viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    server.Client = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    server.Frame = frameExtents(connection, window);
    return server;
}

void ConfigureClient(WId id, const QRect& client)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !id)
        return;
    const uint32_t values[] = { uint32_t(client.x()), uint32_t(client.y()),
        uint32_t(std::max(1, client.width())), uint32_t(std::max(1, client.height())) };
    xcb_configure_window(connection, static_cast<xcb_window_t>(id),
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
            | XCB_CONFIG_WINDOW_HEIGHT,
        values);
    xcb_flush(connection);
}

WindowEventKind ClassifyWindowEvent(const void* xcbEvent)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    switch (event->response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        xcb_connection_t* connection = xcbConnection();
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
        if (connection && notify->atom == frameExtentsAtom(connection))
            return WindowEventKind::Frame;
        return WindowEventKind::Geometry;
    }
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        return WindowEventKind::Geometry;
    default:
        return WindowEventKind::Other;
    }
}

std::optional<QMargins> AskFrameExtents(Qt::WindowFlags flags, bool resizable)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported(connection, root, request))
        return std::nullopt;

    // NOTE: a window that is never shown stands in for the form's own, whose geometry must not
    // change between the creation of its native window and its showing.
    QWindow probe;
    probe.setFlags(flags);
    if (!resizable) {
        probe.setMinimumSize(probe.size());
        probe.setMaximumSize(probe.size());
    }
    probe.create();
    const auto window = static_cast<xcb_window_t>(probe.winId());

    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request;
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(connection);

    // The window manager answers by setting the property; a quarter of a second is plenty.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<QMargins> frame = frameExtents(connection, window))
            return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}
