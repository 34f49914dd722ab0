/*
 * Builds a private X desktop out of child processes and inspects it through Xlib. The constructor
 * starts Xvfb, optionally weston with its own X server on top, then a session bus and a window
 * manager, and extends one environment step by step so that later processes find the earlier ones.
 * Waiting and event handling are interleaved: while a condition is polled, window events are
 * recorded, which is how a window's first mapped size is known later. The queries read window
 * properties and the window tree and mostly answer with an empty value when a window is gone,
 * while failures to start or to run a tool are thrown.
 */
#include "x_desktop.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Windows come and go while the test looks at them; a request about one that is gone fails
// quietly and the caller sees an empty answer.
int ignoreXError(Display*, XErrorEvent*)
{
    // Xlib's default handler would print the error and end the test process; the returned value
    // itself is ignored.
    return 0;
}

// What a helper program wrote, for the message about its failure; the folder it is in goes
// with the desktop.
QString logOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no log)");
    return QString::fromLocal8Bit(file.readAll()).trimmed().right(2000);
}

// Reads one line a program writes to the pipe, such as the display number Xvfb chose.
QString readLine(int fd, const QString& what, const QString& log, std::chrono::milliseconds timeout)
{
    // One deadline covers the whole line, so output that trickles in does not extend the wait.
    const auto deadline = Clock::now() + timeout;
    QByteArray line;
    while (!line.endsWith('\n')) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            fail(QStringLiteral("Timed out waiting for %1: %2").arg(what, logOf(log)));
        pollfd entry { fd, POLLIN, 0 };
        // A timeout or an interrupting signal leads back to the deadline check above, which
        // decides whether to give up.
        if (poll(&entry, 1, int(left.count())) <= 0)
            continue;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero bytes mean that no process holds the write end any more. This is seen early only if
        // the caller has closed its own copy first.
        if (got <= 0)
            fail(QStringLiteral("The program ended before telling %1: %2").arg(what, logOf(log)));
        line.append(buffer, got);
    }
    return QString::fromUtf8(line).trimmed();
}

constexpr const char* CookieName = "MIT-MAGIC-COOKIE-1";

// Writes an authority file with one fresh cookie that holds for any display, and returns the
// cookie.
QByteArray writeAuthority(const QString& path)
{
    QByteArray cookie(16, '\0');
    QRandomGenerator::system()->generate(cookie.begin(), cookie.end());
    QByteArray entry;
    const auto put = [&entry](const QByteArray& field) {
        // An authority entry stores each field after a two-byte length, high byte first. The 18
        // characters of the cookie's name are preceded by 0x00 0x12, and the 16 bytes of the
        // cookie by 0x00 0x10.
        entry.append(char(field.size() >> 8)).append(char(field.size() & 0xFF)).append(field);
    };
    // NOTE: the family FamilyWild (0xFFFF) matches every address and display number.
    entry.append(char(0xFF)).append(char(0xFF));
    put({});
    put({});
    put(CookieName);
    put(cookie);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size())
        fail(QStringLiteral("Cannot write %1").arg(path));
    return cookie;
}

// Owns both ends of a pipe through which a child reports one line. The ends close on exec, so
// other children do not inherit them; ChildProcess makes the passed end survive as descriptor 3.
struct Pipe {
    int Read = -1;
    int Write = -1;
    Pipe()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            fail(QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        Read = fds[0];
        Write = fds[1];
    }
    ~Pipe()
    {
        close(Read);
        if (Write >= 0)
            close(Write);
    }
    void CloseWrite()
    {
        close(Write);
        // The mark keeps the destructor from closing a number that may by then belong to another
        // file.
        Write = -1;
    }
};

// Xlib's reply to a property query, freed once read.
struct Property {
    // Xlib allocates this buffer, which is why the type cannot be copied: two owners would free it
    // twice.
    unsigned char* Data = nullptr;
    unsigned long Count = 0;
    int Format = 0;
    Property(Display* display, Window window, Atom name, Atom type)
    {
        Atom actualType = 0;
        unsigned long after = 0;
        // The length is counted in 32-bit units, so up to 65536 units or 256 KiB are read; a
        // longer property is cut off there.
        if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, type, &actualType, &Format,
                &Count, &after, &Data)
                != Success
            || actualType != type) {
            // With the wrong type the format may still be set, so callers must rely on the count
            // for the amount of data. A missing property leaves the format at 0.
            Count = 0;
        }
    }
    ~Property()
    {
        if (Data)
            XFree(Data);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
};

} // namespace

