/*
 * Keeps a scroll position of its own and mirrors it into a Qt scroll bar. The user's moves arrive
 * through valueChanged, those of code through SetPosition and SetExtent, and both end in MoveTo,
 * which stores the position and emits Scrolled. After a move by code, UpdateBar pushes range,
 * steps and value to the bar.
 */
#include "scroll_bar.h"

#include "cached_scroll_bar.h"
#include "scroll_rule.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

ControlScrollBar::ControlScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QObject(parent)
    , m_bar(new CachedScrollBar(orientation, parent))
{
    m_bar->hide();
    // A reader says a bar's role and position; its name says which way it scrolls.
    m_bar->setAccessibleName(orientation == Qt::Horizontal ? QStringLiteral("Горизонтальная")
                                                           : QStringLiteral("Вертикальная"));
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setTracking(m_tracking);
    m_bar->installEventFilter(this);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updating)
            MoveTo(value);
    });
    UpdateBar();
}

void ControlScrollBar::SetPosition(int value)
{
    MoveTo(ClampScrollPosition(value, m_extent, m_visibleExtent));
    UpdateBar();
}

void ControlScrollBar::SetIncrement(int value)
{
    m_increment = value;
    UpdateBar();
}

void ControlScrollBar::SetTracking(bool value)
{
    m_tracking = value;
    m_bar->setTracking(value);
}

void ControlScrollBar::SetVisible(bool value)
{
    m_visible = value;
    m_bar->setVisible(value);
}

void ControlScrollBar::SetExtent(int extent, int visible)
{
    m_extent = extent;
    m_visibleExtent = visible;
    // Clamped before UpdateBar narrows the range, so listeners hear of the move from here: at
    // position 100, an extent of 300 with 240 visible brings it to 60 and emits -40.
    MoveTo(ClampScrollPosition(m_position, extent, visible));
    UpdateBar();
}

int ControlScrollBar::Thickness() const
{
    return m_bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_bar);
}

void ControlScrollBar::MoveTo(int value)
{
    if (value == m_position)
        return;
    const int delta = value - m_position;
    // Stored before the signal, so a listener that reads Position gets the new offset.
    m_position = value;
    Q_EMIT Scrolled(delta);
}

void ControlScrollBar::UpdateBar()
{
    // setRange and setValue can both emit valueChanged; the flag keeps that echo from being taken
    // for a user's move.
    m_updating = true;
    m_bar->setRange(0, ScrollMaximum(m_extent, m_visibleExtent));
    m_bar->setPageStep(std::max(1, m_visibleExtent));
    m_bar->setSingleStep(m_increment);
    m_bar->setValue(m_position);
    m_updating = false;
}

bool ControlScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && event->type() == QEvent::Wheel)
        return true;
    return QObject::eventFilter(watched, event);
}
