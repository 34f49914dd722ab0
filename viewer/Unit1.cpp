/*
 * Draws concentric ellipses sized to the client area, and asks for their number in a modal dialog;
 * a resize or an accepted dialog requests a repaint through Invalidate.
 */
#include "Unit1.h"

#include "Rings.h"
#include "Unit2.h"
#include "application.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner)
{
}

void TForm1::FormPaint(TObject*)
{
    const RingLayout rings = LayOutRings(ClientRect(), EllipseCount);
    if (!rings.DrawsAnything())
        return;
    TCanvas* canvas = Canvas();
    // Outermost first, since a larger filled ellipse drawn later would cover the smaller ones.
    for (int i = rings.Count; i >= 1; --i) {
        const TRect r = rings.Ring(i);
        canvas->Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    }
}

void TForm1::FormResize(TObject*)
{
    Invalidate();
}

void TForm1::N2Click(TObject*)
{
    Close();
}

void TForm1::N3Click(TObject*)
{
    if (InputE->ShowModal() != mrOk)
        return;
    try {
        // If the conversion throws, the assignment is skipped and the previous count stays.
        EllipseCount = StrToInt(InputE->Edit1->Text());
    } catch (...) {
        Application->MessageBox(String("Число не введено!"), String("Ошибка"), MB_OK);
    }
    Invalidate();
}

void TForm1::FormCreate(TObject*)
{
    EllipseCount = 10;
}
