/*
 * Paints a shown window and waits for the display synchronously, so that a timed loop holds a
 * frame's whole cost. Painting goes through the window's backing store, and a blocking X request
 * then holds the caller until the server has caught up. Raise and ResizeShown process pending
 * events first, then chain both steps.
 */
#include "bench_screen.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

void PaintPending(QWidget* window)
{
    QEvent request(QEvent::UpdateRequest);
    // Sent, not posted, so the painting is done when the call returns.
    QCoreApplication::sendEvent(window, &request);
}

// NOTE: an update of every widget would paint some twice: Qt paints those that lie on a widget
// that paints its whole area with that widget and once more on their own.
void RepaintAll(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    const QRegion all(window->rect());
    store->beginPaint(all);
    window->render(store->paintDevice(), QPoint(), all);
    store->endPaint();
    store->flush(all);
}

void RoundTrip()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The server handles a connection's requests in order, so the reply to this small query comes
    // after all earlier ones. The caller owns the reply; free accepts the null of a failed
    // request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void Raise(QWidget* window)
{
    window->raise();
    RoundTrip();
    QCoreApplication::processEvents();
    PaintPending(window);
    RoundTrip();
}

bool ResizeShown(QWidget* window, int width, int height)
{
    window->resize(width, height);
    const QDeadlineTimer deadline(1000);
    while (window->size() != QSize(width, height) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::processEvents();
    PaintPending(window);
    RoundTrip();
    // Read again, since events processed after the loop can still change the size.
    return window->size() == QSize(width, height);
}

bool HasNativeChild(QWidget* window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto id = xcb_window_t(window->winId());
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    const bool has = tree && xcb_query_tree_children_length(tree) > 0;
    std::free(tree);
    return has;
}
