#include "MainGraph.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner)
    : TForm(Owner)
{
}

void TMainForm::FormShow(TObject*)
{
    ToolButton1->SetDown(true);
    ToolButton11->SetDown(true);
}

void TMainForm::N1Click(TObject*)
{
    Close();
}

// The canvas is never smaller than the scroll box around it, and never shrinks.
void TMainForm::ScrollBox1Resize(TObject* Sender)
{
    const TControl* box = SenderAs<TControl>(Sender);
    if (CanvasBox->Width() < box->Width())
        CanvasBox->SetWidth(box->Width());
    if (CanvasBox->Height() < box->Height())
        CanvasBox->SetHeight(box->Height());
}

// NOTE: the canvas's left and top are never positive, so the rectangle from them to its width
// and height covers all of it whatever the scroll position.
void TMainForm::CanvasBoxPaint(TObject* Sender)
{
    TPaintBox* box = SenderAs<TPaintBox>(Sender);
    TCanvas* canvas = box->Canvas();
    canvas->Brush->Color = clBlack;
    canvas->Rectangle(box->Left(), box->Top(), box->Width(), box->Height());
}
