#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

// A scroll bar that keeps its last picture and shows it again while nothing it is drawn from
// has changed: the desktop style's bar is costly to paint across a wide window, and a repaint
// of the window around it changes nothing of it.
class CachedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The style's option for the bar as it is now, with the part held down or under the pointer.
    QStyleOptionSlider currentLook() const;

    QImage m_picture;
    QStyleOptionSlider m_drawn;
};
