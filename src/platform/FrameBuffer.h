// The in-memory surface behind every window and preview: 32-bit pixels laid out as
// 0xFFRRGGBB rows (the layout of an RGB32 image), so a window can show it without converting.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Surface.h"

namespace vortisma {

class FrameBuffer final : public Surface {
 public:
  FrameBuffer() = default;
  FrameBuffer(int32_t width, int32_t height) { Resize(width, height); }

  // Sets the size; the contents become black.
  void Resize(int32_t width, int32_t height);

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetPixel(int32_t x, int32_t y, uint32_t colour) override {
    if (static_cast<uint32_t>(x) < static_cast<uint32_t>(width_) &&
        static_cast<uint32_t>(y) < static_cast<uint32_t>(height_)) {
      pixels_[static_cast<std::size_t>(y) * width_ + x] = ToRgb32(colour);
    }
  }
  void Clear() override;

  // The pixel at (x, y) as red + 256 x green + 65536 x blue; 0 outside the surface.
  uint32_t PixelAt(int32_t x, int32_t y) const;
  // Number of pixels that are not black.
  long CountLit() const;

  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }
  int32_t BytesPerLine() const { return width_ * 4; }

  static uint32_t ToRgb32(uint32_t colour) {
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
  }
  static uint32_t FromRgb32(uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
  }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace vortisma
