#include "paint_box.h"

#include "control_host.h"
#include "dispatch.h"

#include <QWidget>

TPaintBox::TPaintBox(TComponent* owner)
    : TGraphicControl(owner)
{
    // NOTE: the box paints its parent's background beneath itself (see Paint), so the parent
    // need not paint there first and a scroll can shift the pixels under it.
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
}

TColor TPaintBox::Color() const
{
    return m_parentColor && Parent() ? ParentBackground() : m_color;
}

void TPaintBox::SetColor(TColor value)
{
    m_color = value;
    m_parentColor = false;
    Widget()->update();
}

void TPaintBox::SetParentColor(bool value)
{
    m_parentColor = value;
    Widget()->update();
}

TColor TPaintBox::ParentBackground() const
{
    const QVariant color = Parent() ? Parent()->property("Color") : QVariant();
    return color.isValid() ? TColor(color.toInt()) : clBtnFace;
}

TFont* TPaintBox::Font() const
{
    const TControlHost* host = GetControlHost(this);
    return host ? host->Font() : nullptr;
}

// NOTE: the erase waits in the canvas until the first figure, which is painted in its place
// where it covers it, or drops it when it is a filled rectangle over it all: a handler that
// fills the box writes each pixel once.
// FIXME: controls beneath a paint box are hidden by this background rather than shown.
void TPaintBox::Paint(const TRect& area)
{
    Canvas()->Erase(area, ParentBackground());
    if (const TFont* font = Font())
        Canvas()->TakeFont(*font);
    Canvas()->Brush->Color = Color();
    Dispatch(OnPaint, this, ReportWhen::AfterEvent);
}
