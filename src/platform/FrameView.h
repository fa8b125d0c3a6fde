// A part of a frame buffer as a surface of its own: the area of one output in a frame that
// spans several, so that each output's universe draws in its own coordinates, clipped to its
// area, while one frame goes to the screen.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/FrameBuffer.h"
#include "platform/PixelRect.h"

namespace vortisma {

class FrameView final : public Surface {
 public:
  explicit FrameView(FrameBuffer& frame) : frame_(frame) {}

  // The area, in the frame's pixels; the part outside the frame counts as outside the view.
  void SetArea(const PixelRect& area) { area_ = area; }
  const PixelRect& Area() const { return area_; }
  FrameBuffer& Frame() const { return frame_; }

  int32_t Width() const override { return std::max(0, area_.w); }
  int32_t Height() const override { return std::max(0, area_.h); }
  void SetPixel(int32_t x, int32_t y, uint32_t colour) override {
    if (static_cast<uint32_t>(x) < static_cast<uint32_t>(area_.w) &&
        static_cast<uint32_t>(y) < static_cast<uint32_t>(area_.h)) {
      frame_.SetPixel(area_.x + x, area_.y + y, colour);
    }
  }
  void Clear() override { frame_.ClearRect(area_); }
  // The pixel at (x, y) of the view; 0 outside it.
  uint32_t PixelAt(int32_t x, int32_t y) const {
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(area_.w) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(area_.h)) {
      return 0;
    }
    return frame_.PixelAt(area_.x + x, area_.y + y);
  }

 private:
  FrameBuffer& frame_;
  PixelRect area_;
};

}  // namespace vortisma
