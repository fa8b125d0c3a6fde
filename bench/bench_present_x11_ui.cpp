// What showing a frame costs, the X server's share included: the frames of a universe run
// (its expansion, then its tour), replayed into a hack-mode window on a private Xvfb; each
// iteration writes one frame's changed pixels (untimed) and shows it. Reported per frame:
// the program's CPU (the timed part), the X server's CPU ("server_us", from /proc), and beside them in the same run the floor ("floor_us"): one memcpy of as
// many bytes as the 8 x 8 tiles that hold the frame's changes; and the thousands of pixels
// in the tiles the engine's writes marked ("marked_kpx"). Arguments: width, height,
// stars, shared memory (1) or plain XPutImage (0).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/LookupTables.h"
#include "platform/Clock.h"
#include "platform/FrameBufferTarget.h"
#include "platform/x11/X11HostWindow.h"
#include "screen/SaverRun.h"
#include "settings/SettingsStore.h"
#include "x11/XvfbServer.h"

namespace vortisma {
namespace {

// Frames recorded and shown per benchmark: 800, 20 s at the default frame delay, unless
// VORTISMA_BENCH_FRAMES says otherwise (the short runs of the test suite).
int g_frames = 800;

class StarsBackend final : public SettingsBackend {
 public:
  explicit StarsBackend(int stars) : stars_(stars) {}
  std::optional<std::string> Read(std::string_view, std::string_view, std::string_view key) override {
    if (key == "Universe_Stars") return std::to_string(stars_);
    return std::nullopt;
  }
  bool Write(std::string_view, std::string_view, std::string_view, std::string_view) override {
    return true;
  }

 private:
  int stars_;
};

class NoEvents final : public EventPump {
 public:
  void ProcessEvents() override {}
  void WaitForEvents(int32_t) override {}
};


struct Change {
  int32_t index;
  uint32_t pixel;
};

// The frames of a seeded universe run, each as the pixels that differ from the frame before
// and the tiles the engine's writes marked (a star standing still is written again with its
// own colour), as rectangles.
struct Recording {
  std::vector<std::vector<Change>> frames;
  std::vector<std::vector<PixelRect>> marked;
  std::vector<long> tileBytes;  // bytes of the 8 x 8 tiles holding each frame's changes
};

class RecordingPacing final : public FramePacing {
 public:
  RecordingPacing(RunFlags& flags, DrawingTarget& target, FrameBuffer& frame, Recording& out)
      : flags_(flags), target_(target), frame_(frame), out_(out),
        previous_(static_cast<std::size_t>(frame.Width()) * frame.Height(), FrameBuffer::ToRgb32(0)) {}
  void StampFrame() override {}
  bool EffectCycleDone() override { return false; }
  void ClearDrawing() override { target_.ClearDrawing(); }
  bool FrameWait() override {
    const int w = frame_.Width(), h = frame_.Height();
    std::vector<Change> changes;
    std::vector<char> tiles(static_cast<std::size_t>((w + 7) / 8) * ((h + 7) / 8), 0);
    long tileCount = 0;
    for (int i = 0; i < w * h; ++i) {
      if (frame_.Data()[i] == previous_[static_cast<std::size_t>(i)]) continue;
      previous_[static_cast<std::size_t>(i)] = frame_.Data()[i];
      changes.push_back({i, frame_.Data()[i]});
      char& t = tiles[static_cast<std::size_t>((i / w) / 8) * ((w + 7) / 8) + (i % w) / 8];
      tileCount += t == 0;
      t = 1;
    }
    out_.frames.push_back(std::move(changes));
    std::vector<PixelRect> marked;
    frame_.Dirty().Take(marked, SIZE_MAX);
    out_.marked.push_back(std::move(marked));
    out_.tileBytes.push_back(tileCount * 8 * 8 * 4);
    if (static_cast<int>(out_.frames.size()) >= g_frames) flags_.StopRequested = true;
    return flags_.StopRequested;
  }

