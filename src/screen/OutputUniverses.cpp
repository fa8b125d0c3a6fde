#include "screen/OutputUniverses.h"

#include <algorithm>
#include <cstdlib>

#include "engine/EngineContext.h"
#include "engine/FramePacing.h"
#include "platform/Fiber.h"
#include "screen/AreaTarget.h"
#include "screen/DisplaySetup.h"
#include "universe/UniverseLoop.h"
#include "universe/UniverseRun.h"

namespace vortisma {

namespace {

// How long a turn with no universe to run sleeps in the event loop.
constexpr int64_t kIdleWaitMs = 1000;

// A seed of its own for each output's generator, drawn from the program's: outputs that
// start in the same instant still get different universes.
uint64_t DrawSeed(Random& rnd) {
  uint64_t seed = 0;
  for (int i = 0; i < 3; ++i) seed = (seed << 24) ^ static_cast<uint64_t>(rnd.Next() * 16777216.0f);
  return seed;
}

}  // namespace

// One output's universe: its engine state with its own view of its area, its pacing bound to
// that area (a frame wait hands the turn back) and the fiber its loops run in.
struct OutputUniverses::Output final : public FramePacing {
  Output(SaverContext& ctx, DrawingTarget& window, FrameBuffer& frame, std::function<void()>& beforeEach)
      : ctx(ctx),
        beforeEach(beforeEach),
        target(frame, window),
        engine{view, display, universe, types, rnd},
        run(engine, *this, flags),
        fiber([this] { Body(); }) {}

  void StampFrame() override { lastFrameTick = ctx.clock.TickCount(); }
  bool FrameWait() override {
    ++frames;
    fiber.Yield();
    return flags.StopRequested;
  }
  bool EffectCycleDone() override {
    if (display.EffectCycle <= 0) return false;
    ++effectFrames;
    return effectFrames == display.EffectCycle;
  }
  void ClearDrawing() override { target.ClearDrawing(); }

  // Its frame time has come: the delay since the start of its last frame is over.
  bool Due(uint32_t now) const {
    return !fiber.Started() || TickDistance(now, lastFrameTick) >= display.TimeDelay;
  }

  void Body() {
    do {
      restart = false;
      flags.StopRequested = false;
      LoadDisplaySettings(ctx.store, display, view, target);
      while (!flags.StopRequested) {
        effectFrames = 0;
        LoadUniverseSettings(ctx.store, universe, types);
        target.ClearDrawing();
        ++begun;
        if (beforeEach) beforeEach();
        RunUniverse(run);
      }
    } while (restart);
  }

