#pragma once

// The editor's form started as its program module starts it, on the test's own QApplication.
#include "MainGraph.h"
#include "application.h"

inline void StartEditorForm()
{
    static char program[] = "dravel";
    static char* argv[] = { program, nullptr };
    int argc = 1;
    Application->Initialize(argc, argv);
    Application->CreateForm(MainForm);
}

// NOTE: the form's widgets must go while the test's QApplication is still up; the hints go with
// the application object, which the test's main makes after it.
inline void EndEditorForm()
{
    while (Application->ComponentCount() > 0)
        delete Application->Components(Application->ComponentCount() - 1);
}
