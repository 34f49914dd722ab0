#pragma once

#include <QRect>
#include <Qt>

// What a form's window tells its form and asks of it: the form answers, and the window knows
// it by no more than this.
class FormWindowHost {
public:
    // The window's size or its menu bar changed: the menu bar, the client area and the scroll
    // bar go on the window's size now.
    virtual void LayOutWindow() = 0;
    virtual void WindowMovedOrResized() = 0;
    // The window was minimised, maximised or restored.
    virtual void WindowStateChanged() = 0;
    // The window system said something about the window: of its frame, or else.
    virtual void WindowEvent(bool frame) = 0;
    // Enter, Esc and the buttons they press; whether the form took the key.
    virtual bool DialogKey(int key, Qt::KeyboardModifiers modifiers) = 0;
    // The window was asked to close: the form decides what that means (ending the program, a
    // modal result, or hiding).
    virtual void Close() = 0;
    // The client area needs painting over the area, background first.
    virtual void PaintClient(const QRect& area) = 0;
    virtual void ClientResized() = 0;

protected:
    ~FormWindowHost() = default;
};
