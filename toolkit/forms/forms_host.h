#pragma once

class TForm;

// What a form asks of the program that holds the forms: the application answers while it
// lives, and the forms know it by no more than this.
class TFormsHost {
public:
    virtual TForm* MainForm() const = 0;
    virtual void Terminate() = 0;
    virtual bool Terminated() const = 0;

protected:
    ~TFormsHost() = default;
};

// The host while one is installed, else null: forms without one have no main form and never
// end the program.
TFormsHost* FormsHost();
void SetFormsHost(TFormsHost* host);
