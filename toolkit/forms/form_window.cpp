#include "form_window.h"

#include "form.h"
#include "frame_extents.h"
#include "icon_name.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWindow>

FormWindow::FormWindow(TForm& form)
    : m_form(form)
    , m_client(new FormClient(form, this))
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
    LayOut();
}

int FormWindow::MenuHeight() const
{
    if (!m_menuBar)
        return 0;
    return std::max(m_menuBar->heightForWidth(width()), m_menuBar->sizeHint().height());
}

void FormWindow::LayOut()
{
    const int menuHeight = MenuHeight();
    const int clientHeight = std::max(0, height() - menuHeight);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const ControlScrollBar* bar = m_form.VertScrollBar();
    const int barWidth = bar->Visible() ? std::min(width(), bar->Thickness()) : 0;
    m_client->setGeometry(0, menuHeight, width() - barWidth, clientHeight);
    if (barWidth > 0)
        bar->Bar()->setGeometry(width() - barWidth, menuHeight, barWidth, clientHeight);
    m_form.ClientAreaChanged();
}

void FormWindow::CreateNative()
{
    winId();
    windowHandle()->installEventFilter(this);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
    m_form.WindowMovedOrResized();
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_form.WindowMovedOrResized();
}

bool FormWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WinIdChange)
        WriteIconName(*this);
    return handled;
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::IconTextChange)
        WriteIconName(*this);
    if (event->type() == QEvent::WindowStateChange)
        m_form.WindowStateChanged();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides what closing means: ending the program, a modal result, or hiding.
    event->ignore();
    m_form.Close();
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_form.DialogKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        m_form.WindowEvent(false);
    return QWidget::eventFilter(watched, event);
}

bool FormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (eventType == "xcb_generic_event_t") {
        const WindowEventKind kind = ClassifyWindowEvent(message);
        if (kind != WindowEventKind::Other)
            m_form.WindowEvent(kind == WindowEventKind::Frame);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

FormClient::FormClient(TForm& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    // The form erases its own background, in its own colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormClient::paintEvent(QPaintEvent* event)
{
    m_form.PaintClient(event->rect());
}

void FormClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_form.ClientResized();
}
