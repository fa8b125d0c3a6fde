#include "screen/Snapshot.h"

#include "platform/FrameBufferTarget.h"
#include "platform/TerminationSignals.h"
#include "screen/SaverRun.h"

namespace vortisma {

namespace {

// Frame pacing bound to the frame buffer: it never waits and asks for the stop after the last
// frame; its effect cycle counts the frames of the whole snapshot.
class CountingPacing final : public FramePacing {
 public:
  CountingPacing(DrawingTarget& target, RunFlags& flags, const DisplaySettings& display,
                 int32_t frames, const std::function<void(int32_t)>& afterFrame)
      : target_(target), flags_(flags), display_(display), frames_(frames), afterFrame_(afterFrame) {}
  void StampFrame() override {}
  bool FrameWait() override {
    if (++drawn_ >= frames_) flags_.StopRequested = true;
    if (afterFrame_) afterFrame_(drawn_);
    if (drawn_ % 16 == 0 && TerminationSignals::Received()) flags_.StopRequested = true;
    return flags_.StopRequested;
  }
  bool EffectCycleDone() override {
    if (display_.EffectCycle <= 0) return false;
    return ++effectFrames_ == display_.EffectCycle;
  }
  void ClearDrawing() override { target_.ClearDrawing(); }

 private:
  DrawingTarget& target_;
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
  // The snapshot's own target over the frame, its view of it and its pacing.
  FrameBufferTarget target(frame);
  ViewState view;
  CountingPacing pacing(target, ctx.flags, ctx.display, frames < 1 ? 1 : frames, afterFrame);
  EngineContext engine{view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  UniverseRun run(engine, pacing, ctx.flags);
  ctx.flags.StopRequested = false;
  ctx.flags.FirstRun = false;
  StartDrawingOn(ctx, view, target);
  ApplyDisplayOverrides(overrides, ctx.display);
  InstallThemesOnFirstRun(ctx);
  if (seed) {
    ctx.rnd.Seed(*seed);
  } else {
    ctx.rnd.ReseedFromClock();
  }
  frame.Clear();
  RunUniverses(ctx, run, [&] { ApplyUniverseOverrides(overrides, ctx.universe, ctx.galaxyTypes); });
}

}  // namespace vortisma