  SaverContext& ctx;
  std::function<void()>& beforeEach;
  AreaTarget target;
  ViewState view;
  DisplaySettings display;
  UniverseSettings universe;
  GalaxyTypes types{};
  Random rnd;
  RunFlags flags;
  EngineContext engine;
  UniverseRun run;
  Fiber fiber;
  uint32_t lastFrameTick = 0;
  int32_t effectFrames = 0;
  bool restart = false;
  long begun = 0;
  long frames = 0;
};

OutputUniverses::OutputUniverses(SaverContext& ctx, DrawingTarget& window, FrameBuffer& frame,
                                 std::function<void()> beforeEach)
    : ctx_(ctx), window_(window), frame_(frame), beforeEach_(std::move(beforeEach)) {}

OutputUniverses::~OutputUniverses() { EndAll(); }

void OutputUniverses::Arrange(const OutputAreas& areas, bool restartAll) {
  std::vector<std::unique_ptr<Output>> kept;
  for (const OutputArea& area : areas) {
    if (area.rect.Empty()) continue;
    auto same = std::find_if(outputs_.begin(), outputs_.end(), [&](const auto& o) {
      return o && o->target.Area().name == area.name;
    });
    std::unique_ptr<Output> o;
    if (same != outputs_.end()) {
      o = std::move(*same);
      const OutputArea& was = o->target.Area();
      const bool resized = was.rect.w != area.rect.w || was.rect.h != area.rect.h || was.scale != area.scale;
      if ((restartAll || resized) && o->fiber.Started() && !o->fiber.Ended()) {
        // A new universe at the new size, from the frame wait it stands in.
        o->restart = true;
        o->flags.StopRequested = true;
      }
    } else {
      o = std::make_unique<Output>(ctx_, window_, frame_, beforeEach_);
      o->flags.RunMode = ctx_.flags.RunMode;
      o->flags.FirstRun = ctx_.flags.FirstRun;
      o->rnd.Seed(DrawSeed(ctx_.rnd));
    }
    o->target.SetArea(area);
    kept.push_back(std::move(o));
  }
  // The outputs that are gone end their universes.
  for (auto& o : outputs_) {
    if (o) End(*o);
  }
  outputs_ = std::move(kept);
  auto labelled = std::find_if(outputs_.begin(), outputs_.end(),
                               [](const auto& o) { return o->target.Area().primary; });
  if (labelled == outputs_.end()) labelled = outputs_.begin();
  for (auto& o : outputs_) o->target.SetLabels(o == *labelled);
}

DrawingTarget* OutputUniverses::LabelTarget() {
  for (auto& o : outputs_) {
    if (o->target.Labels()) return &o->target;
  }
  return nullptr;
}

const OutputArea* OutputUniverses::LabelArea() const {
  for (const auto& o : outputs_) {
    if (o->target.Labels()) return &o->target.Area();
  }
  return nullptr;
}

void OutputUniverses::Turn(Output& o) {
  if (o.fiber.Ended()) return;
  o.fiber.Resume();
}

void OutputUniverses::End(Output& o) {
  o.restart = false;
  o.flags.StopRequested = true;
  // Started: it stands in a frame wait, from which it unwinds; never started: nothing to do.
  while (o.fiber.Started() && !o.fiber.Ended()) o.fiber.Resume();
}

void OutputUniverses::EndAll() {
  for (auto& o : outputs_) End(*o);
  outputs_.clear();
}

DrawingTarget& OutputUniverses::Labels() {
  DrawingTarget* labels = LabelTarget();
  return labels != nullptr ? *labels : window_;
}

void OutputUniverses::ResetMessage() { ctx_.labels.ResetMessage(Labels()); }

void OutputUniverses::Run() {
  // While the universes run, their labels are the ones shown: a preview opened over them
  // (the Properties dialog's) refreshes them as this loop does.
  const LabelsShown shown(ctx_.labels, &Labels());
  while (!ctx_.flags.StopRequested) {
    const uint32_t now = ctx_.clock.TickCount();
    for (auto& o : outputs_) {
      if (o->Due(now)) Turn(*o);
      if (ctx_.flags.StopRequested) break;
    }
    // Show what was drawn, then sleep in the event loop until the next frame is due.
    window_.Present();
    ctx_.pump.ProcessEvents();
    for (;;) {
      if (ctx_.flags.StopRequested) break;
      const uint32_t t = ctx_.clock.TickCount();
      int64_t wait = INT32_MAX;
      for (const auto& o : outputs_) {
        if (o->fiber.Ended()) continue;
        wait = std::min<int64_t>(wait, o->Due(t) ? 0 : o->display.TimeDelay - TickDistance(t, o->lastFrameTick));
      }
      if (wait <= 0) break;
      // No universe at all (no output to show one on): only events, until one comes.
      ctx_.pump.WaitForEvents(static_cast<int32_t>(std::min<int64_t>(wait, kIdleWaitMs)));
      if (wait > kIdleWaitMs) break;
    }
    // Whatever comes next draws again.
    window_.AwaitPresented();
    // Every 3000 ms the message and, on a first run, the help line.
    ctx_.labels.Refresh(&Labels());
  }
}

long OutputUniverses::UniversesBegun(std::size_t i) const { return outputs_.at(i)->begun; }

long OutputUniverses::FramesDrawn(std::size_t i) const { return outputs_.at(i)->frames; }

const OutputArea& OutputUniverses::AreaOf(std::size_t i) const { return outputs_.at(i)->target.Area(); }

}  // namespace vortisma
