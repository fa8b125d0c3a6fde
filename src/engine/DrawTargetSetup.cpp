/*
 * Points a view at a surface and derives the projection constants from its size. Both
 * SetDrawTarget overloads end in DeriveView, which can apply the preview defaults and reseeds the
 * generator; BindView does neither and takes its focal length directly. On every path the width
 * and height must be in the view before the constants are derived.
 */
#include "engine/DrawTargetSetup.h"

#include "common/Rounding.h"

namespace vortisma {

void DeriveViewConstants(ViewState& view, float focalLength) {
  view.CenterX = RoundToInt32(view.ScreenWidth * 0.5);  // ties to even: 101 gives 50
  view.CenterY = RoundToInt32(view.ScreenHeight * 0.5);
  if (view.ScreenWidth != 0) {  // an empty surface keeps the ratio it had
    view.AspectRatio =
        static_cast<float>(static_cast<double>(view.ScreenHeight) / view.ScreenWidth);
  }
  // Builds on the rounded centre from above: 640 x 480 at focal length 1.5 gives centre 320, 240
  // and scales 480 and 360.
  view.ProjScaleX = focalLength * static_cast<float>(view.CenterX);
  view.ProjScaleY = focalLength * static_cast<float>(view.CenterY);
}

void BindView(ViewState& view, DrawingTarget& target, float focalLength) {
  view.DrawDC = &target.DrawSurface();
  view.ScreenWidth = target.DrawWidth();
  view.ScreenHeight = target.DrawHeight();
  DeriveViewConstants(view, focalLength);
}

namespace {

void DeriveView(ViewState& view, DisplaySettings& display, Random& rnd, bool previewDefaults) {
  // Has to come before DeriveViewConstants, which reads FocalLength; the caller's display settings
  // stay changed afterwards.
  if (previewDefaults) {
    display.PixelSize = 1;
    display.FocalLength = 1.0f;
    display.TimeDelay = 32;
  }
  DeriveViewConstants(view, display.FocalLength);
  rnd.ReseedFromClock();
}

}  // namespace

void SetDrawTarget(ViewState& view, DisplaySettings& display, Random& rnd, DrawingTarget& target,
                   bool previewDefaults) {
  view.DrawDC = &target.DrawSurface();
  view.ScreenWidth = target.DrawWidth();
  view.ScreenHeight = target.DrawHeight();
  target.ClearDrawing();
  DeriveView(view, display, rnd, previewDefaults);
}

void SetDrawTarget(ViewState& view, DisplaySettings& display, Random& rnd, Surface& surface,
                   bool previewDefaults) {
  view.DrawDC = &surface;
  DeriveView(view, display, rnd, previewDefaults);
}

}  // namespace vortisma
