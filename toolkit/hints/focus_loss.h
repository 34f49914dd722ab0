#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

// Whether an X focus-out event of the mode and detail tells that the focus left the window for
// another one. A grab (a menu's, or a window manager's while it switches windows) moves no focus
// of its own, and a focus that moves into a child window stays in the window.
bool FocusLeavesWindow(std::uint8_t mode, std::uint8_t detail);

// Hears the X server say that the keyboard focus has left a window of the program for another
// one, as another application becomes active. Qt tells of it only 100 ms later, once it has seen
// that the focus did not come back to a window of its own.
class FocusLossWatch : public QAbstractNativeEventFilter {
public:
    // Installs itself on the running application; off X it hears nothing.
    explicit FocusLossWatch(std::function<void()> lost);
    ~FocusLossWatch() override;
    FocusLossWatch(const FocusLossWatch&) = delete;
    FocusLossWatch& operator=(const FocusLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> m_lost;
};
