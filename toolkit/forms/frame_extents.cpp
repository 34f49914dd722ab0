/*
 * Reads and changes X windows through Qt's own xcb connection. ReadServerWindow sends its queries
 * together, collects the replies and climbs from the window to its frame, whose id is of the kind
 * that FrameWatch::Follow takes. FrameExtentsRequest sends its question in the constructor and
 * polls for the result in Answer, so the time between the two is not lost. Where there is no
 * connection, the reading functions give nothing and the writing ones return early.
 */
#include "frame_extents.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free
// rather than delete.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 makes the server create the atom if it does not exist yet. Each call waits for a reply,
// and a failed one gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> takeProperty(
    xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
}

// The length counts 32-bit units, not bytes: 4 asks for up to 16 bytes.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
    xcb_atom_t name, xcb_atom_t type, uint32_t length)
{
    return takeProperty(connection, xcb_get_property(connection, 0, window, name, type, 0, length));
}

bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    const auto reply
        = property(connection, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    // A property that is not set comes back as a reply of format 0, so a reply alone does not
    // prove that there is a list.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 200 bytes hold 50 atoms.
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
    // An atom keeps its value while the server runs, so the round trip is made on the first call
    // only.
    static const xcb_atom_t atom = internAtom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

xcb_get_property_cookie_t askFrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    return xcb_get_property(
        connection, 0, window, frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4);
}

