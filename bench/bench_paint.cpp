// The viewer's whole repaint, erase and rings, through the form's own paint path.
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "bench_main.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <climits>

namespace {

TForm1* form = nullptr;

// Sets the count as a person does, through the count dialog.
void enterCount(int count)
{
    QTimer::singleShot(0, [count] {
        InputE->Edit1->SetText(QString::number(count));
        InputE->OKBtn->Click();
    });
    form->N3->Click();
}

// A count of -1 draws no ring: the erase alone, which the other cases are compared with.
void repaintCases(benchmark::internal::Benchmark* b)
{
    for (const auto& [width, height] : { std::pair { 536, 321 }, std::pair { 3840, 2160 } }) {
        for (const int count : { -1, 1, 10, std::min(width / 2, height / 2), INT_MAX })
            b->Args({ width, height, count });
    }
}

void BM_Repaint(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const int count = int(state.range(2));
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    enterCount(count);
    QWidget* client = form->ClientWidget();
    if (client->size() != QSize(width, height) || form->GetEllipseCount() != count) {
        state.SkipWithError("the form did not take the size or the count");
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        client->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
}
BENCHMARK(BM_Repaint)->Apply(repaintCases)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        Application->CreateForm(Form1);
        Application->CreateForm(InputE);
        // NOTE: a form of its own, without a native window, takes its size at once; a hidden
        // main form takes it only when shown.
        form = new TForm1(nullptr);
        form->Load();
        return [] {
            delete form;
            delete InputE;
            delete Form1;
        };
    });
}
