// A galaxy preview's own run: its view of the preview's box and its pacing bound to the box,
// over the program's settings records and generator. Its frame waits refresh the labels it is
// given (the animation window's, when the preview runs over it) as that window's own would.
#pragma once
#include "engine/EngineContext.h"
#include "engine/ViewState.h"
#include "platform/DrawingTarget.h"
#include "screen/FramePacer.h"
#include "screen/SaverContext.h"

namespace vortisma {

struct PreviewRun {
  // display: the settings the preview paces and projects by (the program's for the
  // Properties dialog, the welcome screen's own); labels: null for none.
  PreviewRun(SaverContext& ctx, DisplaySettings& display, DrawingTarget& box, DrawingTarget* labels)
      : pacer(ctx.clock, ctx.pump, ctx.flags, display, ctx.EffectFrameCount, &box),
        engine{view, display, ctx.universe, ctx.galaxyTypes, ctx.rnd} {
    pacer.RefreshLabels(ctx.labels, labels);
  }
  PreviewRun(const PreviewRun&) = delete;
  PreviewRun& operator=(const PreviewRun&) = delete;

  ViewState view;
  FramePacer pacer;
  EngineContext engine;
};

}  // namespace vortisma