std::optional<QMargins> extentsOf(const Reply<xcb_get_property_reply_t>& reply)
{
    // Four 32-bit numbers make 16 bytes; anything else, an unset property included, counts as no
    // extents.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The property holds left, right, top, bottom, but QMargins takes left, top, right, bottom.
    // The values 4, 6, 30, 8 become QMargins(4, 30, 6, 8).
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    return extentsOf(takeProperty(connection, askFrameExtents(connection, window)));
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    // This is the root of the first screen that the server lists.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::optional<QRect> outerRectOf(const Reply<xcb_get_geometry_reply_t>& geometry)
{
    if (!geometry)
        return std::nullopt;
    const int border = geometry->border_width;
    // X gives the position of the border's outer corner but a size without the border: a width of
    // 100 with a border of 1 makes 102.
    return QRect(
        geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

// The window's ancestor that is a child of the root, with its outer rectangle, border included;
// the window itself where it is one, without; none where it is gone.
struct TopLevel {
    xcb_window_t Window = 0;
    std::optional<QRect> Outer;
};

// NOTE: tree is the window's own query, sent with the rest of what is read of it; each ancestor's
// geometry is asked with its own query, so that the usual frame costs no round trip of its own.
TopLevel topLevelOf(xcb_connection_t* connection, xcb_window_t window, xcb_query_tree_cookie_t tree)
{
    const xcb_window_t root = rootOf(connection);
    // Empty on the first pass, because no geometry is asked here for the starting window; that is
    // why a window directly under the root comes back without a rectangle.
    std::optional<xcb_get_geometry_cookie_t> geometry;
    const auto takeGeometry = [&] {
        return Reply<xcb_get_geometry_reply_t>(
            geometry ? xcb_get_geometry_reply(connection, *geometry, nullptr) : nullptr,
            &std::free);
    };
    // For a client in a frame under the root, the first pass finds the frame as parent and asks
    // for its tree and geometry; the second finds the root as parent and returns the frame with
    // its rectangle.
    for (;;) {
        const Reply<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(connection, tree, nullptr), &std::free);
        // Taken before the tree reply is tested, so that a geometry reply already asked for is
        // collected on the early return too.
        Reply<xcb_get_geometry_reply_t> outer = takeGeometry();
        if (!reply || reply->parent == XCB_WINDOW_NONE)
            return {};
        if (reply->parent == root)
            return { window, outerRectOf(outer) };
        window = reply->parent;
        tree = xcb_query_tree(connection, window);
        geometry = xcb_get_geometry(connection, window);
    }
}

// WM_NORMAL_HINTS as 18 numbers: flags first, the window gravity last.
constexpr int hintsLength = 18;
// This bit in the flags says that the gravity number is set.
constexpr uint32_t winGravityFlag = 1U << 9;
constexpr uint32_t northWestGravity = 1;

xcb_get_property_cookie_t askNormalHints(xcb_connection_t* connection, xcb_window_t window)
{
    return xcb_get_property(
        connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, hintsLength);
}

std::optional<std::array<uint32_t, hintsLength>> hintsOf(
    const Reply<xcb_get_property_reply_t>& reply)
{
    // Only the full 72 bytes pass, so the first and last numbers can be indexed and the copy below
    // stays within the reply.
    if (!reply || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != hintsLength * 4)
        return std::nullopt;
    std::array<uint32_t, hintsLength> hints {};
    std::memcpy(hints.data(), xcb_get_property_value(reply.get()), sizeof hints);
    return hints;
}

std::optional<std::array<uint32_t, hintsLength>> normalHints(
    xcb_connection_t* connection, xcb_window_t window)
{
    return hintsOf(takeProperty(connection, askNormalHints(connection, window)));
}

bool otherGravity(const std::array<uint32_t, hintsLength>& hints)
{
    // Without the flag the gravity number is ignored: flags of 0 give false whatever the last
    // number is.
    return (hints[0] & winGravityFlag) && hints[hintsLength - 1] != northWestGravity;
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
    const xcb_window_t root = rootOf(connection);
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto originCookie = xcb_translate_coordinates(connection, window, root, 0, 0);
    // NOTE: all is asked at once and then read, one round trip rather than one a question.
    const auto extentsCookie = askFrameExtents(connection, window);
    const auto hintsCookie = askNormalHints(connection, window);
    const auto treeCookie = xcb_query_tree(connection, window);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, originCookie, nullptr), &std::free);
    const std::optional<QMargins> extents = extentsOf(takeProperty(connection, extentsCookie));
    const auto hints = hintsOf(takeProperty(connection, hintsCookie));
    // Called before the replies are tested, since it also collects the reply to treeCookie.
    const TopLevel top = topLevelOf(connection, window, treeCookie);
    // These three are needed to describe the window; missing extents, hints or frame just leave
    // their fields at the defaults.
    if (!attributes || !geometry || !origin)
        return std::nullopt;
    ServerWindow server;
    server.Viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    // The position is the client's corner translated to the root. The x and y of the geometry
    // reply are relative to the parent, which is the frame once the window has one.
    server.Client = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    server.Extents = extents;
    // A Window of 0 means that the climb failed, and the window itself means that it has no frame
    // around it; both leave the frame fields unset.
    if (top.Window && top.Window != window) {
        server.FrameWindow = top.Outer;
        server.FrameWindowId = top.Window;
    }
    if (hints)
        server.OtherGravity = otherGravity(*hints);
    return server;
}

void ConfigureClient(WId id, const std::optional<QPoint>& position, const QSize& client)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !id)
        return;
    // X refuses a width or height of 0, so an empty client area is asked for as 1 by 1.
    const uint32_t width = uint32_t(std::max(1, client.width()));
    const uint32_t height = uint32_t(std::max(1, client.height()));
    const auto window = static_cast<xcb_window_t>(id);
    constexpr uint16_t size = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    if (position) {
        // The values must follow the order of the mask bits: x, y, width, height. A negative
        // position survives the cast, as the server reads the low 16 bits as signed: -10 is sent
        // as 0xFFFFFFF6 and read as -10.
        const uint32_t values[]
            = { uint32_t(position->x()), uint32_t(position->y()), width, height };
        xcb_configure_window(
            connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | size, values);
    } else {
        const uint32_t values[] = { width, height };
        xcb_configure_window(connection, window, size, values);
    }
    // xcb buffers requests; without the flush this one could wait until something else sends the
    // buffer.
    xcb_flush(connection);
}

