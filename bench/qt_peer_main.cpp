// The editor's plain Qt peer alone, for the start-up benchmark.
#include "qt_peer.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow* window = MakeQtPeer();
    window->move(208, 118);
    window->show();
    const int code = QApplication::exec();
    delete window;
    return code;
}
