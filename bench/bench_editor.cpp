// The editor's window against its plain Qt peer, each shown, through its own backing store and
// on the display: the whole window repainted (and the floor of writing its frame), a drag of its
// size, one line of scrolling of the canvas and the line that scrolling uncovers painted alone.
#include "MainGraph.h"
#include "application.h"
#include "bench_main.h"
#include "bench_screen.h"
#include "frame_floor.h"
#include "qt_peer.h"

#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

QMainWindow* peer = nullptr;

QWidget* editorWindow()
{
    return MainForm->Widget()->window();
}

bool takeSize(TForm* form, int width, int height)
{
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    QCoreApplication::processEvents();
    return form->ClientWidth() == width && form->ClientHeight() == height;
}

// The sizes a benchmark runs the editor's client area at.
bool takeSize(benchmark::State& state)
{
    Raise(editorWindow());
    if (takeSize(MainForm, int(state.range(0)), int(state.range(1))))
        return true;
    state.SkipWithError("the form did not take the size");
    return false;
}

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
    QHash<const QObject*, int> Count;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count[watched];
        return false;
    }
};

// Whether one full repaint paints no widget twice and every widget that shows and holds none
// once: a widget that holds others may lie wholly beneath them.
bool paintsEachOnce(QWidget* window)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.removeIf([window](const QWidget* widget) { return widget->window() != window; });
    widgets.append(window);
    PaintCounter counter;
    for (QWidget* widget : widgets)
        widget->installEventFilter(&counter);
    RepaintAll(window);
    for (QWidget* widget : widgets)
        widget->removeEventFilter(&counter);
    return std::all_of(widgets.begin(), widgets.end(), [&](const QWidget* widget) {
        const int count = counter.Count.value(widget);
        const bool leaf = widget->findChildren<QWidget*>().isEmpty();
        const bool shows = widget->isVisible() && !widget->visibleRegion().isEmpty();
        return count <= 1 && (count == 1 || !leaf || !shows);
    });
}

// The whole window painted afresh, every widget of it, and on the display.
void fullRepaint(benchmark::State& state, QWidget* window)
{
    if (HasNativeChild(window)) {
        state.SkipWithError("the window holds a native child window");
        return;
    }
    if (!paintsEachOnce(window)) {
        state.SkipWithError("a full repaint does not paint each widget once");
        return;
    }
    for (auto _ : state) {
        RepaintAll(window);
        RoundTrip();
    }
}

void BM_EditorRepaint(benchmark::State& state)
{
    if (takeSize(state))
        fullRepaint(state, editorWindow());
}
BENCHMARK(BM_EditorRepaint)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

void BM_PeerRepaint(benchmark::State& state)
{
    Raise(peer);
    // NOTE: the area below the menu bar is the size, as the editor's client area is.
    const int width = int(state.range(0));
    const int height = int(state.range(1)) + peer->menuBar()->height();
    if (ResizeShown(peer, width, height))
        fullRepaint(state, peer);
    else
        state.SkipWithError("the peer did not take the size");
}
BENCHMARK(BM_PeerRepaint)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

// The floor of the editor's full repaint: its whole window's frame written and copied once.
void BM_FloorRepaint(benchmark::State& state)
{
    if (takeSize(state))
        MeasureFloor(state, editorWindow()->size(), true);
}
BENCHMARK(BM_FloorRepaint)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

// The sizes of a drag, and the steps of one drag there and back: each run of the benchmark takes
// the whole drag, so that every size counts alike.
constexpr int dragSizes = 60;
constexpr int dragSteps = 2 * (dragSizes - 1);

// A window dragged through 60 sizes from 640x480 to 3840x2160 and back, a new size each time,
// as a person drags its corner: it lays out, paints what changed and shows it.
void drag(benchmark::State& state, QWidget* window)
{
    const auto size = [](int step) {
        return QSize(640 + (3840 - 640) * step / (dragSizes - 1),
            480 + (2160 - 480) * step / (dragSizes - 1));
    };
    Raise(window);
    if (HasNativeChild(window)) {
        state.SkipWithError("the window holds a native child window");
        return;
    }
    int step = 0;
    int direction = -1;
    bool taken = ResizeShown(window, size(step).width(), size(step).height());
    for (auto _ : state) {
        if (step + direction < 0 || step + direction >= dragSizes)
            direction = -direction;
        step += direction;
        taken = taken && ResizeShown(window, size(step).width(), size(step).height());
    }
    if (!taken)
        state.SkipWithError("the window did not take a size");
}

void BM_EditorDrag(benchmark::State& state)
{
    drag(state, editorWindow());
}
BENCHMARK(BM_EditorDrag)->Iterations(dragSteps)->Unit(benchmark::kMillisecond);

void BM_PeerDrag(benchmark::State& state)
{
    drag(state, peer);
}
BENCHMARK(BM_PeerDrag)->Iterations(dragSteps)->Unit(benchmark::kMillisecond);

// One arrow step of the vertical bar, down and back in turn: the pixels shown shift and only
// the uncovered line is painted.
void BM_EditorScrollLine(benchmark::State& state)
{
    if (!takeSize(state))
        return;
    QScrollBar* bar = MainForm->ScrollBox1->VertScrollBar()->Bar();
    PaintPending(editorWindow());
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(
            down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        PaintPending(editorWindow());
        RoundTrip();
        down = !down;
    }
    if (bar->maximum() < 8)
        state.SkipWithError("the canvas cannot scroll by a line");
}
BENCHMARK(BM_EditorScrollLine)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

// The canvas's line that one arrow step uncovers, painted and shown alone: the scroll without
// the shift of the pixels already shown and without the bar's new thumb.
void BM_EditorScrollStrip(benchmark::State& state)
{
    if (!takeSize(state))
        return;
    QWidget* canvas = MainForm->CanvasBox->Widget();
    PaintPending(editorWindow());
    const QRect shown = canvas->visibleRegion().boundingRect();
    const int line = MainForm->ScrollBox1->VertScrollBar()->Increment();
    const QRect strip(shown.left(), shown.bottom() + 1 - line, shown.width(), line);
    for (auto _ : state) {
        canvas->update(strip);
        PaintPending(editorWindow());
        RoundTrip();
    }
}
BENCHMARK(BM_EditorScrollStrip)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        Application->CreateForm(MainForm);
        MainForm->Show();
        peer = MakeQtPeer();
        peer->show();
        return [] {
            delete peer;
            delete MainForm;
        };
    });
}
