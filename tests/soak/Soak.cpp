// The soak: the universe animation headless for many frames, with settings drawn at random
// from the full range of every field (and now and then outside it) and changed every few
// thousand frames, on a clock that crosses the wraps of the 32-bit millisecond tick (2^31
// and 2^32 ms). Meant to run under the sanitizers (`./dev soak [FRAMES]`), which end it at
// the first report; it checks the rest itself and ends by itself so that the leak check runs:
//   - every point reaching the surface is on it, or far off it (never a garbage coordinate),
//     with a colour of 24 bits;
//   - each frame waits exactly its frame delay, across the wraps too;
//   - the message line is refreshed every 3000 ms, never sooner, never later;
//   - the 1000 ms pointer guard ignores movements within 1000 ms and only those.
// Exit status 0 when every check held; 1 with a line on standard error at the first that
// did not.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/model/NumericFieldTable.h"
#include "engine/LookupTables.h"
#include "engine/PixelRounding.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Random.h"
#include "screen/DisplaySetup.h"
#include "screen/FramePacer.h"
#include "screen/InputRules.h"
#include "settings/DisplaySettingsTable.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/NumberText.h"
#include "settings/UniverseSettingsTable.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "universe/UniverseLoop.h"

namespace vortisma {
namespace {

[[noreturn]] void Fail(const std::string& what, uint64_t frame) {
  std::fprintf(stderr, "soak: frame %llu: %s\n", static_cast<unsigned long long>(frame), what.c_str());
  std::exit(1);
}

uint64_t g_frame = 0;

// The time as the soak knows it (64 bits) and as the program sees it (32 bits, wrapping).
class SoakClock final : public Clock {
 public:
  uint32_t TickCount() override { return static_cast<uint32_t>(now); }
  uint64_t now = 0;
};

// Sleeping advances the clock by exactly the time asked for.
class SoakPump final : public EventPump {
 public:
  explicit SoakPump(SoakClock& clock) : clock_(clock) {}
  void ProcessEvents() override {}
  void WaitForEvents(int32_t maxMs) override {
    if (maxMs < 0) Fail("a wait of " + std::to_string(maxMs) + " ms", g_frame);
    clock_.now += static_cast<uint64_t>(maxMs);
  }

 private:
  SoakClock& clock_;
};

// Counts the points drawn and checks each.
class CheckingSurface final : public Surface {
 public:
  CheckingSurface(int32_t w, int32_t h) : w_(w), h_(h) {}
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  void SetPixel(int32_t x, int32_t y, uint32_t colour) override {
    ++points;
    if (colour > 0xFFFFFFu) Fail("colour " + std::to_string(colour), g_frame);
    const auto sane = [](int32_t v) {
      return (v > -(1 << 30) && v < (1 << 30)) || (v > kOffSurface - 64 && v < kOffSurface + 64);
    };
    if (!sane(x) || !sane(y)) {
      Fail("point " + std::to_string(x) + "," + std::to_string(y) + " from no real coordinate", g_frame);
    }
    if (x >= 0 && y >= 0 && x < w_ && y < h_) ++onSurface;
  }
  void Clear() override {}
  uint64_t points = 0;
  uint64_t onSurface = 0;

 private:
  int32_t w_, h_;
};

class SoakTarget final : public DrawingTarget {
 public:
  explicit SoakTarget(CheckingSurface& surface) : surface_(surface) {}
  Surface& DrawSurface() override { return surface_; }
  int32_t DrawWidth() const override { return surface_.Width(); }
  int32_t DrawHeight() const override { return surface_.Height(); }
  void ClearDrawing() override {}
  void Present() override {}
  void SetMessageCaption(const std::string&) override { ++captions; }
  void PlaceMessage(int32_t, int32_t) override {}
  int32_t InfoHeight() const override { return 19; }
  void ShowInfo(const std::string&, uint32_t, int32_t, int32_t, int32_t) override {}
  void HideInfo() override {}
  uint64_t captions = 0;

 private:
  CheckingSurface& surface_;
};

// The real pacer, watched: every frame's wait, the message refreshes and the pointer guard.
class WatchedPacing final : public FramePacing {
 public:
  WatchedPacing(FramePacer& pacer, SoakClock& clock, SoakTarget& target, RunFlags& flags,
                DisplaySettings& display, Random& rnd)
      : pacer_(pacer), clock_(clock), target_(target), flags_(flags), display_(display), rnd_(rnd) {}

