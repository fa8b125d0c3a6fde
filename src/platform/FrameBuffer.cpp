#include "platform/FrameBuffer.h"

#include <algorithm>

namespace vortisma {

void FrameBuffer::Resize(int32_t width, int32_t height) {
  width_ = std::max<int32_t>(0, width);
  height_ = std::max<int32_t>(0, height);
  own_.assign(static_cast<std::size_t>(width_) * height_, ToRgb32(0));
  own_.shrink_to_fit();
  pixels_ = own_.data();
  ResetLit();
  dirty_.Resize(width_, height_);
}

void FrameBuffer::Attach(uint32_t* pixels, int32_t width, int32_t height) {
  own_.clear();
  own_.shrink_to_fit();
  const bool usable = pixels != nullptr && width > 0 && height > 0;
  width_ = usable ? width : 0;
  height_ = usable ? height : 0;
  pixels_ = usable ? pixels : nullptr;
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_, ToRgb32(0));
  ResetLit();
  dirty_.Resize(width_, height_);
}

void FrameBuffer::ResetLit() {
  lit_.assign((static_cast<std::size_t>(width_) * height_ + 63) / 64, 0);
  lit_.shrink_to_fit();
}

void FrameBuffer::Clear() {
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_, ToRgb32(0));
  std::fill(lit_.begin(), lit_.end(), 0);
  dirty_.MarkAll();
}

uint32_t FrameBuffer::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return FromRgb32(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

long FrameBuffer::CountLit() const {
  const uint32_t black = ToRgb32(0);
  return static_cast<long>(std::count_if(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_,
                                         [black](uint32_t p) { return p != black; }));
}

}  // namespace vortisma