// Finds the program, lays out its arguments and environment, and forks it into a process group of
// its own. Output goes to the log file if one is named and is otherwise inherited. A passed
// descriptor shows up in the child as number 3, whatever its number is here.
ChildProcess::ChildProcess(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment, const QString& logFile, int passedFd)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        fail(QStringLiteral("%1 is not on PATH").arg(program));

    // NOTE: everything the child needs is made before the fork; after it only exec-safe calls.
    std::vector<QByteArray> strings;
    strings.push_back(QFile::encodeName(path));
    for (const QString& argument : arguments)
        strings.push_back(argument.toLocal8Bit());
    // The strings up to this count are arguments, the rest environment entries; the split below
    // depends on it.
    const std::size_t argumentCount = strings.size();
    for (const QString& entry : environment.toStringList())
        strings.push_back(entry.toLocal8Bit());
    // The pointers are collected after the last string is added. Taken earlier, they could dangle
    // once the vector grows and moves its strings.
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::size_t i = 0; i < strings.size(); ++i)
        (i < argumentCount ? argv : envp).push_back(strings[i].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int logFd = -1;
    if (!logFile.isEmpty()) {
        // O_TRUNC starts the log afresh, and close-on-exec leaves the child with just the copies
        // made by dup2.
        logFd = open(
            QFile::encodeName(logFile).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (logFd < 0)
            fail(QStringLiteral("Cannot write %1").arg(logFile));
    }

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        fail(QStringLiteral("Cannot start %1").arg(program));
    if (pid == 0) {
        // A group of its own lets the destructor signal the program together with the helpers it
        // started.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // checks that its parent is still the one that forked it.
        if (getppid() != parent)
            _exit(127);
        if (logFd >= 0) {
            dup2(logFd, STDOUT_FILENO);
            dup2(logFd, STDERR_FILENO);
        }
        // dup2 onto the same number does nothing and would leave close-on-exec set, so that case
        // clears the flag by hand. On another number dup2 makes a copy without the flag.
        if (passedFd == 3)
            fcntl(3, F_SETFD, 0);
        else if (passedFd >= 0)
            dup2(passedFd, 3);
        execve(argv[0], argv.data(), envp.data());
        // Reached when execve fails. _exit skips the exit handlers and buffers inherited from the
        // parent, and the failure shows up as exit code 127.
        _exit(127);
    }
    // NOTE: the parent sets the group too, so that it exists before anyone signals it.
    setpgid(pid, pid);
    m_pid = pid;
    if (logFd >= 0)
        close(logFd);
}

ChildProcess::~ChildProcess()
{
    // The negative number addresses the whole group. It gets up to three seconds to end by itself
    // before it is killed.
    kill(-m_pid, SIGTERM);
    const auto deadline = Clock::now() + 3s;
    while (!Ended() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // NOTE: the group goes before the program is reaped: until then its id cannot be reused.
    kill(-m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

QString ChildProcess::ExitStatus() const
{
    siginfo_t info {};
    // WNOWAIT leaves the ended child unreaped, so the status can be asked for repeatedly and the
    // destructor can still wait for it. The zeroed si_pid tells a child that still runs from one
    // that has ended.
    if (waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
        return {};
    if (info.si_code == CLD_EXITED)
        return QStringLiteral("exit code %1").arg(info.si_status);
    return QStringLiteral("killed by signal %1").arg(info.si_status);
}

QString ManagerName(WindowManager manager)
{
    // The names serve both as the program to start and as the name of its log, so they have to
    // match the executables, as wmaker does for WindowMaker.
    switch (manager) {
    case WindowManager::Openbox:
        return QStringLiteral("openbox");
    case WindowManager::IceWM:
        return QStringLiteral("icewm");
    case WindowManager::Fluxbox:
        return QStringLiteral("fluxbox");
    case WindowManager::Xfwm4:
        return QStringLiteral("xfwm4");
    case WindowManager::Awesome:
        return QStringLiteral("awesome");
    case WindowManager::Fvwm3:
        return QStringLiteral("fvwm3");
    case WindowManager::Twm:
        return QStringLiteral("twm");
    case WindowManager::Ctwm:
        return QStringLiteral("ctwm");
    case WindowManager::Sawfish:
        return QStringLiteral("sawfish");
    case WindowManager::WindowMaker:
        return QStringLiteral("wmaker");
    case WindowManager::I3:
        return QStringLiteral("i3");
    case WindowManager::Weston:
        return QStringLiteral("weston");
    case WindowManager::NoManager:
        break;
    }
    return QStringLiteral("none");
}

XDesktop::XDesktop(WindowManager manager, int dotsPerInch)
    : m_manager(manager)
{
    if (!m_dir.isValid())
        fail(QStringLiteral("Cannot make a temporary folder"));
    const QDir dir(m_dir.path());
    for (const char* sub : { "runtime", "cache", "config" })
        dir.mkdir(QString::fromLatin1(sub));
    // The runtime folder must belong to its user alone; programs that follow the XDG rules may
    // refuse one with wider permissions.
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Qt's settings from the caller's shell would change what the programs look like.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : environment.keys()) {
        if (key.startsWith(QLatin1String("QT_")) || key == QLatin1String("WAYLAND_DISPLAY"))
            environment.remove(key);
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // This keeps Qt programs on X even when the caller's session suggests another platform;
    // StartWeston() takes it out again.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // NOTE: with a cookie the display is private: a program meant for another display cannot
    // land on this one, nor ours on another.
    const QString authority = dir.filePath(QStringLiteral("Xauthority"));
    const QByteArray cookie = writeAuthority(authority);
    environment.insert(QStringLiteral("XAUTHORITY"), authority);

    {
        // The pipe lives just for this block. Xvfb picks a free display itself and writes its
        // number to descriptor 3, so desktops running side by side do not compete for one.
        Pipe displayPipe;
        QStringList arguments { QStringLiteral("-displayfd"), QStringLiteral("3"),
            QStringLiteral("-auth"), authority, QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(ScreenSize.width()).arg(ScreenSize.height()),
            QStringLiteral("-nolisten"), QStringLiteral("tcp") };
        if (dotsPerInch > 0)
            arguments << QStringLiteral("-dpi") << QString::number(dotsPerInch);
        m_xvfb = std::make_unique<ChildProcess>(QStringLiteral("Xvfb"), arguments, environment,
            LogPath(QStringLiteral("Xvfb")), displayPipe.Write);
        // Without this the parent's own write end would keep the pipe open, and an Xvfb that fails
        // at once would be noticed only after 20 seconds.
        displayPipe.CloseWrite();
        const QString number = readLine(
            displayPipe.Read, QStringLiteral("its display"), LogPath(QStringLiteral("Xvfb")), 20s);
        // Xvfb reports a bare number, so "5" becomes the display ":5".
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
    }
    // This process does not run with the XAUTHORITY set above, so Xlib is given the cookie
    // directly, before the first connection is opened.
    XSetAuthorization(const_cast<char*>(CookieName), int(std::strlen(CookieName)),
        const_cast<char*>(cookie.constData()), int(cookie.size()));
    // weston comes before the connection because it replaces DISPLAY in the environment;
    // everything from here on talks to its Xwayland instead of Xvfb.
    if (m_manager == WindowManager::Weston)
        StartWeston(environment);
    m_display
        = XOpenDisplay(environment.value(QStringLiteral("DISPLAY")).toLocal8Bit().constData());
    if (!m_display)
        fail(QStringLiteral("Cannot open the display %1")
                 .arg(environment.value(QStringLiteral("DISPLAY"))));
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(ignoreXError);
    m_root = XDefaultRootWindow(m_display);
    if (dotsPerInch > 0) {
        // NOTE: as a desktop's settings daemon does, through the root window's resources.
        const QByteArray resources = "Xft.dpi:\t" + QByteArray::number(dotsPerInch) + "\n";
        // Replacing the property drops whatever resources the root window had. The sync makes sure
        // the server has the new ones before later programs start and read them.
        XChangeProperty(m_display, m_root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(resources.constData()), int(resources.size()));
        XSync(m_display, False);
    }
    // Asked for before the window manager and the programs start, so that the creation of their
    // top-level windows is reported.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);

    {
        Pipe addressPipe;
        m_bus = std::make_unique<ChildProcess>(QStringLiteral("dbus-daemon"),
            QStringList { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=3") },
            environment, LogPath(QStringLiteral("dbus")), addressPipe.Write);
        addressPipe.CloseWrite();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            readLine(addressPipe.Read, QStringLiteral("the session bus address"),
                LogPath(QStringLiteral("dbus")), 20s));
    }
    // Stored before the manager is started and without later changes made for it, such as the HOME
    // that StartManager() sets in a copy.
    m_environment = environment;
    if (m_manager == WindowManager::Openbox)
        StartOpenbox(environment);
    else if (m_manager == WindowManager::Weston)
        WaitForManager(ManagerName(m_manager), *m_weston);
    else if (m_manager != WindowManager::NoManager)
        StartManager(environment);
}

void XDesktop::StartOpenbox(const QProcessEnvironment& environment)
{
    // NOTE: openbox names itself on the root window before it manages new windows, and a window
    // mapped in between may never be managed; it runs its start-up command once it does.
    const QString ready = QDir(m_dir.path()).filePath(QStringLiteral("openbox-ready"));
    m_windowManager = std::make_unique<ChildProcess>(QStringLiteral("openbox"),
        QStringList { QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
            QStringLiteral("touch '%1'").arg(ready) },
        environment, LogPath(QStringLiteral("openbox")));
    // The result of the wait is not used: it is also true when openbox has ended, so the file
    // decides.
    WaitFor([&] { return QFile::exists(ready) || m_windowManager->Ended(); }, 20s);
    if (!QFile::exists(ready))
        fail(QStringLiteral("openbox did not start: %1")
                 .arg(logOf(LogPath(QStringLiteral("openbox")))));
}

void XDesktop::StartManager(const QProcessEnvironment& environment)
{
    // NOTE: the managers write their stock configuration into the home folder on their first
    // start; a home of the desktop's own keeps the user's out of the test and the test's out of
    // the user's.
    const QString home = QDir(m_dir.path()).filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    QProcessEnvironment own = environment;
    own.insert(QStringLiteral("HOME"), home);
    // NOTE: i3's stock configuration starts a wizard over the screen unless the user has a
    // configuration of their own; the stock one, copied, is that.
    if (m_manager == WindowManager::I3) {
        QDir(home).mkpath(QStringLiteral(".i3"));
        QFile::copy(QStringLiteral("/etc/i3/config"), home + QStringLiteral("/.i3/config"));
    }
    const QString name = ManagerName(m_manager);
    m_windowManager = std::make_unique<ChildProcess>(name, QStringList {}, own, LogPath(name));
    // Unlike openbox, these managers give no signal of their own here, so a probe window has to
    // show that they work.
    WaitForManager(name, *m_windowManager);
}

void XDesktop::StartWeston(QProcessEnvironment& environment)
{
    // NOTE: on its headless backend weston has no seat, and Xwayland (22.1) then ends on the
    // first input xdotool gives it; shown on Xvfb, weston takes Xvfb's pointer and keyboard.
    const QString name = ManagerName(m_manager);
    const QString socket = QStringLiteral("wayland-0");
    m_weston = std::make_unique<ChildProcess>(name,
        QStringList { QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
            QStringLiteral("--width=%1").arg(ScreenSize.width()),
            QStringLiteral("--height=%1").arg(ScreenSize.height()), QStringLiteral("--xwayland"),
            QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
            QStringLiteral("--socket=%1").arg(socket) },
        environment, LogPath(name));
    // NOTE: weston chooses the X display and names it in its log; Xwayland starts on the first
    // connection to it. It keeps no cookie and lets in the connections of its own user.
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    QString display;
    const auto deadline = Clock::now() + 20s;
    // WaitFor() needs the X connection, which is not open yet, so the log is polled with plain
    // sleeps. It is read whole on each pass, and the pattern's group stays empty until the line
    // appears.
    while (display.isEmpty() && !m_weston->Ended() && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        QFile log(LogPath(name));
        if (log.open(QIODevice::ReadOnly))
            display = listening.match(QString::fromLocal8Bit(log.readAll())).captured(1);
    }
    if (display.isEmpty())
        fail(QStringLiteral("weston did not start its Xwayland: %1").arg(logOf(LogPath(name))));
    // The environment is changed in place, so the constructor connects to this display and the
    // programs started later inherit it.
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // The programs choose X themselves, as they do in a person's weston session.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
}

void XDesktop::WaitForManager(const QString& name, const ChildProcess& process)
{
    // NOTE: few managers say when they manage new windows; one has taken on a window of ours
    // once it has set its WM_STATE or framed it.
    const Window probe = XCreateSimpleWindow(m_display, m_root, 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(m_display, probe);
    // Waits for the manager to take on the probe or to end, then asks again, since an ended
    // manager also stops the wait.
    const bool managed
        = WaitFor([&] { return Managed(probe) || process.Ended(); }, 20s) && Managed(probe);
    if (!managed)
        fail(QStringLiteral("%1 did not start: %2").arg(name, logOf(LogPath(name))));
    // FIXME: wmaker, a window it has just taken on destroyed, now and then keeps the server
    // grabbed for good, and every client waits; its probe stays, in a corner no test looks at.
    if (m_manager == WindowManager::WindowMaker)
        return;
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    // Gives the server and the manager up to five seconds to drop the probe, so that it does not
    // appear among a test's windows; the result is not checked.
    WaitFor([&] { return !Managed(probe); }, 5s);
}

bool XDesktop::Managed(XWindow window) const
{
    XWindow parent = 0;
    std::vector<XWindow> children;
    if (!QueryTree(window, parent, children))
        return false;
    // A manager that frames windows gives them another parent, while one that does not still sets
    // WM_STATE. Either sign is enough, and a window that is gone counts as not managed.
    return parent != m_root || WmState(window) >= 0;
}

XDesktop::~XDesktop()
{
    // The clients go before what they depend on: the manager and the bus first, then this
    // connection, then weston, and last the Xvfb that weston is shown on.
    m_windowManager.reset();
    m_bus.reset();
    if (m_display)
        XCloseDisplay(m_display);
    m_weston.reset();
    m_xvfb.reset();
}

void XDesktop::EndServer()
{
    // NOTE: our own connection goes first, for Xlib ends a process whose server goes.
    if (m_display)
        XCloseDisplay(m_display);
    // Null tells the destructor that the connection is already closed. The manager and the bus are
    // left for the destructor to end.
    m_display = nullptr;
    m_weston.reset();
    m_xvfb.reset();
}

bool XDesktop::WindowManagerRunning() const
{
    // weston acts as its own window manager, so it is asked first. A desktop started without a
    // manager counts as running.
    const ChildProcess* manager = m_weston ? m_weston.get() : m_windowManager.get();
    return !manager || !manager->Ended();
}

QString XDesktop::LogPath(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name + QStringLiteral(".log"));
}

void XDesktop::Run(const QString& tool, const QStringList& arguments) const
{
    // The tool inherits this process's output, as no log is named. If it hangs, the exception
    // below leaves the scope and the destructor ends it.
    ChildProcess process(tool, arguments, m_environment);
    const auto deadline = Clock::now() + 10s;
    QString status;
    while ((status = process.ExitStatus()).isEmpty() && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    // An empty status means the tool still ran after ten seconds; a non-zero exit code and a
    // signal count as failures too.
    if (status != QLatin1String("exit code 0")) {
        fail(QStringLiteral("%1 %2: %3")
                 .arg(tool, arguments.join(QLatin1Char(' ')),
                     status.isEmpty() ? QStringLiteral("timed out") : status));
    }
}

bool XDesktop::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto tick = Clock::now() + 20ms;
        // Events are recorded before the condition is asked, so that it sees the current state of
        // the tracked windows.
        TakeEvents();
        // The condition is tested before the time limit, so it runs at least once even with a
        // timeout of zero.
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        // NOTE: X events are taken in as they come, so that a window is watched from its
        // creation; the condition waits for the next tick.
        for (auto now = Clock::now(); now < tick; now = Clock::now()) {
            // poll() goes past Xlib, so requests still in its buffer have to be sent first, or an
            // expected answer would not come.
            XFlush(m_display);
            pollfd entry { XConnectionNumber(m_display), POLLIN, 0 };
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(tick - now);
            // Less than a millisecond left is cut to 0, which would make the loop spin, so it
            // waits for at least 1.
            if (poll(&entry, 1, int(std::max(left.count(), 1L))) > 0)
                TakeEvents();
        }
    }
}

void XDesktop::TakeEvents()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent& created = event.xcreatewindow;
            // Menus and other override-redirect windows place themselves and are not tracked, nor
            // are windows created inside others.
            if (created.parent != m_root || created.override_redirect)
                break;
            // Asked for on the window itself, since the root reports nothing more about it once a
            // manager has put it in a frame. The request goes before the attributes are read, so
            // that a resize in between still arrives as an event.
            XSelectInput(m_display, created.window, StructureNotifyMask);
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, created.window, &attributes))
                break;
            // A window mapped before the desktop watched it has no known first size.
            Tracked tracked { QSize(attributes.width, attributes.height), std::nullopt };
            // An invalid size switches tracking off for this window: both later cases test for it,
            // so no first size is ever made up.
            if (attributes.map_state != IsUnmapped)
                tracked.Size = QSize();
            m_tracked[created.window] = tracked;
            break;
        }
        case ConfigureNotify: {
            const auto found = m_tracked.find(event.xconfigure.window);
            if (found != m_tracked.end() && found->second.Size.isValid())
                found->second.Size = QSize(event.xconfigure.width, event.xconfigure.height);
            break;
        }
        case DestroyNotify:
            m_tracked.erase(event.xdestroywindow.window);
            break;
        case MapNotify: {
            const auto found = m_tracked.find(event.xmap.window);
            // The first map wins. Mapping the window again, after it was hidden or put in a frame,
            // leaves the recorded size alone.
            if (found != m_tracked.end() && !found->second.SizeWhenMapped
                && found->second.Size.isValid())
                found->second.SizeWhenMapped = found->second.Size;
            break;
        }
        default:
            break;
        }
    }
}

