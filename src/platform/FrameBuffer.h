// The in-memory surface behind every window and preview: 32-bit pixels laid out as
// 0xFFRRGGBB rows (the layout of an RGB32 image), so a window can show it without converting.
// The pixels live in the buffer's own memory, or in memory its window provides (an image the
// X server reads), so that what the engine draws is what is sent. Every write that changes a
// pixel marks its tile, so a window can send only what changed.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/DirtyTiles.h"
#include "platform/Surface.h"

namespace vortisma {

class FrameBuffer final : public Surface {
 public:
  FrameBuffer() = default;
  FrameBuffer(int32_t width, int32_t height) { Resize(width, height); }
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // Sets the size, in the buffer's own memory; the contents become black and all changed.
  void Resize(int32_t width, int32_t height);
  // Uses width x height pixels at `pixels` (rows of `width`), which the caller keeps alive
  // until the next Resize or Attach; the contents become black and all changed.
  void Attach(uint32_t* pixels, int32_t width, int32_t height);

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetPixel(int32_t x, int32_t y, uint32_t colour) override {
    if (static_cast<uint32_t>(x) < static_cast<uint32_t>(width_) &&
        static_cast<uint32_t>(y) < static_cast<uint32_t>(height_)) {
      uint32_t& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
      const uint32_t v = ToRgb32(colour);
      dirty_.MarkIfChanged(x, y, p ^ v);
      p = v;
    }
  }
  void Clear() override;
  // A hint that the pixel at (x, y) is written soon: the engine asks for it a few stars
  // ahead, so that the read of the old pixel (for the change mark) finds it in the cache.
  // No bounds check: a hint for an address outside the buffer is dropped by the processor,
  // and the address is formed as an integer, never as a pointer outside the buffer.
  [[gnu::always_inline]] void PrefetchPixel(int32_t x, int32_t y) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(pixels_) +
                         (static_cast<uintptr_t>(static_cast<intptr_t>(y)) * static_cast<uintptr_t>(width_) +
                          static_cast<uintptr_t>(static_cast<intptr_t>(x))) * sizeof(uint32_t);
    __builtin_prefetch(reinterpret_cast<const void*>(at));
  }

  // The pixel at (x, y) as red + 256 x green + 65536 x blue; 0 outside the surface.
  uint32_t PixelAt(int32_t x, int32_t y) const;
  // Number of pixels that are not black.
  long CountLit() const;

  uint32_t* Data() { return pixels_; }
  const uint32_t* Data() const { return pixels_; }
  int32_t BytesPerLine() const { return width_ * 4; }

  // What changed since the window last took it (see DirtyTiles::Take).
  DirtyTiles& Dirty() { return dirty_; }
  // Everything counts as changed (the window lost its picture: exposed, uncovered).
  void MarkAllChanged() { dirty_.MarkAll(); }

  static uint32_t ToRgb32(uint32_t colour) {
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
  }
  static uint32_t FromRgb32(uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
  }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t* pixels_ = nullptr;
  std::vector<uint32_t> own_;
  DirtyTiles dirty_;
};

}  // namespace vortisma
