#pragma once

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

// An X window id, without Xlib's headers and their macros.
using XWindow = unsigned long;

// A program started in a process group of its own. The group is killed when this object goes,
// and the program is killed when the test process dies.
class ChildProcess {
public:
    // The program is looked up on PATH. Its output goes to the log file when one is named. A
    // descriptor given as passedFd becomes the program's descriptor 3.
    ChildProcess(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment, const QString& logFile = {}, int passedFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Ended() const { return !ExitStatus().isEmpty(); }
    // How the program ended, as "exit code N" or "killed by signal N"; empty while it runs.
    // NOTE: it looks without reaping, so the process group cannot be reused under our feet.
    QString ExitStatus() const;

private:
    pid_t m_pid = -1;
};

// The four widths of the frame the window manager draws around a window.
struct FrameExtents {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The limits WM_NORMAL_HINTS put on a window's client area; an empty size where there is none.
struct SizeLimits {
    QSize Minimum;
    QSize Maximum;
};

// The window managers a desktop can run, each in its stock configuration; NoManager runs none.
// Weston is weston's own, under its Xwayland: the X server and the manager are weston's.
enum class WindowManager {
    Openbox,
    IceWM,
    Fluxbox,
    Xfwm4,
    Awesome,
    Fvwm3,
    Twm,
    Ctwm,
    Sawfish,
    WindowMaker,
    I3,
    Weston,
    NoManager
};

// The manager's program, as the test names it.
QString ManagerName(WindowManager manager);

// A private X server (Xvfb on a display of its own choosing), a session bus and a window
// manager (openbox unless told), for starting programs on and driving them as a person would.
// With weston, the private X server only shows weston's output and gives it its pointer and
// keyboard; the desktop is weston's Xwayland, and its programs are told weston's Wayland display
// too, as in a person's weston session.
class XDesktop {
public:
    static constexpr QSize ScreenSize { 1280, 1024 };

    // Throws when a part does not start. The manager is running and managing new windows once
    // this returns. A screen density other than 0 is the X server's, and the one the desktop's
    // settings (Xft.dpi) give the programs.
    explicit XDesktop(WindowManager manager = WindowManager::Openbox, int dotsPerInch = 0);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // The environment a program shown on this desktop gets.
    QProcessEnvironment Environment() const { return m_environment; }
    // Sets a variable of the environment that programs started from now on get.
    void SetVariable(const QString& name, const QString& value)
    {
        m_environment.insert(name, value);
    }
    void UnsetVariable(const QString& name) { m_environment.remove(name); }

    // Runs a tool such as xdotool or wmctrl on this display and waits for it; throws when it
    // fails.
    void Run(const QString& tool, const QStringList& arguments) const;

