#pragma once

#include <QWidget>

// The widget of a control that draws itself: each paint goes to the control's PaintControl.
class ControlWidget : public QWidget {
public:
    ControlWidget() { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
