// A program module whose form cannot be read: it must end as a program does, with the error
// reported and exit code 1.
#include "application.h"
#include "broken_form.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    TApplication application;
    try {
        Application->Initialize(argc, argv);
        Application->CreateForm(BrokenForm);
        Application->Run();
    } catch (const Exception& error) {
        // No one presses OK under a test: the report's text goes to stdout, and the box closes.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::printf("%s\n", qPrintable(box->text()));
                box->close();
            }
        });
        Application->ShowException(error);
        return 1;
    }
    return 0;
}