std::optional<QSize> XDesktop::SizeWhenFirstMapped(XWindow window) const
{
    const auto found = m_tracked.find(window);
    // The answer is empty for an untracked window, for one not mapped yet and for one that was
    // mapped before it could be watched.
    if (found == m_tracked.end())
        return std::nullopt;
    return found->second.SizeWhenMapped;
}

unsigned long XDesktop::Intern(const char* name) const
{
    return XInternAtom(m_display, name, False);
}

// Reads a property of 32-bit items with the given type, which may also be WINDOW, ATOM or
// WM_STATE. A missing property, another type and a window that is gone all give an empty list, so
// callers check the size before they index.
std::vector<long> XDesktop::Cardinals(XWindow window, const char* property, const char* type) const
{
    const Property reply(m_display, window, Intern(property), Intern(type));
    std::vector<long> values;
    if (reply.Format != 32)
        return values;
    // NOTE: Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const long*>(reply.Data);
    values.assign(items, items + reply.Count);
    return values;
}

std::vector<XWindow> XDesktop::OfProcess(const std::vector<XWindow>& windows, pid_t pid) const
{
    std::vector<XWindow> owned;
    for (const XWindow window : windows) {
        const std::vector<long> owner = Cardinals(window, "_NET_WM_PID", "CARDINAL");
        // A window that does not state its process is left out, as it cannot be assigned to one.
        if (owner.size() == 1 && owner[0] == pid)
            owned.push_back(window);
    }
    return owned;
}

