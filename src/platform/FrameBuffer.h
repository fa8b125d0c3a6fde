// The in-memory surface behind every window and preview: 32-bit pixels laid out as
// 0xFFRRGGBB rows (the layout of an RGB32 image), so a window can show it without converting.
// The pixels live in the buffer's own memory, or in memory its window provides (an image the
// X server reads), so that what the engine draws is what is sent. Every write that changes a
// pixel marks its tile, so a window can send only what changed: a write of a colour marks
// it always, a write of black only where the pixel was lit. Which pixels are lit is kept in
// a bit per pixel, so a write never waits for the pixel it replaces.
//
// The engine's frame writes thousands of single pixels all over a frame far larger than the
// caches, in the order of its stars. Inside a PixelBatch the writes are held back and done
// when it ends (or when its log is full), row after row: each pixel gets the same writes in
// the same order, so the picture and the marks are the same, but the memory is visited row
// after row instead of page after random page.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DirtyTiles.h"
#include "platform/PixelRect.h"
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
      if (batchDepth_ > 0 && log_ != nullptr) {
        Defer(x, y, ToRgb32(colour));
      } else {
        WriteNow(x, y, ToRgb32(colour));
      }
    }
  }
  void Clear() override;
  // Makes the part of r inside the frame black and changed; the rest stays as it is.
  void ClearRect(const PixelRect& r);

  // Holds back the pixel writes until the matching EndBatch (batches nest; the outermost
  // one counts). Reads through PixelAt, CountLit and the const Data() do not see the writes
  // held back; Data(), Dirty(), Clear, Resize and Attach do them first. See PixelBatch.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) Flush();
  }
  // Does the writes held back so far, in their order for each pixel.
  void Flush();

  // The pixel at (x, y) as red + 256 x green + 65536 x blue; 0 outside the surface.
  uint32_t PixelAt(int32_t x, int32_t y) const;
  // Number of pixels that are not black.
  long CountLit() const;

  uint32_t* Data() {
    Flush();
    return pixels_;
  }
  const uint32_t* Data() const { return pixels_; }
  int32_t BytesPerLine() const { return width_ * 4; }

  // What changed since the window last took it (see DirtyTiles::Take).
  DirtyTiles& Dirty() {
    Flush();
    return dirty_;
  }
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
  // A write held back: where and the RGB32 value.
  struct PendingWrite {
    uint16_t x, y;
    uint32_t value;
  };
  // Writes held back at most before they are done: two logs of this many fit the nearer
  // caches beside the lit bits.
  static constexpr uint32_t kMaxLogCapacity = 16384;
  static constexpr uint32_t kMinLogCapacity = 256;
  // How many writes ahead the pixel and its lit bit are fetched while the log is done.
  static constexpr uint32_t kFetchAhead = 16;

  void Write(int32_t x, int32_t y, uint32_t v) {
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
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
  // Write, out of line: the engine's passes hold their writes back, and SetPixel stays small
  // enough to be inlined into them.
  void WriteNow(int32_t x, int32_t y, uint32_t v);
  void Defer(int32_t x, int32_t y, uint32_t v) {
    log_[logged_] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y), v};
    ++rowCount_[static_cast<uint32_t>(y)];
    if (++logged_ == logCapacity_) Flush();
  }
  void FetchPixel(uint32_t x, uint32_t y) const {
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    __builtin_prefetch(pixels_ + i, 1);
    __builtin_prefetch(lit_.data() + (i >> 6), 1);
  }
  // Sized for the frame, every pixel black, nothing held back.
  void ResetLit();

  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t* pixels_ = nullptr;
  std::vector<uint32_t> own_;
  std::vector<uint64_t> lit_;  // bit i % 64 of word i / 64: pixel i is not black
  DirtyTiles dirty_;
  int batchDepth_ = 0;
  uint32_t logged_ = 0;
  uint32_t logCapacity_ = 0;                // 0 (and no logs) where no batch can be kept
  std::unique_ptr<PendingWrite[]> log_;     // in the order written
  std::unique_ptr<PendingWrite[]> sorted_;  // the same, row after row
  std::vector<uint32_t> rowCount_;          // writes logged per row
};

}  // namespace vortisma
