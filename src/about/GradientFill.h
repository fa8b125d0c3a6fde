// The stepped colour gradients behind the welcome and credits screens: bands, nested
// rectangles, rectangles from a corner or concentric discs, painted over a whole canvas.
#pragma once
#include <cstdint>
#include <optional>

#include "about/Canvas.h"

namespace vortisma {

// Paints `steps` shapes of layout `mode` (0..7; any other draws nothing) over the whole of
// target in its own scale, from fromColor outside towards toColor. The discs of mode 7 are
// centred at (centerX, centerY), the middle of the area when omitted. The target's drawing
// mode, fill style and fill colour are as before afterwards.
void GradientFill(Canvas& target, uint32_t fromColor, uint32_t toColor, int16_t steps, int16_t mode,
                  std::optional<float> centerX = std::nullopt, std::optional<float> centerY = std::nullopt);

}  // namespace vortisma