    // Checks the condition every 20 ms, taking in X events meanwhile, until it holds or the
    // time is up; returns whether it held.
    bool WaitFor(const std::function<bool()>& condition,
        std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The windows the window manager manages for the process, oldest first; without a window
    // manager, the process's mapped top-level windows other than pop-ups.
    std::vector<XWindow> ClientWindows(pid_t pid) const;
    // The windows of the process that are children of the root window: pop-ups, and others
    // the window manager has not framed.
    std::vector<XWindow> TopLevels(pid_t pid) const;
    // The pop-ups (override-redirect windows) of the process that are on the screen.
    std::vector<XWindow> Popups(pid_t pid) const;
    // Ends the X server, as a session's end does; only the destructor may be used afterwards.
    void EndServer();

    bool WindowManagerRunning() const;
    WindowManager Manager() const { return m_manager; }

    QString Title(XWindow window) const;
    // A text property of the window, UTF-8 or Latin-1; empty where it is not set.
    QString Text(XWindow window, const char* property) const;
    QStringList WindowClass(XWindow window) const;
    // The window's own area on the screen; for a client window, the client area.
    QRect ScreenRect(XWindow window) const;
    // _NET_FRAME_EXTENTS; no frame at all on a desktop without a window manager.
    std::optional<FrameExtents> Frame(XWindow window) const;
    // The client area grown by the frame, or a null rectangle while the window has none. Where
    // the manager publishes no frame extents, the frame window's outer rectangle.
    QRect OuterRect(XWindow window) const;
    // The outer rectangle, border included, of the frame window the manager put the window in:
    // its ancestor that is a child of the root; a null rectangle while it has none.
    QRect FrameWindowRect(XWindow window) const;
    // The window's child windows, bottom first; none where it is gone.
    std::vector<XWindow> Children(XWindow window) const;
    // WM_STATE: 0 withdrawn, 1 normal, 3 iconic; -1 without the property.
    int WmState(XWindow window) const;
    // The names of the _NET_WM_STATE atoms.
    QStringList NetWmState(XWindow window) const;
    // The names of the _NET_WM_ALLOWED_ACTIONS atoms: what the window manager lets a person do
    // to the window.
    QStringList AllowedActions(XWindow window) const;
    SizeLimits NormalHintsLimits(XWindow window) const;
    // WM_TRANSIENT_FOR: the window this one belongs to, or 0.
    XWindow TransientFor(XWindow window) const;
    // _NET_ACTIVE_WINDOW: the window the window manager activated last, or 0.
    // NOTE: it and the X input focus change at different moments; a window is active for a
    // person once both say so.
    XWindow ActiveWindow() const;
    bool Viewable(XWindow window) const;
    // Whether the keyboard focus is in the window or one of its children.
    bool HasFocus(XWindow window) const;
    QRect WorkArea() const;

    // What the window shows, or a null image when it is not on the screen.
    QImage Grab(XWindow window) const;
    // A null image on weston's Xwayland, whose root window holds no picture.
    QImage GrabScreen(const QRect& area) const;

    // The size the window had when it was first mapped, when this desktop saw it being created
    // and mapped.
    std::optional<QSize> SizeWhenFirstMapped(XWindow window) const;

private:
    struct Tracked {
        QSize Size;
        std::optional<QSize> SizeWhenMapped;
    };

    QString LogPath(const QString& name) const;
    void StartOpenbox(const QProcessEnvironment& environment);
    // Starts another manager and waits until it has taken on a window of ours.
    void StartManager(const QProcessEnvironment& environment);
    // Starts weston on the private X server and points the environment at its Xwayland.
    void StartWeston(QProcessEnvironment& environment);
    // Waits until the manager, run by the process, has taken on a window of ours; throws when
    // it does not.
    void WaitForManager(const QString& name, const ChildProcess& process);
    bool Managed(XWindow window) const;
    // The windows in the manager's frames that it has given a WM_STATE, oldest first: the
    // clients, also those a manager leaves out of _NET_CLIENT_LIST or where it keeps none.
    std::vector<XWindow> FramedClients() const;
    void TakeEvents();
    // The windows whose _NET_WM_PID is the process, in their order.
    std::vector<XWindow> OfProcess(const std::vector<XWindow>& windows, pid_t pid) const;
    // XQueryTree: the window's parent and its children, bottom first; false when it is gone.
    bool QueryTree(XWindow window, XWindow& parent, std::vector<XWindow>& children) const;
    std::vector<long> Cardinals(XWindow window, const char* property, const char* type) const;
    QStringList AtomNames(XWindow window, const char* property) const;
    unsigned long Intern(const char* name) const;

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    std::unique_ptr<ChildProcess> m_xvfb;
    // weston, which runs the desktop's X server and window manager, on Xvfb.
    std::unique_ptr<ChildProcess> m_weston;
    std::unique_ptr<ChildProcess> m_bus;
    std::unique_ptr<ChildProcess> m_windowManager;
    _XDisplay* m_display = nullptr;
    XWindow m_root = 0;
    WindowManager m_manager;
    // Every top-level window created since the desktop started, by id.
    std::map<XWindow, Tracked> m_tracked;
};
