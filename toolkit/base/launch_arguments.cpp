/*
 * Edits the argument array in place: kept words slide down over dropped ones and argc shrinks to
 * match.
 */
#include "launch_arguments.h"

#include <cstring>

TShowRequest TakeShowRequest(int& argc, char** argv)
{
    TShowRequest request = TShowRequest::Normal;
    // The write index never passes i, so no unread word is overwritten. From "p -iconic x
    // -maximized", "p x" remains and the result is Maximized.
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0)
            request = TShowRequest::Minimized;
        else if (std::strcmp(argv[i], "-maximized") == 0)
            request = TShowRequest::Maximized;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (argc >= 0)
        argv[argc] = nullptr;
    return request;
}

void KeepDisplayChoice(int& argc, char** argv)
{
    // NOTE: each option takes the word after it as its value, whatever that word is, as Qt
    // reads them.
    int display = 0;
    // Zero means not given, since index 0 is the program's name. In "p -platform -display b",
    // "-display" is the platform's value and b is dropped.
    int platform = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0)
            display = i++;
        else if (std::strcmp(argv[i], "-platform") == 0)
            platform = i++;
    }
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        if (i == display || i == platform) {
            argv[kept++] = argv[i];
            argv[kept++] = argv[++i];
        }
    }
    argc = kept;
    if (argc >= 0)
        argv[argc] = nullptr;
}

QString OptionValue(int argc, char** argv, const char* option)
{
    // An option in the last place has no value and is not matched.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}
