#pragma once

#include "component.h"
#include "dispatch.h"
#include "forms_host.h"
#include "hint_filter.h"
#include "launch_arguments.h"

#include <QPointer>
#include <memory>

class QApplication;
class TForm;

// Message box flags.
constexpr int MB_OK = 0x0;
constexpr int MB_ICONERROR = 0x10;

// The program: it creates the forms, runs the message loop and reports the errors that escape
// handlers. There is one, Application, made by the program module's main and living as long as
// it: an exit() from inside Qt, as on a lost display, then runs none of the toolkit's teardown.
class TApplication : public TComponent, public TFormsHost {
    Q_OBJECT
public:
    TApplication();
    // Destroys the forms that are left, as after a failed start, then Qt when it started it.
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Takes the launcher's "-iconic" and "-maximized" out of the arguments and starts Qt on the
    // display they choose, giving it nothing else of them (StartOnDisplay).
    void Initialize(int& argc, char** argv);

    // Creates a form from its stored description; the first one created is the main form.
    // NOTE: forms must go before Qt does: Run destroys them when the loop ends; a test that
    // borrows its QApplication deletes the forms it created.
    template <typename T> void CreateForm(T*& reference)
    {
        auto* form = new T(this);
        reference = form;
        FormCreated(*form);
    }

    // Shows the main form as the launcher asked and dispatches events until Terminate.
    void Run();
    void Terminate() override;
    bool Terminated() const override { return m_terminated; }

    // The first form created, until it begins to go; then none, until another is created: the
    // other forms stay as they were, and closing one of them hides it.
    TForm* MainForm() const override;
    // The pop-up hints of the whole application, on from Initialize with pauses of 500, 50
    // and 2500 ms.
    HintFilter* Hints() const { return m_hints.get(); }
    String Title() const { return m_title; }
    TShowRequest ShowRequest() const { return m_showRequest; }

    // The default error report: the error's message in a message box.
    void ShowException(const std::exception& error);
    // A modal message box for the whole program; returns the button pressed (1 for OK).
    int MessageBox(const String& text, const String& caption, int flags);

    // The title a program file's name gives: the text before the first ".", first character
    // kept, the rest in lower case.
    static String TitleFromFileName(const String& path);

private:
    // The error report that Dispatch uses while the application lives.
    static void ReportError(const String& message, ReportWhen report);
    void FormCreated(TForm& form);
    void ShowMainForm();
    // Destroys the forms, the hints' pop-up and then Qt's application, when it is this one's.
    void Shutdown();

    std::unique_ptr<QApplication> m_ownApp;
    // NOTE: its pop-up is a widget, so it goes before Qt's application (Shutdown).
    std::unique_ptr<HintFilter> m_hints;
    QPointer<TForm> m_mainForm;
    String m_title;
    TShowRequest m_showRequest = TShowRequest::Normal;
    bool m_terminated = false;
};

// The application object while it lives, else null.
extern TApplication* const& Application;
