#include "application.h"

#include "accessibility.h"
#include "activation.h"
#include "control_hints.h"
#include "form.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <xcb/xcb.h>

namespace {

TApplication* current = nullptr;

// The value of a Qt option such as -platform or -display in the arguments, or empty.
QString optionValue(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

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

// NOTE: Qt ends a program that has no display with an abort; the checks come first, so that
// the program can say what is wrong and end as a program does. Placement is part of how the
// programs behave, so on a desktop with both, they take X rather than Wayland.
void checkDisplay(int argc, char** argv)
{
    QString platform = optionValue(argc, argv, "-platform");
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString display = optionValue(argc, argv, "-display");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (platform.isEmpty()) {
        if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            throw Exception(QStringLiteral("Cannot start: no display (DISPLAY is not set)"));
        if (display.isEmpty()) {
            if (platformNames().contains(QStringLiteral("wayland")))
                return;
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
}

} // namespace

TApplication* const& Application = current;

TApplication::TApplication()
    : TComponent(nullptr)
{
    current = this;
}

TApplication::~TApplication()
{
    BeginDestroying();
    Shutdown();
    current = nullptr;
}

String TApplication::TitleFromFileName(const String& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

TShowRequest TApplication::TakeShowRequest(int& argc, char** argv)
{
    TShowRequest request = TShowRequest::Normal;
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0)
            request = TShowRequest::Minimized;
        else if (std::strcmp(argv[i], "-maximized") == 0)
            request = TShowRequest::Maximized;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (argc >= 0)
        argv[argc] = nullptr;
    return request;
}

void TApplication::Initialize(int& argc, char** argv)
{
    m_showRequest = TakeShowRequest(argc, argv);
    m_title = TitleFromFileName(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
    // NOTE: the application's name must be set before Qt starts: it becomes the class of the
    // windows, which begins with a capital as X programs' classes do.
    QCoreApplication::setApplicationName(m_title.left(1).toUpper() + m_title.mid(1));
    QGuiApplication::setDesktopFileName(QStringLiteral(TK_APP_ID_PREFIX) + m_title.toLower());
    // NOTE: forms scale themselves to the screen's pixels per inch; Qt's own scaling on top of
    // that would scale them twice. A user's own choice stands.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (!QCoreApplication::instance()) {
        checkDisplay(argc, argv);
        m_ownApp = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibility();
    if (!m_hints) {
        m_hints = new THintFilter(ControlHintAt);
        m_hints->setParent(qApp);
    }
    const QIcon icon(QStringLiteral(":/MAINICON"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::FormCreated(TForm& form)
{
    // The name a task bar shows for the program's minimised windows.
    form.Widget()->setWindowIconText(m_title);
    form.Load();
    if (!m_mainForm) {
        m_mainForm = &form;
        form.HandleNeeded();
    }
}

void TApplication::ShowMainForm()
{
    switch (m_showRequest) {
    case TShowRequest::Maximized:
        m_mainForm->SetWindowState(wsMaximized);
        m_mainForm->Show();
        break;
    case TShowRequest::Minimized:
        m_mainForm->Widget()->setAttribute(Qt::WA_ShowWithoutActivating);
        m_mainForm->SetWindowState(wsMinimized);
        m_mainForm->SetVisible(true);
        break;
    case TShowRequest::Normal:
        m_mainForm->Show();
        break;
    }
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    ShowMainForm();
    if (!m_terminated)
        QApplication::exec();
    Shutdown();
}

void TApplication::Shutdown()
{
    DestroyComponents();
    m_mainForm = nullptr;
    // NOTE: the hints' pop-up is a widget, so it goes before Qt does.
    delete m_hints;
    m_ownApp.reset();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender, TReport report)
{
    if (!handler)
        return;
    // NOTE: a component that is going, or whose owner is, raises no more events.
    if (const auto* component = qobject_cast<const TComponent*>(sender);
        component && component->BeingDestroyed())
        return;
    QString message;
    try {
        handler.Invoke(sender);
        return;
    } catch (const Exception& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    if (report == TReport::Now)
        ShowException(Exception(message));
    else
        QTimer::singleShot(0, this, [this, message] { ShowException(Exception(message)); });
}

void TApplication::ShowException(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString message = own ? own->Message() : QString::fromLocal8Bit(error.what());
    // NOTE: before Qt has started there is no display to show a box on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m_title.toLower()), qPrintable(message));
        return;
    }
    MessageBox(message, m_title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const String& text, const String& caption, int flags)
{
    const ActivationKeeper activation(m_mainForm ? m_mainForm->Widget() : nullptr);
    QMessageBox box((flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon, caption,
        text, QMessageBox::Ok, m_mainForm ? m_mainForm->Widget() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    // The desktop's style may decorate the button; the box shows its text and nothing more.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
    return 1;
}
