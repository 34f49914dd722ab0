#include "application.h"

#include "accessibility.h"
#include "activation.h"
#include "class_registry.h"
#include "control_hints.h"
#include "display_start.h"
#include "form.h"
#include "qt_translations.h"
#include "x_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

TApplication* current = nullptr;

// NOTE: with no window manager nothing acts on a maximised state; the form takes the screen's
// available area itself, in its normal state, and has nothing to be restored to.
void FillAvailableArea(TForm& form)
{
    QWidget& window = *form.Widget();
    const QRect area = window.screen()->availableGeometry();
    form.SetBounds(area.x(), area.y(), area.width(), area.height());
    window.setGeometry(area);
}

} // namespace

TApplication* const& Application = current;

TApplication::TApplication()
    : TComponent(nullptr)
{
    current = this;
    SetErrorReport(&TApplication::ReportError);
    SetFormsHost(this);
}

TApplication::~TApplication()
{
    BeginDestroying();
    Shutdown();
    SetErrorReport(nullptr);
    SetFormsHost(nullptr);
    current = nullptr;
}

String TApplication::TitleFromFileName(const String& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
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
    if (!QCoreApplication::instance())
        m_ownApp = StartOnDisplay(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    LoadQtTranslations();
    InstallAccessibility();
    if (!m_hints)
        m_hints = std::make_unique<HintFilter>(ControlHintAt);
    // NOTE: read as the XPM it is and nothing else: otherwise every image plugin Qt has is
    // loaded to be asked whether the file is its format, before the first form shows.
    QImageReader reader(QStringLiteral(":/MAINICON"), "xpm");
    reader.setAutoDetectImageFormat(false);
    const QPixmap icon = QPixmap::fromImageReader(&reader);
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
}

TForm* TApplication::MainForm() const
{
    return m_mainForm && !m_mainForm->BeingDestroyed() ? m_mainForm.data() : nullptr;
}

void TApplication::FormCreated(TForm& form)
{
    // The title labels the program's entry on the task bar, also while it is minimised.
    form.Widget()->setWindowIconText(m_title);
    form.Load(FindClass);
    if (!MainForm()) {
        m_mainForm = &form;
        form.HandleNeeded();
    }
}

void TApplication::ShowMainForm()
{
    switch (m_showRequest) {
    case TShowRequest::Maximized:
        if (WindowManagerRuns(*m_mainForm->Widget()))
            m_mainForm->SetWindowState(wsMaximized);
        else
            FillAvailableArea(*m_mainForm);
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
    if (!MainForm())
        return;
    ShowMainForm();
    if (!m_terminated)
        QApplication::exec();
    Shutdown();
}

void TApplication::Shutdown()
{
    DestroyComponents();
    m_hints.reset();
    m_ownApp.reset();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ReportError(const String& message, ReportWhen report)
{
    if (!current)
        return;
    if (report == ReportWhen::Now)
        current->ShowException(Exception(message));
    else
        QTimer::singleShot(0, current, [message] {
            if (current)
                current->ShowException(Exception(message));
        });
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

// NOTE: the box is no Qt child of a form's window, whose going would free it under its own
// loop; it stays above the main window through its native window's transient parent.
int TApplication::MessageBox(const String& text, const String& caption, int flags)
{
    QWidget* main = MainForm() ? MainForm()->Widget() : nullptr;
    const ActivationKeeper activation(main);
    QMessageBox box((flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon, caption,
        text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // The desktop's style may decorate the button; the box shows its text and nothing more.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.winId();
    if (main)
        box.windowHandle()->setTransientParent(main->windowHandle());
    box.exec();
    return 1;
}
