// An empty main window of the viewer's size and place, white inside: what the viewer's start-up
// and memory are compared with. With --menu it has a menu bar like the viewer's, whose text is
// the first the program shows.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setWindowTitle(QStringLiteral("Empty"));
    if (argc > 1 && std::strcmp(argv[1], "--menu") == 0) {
        window.menuBar()
            ->addMenu(QStringLiteral("Свойства"))
            ->addAction(QStringLiteral("Количество эллипсов"));
        window.menuBar()->addAction(QStringLiteral("Выход"));
    }
    window.move(200, 108);
    window.resize(542, 350);
    window.show();
    return QApplication::exec();
}
