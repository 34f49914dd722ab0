#pragma once

#include "bevel.h"
#include "button.h"
#include "form.h"

// A general OK/Cancel dialog: a framed area with the two buttons below it.
class TOKBottomDlg : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Description", ":/viewer/OkCancl1.form")
    Q_PROPERTY(TButton* OKBtn MEMBER OKBtn)
    Q_PROPERTY(TButton* CancelBtn MEMBER CancelBtn)
    Q_PROPERTY(TBevel* Bevel1 MEMBER Bevel1)
public:
    Q_INVOKABLE explicit TOKBottomDlg(TComponent* Owner);

    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TBevel* Bevel1 = nullptr;
};
