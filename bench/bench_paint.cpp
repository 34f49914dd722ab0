// The viewer's whole repaint, erase and rings, through the form's own paint path, beside a plain
// QPainter peer of the same picture and the floor of writing the frame's pixels: into images that
// no cache holds, on the display through the shown window's backing store, and, where the frame
// fits the cache, into one image painted over and over, which leaves the paint's own computation.
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "bench_main.h"
#include "bench_screen.h"
#include "class_registry.h"
#include "colors.h"
#include "frame_floor.h"
#include "ring_peer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// A form of its own, never shown, the main form, shown, and the peer's window, shown.
TForm1* hidden = nullptr;
RingPeer* peer = nullptr;

// The viewer's stored client size, and two screens' sizes.
constexpr std::pair<int, int> sizes[] = { { 536, 321 }, { 1920, 1080 }, { 3840, 2160 } };

// Sets the count as a person does, through the count dialog.
void enterCount(TForm1* form, int count)
{
    QTimer::singleShot(0, [count] {
        InputE->Edit1->SetText(QString::number(count));
        InputE->OKBtn->Click();
    });
    form->N3->Click();
}

QSize sizeOf(const benchmark::State& state)
{
    return { int(state.range(0)), int(state.range(1)) };
}

bool takeCase(benchmark::State& state, TForm1* form)
{
    const QSize size = sizeOf(state);
    const int count = int(state.range(2));
    form->SetClientWidth(size.width());
    form->SetClientHeight(size.height());
    enterCount(form, count);
    QCoreApplication::processEvents();
    if (form->ClientWidget()->size() == size && form->GetEllipseCount() == count)
        return true;
    state.SkipWithError("the form did not take the size or the count");
    return false;
}

// A count of -1 draws no ring: the erase alone; then 10 and 100 rings, and the rings that fill
// the window, one a pixel apart.
void caseSizes(benchmark::internal::Benchmark* b, bool fitsCache)
{
    long long cache = 0;
    for (const auto& level : benchmark::CPUInfo::Get().caches)
        cache = std::max<long long>(cache, level.size);
    for (const auto& [width, height] : sizes) {
        if (fitsCache && 4LL * width * height * 2 > cache)
            continue;
        for (const int count : { -1, 10, 100, std::min(width / 2, height / 2) })
            b->Args({ width, height, count });
    }
}

void allCases(benchmark::internal::Benchmark* b)
{
    caseSizes(b, false);
}

// Sizes whose frame takes at most half the largest cache.
void warmCases(benchmark::internal::Benchmark* b)
{
    caseSizes(b, true);
}

void floorSizes(benchmark::internal::Benchmark* b)
{
    for (const auto& [width, height] : sizes)
        b->Args({ width, height });
}

void BM_ViewerCold(benchmark::State& state)
{
    if (!takeCase(state, hidden))
        return;
    QWidget* client = hidden->ClientWidget();
    ColdFrames frames(client->size());
    for (auto _ : state) {
        QImage& image = frames.Next();
        client->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * frames.Bytes());
}
BENCHMARK(BM_ViewerCold)->Apply(allCases)->Unit(benchmark::kMillisecond);

void BM_PeerCold(benchmark::State& state)
{
    const QSize size = sizeOf(state);
    const int count = int(state.range(2));
    const QRgb background = ColorToRGB(hidden->Color());
    ColdFrames frames(size);
    for (auto _ : state) {
        QImage& image = frames.Next();
        QPainter painter(&image);
        PaintPeerRings(painter, size, count, background);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * frames.Bytes());
}
BENCHMARK(BM_PeerCold)->Apply(allCases)->Unit(benchmark::kMillisecond);

void BM_FloorCold(benchmark::State& state)
{
    MeasureFloor(state, sizeOf(state), false);
}
BENCHMARK(BM_FloorCold)->Apply(floorSizes)->Unit(benchmark::kMillisecond);

// One image, painted over and over: its lines stay in the cache.
void BM_ViewerWarm(benchmark::State& state)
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
BENCHMARK(BM_ViewerWarm)->Apply(warmCases)->Unit(benchmark::kMillisecond);

void BM_PeerWarm(benchmark::State& state)
{
    const QSize size = sizeOf(state);
    const int count = int(state.range(2));
    const QRgb background = ColorToRGB(hidden->Color());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintPeerRings(painter, size, count, background);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
}
BENCHMARK(BM_PeerWarm)->Apply(warmCases)->Unit(benchmark::kMillisecond);

// The shown window marked for painting where the picture lies, painted into its backing store,
// flushed and on the display.
void onScreen(benchmark::State& state, QWidget* picture)
{
    QWidget* window = picture->window();
    Raise(window);
    if (HasNativeChild(window)) {
        state.SkipWithError("the window holds a native child window");
        return;
    }
    for (auto _ : state) {
        picture->update();
        PaintPending(window);
        RoundTrip();
    }
    state.SetBytesProcessed(state.iterations() * picture->width() * picture->height() * 4);
}

void BM_ViewerOnScreen(benchmark::State& state)
{
    if (takeCase(state, Form1))
        onScreen(state, Form1->ClientWidget());
}
BENCHMARK(BM_ViewerOnScreen)->Apply(allCases)->Unit(benchmark::kMillisecond);

void BM_PeerOnScreen(benchmark::State& state)
{
    peer->SetCount(int(state.range(2)));
    if (ResizeShown(peer, int(state.range(0)), int(state.range(1))))
        onScreen(state, peer);
    else
        state.SkipWithError("the peer did not take the size");
}
BENCHMARK(BM_PeerOnScreen)->Apply(allCases)->Unit(benchmark::kMillisecond);

void BM_FloorOnScreen(benchmark::State& state)
{
    MeasureFloor(state, sizeOf(state), true);
}
BENCHMARK(BM_FloorOnScreen)->Apply(floorSizes)->Unit(benchmark::kMillisecond);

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
        peer = new RingPeer(ColorToRGB(hidden->Color()));
        peer->show();
        return [] {
            delete peer;
            delete hidden;
            delete InputE;
            delete Form1;
        };
    });
}
