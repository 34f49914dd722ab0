#pragma once

#include <QString>

// How the launcher asked the program to show its main window.
enum class TShowRequest { Normal, Minimized, Maximized };

// Takes the launcher's show request ("-iconic", "-maximized") out of the arguments; the last
// one given counts.
TShowRequest TakeShowRequest(int& argc, char** argv);

// Keeps of the arguments, after the program's name, only the choice of the display and the
// platform: the last "-display NAME" and the last "-platform NAME". The rest, Qt's own options
// among it, counts for nothing.
void KeepDisplayChoice(int& argc, char** argv);

// The value that follows an option such as -platform or -display in the arguments, or empty.
QString OptionValue(int argc, char** argv, const char* option);
