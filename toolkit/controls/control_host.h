#pragma once

class TControl;
class TFont;
class TWinControl;

// What a control asks of the window that holds it: the form answers, and the controls know
// it by no more than this.
class TControlHost {
public:
    // Moves the focus to the control, which becomes the window's active one.
    virtual void FocusControl(TWinControl* control) = 0;
    // Draws as default the button Enter would press.
    virtual void UpdateDefaultButton() = 0;
    virtual void SetModalResult(int value) = 0;
    virtual TFont* Font() const = 0;

protected:
    ~TControlHost() = default;
};

// The window that holds the control, or null while it is in none.
TControlHost* GetControlHost(const TControl* control);