std::vector<XWindow> XDesktop::ClientWindows(pid_t pid) const
{
    // With no manager there is neither a client list nor a frame, so the mapped top-level windows
    // that are not override-redirect stand in for the clients.
    if (m_manager == WindowManager::NoManager) {
        std::vector<XWindow> mapped;
        for (const XWindow window : TopLevels(pid)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, window, &attributes)
                && !attributes.override_redirect && attributes.map_state != IsUnmapped)
                mapped.push_back(window);
        }
        return mapped;
    }
    const std::vector<long> listed = Cardinals(m_root, "_NET_CLIENT_LIST", "WINDOW");
    std::vector<XWindow> clients(listed.begin(), listed.end());
    // NOTE: ctwm leaves a transient dialog out of its list, and twm keeps none.
    for (const XWindow framed : FramedClients()) {
        // Listed clients keep the manager's order, and framed ones missing from the list follow in
        // order of their window numbers, without duplicates.
        if (std::find(clients.begin(), clients.end(), framed) == clients.end())
            clients.push_back(framed);
    }
    return OfProcess(clients, pid);
}

// NOTE: the windows of one client are numbered in the order it creates them.
std::vector<XWindow> XDesktop::FramedClients() const
{
    std::vector<XWindow> clients;
    std::vector<XWindow> level;
    XWindow parent = 0;
    if (!QueryTree(m_root, parent, level))
        return clients;
    // A client sits a level or two below its frame.
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<XWindow> next;
        for (const XWindow window : level) {
            std::vector<XWindow> children;
            if (!QueryTree(window, parent, children))
                continue;
            for (const XWindow child : children) {
                const int state = WmState(child);
                // These are the ICCCM states NormalState (1) and IconicState (3). A window in
                // either is a client and its insides are not searched; other windows are followed
                // one level further down.
                if (state == 1 || state == 3)
                    clients.push_back(child);
                else
                    next.push_back(child);
            }
        }
        level = std::move(next);
    }
    std::sort(clients.begin(), clients.end());
    return clients;
}

