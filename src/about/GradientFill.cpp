/*
 * Asks the engine for one shape and one colour per step and paints them in order, so later shapes
 * cover earlier ones. A step count of zero or less paints nothing.
 */
#include "about/GradientFill.h"

#include "engine/GradientSteps.h"

namespace vortisma {

void GradientFill(Canvas& target, uint32_t fromColor, uint32_t toColor, int16_t steps, int16_t mode,
                  std::optional<float> centerX, std::optional<float> centerY) {
  const ScaleArea area{target.ScaleLeft(), target.ScaleTop(), target.ScaleWidth(), target.ScaleHeight()};
  const float cx = centerX.value_or(area.left + 0.5f * area.width);
  const float cy = centerY.value_or(area.top + 0.5f * area.height);
  const float maxRadius = mode == kGradientDiscs ? GradientMaxRadius(area, cx, cy) : 0.0f;

  // Copy mode is needed because exclusive or would mix overlapping shapes. The line width is not
  // changed, so disc outlines use the target's own.
  const DrawMode savedMode = target.Mode();
  const FillStyle savedFill = target.Fill();
  const uint32_t savedFillColor = target.FillColor();
  target.SetMode(DrawMode::CopyPen);
  target.SetFill(FillStyle::Solid);

  GradientColours colours(fromColor, toColor, steps);
  for (int16_t i = 0; i < steps; ++i) {
    const auto shape = GradientStepShape(area, steps, mode, i, cx, cy, maxRadius);
    if (!shape) break;
    const uint32_t colour = colours.Step(i);
    if (shape->disc) {
      // Outline and filling share the colour, so a disc shows no rim.
      target.SetFillColor(colour);
      target.DrawCircle(shape->cx, shape->cy, shape->radius, colour);
    } else {
      target.FillBox(shape->x1, shape->y1, shape->x2, shape->y2, colour);
    }
  }

  target.SetMode(savedMode);
  target.SetFill(savedFill);
  target.SetFillColor(savedFillColor);
}

}  // namespace vortisma
