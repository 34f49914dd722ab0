/*
 * Moves the focus to Edit1 when FormShow runs, ready for typing.
 */
#include "Unit2.h"

TInputE* InputE = nullptr;

TInputE::TInputE(TComponent* Owner)
    : TOKBottomDlg(Owner)
{
}

void TInputE::FormShow(TObject*)
{
    FocusControl(Edit1);
}
