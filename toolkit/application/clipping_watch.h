#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

// Tells screen readers when a control of a form's window is clipped away wholly by its parents,
// or shows again, as Qt tells them of a widget hidden or shown: a reader that keeps what it
// heard would go on reading a palette a resize took off the screen. It looks once the event loop
// turns after widgets of a window moved or were resized, and only while a reader listens.
class ClippingWatch : public QObject {
    Q_OBJECT
public:
    explicit ClippingWatch(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Look();

    // The windows owed a look.
    std::vector<QPointer<QWidget>> m_owed;
};