  void StartSegment(uint64_t frames) {
    segmentEnd_ = g_frame + frames;
    guard.Park(clock_.TickCount());
    lastPark_ = clock_.now;
    lastRefresh_ = 0;
  }
  void StampFrame() override {
    pacer_.StampFrame();
    stamp_ = clock_.now;
  }
  bool FrameWait() override {
    const uint64_t before = target_.captions;
    const bool stop = pacer_.FrameWait();
    ++g_frame;
    const uint64_t now = clock_.now;
    const int64_t delay = display_.TimeDelay;
    const uint64_t waited = now - stamp_;
    if (!stop && delay > 0 && waited != static_cast<uint64_t>(delay)) {
      Fail("waited " + std::to_string(waited) + " ms for a delay of " + std::to_string(delay), g_frame);
    }
    if (target_.captions != before) {
      if (lastRefresh_ != 0 && now - lastRefresh_ < 3000) Fail("message refreshed early", g_frame);
      lastRefresh_ = now;
      ++refreshes;
    } else if (lastRefresh_ != 0 && delay > 0 && now - lastRefresh_ > 3000 + static_cast<uint64_t>(delay)) {
      Fail("no message refresh for " + std::to_string(now - lastRefresh_) + " ms", g_frame);
    }
    if (lastRefresh_ == 0 && target_.captions != before) lastRefresh_ = now;
    if (rnd_.Next() < 0.02f) {
      // A pointer movement far from the park point, as in the installed saver.
      const bool ends = guard.Examine(RunModeSaver, clock_.TickCount(), 320, 200, 10, 10);
      const bool expected = now - lastPark_ >= 1000;
      if (ends != expected) {
        Fail("pointer guard said " + std::to_string(ends) + " " + std::to_string(now - lastPark_) +
                 " ms after the park", g_frame);
      }
      if (expected) lastPark_ = now;
      ++examined;
    }
    if (now >= (1ull << 31) && stamp_ < (1ull << 31)) crossed31 = true;
    if (now >= (1ull << 32) && stamp_ < (1ull << 32)) crossed32 = true;
    if (g_frame >= segmentEnd_) flags_.StopRequested = true;
    return stop || flags_.StopRequested;
  }
  bool EffectCycleDone() override { return pacer_.EffectCycleDone(); }
  void ClearDrawing() override { pacer_.ClearDrawing(); }

  MouseMoveRule guard;
  uint64_t refreshes = 0, examined = 0;
  bool crossed31 = false, crossed32 = false;

