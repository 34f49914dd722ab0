/*
 * Keeps a colour that is either its own or looked up from the parent on each call, and hands it to
 * the canvas brush before the paint handler is dispatched.
 */
#include "paint_box.h"

#include "application.h"
#include "form.h"

#include <QWidget>

TPaintBox::TPaintBox(TComponent* owner)
    : TGraphicControl(owner)
{
}

TColor TPaintBox::Color() const
{
    if (!m_parentColor || !Parent())
        return m_color;
    const QVariant inherited = Parent()->property("Color");
    return inherited.isValid() ? TColor(inherited.toInt()) : m_color;
}

void TPaintBox::SetColor(TColor value)
{
    m_color = value;
    // Without this, Color() would go on preferring the parent's colour over the one just set.
    m_parentColor = false;
    Widget()->update();
}

void TPaintBox::SetParentColor(bool value)
{
    m_parentColor = value;
    Widget()->update();
}

TFont* TPaintBox::Font() const
{
    const TForm* form = GetParentForm(this);
    return form ? form->Font() : nullptr;
}

void TPaintBox::Paint(const TRect&)
{
    Canvas()->Brush->Color = Color();
    Application->Dispatch(OnPaint, this, TApplication::TReport::AfterEvent);
}