void SetNorthWestGravity(WId id)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !id)
        return;
    const auto window = static_cast<xcb_window_t>(id);
    std::optional<std::array<uint32_t, hintsLength>> hints = normalHints(connection, window);
    // Hints that are absent or already north-west are left alone, which also spares a needless
    // property change event.
    if (!hints || !otherGravity(*hints))
        return;
    (*hints)[0] |= winGravityFlag;
    (*hints)[hintsLength - 1] = northWestGravity;
    // The property is replaced whole, so the other numbers, such as the size limits, go back as
    // they were read.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, hintsLength, hints->data());
    xcb_flush(connection);
}

FrameWatch::FrameWatch(std::function<void()> changed)
    : m_changed(std::move(changed))
{
    // The application object must exist before a watch is made.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    // The application may be gone before the watch is, and then there is nothing to remove the
    // filter from.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void FrameWatch::Follow(WId frame)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || frame == m_frame)
        return;
    // The event selection on an earlier frame is not withdrawn; its events no longer match m_frame
    // and are passed over by the filter.
    m_frame = frame;
    if (!frame)
        return;
    // NOTE: every client selects its own events on a window: the manager's stay as they are.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(
        connection, static_cast<xcb_window_t>(frame), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

bool FrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_frame || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client with SendEvent. Masking it off makes 0x96
    // count as 0x16, a ConfigureNotify, like one from the server.
    switch (event->response_type & 0x7F) {
    case XCB_CONFIGURE_NOTIFY:
        if (static_cast<const xcb_configure_notify_event_t*>(message)->window == m_frame)
            m_changed();
        break;
    case XCB_DESTROY_NOTIFY:
        // The server may give a freed id to another window, so the frame is forgotten. Follow
        // would otherwise also take a new frame with that id for the one already watched.
        if (static_cast<const xcb_destroy_notify_event_t*>(message)->window == m_frame)
            m_frame = 0;
        break;
    default:
        break;
    }
    // Returning false lets Qt and the other filters have the event too, even when it was reported.
    return false;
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
        // Any other property counts as Geometry, so a changed title is reported as such as well.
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

// The deadline is set before anything is sent, so time spent elsewhere counts: if Answer is called
// 100 ms after construction, about 150 ms of waiting are left.
FrameExtentsRequest::FrameExtentsRequest(Qt::WindowFlags flags, bool resizable)
    : m_flags(flags)
    , m_resizable(resizable)
    , m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(250))
{
    xcb_connection_t* connection = xcbConnection();
    // Each early return leaves m_probe null, which Answer reads as nothing to wait for.
    if (!connection)
        return;
    const xcb_window_t root = rootOf(connection);
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported(connection, root, request))
        return;

    m_probe = std::make_unique<QWindow>();
    m_probe->setFlags(flags);
    // Equal minimum and maximum sizes make the probe a fixed-size window. They are set before
    // create, so that the native window has them when the manager is asked.
    if (!resizable) {
        m_probe->setMinimumSize(m_probe->size());
        m_probe->setMaximumSize(m_probe->size());
    }
    m_probe->create();

    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(m_probe->winId());
    event.type = request;
    // The message goes to the root with the substructure masks because the window manager listens
    // there; event.window names the probe that it is about.
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

bool FrameExtentsRequest::Asks(Qt::WindowFlags flags, bool resizable) const
{
    return flags == m_flags && resizable == m_resizable;
}

std::optional<QMargins> FrameExtentsRequest::Answer() const
{
    xcb_connection_t* connection = xcbConnection();
    if (!m_probe || !connection)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(m_probe->winId());
    // The window manager answers by setting the property; a quarter of a second is plenty.
    for (;;) {
        // The property is read before the clock is checked, so an answer that has already come is
        // returned even when the deadline has passed.
        if (const std::optional<QMargins> frame = frameExtents(connection, window))
            return frame;
        if (std::chrono::steady_clock::now() >= m_deadline)
            return std::nullopt;
        // Blocks the calling thread, with a short pause between round trips to the server.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
