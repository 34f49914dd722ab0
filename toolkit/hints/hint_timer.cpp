/*
 * Moves a hint through its phases using only the times passed in, so the caller must call Tick
 * once Deadline is reached.
 */
#include "hint_timer.h"

void HintTimer::PointerOver(const void* owner, Time now)
{
    // Further moves over the same owner neither restart its wait nor revive a spent hint.
    if (owner == m_owner)
        return;
    // Read before m_phase changes: by default, a move at 1000 while showing is due at 1050,
    // otherwise 1500.
    const bool wasShowing = Showing();
    m_owner = owner;
    if (!owner) {
        m_phase = Phase::Idle;
        return;
    }
    m_phase = Phase::Waiting;
    m_deadline = now + (wasShowing ? m_pauses.HintShortPause : m_pauses.HintPause);
}

void HintTimer::Dismiss()
{
    m_phase = m_owner ? Phase::Spent : Phase::Idle;
}

void HintTimer::Tick(Time now)
{
    if (now < m_deadline)
        return;
    if (m_phase == Phase::Waiting) {
        m_phase = Phase::Showing;
        m_deadline = now + m_pauses.HintHidePause;
    } else if (m_phase == Phase::Showing) {
        m_phase = Phase::Spent;
    }
}

std::optional<HintTimer::Time> HintTimer::Deadline() const
{
    if (m_phase == Phase::Waiting || m_phase == Phase::Showing)
        return m_deadline;
    return std::nullopt;
}
