#pragma once

// A test's main as QTEST_MAIN makes it, with the toolkit's application object living between
// Qt's application and the test: the forms a test leaves go before Qt does.
#include "application.h"

#include <QApplication>
#include <QByteArray>
#include <QTest>

#define TK_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TApplication application;                                                                  \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// The toolkit's application initialised as the program of that file name starts it, with no
// arguments.
// NOTE: on the test's own QApplication, which holds on to main's arguments, not to these.
inline void InitializeApplication(const char* program)
{
    QByteArray name(program);
    char* argv[] = { name.data(), nullptr };
    int argc = 1;
    Application->Initialize(argc, argv);
}
