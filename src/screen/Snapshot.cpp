/*
 * Renders universes into a caller's frame buffer by giving the engine a FramePacing that counts
 * frames instead of waiting. CountingPacing and RunUniverses share ctx.flags: the stop set at the
 * last frame also ends the universe loop.
 */
#include "screen/Snapshot.h"

#include "platform/FrameBufferTarget.h"
#include "platform/TerminationSignals.h"
#include "screen/SaverRun.h"

namespace vortisma {

namespace {

// A drawing target over a bare frame buffer: no labels, nothing to show.

// Frame pacing that never waits and asks for the stop after the last frame.
class CountingPacing final : public FramePacing {
 public:
  // afterFrame is held by reference, so the function passed in must outlive this object.
  CountingPacing(RunFlags& flags, const DisplaySettings& display, int32_t frames,
                 const std::function<void(int32_t)>& afterFrame)
      : flags_(flags), display_(display), frames_(frames), afterFrame_(afterFrame) {}
  void StampFrame() override {}
  bool FrameWait() override {
    // With 3 frames the third call sets the stop, still hands frame 3 to afterFrame, then returns
    // true.
    if (++drawn_ >= frames_) flags_.StopRequested = true;
    if (afterFrame_) afterFrame_(drawn_);
    // Signals are polled at every 16th frame only: a run of 40 looks at frames 16 and 32.
    if (drawn_ % 16 == 0 && TerminationSignals::Received()) flags_.StopRequested = true;
    return flags_.StopRequested;
  }
  bool EffectCycleDone() override {
    // An EffectCycle of 0 or less turns the cycle off, and nothing is counted.
    if (display_.EffectCycle <= 0) return false;
    return ++effectFrames_ == display_.EffectCycle;
  }

 private:
  RunFlags& flags_;
  const DisplaySettings& display_;
  int32_t frames_;
  const std::function<void(int32_t)>& afterFrame_;
  int32_t drawn_ = 0;
  int32_t effectFrames_ = 0;
};

}  // namespace

void RenderSnapshot(SaverContext& ctx, FrameBuffer& frame, int32_t frames,
                    std::optional<uint64_t> seed, const RunOverrides& overrides,
                    const std::function<void(int32_t)>& afterFrame) {
  FrameBufferTarget target(frame);
  CountingPacing pacing(ctx.flags, ctx.display, frames < 1 ? 1 : frames, afterFrame);
  EngineContext engine{ctx.view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  UniverseRun run(engine, pacing, ctx.flags);
  // A stop left from an earlier run would keep RunUniverses from drawing at all.
  ctx.flags.StopRequested = false;
  ctx.flags.FirstRun = false;
  StartDrawingOn(ctx, target);
  // Comes after StartDrawingOn, whose loading of the stored settings would overwrite the
  // overrides.
  ApplyDisplayOverrides(overrides, ctx.display);
  InstallThemesOnFirstRun(ctx);
  if (seed) {
    ctx.rnd.Seed(*seed);
  } else {
    ctx.rnd.ReseedFromClock();
  }
  frame.Clear();
  RunUniverses(ctx, run, [&] { ApplyUniverseOverrides(overrides, ctx.universe, ctx.galaxyTypes); });
  // The target is local to this call, so the view must not keep pointers to it.
  ctx.view.DrawDC = nullptr;
  ctx.view.DrawHost = ctx.view.DrawTarget = nullptr;
}

}  // namespace vortisma
