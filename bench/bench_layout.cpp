// A layout of the editor's whole window at a new size: every container, no painting.
#include "MainGraph.h"
#include "application.h"
#include "bench_main.h"
#include "class_registry.h"

#include <QApplication>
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
