#pragma once

// The editor's form started as its program module starts it, on the test's own QApplication.
#include "MainGraph.h"
#include "application.h"
#include "toolkit_test_main.h"

inline void StartEditorForm()
{
    InitializeApplication("dravel");
    Application->CreateForm(MainForm);
}

// NOTE: the form's widgets must go while the test's QApplication is still up; the hints go with
// the application object, which the test's main makes after it.
inline void EndEditorForm()
{
    while (Application->ComponentCount() > 0)
        delete Application->Components(Application->ComponentCount() - 1);
}
