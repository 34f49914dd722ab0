#pragma once

#include "x_desktop.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <sys/types.h>
#include <vector>

// A window of a program as the compositor shows it.
struct WaylandWindow {
    QString Title;
    // The surface's own area on the screen, without the compositor's border and title bar.
    QRect Content;
};

// A private Wayland compositor (sway) that shows its output in a window of a private X server
// and takes its pointer and keyboard from there: programs started on it run natively on
// Wayland, a person's input comes from xdotool on the X server, and the screen is read back
// from it.
class WaylandDesktop {
public:
    // Throws when a part does not start. The compositor takes clients once this returns.
    WaylandDesktop();
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // The environment a program shown on this desktop gets: the Wayland display alone.
    QProcessEnvironment Environment() const { return m_environment; }
    void SetVariable(const QString& name, const QString& value)
    {
        m_environment.insert(name, value);
    }
    // The windows of the process, as the compositor's tree lists them.
    std::vector<WaylandWindow> Windows(pid_t pid) const;
    QImage GrabScreen() const;
    // Moves the pointer there and clicks the left button.
    void Click(const QPoint& point) const;
    void Keys(const QStringList& keys) const;
    bool WaitFor(const std::function<bool()>& condition,
        std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    QString LogPath() const;

    QTemporaryDir m_dir;
    XDesktop m_host;
    // What swaymsg needs to find the compositor.
    QProcessEnvironment m_swayEnvironment;
    QProcessEnvironment m_environment;
    std::unique_ptr<ChildProcess> m_compositor;
};
