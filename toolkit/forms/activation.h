#pragma once

#include <QPointer>
#include <QWidget>

// Gives the activation back, when it goes, to the window that was active when it was made (or
// to `fallback` while the activation is still on its way, as right after an earlier dialog),
// if that window is still shown: the window a modal dialog or message box interrupted.
class ActivationKeeper {
public:
    explicit ActivationKeeper(QWidget* fallback);
    ~ActivationKeeper();
    ActivationKeeper(const ActivationKeeper&) = delete;
    ActivationKeeper& operator=(const ActivationKeeper&) = delete;

private:
    QPointer<QWidget> m_previous;
};
