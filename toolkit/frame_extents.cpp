/*
 * Asks the window manager, in one blocking call, how wide a frame it would draw around a window
 * with the given flags. A probe window is created but not shown, a request naming it goes to the
 * root, and the probe's property is polled until the margins appear or the time is up. Without an
 * X connection, or where the manager does not list the request as supported, it returns nothing at
 * once.
 */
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

// Replies from xcb are malloc memory, so free is their deleter.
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
    // An unset property gives a reply of format 0, which holds no atoms.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // Bytes to atoms, four bytes each: 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

} // namespace

std::optional<QMargins> AskFrameExtents(Qt::WindowFlags flags, bool resizable)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // NOTE: the offscreen platform answers to this interface too, with no connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported(connection, root, request))
        return std::nullopt;

    // NOTE: a window that is never shown stands in for the form's own, whose geometry must not
    // change between the creation of its native window and its showing.
    QWindow probe;
    // Flags and size limits are set before create, so that the manager finds them on the native
    // window when it works out the frame.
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
    // The substructure masks on the root are what bring the message to the window manager.
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    // Sends the buffered request now, before the waiting starts.
    xcb_flush(connection);

    // The window manager answers by setting the property; a quarter of a second is plenty.
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto reply = property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        // Until the manager has set the property the format is 0, and the loop goes on.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            // The numbers come as left, right, top, bottom and are reordered for QMargins: 1, 2,
            // 24, 3 become QMargins(1, 24, 2, 3).
            return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}