// Finds just the direct children of the root. Under a manager that frames windows, a framed client
// is no longer among them, but its menus are.
std::vector<XWindow> XDesktop::TopLevels(pid_t pid) const
{
    XWindow parent = 0;
    std::vector<XWindow> children;
    if (!QueryTree(m_root, parent, children))
        return {};
    return OfProcess(children, pid);
}

std::vector<XWindow> XDesktop::Popups(pid_t pid) const
{
    std::vector<XWindow> popups;
    for (const XWindow window : TopLevels(pid)) {
        XWindowAttributes attributes;
        // Override-redirect windows bypass the manager and stay children of the root, so the
        // top-level list is enough to find menus and tooltips.
        if (XGetWindowAttributes(m_display, window, &attributes) && attributes.override_redirect
            && attributes.map_state == IsViewable)
            popups.push_back(window);
    }
    return popups;
}

QString XDesktop::Title(XWindow window) const
{
    const Property name(m_display, window, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"));
    // A UTF-8 title that exists but is empty is returned as it is; the older Latin-1 property is
    // read when the UTF-8 one is absent.
    if (name.Format == 8)
        return QString::fromUtf8(reinterpret_cast<const char*>(name.Data), int(name.Count));
    const Property legacy(m_display, window, XA_WM_NAME, XA_STRING);
    return QString::fromLatin1(reinterpret_cast<const char*>(legacy.Data), int(legacy.Count));
}

QString XDesktop::Text(XWindow window, const char* property) const
{
    const Atom name = Intern(property);
    const Property utf8(m_display, window, name, Intern("UTF8_STRING"));
    if (utf8.Format == 8)
        return QString::fromUtf8(reinterpret_cast<const char*>(utf8.Data), int(utf8.Count));
    const Property latin1(m_display, window, name, XA_STRING);
    return QString::fromLatin1(reinterpret_cast<const char*>(latin1.Data), int(latin1.Count));
}

QStringList XDesktop::WindowClass(XWindow window) const
{
    XClassHint hint {};
    if (!XGetClassHint(m_display, window, &hint))
        return {};
    // The instance name comes first and the class name second, as WM_CLASS holds them.
    const QStringList names { QString::fromLocal8Bit(hint.res_name),
        QString::fromLocal8Bit(hint.res_class) };
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

QRect XDesktop::ScreenRect(XWindow window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // window's own origin is translated to the root instead.
    if (!XTranslateCoordinates(m_display, window, m_root, 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

std::optional<FrameExtents> XDesktop::Frame(XWindow window) const
{
    if (m_manager == WindowManager::NoManager)
        return FrameExtents {};
    const std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS", "CARDINAL");
    if (extents.size() != 4)
        return std::nullopt;
    // The property lists left, right, top and bottom, and the initialiser fills the fields in
    // their declared order, so FrameExtents has to declare them in that order.
    return FrameExtents { int(extents[0]), int(extents[1]), int(extents[2]), int(extents[3]) };
}

QRect XDesktop::OuterRect(XWindow window) const
{
    const std::optional<FrameExtents> frame = Frame(window);
    const QRect client = ScreenRect(window);
    // Without the extents property the frame window itself is measured.
    if (!frame)
        return FrameWindowRect(window);
    if (client.isNull())
        return {};
    // A 544x375 client at (100, 50) with extents of 5 left, 5 right, 20 top and 5 bottom gives a
    // 554x400 rectangle at (95, 30).
    return client.adjusted(-frame->Left, -frame->Top, frame->Right, frame->Bottom);
}

QRect XDesktop::FrameWindowRect(XWindow window) const
{
    XWindow frame = window;
    XWindow parent = 0;
    std::vector<XWindow> children;
    // Climbs until the parent is the root; the last window reached is the frame. If a window
    // vanishes on the way, the parent is not the root and the check below gives an empty
    // rectangle.
    while (QueryTree(frame, parent, children) && parent != m_root)
        frame = parent;
    XWindowAttributes attributes;
    if (frame == window || parent != m_root || !XGetWindowAttributes(m_display, frame, &attributes))
        return {};
    const int border = attributes.border_width;
    // X sizes leave out the border, which lies on both sides, while the position is that of the
    // border's outer corner. A 550x400 frame with a border of 2 covers 554x404.
    return QRect(
        attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
}

int XDesktop::WmState(XWindow window) const
{
    const std::vector<long> state = Cardinals(window, "WM_STATE", "WM_STATE");
    // -1 stands for a missing property, as 0 is itself a state, WithdrawnState.
    return state.empty() ? -1 : int(state[0]);
}

QStringList XDesktop::AtomNames(XWindow window, const char* property) const
{
    QStringList names;
    for (const long atom : Cardinals(window, property, "ATOM")) {
        char* name = XGetAtomName(m_display, XWindow(atom));
        // An atom number the server does not know has no name and is skipped.
        if (!name)
            continue;
        names.append(QString::fromLatin1(name));
        XFree(name);
    }
    return names;
}

QStringList XDesktop::NetWmState(XWindow window) const
{
    return AtomNames(window, "_NET_WM_STATE");
}

QStringList XDesktop::AllowedActions(XWindow window) const
{
    return AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
}

SizeLimits XDesktop::NormalHintsLimits(XWindow window) const
{
    XSizeHints hints {};
    long supplied = 0;
    SizeLimits limits;
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied))
        return limits;
    // The fields hold meaningful values only where their flag is set; otherwise the limit keeps
    // its default.
    if (hints.flags & PMinSize)
        limits.Minimum = QSize(hints.min_width, hints.min_height);
    if (hints.flags & PMaxSize)
        limits.Maximum = QSize(hints.max_width, hints.max_height);
    return limits;
}

XWindow XDesktop::TransientFor(XWindow window) const
{
    Window owner = 0;
    if (!XGetTransientForHint(m_display, window, &owner))
        return 0;
    return owner;
}

XWindow XDesktop::ActiveWindow() const
{
    const std::vector<long> active = Cardinals(m_root, "_NET_ACTIVE_WINDOW", "WINDOW");
    // A manager may leave the property out or set it to 0 when no window is active; both come back
    // as 0.
    return active.size() == 1 ? XWindow(active[0]) : 0;
}

bool XDesktop::Viewable(XWindow window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes)
        && attributes.map_state == IsViewable;
}

bool XDesktop::QueryTree(XWindow window, XWindow& parent, std::vector<XWindow>& children) const
{
    Window root = 0;
    Window xParent = 0;
    Window* xChildren = nullptr;
    unsigned count = 0;
    // On failure the caller's parent and children are left as they were, which the loops that
    // climb the tree rely on.
    if (!XQueryTree(m_display, window, &root, &xParent, &xChildren, &count))
        return false;
    parent = xParent;
    children.assign(xChildren, xChildren + count);
    if (xChildren)
        XFree(xChildren);
    return true;
}

std::vector<XWindow> XDesktop::Children(XWindow window) const
{
    XWindow parent = 0;
    std::vector<XWindow> children;
    // A window that is gone gives an empty list, the same as one without children.
    QueryTree(window, parent, children);
    return children;
}

bool XDesktop::HasFocus(XWindow window) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // The focus often lies on a window inside the one asked about, so the search climbs from it
    // towards the root. 0 and PointerRoot are special values, not windows, and end the search.
    while (focus != 0 && focus != PointerRoot && focus != m_root) {
        if (focus == window)
            return true;
        XWindow parent = 0;
        std::vector<XWindow> children;
        if (!QueryTree(focus, parent, children))
            return false;
        focus = parent;
    }
    return false;
}

QRect XDesktop::WorkArea() const
{
    const std::vector<long> area = Cardinals(m_root, "_NET_WORKAREA", "CARDINAL");
    // The property holds four numbers per virtual desktop, and the first desktop's are used.
    // Without it the whole screen counts as free.
    if (area.size() < 4)
        return QRect(QPoint(0, 0), ScreenSize);
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

QImage XDesktop::Grab(XWindow window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    // The picture shows what is on the screen, including child windows and others that overlap. A
    // window reaching past the screen's edge makes the request fail, which gives an empty image.
    XImage* image = XGetImage(m_display, window, 0, 0, unsigned(attributes.width),
        unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    // Xvfb's 24-bit screens hold pixels as 32-bit 0x00RRGGBB, which is QImage's RGB32.
    if (image->bits_per_pixel != 32 || image->red_mask != 0xFF0000 || image->green_mask != 0xFF00
        || image->blue_mask != 0xFF || image->byte_order != LSBFirst) {
        XDestroyImage(image);
        fail(QStringLiteral("The screen's pixel layout is not 32-bit RGB"));
    }
    QImage result(image->width, image->height, QImage::Format_RGB32);
    // Copied line by line because the two images may pad their lines differently; a width of 544
    // pixels takes 2176 bytes of each.
    for (int y = 0; y < image->height; ++y)
        std::memcpy(result.scanLine(y), image->data + y * image->bytes_per_line,
            std::size_t(image->width) * 4);
    XDestroyImage(image);
    return result;
}

QImage XDesktop::GrabScreen(const QRect& area) const
{
    // The area is in screen coordinates. Parts of it outside the screen come out black, and an
    // empty grab stays empty.
    const QImage screen = Grab(m_root);
    return screen.copy(area);
}
