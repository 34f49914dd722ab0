#pragma once

#include <Qt>
#include <vector>

// What the dialog keys need to know of one button of a form.
struct DialogButton {
    bool Enabled = true;
    bool Focused = false;
    bool Default = false;
    bool Cancel = false;
};

// What a key does among a form's buttons: whether the form takes it, and the index of the
// button it presses, or -1.
struct DialogKeyAction {
    bool Taken = false;
    int Pressed = -1;
    friend bool operator==(const DialogKeyAction&, const DialogKeyAction&) = default;
};

// Enter presses the focused button, else the first Default one; Esc presses the first Cancel
// one; a disabled button is never pressed. With Shift, Ctrl or Alt held either key is taken and
// presses nothing. Any other key, or one that finds no button, is left to the focused control.
DialogKeyAction ChooseDialogKey(
    int key, Qt::KeyboardModifiers modifiers, const std::vector<DialogButton>& buttons);

// Whether each button is drawn as the one Enter would press: the focused one, or the Default
// ones while no button has the focus.
std::vector<bool> ShownAsDefault(const std::vector<DialogButton>& buttons);
