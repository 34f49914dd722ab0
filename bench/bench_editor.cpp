// The editor's repaints through the window's own backing store: the whole window, one line of
// scrolling of the canvas, and the line that scrolling uncovers painted alone.
#include "MainGraph.h"
#include "application.h"
#include "bench_main.h"

#include <QApplication>
#include <QBackingStore>
#include <QHash>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

TForm* bareForm = nullptr;

// Paints now what the form has marked for painting, through its backing store, as the window
// system's next update request would.
void paintPending(TForm* form)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(form->Widget(), &request);
}

bool takeSize(TForm* form, int width, int height)
{
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    QCoreApplication::processEvents();
    return form->ClientWidth() == width && form->ClientHeight() == height;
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

// Paints the whole window afresh into its backing store and shows it, every widget once, as
// when the window system has lost what it showed.
// NOTE: an update of every widget would paint some twice: Qt paints those that lie on a widget
// that paints its whole area with that widget and once more on their own.
void repaintAll(TForm* form)
{
    QWidget* window = form->Widget()->window();
    QBackingStore* store = window->backingStore();
    const QRegion all(window->rect());
    store->beginPaint(all);
    window->render(store->paintDevice(), QPoint(), all);
    store->endPaint();
    store->flush(all);
}

// Whether one full repaint paints no widget twice and every widget that shows and holds none
// once: a widget that holds others may lie wholly beneath them.
bool paintsEachOnce(TForm* form, const QList<QWidget*>& widgets)
{
    PaintCounter counter;
    for (QWidget* widget : widgets)
        widget->installEventFilter(&counter);
    repaintAll(form);
    for (QWidget* widget : widgets)
        widget->removeEventFilter(&counter);
    return std::all_of(widgets.begin(), widgets.end(), [&](const QWidget* widget) {
        const int count = counter.Count.value(widget);
        const bool leaf = widget->findChildren<QWidget*>().isEmpty();
        const bool shows = widget->isVisible() && !widget->visibleRegion().isEmpty();
        return count <= 1 && (count == 1 || !leaf || !shows);
    });
}

// The whole window painted afresh, every widget of it: the form's background alone for the
// bare form.
void fullRepaint(benchmark::State& state, TForm* form)
{
    if (!takeSize(form, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the form did not take the size");
        return;
    }
    QWidget* window = form->Widget()->window();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.removeIf([window](const QWidget* widget) { return widget->window() != window; });
    widgets.append(window);
    if (!paintsEachOnce(form, widgets)) {
        state.SkipWithError("a full repaint does not paint each widget once");
        return;
    }
    for (auto _ : state)
        repaintAll(form);
}

void BM_BareFormRepaint(benchmark::State& state)
{
    fullRepaint(state, bareForm);
}
BENCHMARK(BM_BareFormRepaint)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

void BM_EditorRepaint(benchmark::State& state)
{
    fullRepaint(state, MainForm);
}
BENCHMARK(BM_EditorRepaint)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

// One arrow step of the vertical bar, down and back in turn: the pixels shown shift and only
// the uncovered line is painted.
void BM_EditorScrollLine(benchmark::State& state)
{
    if (!takeSize(MainForm, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the form did not take the size");
        return;
    }
    QScrollBar* bar = MainForm->ScrollBox1->VertScrollBar()->Bar();
    paintPending(MainForm);
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(
            down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        paintPending(MainForm);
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
    if (!takeSize(MainForm, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the form did not take the size");
        return;
    }
    QWidget* canvas = MainForm->CanvasBox->Widget();
    paintPending(MainForm);
    const QRect shown = canvas->visibleRegion().boundingRect();
    const int line = MainForm->ScrollBox1->VertScrollBar()->Increment();
    const QRect strip(shown.left(), shown.bottom() + 1 - line, shown.width(), line);
    for (auto _ : state) {
        canvas->update(strip);
        paintPending(MainForm);
    }
}
BENCHMARK(BM_EditorScrollStrip)->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        Application->CreateForm(MainForm);
        MainForm->Show();
        bareForm = new TForm(nullptr);
        bareForm->Show();
        return [] {
            delete bareForm;
            delete MainForm;
        };
    });
}
