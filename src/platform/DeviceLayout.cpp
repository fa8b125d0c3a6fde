/*
 * Two passes over the outputs: the first finds the desktop's top-left corner and largest scale,
 * the second places each area by them; FrameOf then measures the result.
 */
#include "platform/DeviceLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vortisma {

int32_t ToDevice(int32_t logical, double scale) {
  return static_cast<int32_t>(std::lround(static_cast<double>(logical) * scale));
}

OutputAreas LayOutInDevicePixels(const std::vector<LogicalOutput>& outputs) {
  OutputAreas areas;
  if (outputs.empty()) return areas;
  int32_t x0 = INT32_MAX, y0 = INT32_MAX;
  double most = 0;
  for (const LogicalOutput& o : outputs) {
    x0 = std::min(x0, o.place.x);
    y0 = std::min(y0, o.place.y);
    most = std::max(most, o.scale);
  }
  areas.reserve(outputs.size());
  for (const LogicalOutput& o : outputs) {
    OutputArea a;
    // With 1920 logical pixels at scale 1 left of an output at scale 2, the second starts at 3840:
    // a gap, not an overlap.
    a.rect = {ToDevice(o.place.x - x0, most), ToDevice(o.place.y - y0, most),
              ToDevice(o.place.w, o.scale), ToDevice(o.place.h, o.scale)};
    a.scale = o.scale;
    // Read before the push, so true for the first alone.
    a.primary = areas.empty();
    a.name = o.name;
    areas.push_back(std::move(a));
  }
  return areas;
}

PixelRect FrameOf(const OutputAreas& areas) {
  // Measuring from 0 suffices: the layout moved the smallest x and y there.
  int32_t w = 0, h = 0;
  for (const OutputArea& a : areas) {
    w = std::max(w, a.rect.x + a.rect.w);
    h = std::max(h, a.rect.y + a.rect.h);
  }
  return {0, 0, w, h};
}

}  // namespace vortisma
