// Making a window, a picture box or a bare surface the one the engine draws into, and
// deriving the view constants (centre, projection scales, aspect ratio) from its size.
#pragma once
#include "engine/ViewState.h"
#include "platform/DrawingTarget.h"
#include "platform/Random.h"
#include "platform/Surface.h"
#include "settings/DisplaySettings.h"

namespace vortisma {

// The view constants of a surface of view.ScreenWidth x view.ScreenHeight pixels: the centre
// (half of each, ties to even), the aspect ratio (kept when the width is 0) and the
// projection scales for the focal length.
void DeriveViewConstants(ViewState& view, float focalLength);

// Binds view to target's surface, sized by its drawing area, with the view constants for
// the focal length; nothing is drawn.
void BindView(ViewState& view, DrawingTarget& target, float focalLength);

// Binds view to target's surface, sized by its drawing area, and clears it. With
// previewDefaults the display settings become PixelSize 1, FocalLength 1, TimeDelay 32.
// Reseeds rnd from the clock.
void SetDrawTarget(ViewState& view, DisplaySettings& display, Random& rnd, DrawingTarget& target,
                   bool previewDefaults);

// Binds view to surface, whose size the caller has already put into view.ScreenWidth and
// view.ScreenHeight (a foreign window, say); the surface is not cleared.
void SetDrawTarget(ViewState& view, DisplaySettings& display, Random& rnd, Surface& surface,
                   bool previewDefaults);

}  // namespace vortisma
