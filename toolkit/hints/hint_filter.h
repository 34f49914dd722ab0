#pragma once

#include "focus_loss.h"
#include "hint_timer.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class HintWindow;

// What the program shows at a point of the screen: the owner of the hint there (null: none)
// and its text. An owner with an empty text counts as none; an owner that goes takes its hint
// with it. Found on every pointer move, so it must be cheap, and it must not throw (it runs
// inside Qt's event delivery).
struct HintTarget {
    const QObject* Owner = nullptr;
    QString Text;
};

// The application's hints: one event filter on the application that follows the pointer over
// the program's windows, asks `lookup` what is under it, and shows and hides the pop-up on the
// hint timing. Qt's own tool-tip event is swallowed while the filter exists. A single-shot
// timer runs only towards the next deadline, so the program stays idle otherwise.
class HintFilter : public QObject {
public:
    using Lookup = std::function<HintTarget(const QPoint& globalPos)>;

    // Installs itself on the running QApplication; to be destroyed before it.
    explicit HintFilter(Lookup lookup);
    ~HintFilter() override;

    // The application-wide switch; off hides the pop-up and stops the timing.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    const HintPauses& Pauses() const { return m_timer.Pauses(); }
    void SetPauses(const HintPauses& pauses) { m_timer.SetPauses(pauses); }

    // Hides the pop-up as a key press would, e.g. for a command not started by the user's input.
    void Cancel();

    bool HintShowing() const;
    // The text and the screen geometry of the pop-up while it shows.
    QString HintShown() const;
    QRect HintGeometry() const;
    // Whether the single-shot timer is running, i.e. something is due.
    bool Pending() const { return m_alarm.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PointerAt(const QPoint& globalPos);
    void PointerOff();
    void Alarm();
    // Follows the owner the pointer is over now, so that its hint goes when it does.
    void Watch(const QObject* owner);
    // Shows or hides the pop-up as the timing says at `now`, and sets the single-shot timer for
    // its next deadline.
    void ApplyTiming(HintTimer::Time now);
    void ShowWindow();

    Lookup m_lookup;
    HintTimer m_timer;
    QTimer m_alarm;
    // The deadline the running single-shot timer is set for.
    HintTimer::Time m_armedFor {};
    std::unique_ptr<HintWindow> m_window;
    // NOTE: declared after the window, which it may hide, so that it goes first.
    std::unique_ptr<FocusLossWatch> m_focusLoss;
    QString m_text;
    QMetaObject::Connection m_ownerGone;
    QPoint m_pointer;
    bool m_enabled = true;
};
