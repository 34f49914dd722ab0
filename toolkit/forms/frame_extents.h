#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QRect>
#include <QWindow>
#include <Qt>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the X server and the window manager say about windows, in the screen's device pixels;
// nothing where the program does not run on X.

// The frame that the window manager will draw around a window of this kind, asked of it before
// any such window is shown. The request goes at once and the answer is read when wanted, so
// that the manager works on it meanwhile.
class FrameExtentsRequest {
public:
    FrameExtentsRequest(Qt::WindowFlags flags, bool resizable);
    FrameExtentsRequest(const FrameExtentsRequest&) = delete;
    FrameExtentsRequest& operator=(const FrameExtentsRequest&) = delete;

    // Whether this is the request for a window of this kind.
    bool Asks(Qt::WindowFlags flags, bool resizable) const;
    // The manager's answer, waited for until a quarter of a second after the request at most;
    // nothing where the desktop cannot tell.
    std::optional<QMargins> Answer() const;

private:
    Qt::WindowFlags m_flags;
    bool m_resizable;
    // NOTE: a window that is never shown stands in for the form's own, whose geometry must not
    // change between the creation of its native window and its showing; none where the
    // desktop cannot tell.
    std::unique_ptr<QWindow> m_probe;
    std::chrono::steady_clock::time_point m_deadline;
};

bool RunsOnX();

// A native window as the server has it now.
struct ServerWindow {
    bool Viewable = false;
    QRect Client;
    // _NET_FRAME_EXTENTS, where the window manager has set it.
    std::optional<QMargins> Extents;
    // The frame window: the window's ancestor that is a child of the root, other than the
    // window itself; its outer rectangle, border included.
    std::optional<QRect> FrameWindow;
    WId FrameWindowId = 0;
    // WM_NORMAL_HINTS say a gravity other than north-west.
    bool OtherGravity = false;
};
std::optional<ServerWindow> ReadServerWindow(WId window);

// Asks for the window's client area at the size, and at the position where one is given, which
// the window manager reads by the window's gravity; it decides. A request without a position
// leaves the window where the manager has it.
void ConfigureClient(WId window, const std::optional<QPoint>& position, const QSize& client);
// Gives WM_NORMAL_HINTS north-west gravity, as Qt's are for a moved window; Qt says static
// gravity once it has set a shown window's geometry itself.
void SetNorthWestGravity(WId window);

// Tells of the changes to a frame window that the client inside it does not hear of: its
// moves and resizes (ConfigureNotify).
class FrameWatch : public QAbstractNativeEventFilter {
public:
    explicit FrameWatch(std::function<void()> changed);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Watches this frame window from now on; 0 watches none.
    void Follow(WId frame);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> m_changed;
    WId m_frame = 0;
};

// What an X event that Qt passes on as native means for a window's placement.
enum class WindowEventKind { Other, Frame, Geometry };
WindowEventKind ClassifyWindowEvent(const void* xcbEvent);
