#include "graphic_control.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class GraphicWidget : public QWidget {
public:
    explicit GraphicWidget(TGraphicControl& control)
        : m_control(control)
    {
        // NOTE: the control draws every pixel it owns; what it leaves shows its parent.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect r = event->rect();
        m_control.PaintArea(painter, TRect { r.left(), r.top(), r.right() + 1, r.bottom() + 1 });
    }

private:
    TGraphicControl& m_control;
};

} // namespace

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner)
{
    SetWidget(new GraphicWidget(*this));
}

void TGraphicControl::PaintArea(QPainter& painter, const TRect& area)
{
    m_canvas.BeginPaint(painter);
    Paint(area);
    m_canvas.EndPaint();
}
