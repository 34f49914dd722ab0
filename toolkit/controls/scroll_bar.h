#pragma once

#include <QObject>

class QScrollBar;
class QWidget;

// One scroll bar of a scrolling control: its range follows an extent and the part of it that
// is visible; its position is the offset of the content. An arrow moves it by Increment, a click
// beside the thumb by the visible part; with Tracking off the content stays still while the
// thumb is dragged and follows when it is released. Neither the keyboard nor the wheel scrolls.
class ControlScrollBar : public QObject {
    Q_OBJECT
public:
    ControlScrollBar(Qt::Orientation orientation, QWidget* parent);

    int Position() const { return m_position; }
    void SetPosition(int value);
    int Increment() const { return m_increment; }
    void SetIncrement(int value);
    bool Tracking() const { return m_tracking; }
    void SetTracking(bool value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    int Range() const { return m_extent; }

    // Sets the extent and its visible part, bringing the position back into range.
    void SetExtent(int extent, int visible);
    // The thickness of the bar in the desktop's style.
    int Thickness() const;
    QScrollBar* Bar() const { return m_bar; }

Q_SIGNALS:
    // The position changed by delta pixels.
    void Scrolled(int delta);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void MoveTo(int value);
    void UpdateBar();

    QScrollBar* m_bar;
    int m_position = 0;
    int m_extent = 0;
    int m_visibleExtent = 0;
    int m_increment = 8;
    bool m_tracking = false;
    bool m_visible = false;
    bool m_updating = false;
};
