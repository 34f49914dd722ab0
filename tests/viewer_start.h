#pragma once

// The viewer's forms started as its program module starts them, on the test's own QApplication.
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "toolkit_test_main.h"

inline void StartViewerForms()
{
    InitializeApplication("ovaline");
    Application->CreateForm(Form1);
    Application->CreateForm(InputE);
}

// NOTE: the forms' widgets must go while the test's QApplication is still up; the hints go with
// the application object, which the test's main makes after it.
inline void EndViewerForms()
{
    while (Application->ComponentCount() > 0)
        delete Application->Components(Application->ComponentCount() - 1);
}
