#pragma once

#include "OkCancl1.h"
#include "edit.h"

// The dialog that asks for the number of rings.
class TInputE : public TOKBottomDlg {
    Q_OBJECT
    Q_CLASSINFO("Description", ":/viewer/Unit2.form")
    Q_PROPERTY(TEdit* Edit1 MEMBER Edit1)
public:
    Q_INVOKABLE explicit TInputE(TComponent* Owner);

    TEdit* Edit1 = nullptr;

    Q_INVOKABLE void FormShow(TObject* Sender);
};

extern TInputE* InputE;
