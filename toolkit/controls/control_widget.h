#pragma once

#include <QWidget>

class TControl;

// The widget of a control that draws itself: each paint goes to the control's PaintControl.
class ControlWidget : public QWidget {
public:
    explicit ControlWidget(TControl& control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TControl& m_control;
};
