// A layout of the editor's whole window at a new size: every container, no painting; and the
// window made from its stored description and painted once, beside its plain Qt peer made and
// painted the same way.
#include "MainGraph.h"
#include "application.h"
#include "bench_main.h"
#include "class_registry.h"
#include "qt_peer.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <benchmark/benchmark.h>

namespace {

TMainForm* form = nullptr;

// Alternates between two client sizes, so that every round lays the whole tree out anew.
void BM_LayOutWindow(benchmark::State& state)
{
    const QSize sizes[] = { { 900, 700 }, { 640, 480 } };
    int round = 0;
    for (auto _ : state) {
        const QSize size = sizes[round++ % 2];
        form->SetClientWidth(size.width());
        form->SetClientHeight(size.height());
        benchmark::DoNotOptimize(form->ScrollBox1->BoundsRect());
    }
    const QSize last = sizes[(round - 1) % 2];
    if (form->ClientWidth() != last.width() || form->ScrollBox1->BoundsRect().Right != last.width()
        || form->Panel2->Top() != last.height() - 60)
        state.SkipWithError("the form did not lay its controls out at the size");
}
BENCHMARK(BM_LayOutWindow)->Unit(benchmark::kMicrosecond);

// Lets a window made but not shown polish and lay itself out, and paints it once into an image,
// as its first frame is painted.
void paintOnce(QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    QImage image(window->size(), QImage::Format_RGB32);
    window->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// The whole of a start-up's own work on the editor's window, but for what happens only once in
// a process (the style, the fonts, the platform): every control made as its description says,
// laid out and painted.
void BM_MakeEditorWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto* made = new TMainForm(nullptr);
        made->Load(FindClass);
        paintOnce(made->Widget()->window());
        delete made;
    }
}
BENCHMARK(BM_MakeEditorWindow)->Unit(benchmark::kMicrosecond);

// The description alone: the controls made and their properties set.
void BM_ReadEditorDescription(benchmark::State& state)
{
    for (auto _ : state) {
        auto* made = new TMainForm(nullptr);
        made->Load(FindClass);
        delete made;
    }
}
BENCHMARK(BM_ReadEditorDescription)->Unit(benchmark::kMicrosecond);

void BM_MakePeerWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow* made = MakeQtPeer();
        paintOnce(made);
        delete made;
    }
}
BENCHMARK(BM_MakePeerWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // NOTE: the layout needs no display, so it runs where there is none unless told otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks(argc, argv, [] {
        // NOTE: a form of its own, without a native window, takes its size at once.
        form = new TMainForm(nullptr);
        form->Load(FindClass);
        return [] { delete form; };
    });
}