 private:
  FramePacer& pacer_;
  SoakClock& clock_;
  SoakTarget& target_;
  RunFlags& flags_;
  DisplaySettings& display_;
  Random& rnd_;
  uint64_t stamp_ = 0, lastPark_ = 0, lastRefresh_ = 0, segmentEnd_ = 0;
};

// A stored text for a numeric value in [low, high]: mostly inside, now and then beyond
// either end or not a number at all, so that the clamps and defaults get their turn.
std::string RandomNumberText(Random& rnd, float low, float high, bool whole) {
  const float pick = rnd.Next();
  if (pick < 0.01f) return "garbage";
  double v = low + (static_cast<double>(high) - low) * rnd.Next();
  if (pick < 0.03f) v = low - (high - low + 1) * rnd.Next();
  else if (pick < 0.05f) v = high + (high - low + 1) * rnd.Next();
  else if (pick < 0.10f) v = rnd.Next() < 0.5f ? low : high;
  if (whole) v = static_cast<double>(static_cast<long long>(v));
  return FormatDouble(v).value_or("0");
}

void RandomSettings(testing::MemorySettingsBackend& backend, Random& rnd, bool slowFrames) {
  backend.values.clear();
  for (const NumericFieldEntry& entry : NumericFields()) {
    if (entry.setting.empty()) continue;
    const NumericBounds b = LeavingBounds(entry);
    const bool whole = entry.leaveKind != NumericSingle;
    if (entry.record == FieldRecord::GalaxyType) {
      for (int i = 0; i < kGalaxyTypeCount; ++i) {
        backend.Set(GalaxyTypeSection(i), entry.setting, RandomNumberText(rnd, b.low, b.high, whole));
      }
    } else if (entry.record == FieldRecord::Universe) {
      backend.Set(kUniverseSection, entry.setting, RandomNumberText(rnd, b.low, b.high, whole));
    } else if (const auto* field = DisplaySettingOf(entry)) {
      backend.Set(field->section, entry.setting, RandomNumberText(rnd, b.low, b.high, whole));
    }
  }
  // The lists and check boxes.
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    const std::string section = GalaxyTypeSection(i);
    backend.Set(section, "Galaxy_ColorComp", RandomNumberText(rnd, 0, 4, true));
    backend.Set(section, "Galaxy_Profile", RandomNumberText(rnd, 0, 6, true));
    backend.Set(section, "_UniGalPct", RandomNumberText(rnd, 0, 100, true));
    backend.Set(section, "_UniGalName", "Soak " + std::to_string(i));
  }
  backend.Set(kUniverseSection, "Universe_GVisit", RandomNumberText(rnd, 0, 1, true));
  backend.Set(kUniverseSection, "Universe_Profile", RandomNumberText(rnd, 0, 6, true));
  backend.Set("General", "LockMessage", "Soaking");
  // Frames that take time, so that the clock moves across a wrap.
  if (slowFrames) backend.Set("Advanced", "Adv_TimeDelay", RandomNumberText(rnd, 20, 200, true));
}

int Soak(uint64_t totalFrames) {
  BuildTrigTables();
  BuildHueTable();
  BuildColorRamp();

  SoakClock clock;
  SoakPump pump(clock);
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  RunFlags flags;
  ViewState view;
  DisplaySettings display;
  UniverseSettings universe;
  GalaxyTypes types{};
  Random rnd(20240531);
  Random settingsRnd(7);
  CheckingSurface surface(320, 200);
  SoakTarget target(surface);
  int32_t effectFrames = 0;
  LabelRefresh labels(clock, flags, display);
  FramePacer pacer(clock, pump, flags, display, effectFrames, &target);
  pacer.RefreshLabels(labels, &target);
  WatchedPacing pacing(pacer, clock, target, flags, display, settingsRnd);
  EngineContext engine{view, display, universe, types, rnd};

  // The first half starts 20 s before 2^31 ms, the second 20 s before 2^32 ms.
  clock.now = (1ull << 31) - 20000;
  bool secondHalf = false;
  uint64_t segments = 0;
  while (g_frame < totalFrames) {
    bool slow = segments == 0;
    if (!secondHalf && g_frame >= totalFrames / 2) {
      secondHalf = true;
      slow = true;
      clock.now = (1ull << 32) - 20000;
    }
    RandomSettings(backend, settingsRnd, slow);
    LoadDisplaySettings(store, display, view, target);
    labels.ResetMessage(target);
    flags.StopRequested = false;
    const uint64_t frames = std::min<uint64_t>(2000 + static_cast<uint64_t>(settingsRnd.Next() * 3000),
                                               totalFrames - g_frame);
    pacing.StartSegment(frames);
    LoadUniverseSettings(store, universe, types);
    UniverseRun run(engine, pacing, flags);
    PrepareUniverseRun(run);
    RunUniverse(run);
    ++segments;
  }
  std::printf("soak: %llu frames in %llu settings, %llu points drawn (%llu on the surface), "
              "%llu message refreshes, %llu pointer checks; ticks crossed 2^31: %s, 2^32: %s\n",
              static_cast<unsigned long long>(g_frame), static_cast<unsigned long long>(segments),
              static_cast<unsigned long long>(surface.points),
              static_cast<unsigned long long>(surface.onSurface),
              static_cast<unsigned long long>(pacing.refreshes),
              static_cast<unsigned long long>(pacing.examined), pacing.crossed31 ? "yes" : "no",
              pacing.crossed32 ? "yes" : "no");
  if (totalFrames >= 10000 && (!pacing.crossed31 || !pacing.crossed32)) {
    std::fprintf(stderr, "soak: the clock did not cross both wraps\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vortisma

int main(int argc, char** argv) {
  const unsigned long long frames = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000ull;
  return vortisma::Soak(frames);
}
