/*
 * Listens to the application's native X events and runs the callback for each focus-out whose mode
 * and detail place the focus in another window.
 */
#include "focus_loss.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

bool FocusLeavesWindow(std::uint8_t mode, std::uint8_t detail)
{
    const bool moved = mode == XCB_NOTIFY_MODE_NORMAL || mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
    return moved && detail != XCB_NOTIFY_DETAIL_INFERIOR && detail != XCB_NOTIFY_DETAIL_POINTER;
}

FocusLossWatch::FocusLossWatch(std::function<void()> lost)
    : m_lost(std::move(lost))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FocusLossWatch::~FocusLossWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FocusLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by a client through SendEvent, so it is masked off
    // before comparing.
    if ((event->response_type & 0x7F) != XCB_FOCUS_OUT)
        return false;
    const auto* focusOut = reinterpret_cast<const xcb_focus_out_event_t*>(event);
    if (FocusLeavesWindow(focusOut->mode, focusOut->detail))
        m_lost();
    // False even after a match, so that Qt still gets the event for its own focus handling.
    return false;
}
