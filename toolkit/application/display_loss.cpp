#include "display_loss.h"

#include <QCoreApplication>
#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

// The line Xlib's end says, made while the program is whole.
char lostLine[256];
std::size_t lostLineLength = 0;
// Whether the program is already ending: Qt says its own line before it calls exit().
std::atomic<bool> ending = false;

void brokenPipe(int) { }

void markEnding()
{
    ending = true;
}

// NOTE: Xlib ends the program once this returns; its own handler would add a line of its own.
int displayLost(Display*)
{
    if (!ending.exchange(true)) {
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, lostLine, lostLineLength);
    }
    std::_Exit(1);
}

} // namespace

// NOTE: a handler, not SIG_IGN, so that a program this one starts gets the usual default.
void SurviveBrokenPipes()
{
    struct sigaction action { };
    action.sa_handler = &brokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

// NOTE: Qt sets its own handler as it connects, which says a line and then Xlib's says another.
void EndOnLostXDisplay()
{
    const QByteArray line = QCoreApplication::applicationName().toLower().toLocal8Bit()
        + ": the connection to the X display broke\n";
    lostLineLength = std::min(sizeof lostLine, std::size_t(line.size()));
    std::copy_n(line.constData(), lostLineLength, lostLine);
    std::atexit(&markEnding);
    XSetIOErrorHandler(&displayLost);
}
