// The editor's repaints through the window's own backing store, as the window system asks for
// them: the whole client area, and one line of scrolling of the canvas.
#include "MainGraph.h"
#include "application.h"

#include <QApplication>
#include <QScrollBar>
#include <QWidget>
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

// The whole window painted afresh, every widget of it, as after an exposure: the form's
// background alone for the bare form.
void fullRepaint(benchmark::State& state, TForm* form)
{
    if (!takeSize(form, int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the form did not take the size");
        return;
    }
    // NOTE: an update reaches one widget only: the opaque children above it stay as shown.
    QList<QWidget*> widgets = form->Widget()->findChildren<QWidget*>();
    widgets.append(form->Widget());
    for (auto _ : state) {
        for (QWidget* widget : widgets)
            widget->update();
        paintPending(form);
    }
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    Application->Initialize(argc, argv);
    Application->CreateForm(MainForm);
    MainForm->Show();
    bareForm = new TForm(nullptr);
    bareForm->Show();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // NOTE: the forms' widgets must go while Qt is still up.
    delete bareForm;
    delete MainForm;
    return 0;
}
