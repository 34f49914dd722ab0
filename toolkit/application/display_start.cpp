#include "display_start.h"

#include "display_loss.h"
#include "launch_arguments.h"
#include "sysutils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The names Qt's platform plugins answer to.
QStringList platformNames()
{
    QStringList folders { QLibraryInfo::path(QLibraryInfo::PluginsPath)
        + QStringLiteral("/platforms") };
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders.prepend(own);
    QStringList names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : meta.value(QStringLiteral("MetaData"))
                                            .toObject()
                                            .value(QStringLiteral("Keys"))
                                            .toArray())
                names.append(key.toString().toLower());
        }
    }
    return names;
}

// NOTE: the Wayland library says so itself on stderr, and Qt then gives up.
void checkWaylandRuntime()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!display.startsWith(QLatin1Char('/')) && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        throw Exception(
            QStringLiteral("Cannot start on Wayland display \"%1\": XDG_RUNTIME_DIR is not set")
                .arg(display));
}

// NOTE: Qt ends a program that has no display with an abort; the checks come first, so that
// the program can say what is wrong and end as a program does. Placement is part of how the
// programs behave, so on a desktop with both, they take X rather than Wayland. Returns the
// platform asked for, or empty when Qt is to choose one.
QString checkDisplay(int argc, char** argv)
{
    QString platform = OptionValue(argc, argv, "-platform");
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString display = OptionValue(argc, argv, "-display");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (platform.isEmpty()) {
        if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            throw Exception(QStringLiteral("Cannot start: no display (DISPLAY is not set)"));
        if (display.isEmpty()) {
            if (platformNames().contains(QStringLiteral("wayland"))) {
                checkWaylandRuntime();
                return {};
            }
            throw Exception(
                QStringLiteral("Cannot start: no display (DISPLAY is not set, and Qt has no "
                               "Wayland platform)"));
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        platform = QStringLiteral("xcb");
    }
    const QString name = platform.section(QLatin1Char(':'), 0, 0).toLower();
    if (name == QLatin1String("xcb")) {
        xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        const bool failed = xcb_connection_has_error(connection) != 0;
        xcb_disconnect(connection);
        if (failed)
            throw Exception(QStringLiteral("Cannot open display \"%1\"").arg(display));
    } else if (!platformNames().contains(name)) {
        throw Exception(QStringLiteral("Cannot start on display \"%1\": no platform \"%2\"")
                            .arg(display, platform));
    }
    return platform;
}

// The one line that says why Qt could not start on the platform. Qt chooses the platform only
// for a desktop that names a Wayland display alone.
QString startFailure(const QString& platform, const QString& reason)
{
    const QString problem = reason.trimmed().section(QLatin1Char('\n'), 0, 0);
    if (platform.isEmpty())
        return QStringLiteral("Cannot start on Wayland display \"%1\": %2")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY"), problem);
    return QStringLiteral("Cannot start on platform \"%1\": %2").arg(platform, problem);
}

// What Qt says while it starts is held back, so that a start that fails says so in one line of
// its own; a start that succeeds passes it on. A fatal message, after which Qt would abort,
// fails the start.
class HeldMessages {
public:
    explicit HeldMessages(const QString& platform)
    {
        // NOTE: the line names the program as the default error report does.
        const std::lock_guard lock(m_heldMutex);
        m_failurePrefix = QCoreApplication::applicationName().toLower().toLocal8Bit() + ": ";
        m_platform = platform;
        m_held = this;
        m_previous = qInstallMessageHandler(&HeldMessages::Take);
    }

    ~HeldMessages()
    {
        std::vector<Message> messages;
        {
            const std::lock_guard lock(m_heldMutex);
            qInstallMessageHandler(m_previous);
            m_held = nullptr;
            messages.swap(m_messages);
        }
        for (const Message& message : messages) {
            qt_message_output(message.Type,
                QMessageLogContext(nullptr, 0, nullptr, message.Category.constData()),
                message.Text);
        }
    }

    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Ends the program with the one line that says why it could not start, and exit code 1.
    // NOTE: Qt is not torn down: after a fatal message it cannot be, and a platform that started
    // with no screen leaks as it goes (linuxfb its input handlers); the program has nothing to
    // save.
    [[noreturn]] void Fail(const QString& reason) const
    {
        const QByteArray line
            = m_failurePrefix + startFailure(m_platform, reason).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }

private:
    struct Message {
        QtMsgType Type;
        QByteArray Category;
        QString Text;
    };

    // Why Qt could not start. A plugin that fails says why itself, in a fatal message or, where
    // it only declines, in a warning before Qt's own fatal message, which says only that no
    // plugin started.
    QString Reason(const QString& fatal) const
    {
        if (!fatal.contains(QLatin1String("no Qt platform plugin could be initialized")))
            return fatal;
        for (const Message& message : m_messages) {
            if ((message.Type == QtWarningMsg || message.Type == QtCriticalMsg)
                && message.Category != "qt.qpa.plugin")
                return message.Text;
        }
        return fatal;
    }

    static void Take(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        std::unique_lock lock(m_heldMutex);
        if (!m_held) {
            lock.unlock();
            m_previous(type, context, text);
            return;
        }
        if (type == QtFatalMsg)
            m_held->Fail(m_held->Reason(text));
        m_held->m_messages.push_back({ type, QByteArray(context.category), text });
    }

    static inline std::mutex m_heldMutex;
    static inline HeldMessages* m_held = nullptr;
    static inline QtMessageHandler m_previous = nullptr;

    QByteArray m_failurePrefix;
    QString m_platform;
    std::vector<Message> m_messages;
};

} // namespace

std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv)
{
    KeepDisplayChoice(argc, argv);
    SurviveBrokenPipes();
    const QString platform = checkDisplay(argc, argv);
    HeldMessages held(platform);
    auto application = std::make_unique<QApplication>(argc, argv);
    // NOTE: a platform whose screen could not be set up (linuxfb with no frame buffer) starts
    // with none, and a form has nothing to be placed and scaled on.
    if (!QGuiApplication::primaryScreen())
        held.Fail(QStringLiteral("it has no screen"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EndOnLostXDisplay();
    return application;
}
