/*
 * Builds an ordinary Qt main window to measure the editor against: makeBar and colourFrame produce
 * the palettes, and MakeQtPeer arranges them around a scrolled black canvas. A Grower watches the
 * scroll area and enlarges the canvas before the area handles its own resize. Every widget ends up
 * parented beneath the window, so deleting the window frees the whole tree.
 */
#include "qt_peer.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A toolbar of buttons in rows of Columns, as the editor's toolbars wrap theirs.
struct Bar {
    int Buttons;
    int Columns;
    QSize Button;
};

QToolBar* makeBar(const Bar& bar)
{
    auto* toolbar = new QToolBar;
    toolbar->setMovable(false);
    auto* buttons = new QWidget;
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < bar.Buttons; ++i) {
        auto* button = new QToolButton;
        button->setCheckable(true);
        button->setFixedSize(bar.Button);
        // Fills row by row: with two columns, button 5 lands in row 2, column 1.
        grid->addWidget(button, i / bar.Columns, i % bar.Columns);
    }
    toolbar->addWidget(buttons);
    return toolbar;
}

QFrame* colourFrame(Qt::GlobalColor colour)
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(32, 28);
    // Without this a child widget does not paint its palette's Window colour.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}

// Grows the black widget to the area's own size, as the editor grows its canvas.
class Grower : public QObject {
public:
    explicit Grower(QScrollArea* area)
        : QObject(area)
        , m_area(area)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_area && event->type() == QEvent::Resize) {
            QWidget* canvas = m_area->widget();
            // Each side is taken separately: a 446x308 canvas in an area of 400x500 becomes
            // 446x500.
            canvas->resize(canvas->size().expandedTo(m_area->size()));
        }
        // The area must still get the event to place its viewport and scroll bars.
        return false;
    }

private:
    QScrollArea* m_area;
};

} // namespace

QMainWindow* MakeQtPeer()
{
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Qt peer"));
    window->menuBar()->addMenu(QStringLiteral("Файл"));
    window->menuBar()->addAction(QStringLiteral("Выход"));

    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    auto* left = new QVBoxLayout;
    left->addWidget(makeBar({ 10, 2, { 32, 32 } }));
    // The stretch gives this bar the column's spare height.
    left->addWidget(makeBar({ 6, 2, { 32, 32 } }), 1);
    grid->addLayout(left, 0, 0);

    auto* area = new QScrollArea;
    auto* canvas = new QWidget;
    canvas->setAutoFillBackground(true);
    QPalette palette = canvas->palette();
    palette.setColor(QPalette::Window, Qt::black);
    canvas->setPalette(palette);
    // Sized before setWidget, which would otherwise give an unsized widget its size hint.
    canvas->resize(446, 308);
    area->setWidget(canvas);
    // The area owns it as its parent, so the pointer is not kept.
    new Grower(area);
    grid->addWidget(area, 0, 1);

    auto* bottom = new QHBoxLayout;
    auto* colours = new QVBoxLayout;
    colours->addWidget(colourFrame(Qt::white));
    colours->addWidget(colourFrame(Qt::black));
    bottom->addLayout(colours);
    bottom->addWidget(makeBar({ 16, 8, { 29, 29 } }));
    bottom->addWidget(makeBar({ 8, 4, { 30, 29 } }));
    bottom->addStretch(1);
    grid->addLayout(bottom, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    window->setCentralWidget(central);
    window->resize(446, 391);
    return window;
}
