/*
 * Starts the toolkit, creates the editor's form and runs it; a toolkit Exception is shown and ends
 * in exit code 1.
 */
#include "MainGraph.h"
#include "application.h"

int main(int argc, char* argv[])
{
    TApplication application;
    try {
        Application->Initialize(argc, argv);
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
        return 1;
    }
    return 0;
}
