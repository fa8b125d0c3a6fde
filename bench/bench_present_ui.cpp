// What showing a frame costs: the animation's frame buffer painted into its window at each
// event pass, at 1280 x 1024 and 1920 x 1080. Run under a real X server
// (QT_QPA_PLATFORM=xcb) for the figure a user pays; offscreen it measures the painting only.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "engine/LookupTables.h"
#include "platform/Random.h"
#include "platform/qt/FrameBufferWidget.h"

namespace vortisma {
namespace {

void BM_PresentFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  FrameBufferWidget widget;
  widget.setWindowFlag(Qt::FramelessWindowHint);
  widget.setGeometry(0, 0, w, h);
  widget.show();
  QCoreApplication::processEvents();
  widget.FitBufferToWidget();
  Random rnd(3);
  // A frame's worth of stars, as a universe at the defaults draws them.
  for (int i = 0; i < 4000; ++i) {
    widget.Frame().SetPixel(static_cast<int>(rnd.Next() * w), static_cast<int>(rnd.Next() * h),
                            HueTable[static_cast<std::size_t>(rnd.Next() * 360)]);
  }
  for (auto _ : state) {
    widget.Present();
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_PresentFrame)->Args({1280, 1024})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vortisma

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vortisma::BuildHueTable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