 private:
  RunFlags& flags_;
  DrawingTarget& target_;
  FrameBuffer& frame_;
  Recording& out_;
  std::vector<uint32_t> previous_;
};

const Recording& RecordingOf(int w, int h, int stars) {
  static std::map<std::tuple<int, int, int>, Recording> cache;
  auto [it, added] = cache.try_emplace({w, h, stars});
  if (!added) return it->second;
  SteadyClock clock;
  NoEvents pump;
  StarsBackend backend(stars);
  SettingsStore store(backend);
  SaverContext ctx(clock, pump, store);
  FrameBuffer frame(w, h);
  FrameBufferTarget target(frame);
  ViewState view;
  RecordingPacing pacing(ctx.flags, target, frame, it->second);
  EngineContext engine{view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  UniverseRun run(engine, pacing, ctx.flags);
  ctx.flags.FirstRun = false;
  StartDrawingOn(ctx, view, target);
  InstallThemesOnFirstRun(ctx);
  ctx.rnd.Seed(7);
  frame.Clear();
  RunUniverses(ctx, run, [] {});
  return it->second;
}

long long CpuNs(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(pid));
  long long ns = 0;
  if (std::FILE* f = std::fopen(path, "r")) {
    if (std::fscanf(f, "%lld", &ns) != 1) ns = 0;
    std::fclose(f);
  }
  return ns;
}

}  // namespace

testing::XvfbServer& Server() {
  static testing::XvfbServer server("3840x2160x24");
  return server;
}

void BM_PresentFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int stars = static_cast<int>(state.range(2));
  const Recording& rec = RecordingOf(w, h, stars);
  Display* d = XOpenDisplay(Server().Display().c_str());
  if (d == nullptr) {
    state.SkipWithError("no X server");
    return;
  }
  XSetWindowAttributes a{};
  a.override_redirect = True;
  const Window win = XCreateWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWOverrideRedirect, &a);
  XMapWindow(d, win);
  XSync(d, False);
  X11HostWindow host;
  host.UseSharedMemory(state.range(3) != 0);
  if (!host.Open(static_cast<uint32_t>(win)).empty() || !host.FitToWindow()) {
    state.SkipWithError("cannot draw into the window");
    return;
  }
  host.Present();
  host.Sync();
  std::vector<uint32_t> floorTarget(static_cast<std::size_t>(w) * h);
  FrameBuffer& frame = host.Frame();
  std::size_t next = 0;
  long long serverNs = 0, floorNs = 0, markedPixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host.ProcessEvents();
    for (const Change& c : rec.frames[next]) frame.Data()[c.index] = c.pixel;
    for (const PixelRect& r : rec.marked[next]) {
      frame.Dirty().MarkRect(r);
      markedPixels += static_cast<long long>(r.w) * r.h;
    }
    const std::size_t tileBytes = static_cast<std::size_t>(rec.tileBytes[next]);
    next = (next + 1) % rec.frames.size();
    // The floor, timed alone.
    const auto f0 = std::chrono::steady_clock::now();
    std::memcpy(floorTarget.data(), frame.Data(), tileBytes);
    benchmark::ClobberMemory();
    floorNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - f0).count();
    const long long server0 = CpuNs(Server().Pid());
    state.ResumeTiming();
    host.Present();
    state.PauseTiming();
    // The server's part of this frame is done before its CPU is read, as it is done in the
    // frame delay: the event pass then finds its word that it read the image.
    host.Sync();
    serverNs += CpuNs(Server().Pid()) - server0;
    state.ResumeTiming();
    host.ProcessEvents();
    host.AwaitPresented();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["server_us"] = serverNs / n / 1000.0;
  state.counters["floor_us"] = floorNs / n / 1000.0;
  state.counters["marked_kpx"] = markedPixels / n / 1000.0;
  state.counters["stars"] = stars;
  XDestroyWindow(d, win);
  XCloseDisplay(d);
}

}  // namespace vortisma

int main(int argc, char** argv) {
  using vortisma::g_frames;
  if (const char* frames = std::getenv("VORTISMA_BENCH_FRAMES")) g_frames = std::max(1, std::atoi(frames));
  if (vortisma::Server().Display().empty()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", vortisma::Server().Display().c_str(), 1);
  const std::vector<std::vector<int64_t>> cases = {
      {1280, 1024, 600, 1},  {1280, 1024, 2400, 1}, {1280, 1024, 9999, 1}, {1920, 1080, 600, 1},
      {1920, 1080, 2400, 1}, {1920, 1080, 9999, 1}, {1920, 1080, 2400, 0}, {3840, 2160, 600, 1},
      {3840, 2160, 2400, 1}, {3840, 2160, 9999, 1}};
  for (const auto& c : cases) {
    benchmark::RegisterBenchmark("BM_PresentFrame", vortisma::BM_PresentFrame)
        ->ArgNames({"w", "h", "stars", "shm"})
        ->Args(c)
        ->Iterations(g_frames)
        ->Unit(benchmark::kMicrosecond);
  }
  vortisma::BuildTrigTables();
  vortisma::BuildHueTable();
  vortisma::BuildColorRamp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
