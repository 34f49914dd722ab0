#pragma once

#include "form.h"

// A form whose stored description names a property it does not have.
class TBrokenForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Description", ":/failed_start/Broken.form")
public:
    using TForm::TForm;
};

extern TBrokenForm* BrokenForm;
