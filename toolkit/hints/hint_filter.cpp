#include "hint_filter.h"

#include "hint_rules.h"
#include "hint_window.h"
#include "sysutils.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

HintTimer::Time currentTime()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
}

// How far below the pointer the pop-up starts: the height of a pointer at 96 dpi, scaled.
int pointerHeight(const QScreen* screen)
{
    constexpr double kHeightAt96Dpi = 16;
    return int(std::lround(kHeightAt96Dpi * screen->logicalDotsPerInchY() / 96));
}

bool isDismissal(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    // NOTE: a key that triggers a shortcut is never delivered as a key press, only this.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::ApplicationStateChange:
        return static_cast<const QApplicationStateChangeEvent*>(event)->applicationState()
            != Qt::ApplicationActive;
    default:
        return false;
    }
}

} // namespace

HintFilter::HintFilter(Lookup lookup)
    : m_lookup(std::move(lookup))
{
    if (!qApp)
        throw Exception(QStringLiteral("The hint machinery needs a running QApplication."));
    m_alarm.setSingleShot(true);
    m_alarm.setTimerType(Qt::PreciseTimer);
    connect(&m_alarm, &QTimer::timeout, this, &HintFilter::Alarm);
    qApp->installEventFilter(this);
    m_focusLoss = std::make_unique<FocusLossWatch>([this] {
        if (m_enabled)
            Cancel();
    });
}

HintFilter::~HintFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void HintFilter::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        PointerOff();
}

void HintFilter::Cancel()
{
    m_timer.Dismiss();
    ApplyTiming(currentTime());
}

bool HintFilter::HintShowing() const
{
    return m_window && m_window->isVisible();
}

QString HintFilter::HintShown() const
{
    return HintShowing() ? m_window->Text() : QString();
}

QRect HintFilter::HintGeometry() const
{
    return HintShowing() ? m_window->geometry() : QRect();
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // NOTE: ignored as well as eaten, or Qt would start its own fall-asleep timer.
        event->ignore();
        return true;
    }
    if (!m_enabled)
        return false;
    // NOTE: Qt sends every move through the application's filters, also for widgets without
    // mouse tracking; a window's own copy (the QWindow) is skipped, the widget's one is enough.
    const bool widget = watched->isWidgetType();
    if (event->type() == QEvent::MouseMove && widget)
        PointerAt(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint());
    else if (event->type() == QEvent::NonClientAreaMouseMove
        || (event->type() == QEvent::Leave && widget
            && static_cast<const QWidget*>(watched)->isWindow()))
        PointerOff();
    else if (isDismissal(event))
        Cancel();
    return false;
}

void HintFilter::PointerAt(const QPoint& globalPos)
{
    m_pointer = globalPos;
    HintTarget target = m_lookup(globalPos);
    // NOTE: an owner without a text counts as none, so that no timer runs for it.
    const QObject* owner = target.Text.isEmpty() ? nullptr : target.Owner;
    const HintTimer::Time now = currentTime();
    if (owner != m_timer.Owner()) {
        m_text = std::move(target.Text);
        Watch(owner);
    }
    m_timer.PointerOver(owner, now);
    ApplyTiming(now);
}

void HintFilter::Watch(const QObject* owner)
{
    disconnect(m_ownerGone);
    if (owner)
        m_ownerGone = connect(owner, &QObject::destroyed, this, &HintFilter::PointerOff);
}

void HintFilter::PointerOff()
{
    Watch(nullptr);
    const HintTimer::Time now = currentTime();
    m_timer.PointerOver(nullptr, now);
    ApplyTiming(now);
}

void HintFilter::Alarm()
{
    const HintTimer::Time now = currentTime();
    m_timer.Tick(now);
    ApplyTiming(now);
}

void HintFilter::ApplyTiming(HintTimer::Time now)
{
    if (m_timer.Showing() && !HintShowing())
        ShowWindow();
    else if (!m_timer.Showing() && HintShowing())
        m_window->hide();

    const auto deadline = m_timer.Deadline();
    if (!deadline) {
        m_alarm.stop();
        return;
    }
    if (m_alarm.isActive() && m_armedFor == *deadline)
        return;
    m_armedFor = *deadline;
    m_alarm.start(std::max(HintTimer::Time(0), *deadline - now));
}

void HintFilter::ShowWindow()
{
    if (!m_window)
        m_window = std::make_unique<HintWindow>();
    m_window->SetText(m_text);
    const QScreen* screen = QGuiApplication::screenAt(m_pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_window->ShowAt(
        HintPlace(m_pointer, m_window->size(), screen->geometry(), pointerHeight(screen)));
}
