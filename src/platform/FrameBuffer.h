// The in-memory surface behind every window and preview: 32-bit pixels laid out as
// 0xFFRRGGBB rows (the layout of an RGB32 image), so a window can show it without converting.
// The pixels live in the buffer's own memory, or in memory its window provides (an image the
// X server reads), so that what the engine draws is what is sent. Every write that changes a
// pixel marks its tile, so a window can send only what changed: a write of a colour marks
// it always, a write of black only where the pixel was lit. Which pixels are lit is kept in
// a bit per pixel, so a write never waits for the pixel it replaces (the frame's memory is
// far larger than the caches, and that wait was most of the engine's frame).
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
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      const uint32_t v = ToRgb32(colour);
      pixels_[i] = v;
      uint64_t& word = lit_[i >> 6];
      const uint64_t bit = uint64_t{1} << (i & 63);
      if (v == kBlack) {
        dirty_.MarkIfChanged(x, y, static_cast<uint32_t>((word & bit) != 0));
        word &= ~bit;
      } else {
        dirty_.Mark(x, y);
        word |= bit;
      }
    }
  }
  void Clear() override;
  // A hint that the pixel at (x, y) is written soon: the engine asks for it a few stars
  // ahead, so that the write and the read of its lit bit find them in the cache.
  // No bounds check: a hint for an address outside the buffer is dropped by the processor,
  // and the address is formed as an integer, never as a pointer outside the buffer.
  [[gnu::always_inline]] void PrefetchPixel(int32_t x, int32_t y) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(pixels_) +
                         (static_cast<uintptr_t>(static_cast<intptr_t>(y)) * static_cast<uintptr_t>(width_) +
                          static_cast<uintptr_t>(static_cast<intptr_t>(x))) * sizeof(uint32_t);
    __builtin_prefetch(reinterpret_cast<const void*>(at));
    const uintptr_t litAt = reinterpret_cast<uintptr_t>(lit_.data()) +
                            (static_cast<uintptr_t>(static_cast<intptr_t>(y)) * static_cast<uintptr_t>(width_) +
                             static_cast<uintptr_t>(static_cast<intptr_t>(x))) / 8;
    __builtin_prefetch(reinterpret_cast<const void*>(litAt));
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

  static constexpr uint32_t kBlack = 0xFF000000u;
  static uint32_t ToRgb32(uint32_t colour) {
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
  }
  static uint32_t FromRgb32(uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
  }

 private:
  // Sized for the frame, every pixel black.
  void ResetLit();

  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t* pixels_ = nullptr;
  std::vector<uint32_t> own_;
  std::vector<uint64_t> lit_;  // bit i % 64 of word i / 64: pixel i is not black
  DirtyTiles dirty_;
};

}  // namespace vortisma
