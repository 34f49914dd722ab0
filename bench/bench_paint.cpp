// The viewer's whole repaint, erase and rings, through the form's own paint path: into images
// that no cache holds, on the display through the shown form's backing store, and into one image
// that stays in the cache, which leaves the paint's own computation.
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "bench_main.h"
#include "bench_screen.h"
#include "class_registry.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <climits>
#include <vector>

namespace {

// A form of its own, never shown, and the main form, shown.
TForm1* hidden = nullptr;

// Sets the count as a person does, through the count dialog.
void enterCount(TForm1* form, int count)
{
    QTimer::singleShot(0, [count] {
        InputE->Edit1->SetText(QString::number(count));
        InputE->OKBtn->Click();
    });
    form->N3->Click();
}

bool takeCase(benchmark::State& state, TForm1* form)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const int count = int(state.range(2));
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    enterCount(form, count);
    QCoreApplication::processEvents();
    if (form->ClientWidget()->size() == QSize(width, height) && form->GetEllipseCount() == count)
        return true;
    state.SkipWithError("the form did not take the size or the count");
    return false;
}

// A count of -1 draws no ring: the erase alone, which the other cases are compared with.
void repaintCases(benchmark::internal::Benchmark* b)
{
    for (const auto& [width, height] : { std::pair { 536, 321 }, std::pair { 3840, 2160 } }) {
        for (const int count : { -1, 1, 10, std::min(width / 2, height / 2), INT_MAX })
            b->Args({ width, height, count });
    }
}

// Enough images that together they are four times the largest cache, so that each paint finds
// its image's lines in memory, as a window's first paint does.
std::size_t coldImages(qsizetype imageBytes)
{
    long long cache = 0;
    for (const auto& level : benchmark::CPUInfo::Get().caches)
        cache = std::max<long long>(cache, level.size);
    return std::size_t(std::max<long long>(2, 4 * cache / imageBytes + 1));
}

void BM_RepaintCold(benchmark::State& state)
{
    if (!takeCase(state, hidden))
        return;
    QWidget* client = hidden->ClientWidget();
    const QImage first(client->size(), QImage::Format_RGB32);
    std::vector<QImage> images(coldImages(first.sizeInBytes()), first);
    for (QImage& image : images)
        image.fill(Qt::gray);
    std::size_t next = 0;
    for (auto _ : state) {
        QImage& image = images[next];
        next = (next + 1) % images.size();
        client->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * first.sizeInBytes());
}
BENCHMARK(BM_RepaintCold)->Apply(repaintCases)->Unit(benchmark::kMillisecond);

// One image, painted over and over: its lines stay in the cache as far as it fits.
void BM_RepaintWarm(benchmark::State& state)
{
    if (!takeCase(state, hidden))
        return;
    QWidget* client = hidden->ClientWidget();
    QImage image(client->size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (auto _ : state) {
        client->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
}
BENCHMARK(BM_RepaintWarm)->Apply(repaintCases)->Unit(benchmark::kMillisecond);

// The shown form's whole client area marked for painting, painted into its backing store,
// flushed and on the display.
void BM_RepaintOnScreen(benchmark::State& state)
{
    if (!takeCase(state, Form1))
        return;
    QWidget* client = Form1->ClientWidget();
    QWidget* window = client->window();
    Raise(window);
    for (auto _ : state) {
        client->update();
        PaintPending(window);
        RoundTrip();
    }
    state.SetBytesProcessed(state.iterations() * client->width() * client->height() * 4);
}
BENCHMARK(BM_RepaintOnScreen)->Apply(repaintCases)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        Application->CreateForm(Form1);
        Application->CreateForm(InputE);
        Form1->Show();
        // NOTE: a form of its own, without a native window, takes its size at once; a hidden
        // main form takes it only when shown.
        hidden = new TForm1(nullptr);
        hidden->Load(FindClass);
        return [] {
            delete hidden;
            delete InputE;
            delete Form1;
        };
    });
}
