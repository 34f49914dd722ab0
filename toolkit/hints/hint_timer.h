#pragma once

#include <chrono>
#include <optional>

// The pauses of the hint machinery.
struct HintPauses {
    // From the pointer reaching an owner to its hint showing.
    std::chrono::milliseconds HintPause { 500 };
    // The same while another hint is showing.
    std::chrono::milliseconds HintShortPause { 50 };
    // How long a hint stays up.
    std::chrono::milliseconds HintHidePause { 2500 };
};

// When the hint pop-up shows and hides, as a state machine over the times it is told. An owner
// is an identity only; null is "no owner under the pointer".
class HintTimer {
public:
    using Time = std::chrono::milliseconds;

    const HintPauses& Pauses() const { return m_pauses; }
    // Takes effect from the next wait.
    void SetPauses(const HintPauses& pauses) { m_pauses = pauses; }

    // The pointer is over `owner` (or none) at `now`. Moving onto another owner arms the wait,
    // the short one if a hint was showing; leaving the owner hides at once.
    void PointerOver(const void* owner, Time now);
    // A key or button press, a menu command or a switch away: hides at once, and the owner under
    // the pointer shows no hint until the pointer moves onto another.
    void Dismiss();
    // The clock has reached `now`: shows or hides what is due.
    void Tick(Time now);

    bool Showing() const { return m_phase == Phase::Showing; }
    // The owner the pointer is over, as last told.
    const void* Owner() const { return m_owner; }
    // When the next Tick has something to do; none while nothing is pending.
    std::optional<Time> Deadline() const;

private:
    enum class Phase { Idle, Waiting, Showing, Spent };

    HintPauses m_pauses;
    const void* m_owner = nullptr;
    Phase m_phase = Phase::Idle;
    Time m_deadline {};
};
