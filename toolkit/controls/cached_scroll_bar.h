#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

// A scroll bar that keeps its last picture and shows it again while nothing it is drawn from
// has changed: the desktop style's bar is costly to paint across a wide window, and a repaint
// of the window around it changes nothing of it. Its groove is kept apart as well, so that a
// move of the thumb draws the thumb and the arrows on it and not the groove again. Its context
// menu is Qt's, but for "scroll here", which puts the thumb's middle under the pointer.
class CachedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The style's option for the bar as it is now, with the part held down or under the pointer.
    QStyleOptionSlider CurrentLook() const;

    void DrawWhole(const QStyleOptionSlider& look);
    void DrawOnGroove(const QStyleOptionSlider& look);
    void DrawGroove(const QStyleOptionSlider& look);

    QImage m_picture;
    QStyleOptionSlider m_drawn;
    QImage m_groove;
    QStyleOptionSlider m_grooveDrawn;
};
