/*
 * Brings up sway inside a window of a private X server and gives tests a way to look at it and
 * drive it. The constructor prepares a folder with the cookie, the configuration and the sockets,
 * starts the compositor and waits until its Wayland socket appears. Two environments come out of
 * this: one lets swaymsg reach the compositor, the other is for the programs under test. Window
 * positions are read from the compositor's tree, while clicks, keys and screenshots go through the
 * X server. Failures are thrown as std::runtime_error.
 */
#include "wayland_desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString logOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no log)");
    // The last 2000 characters are kept, since the reason for a failure tends to stand at the end
    // of a log.
    return QString::fromLocal8Bit(file.readAll()).trimmed().right(2000);
}

QRect rectOf(const QJsonValue& value)
{
    // A missing or mistyped member reads as 0, so a node without the rectangle gives an empty one
    // at the origin.
    const QJsonObject rect = value.toObject();
    return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
        rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
}

// The windows of the process in the compositor's tree, tiled ones and floating ones alike.
void collectWindows(const QJsonObject& node, pid_t pid, std::vector<WaylandWindow>& windows)
{
    // A node without a pid reads as 0, which matches no real process.
    if (node.value(QStringLiteral("pid")).toInt() == pid) {
        const QRect outer = rectOf(node.value(QStringLiteral("rect")));
        const QRect content = rectOf(node.value(QStringLiteral("window_rect")));
        // window_rect is relative to the node's own rect. With rect at (200, 108) and window_rect
        // at (2, 20), the content starts at (202, 128) on the screen.
        windows.push_back(
            { node.value(QStringLiteral("name")).toString(), content.translated(outer.topLeft()) });
    }
    // The search goes on below a matching node too, and it visits tiled children before floating
    // ones, which sets the order of the result.
    for (const char* children : { "nodes", "floating_nodes" }) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            collectWindows(child.toObject(), pid, windows);
    }
}

} // namespace

WaylandDesktop::WaylandDesktop()
    : m_host(WindowManager::NoManager)
{
    if (!m_dir.isValid())
        fail(QStringLiteral("Cannot make a temporary folder"));
    const QDir dir(m_dir.path());
    QProcessEnvironment environment = m_host.Environment();
    // NOTE: the compositor's runtime folder is its own; the X server's cookie is copied into it.
    const QString authority = dir.filePath(QStringLiteral("Xauthority"));
    if (!QFile::copy(environment.value(QStringLiteral("XAUTHORITY")), authority))
        fail(QStringLiteral("Cannot copy the X authority file"));
    const QString config = dir.filePath(QStringLiteral("sway.conf"));
    {
        // The inner block closes the file, and so flushes it, before sway is started and reads it.
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            fail(QStringLiteral("Cannot write %1").arg(config));
        // The output gets the size of the X screen and position 0 0, so that a point on the one
        // can be used as a point on the other.
        file.write(QStringLiteral("xwayland disable\noutput X11-1 resolution %1x%2 position 0 0\n")
                       .arg(XDesktop::ScreenSize.width())
                       .arg(XDesktop::ScreenSize.height())
                       .toLatin1());
    }
    environment.insert(QStringLiteral("XAUTHORITY"), authority);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    environment.insert(QStringLiteral("SWAYSOCK"), dir.filePath(QStringLiteral("sway.sock")));
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_X11_OUTPUTS"), QStringLiteral("1"));

    QString program = QStringLiteral("sway");
    QStringList arguments { QStringLiteral("-c"), config };
    // NOTE: sway refuses to run as root; there it runs as nobody, in a folder nobody owns.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, 0) != 0)
            fail(QStringLiteral("Cannot give the compositor's folder to nobody"));
        // setpriv changes the user and then replaces itself with sway, so the process that
        // m_compositor watches and ends is still the compositor.
        arguments = QStringList { QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
            QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
            program }
            + arguments;
        program = QStringLiteral("setpriv");
    }
    m_compositor = std::make_unique<ChildProcess>(program, arguments, environment, LogPath());

    QString socket;
    const bool ready = m_host.WaitFor(
        [&] {
            // Sockets count as system files for QDir and would be left out of the list without
            // QDir::System.
            const QStringList sockets = dir.entryList(
                { QStringLiteral("wayland-*") }, QDir::System | QDir::Files, QDir::Name);
            for (const QString& name : sockets) {
                // A lock file stands beside the socket: of wayland-1 and wayland-1.lock the first
                // is taken.
                if (!name.endsWith(QLatin1String(".lock")))
                    socket = dir.filePath(name);
            }
            // An early end of the compositor stops the wait too, so a true result alone does not
            // prove that a socket exists; the check below looks at both.
            return !socket.isEmpty() || m_compositor->Ended();
        },
        20s);
    if (!ready || socket.isEmpty())
        fail(QStringLiteral("sway did not start (%1): %2")
                 .arg(m_compositor->ExitStatus(), logOf(LogPath())));
    m_swayEnvironment = environment;

    // NOTE: a path as the display keeps the program's own runtime folder, which nobody does
    // not own.
    m_environment = m_host.Environment();
    // XDesktop sets these for X programs. Left in, they would offer the program the X server
    // beside the compositor, or make Qt choose xcb.
    for (const char* variable : { "DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM" })
        m_environment.remove(QLatin1String(variable));
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
}

// Members are destroyed in reverse order of declaration: the compositor ends first, then the X
// server it draws on, then the folder both use.
WaylandDesktop::~WaylandDesktop() = default;

QString WaylandDesktop::LogPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("sway.log"));
}

std::vector<WaylandWindow> WaylandDesktop::Windows(pid_t pid) const
{
    QProcess query;
    query.setProcessEnvironment(m_swayEnvironment);
    // The -r option asks for raw JSON, which is what the parser below needs.
    query.start(QStringLiteral("swaymsg"),
        { QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree") });
    if (!query.waitForFinished(10000) || query.exitCode() != 0)
        fail(QStringLiteral("swaymsg could not read the tree: %1")
                 .arg(QString::fromLocal8Bit(query.readAllStandardError())));
    std::vector<WaylandWindow> windows;
    collectWindows(QJsonDocument::fromJson(query.readAllStandardOutput()).object(), pid, windows);
    return windows;
}

QImage WaylandDesktop::GrabScreen() const
{
    return m_host.GrabScreen(QRect(QPoint(0, 0), XDesktop::ScreenSize));
}

void WaylandDesktop::Click(const QPoint& point) const
{
    // Moving and clicking in one xdotool call keeps the order of the two. The point is passed on
    // unconverted, as the output is set to the X screen's size.
    m_host.Run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("1") });
}

void WaylandDesktop::Keys(const QStringList& keys) const
{
    m_host.Run(QStringLiteral("xdotool"), QStringList { QStringLiteral("key") } + keys);
}

bool WaylandDesktop::WaitFor(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return m_host.WaitFor(condition, timeout);
}
