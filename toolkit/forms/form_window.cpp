#include "form_window.h"

#include "form_window_host.h"
#include "frame_extents.h"
#include "icon_name.h"
#include "shown_part.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWindow>
#include <utility>
#include <vector>

FormWindow::FormWindow(FormWindowHost* host)
    : m_host(host)
    , m_client(new FormClient(*this))
{
}

void FormWindow::SetMenuBar(QWidget* menuBar)
{
    if (m_menuBar && m_menuBar != menuBar)
        m_menuBar->hide();
    m_menuBar = menuBar;
    if (m_menuBar) {
        m_menuBar->setParent(this);
        m_menuBar->show();
    }
    if (m_host)
        m_host->LayOutWindow();
}

int FormWindow::MenuHeight() const
{
    if (!m_menuBar)
        return 0;
    // heightForWidth gives -1 for a widget without such a rule, so the size hint then decides.
    return std::max(m_menuBar->heightForWidth(width()), m_menuBar->sizeHint().height());
}

void FormWindow::Place(const QRect& menuBar, const QRect& client)
{
    if (m_menuBar)
        m_menuBar->setGeometry(menuBar);
    m_client->setGeometry(client);
}

void FormWindow::CreateNative()
{
    // Asking for winId makes Qt create the native window; before that windowHandle may be null.
    winId();
    windowHandle()->installEventFilter(this);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_host)
        return;
    m_host->LayOutWindow();
    m_host->WindowMovedOrResized();
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_host)
        m_host->WindowMovedOrResized();
}

bool FormWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A new native window starts without the property, so the name is written again.
    if (event->type() == QEvent::WinIdChange)
        WriteIconName(*this);
    return handled;
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::IconTextChange)
        WriteIconName(*this);
    if (event->type() == QEvent::WindowStateChange && m_host)
        m_host->WindowStateChanged();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides what closing means.
    event->ignore();
    if (m_host)
        m_host->Close();
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_host && m_host->DialogKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// NOTE: a widget that could take the focus but that its parents clip away wholly, as a palette
// past the window's edge, is passed over as a hidden one is: it takes no focus while Qt picks
// the next widget, and gets its policy back once the focus has moved.
bool FormWindow::focusNextPrevChild(bool next)
{
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> passedOver;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(this)
            && ShownPart(*widget).isEmpty()) {
            passedOver.emplace_back(widget, widget->focusPolicy());
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
    const bool moved = QWidget::focusNextPrevChild(next);
    for (const auto& [widget, policy] : passedOver) {
        if (widget)
            widget->setFocusPolicy(policy);
    }
    return moved;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_host && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed())
        m_host->WindowEvent(false);
    return QWidget::eventFilter(watched, event);
}

bool FormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (m_host && eventType == "xcb_generic_event_t") {
        const WindowEventKind kind = ClassifyWindowEvent(message);
        if (kind != WindowEventKind::Other)
            m_host->WindowEvent(kind == WindowEventKind::Frame);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

FormClient::FormClient(FormWindow& window)
    : QWidget(&window)
    , m_window(window)
{
    // The form erases its own background, in its own colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormClient::paintEvent(QPaintEvent* event)
{
    if (FormWindowHost* host = m_window.Host())
        host->PaintClient(event->rect());
}

void FormClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FormWindowHost* host = m_window.Host())
        host->ClientResized();
}
