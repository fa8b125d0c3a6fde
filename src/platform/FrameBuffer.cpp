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
  // An unusable buffer has size 0 x 0 by now, so this fills an empty range and never touches the
  // null pointer.
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_, ToRgb32(0));
  ResetLit();
  dirty_.Resize(width_, height_);
}

void FrameBuffer::ResetLit() {
  // Rounded up to whole words: 65 pixels take two.
  lit_.assign((static_cast<std::size_t>(width_) * height_ + 63) / 64, 0);
  lit_.shrink_to_fit();
  // Writes held back were for the old contents, which are gone.
  logged_ = 0;
  // Batches need coordinates that fit a PendingWrite.
  const bool batchable =
      width_ > 0 && height_ > 0 && width_ <= UINT16_MAX + 1 && height_ <= UINT16_MAX + 1;
  rowCount_.assign(batchable ? static_cast<std::size_t>(height_) : 0, 0);
  // Allocated with the frame, so that no frame allocates; a small frame's writes rarely
  // fill a sixteenth of its pixels.
  const std::size_t sixteenth = static_cast<std::size_t>(width_) * height_ / 16;
  // A 640 x 480 frame gives 19200, capped at 16384; 64 x 48 gives 192, raised to 256.
  const uint32_t capacity =
      batchable ? static_cast<uint32_t>(std::clamp<std::size_t>(sixteenth, kMinLogCapacity, kMaxLogCapacity))
                : 0;
  if (capacity != logCapacity_) {
    logCapacity_ = capacity;
    log_ = capacity > 0 ? std::make_unique<PendingWrite[]>(capacity) : nullptr;
    sorted_ = capacity > 0 ? std::make_unique<PendingWrite[]>(capacity) : nullptr;
  }
}

void FrameBuffer::WriteNow(int32_t x, int32_t y, uint32_t v) { Write(x, y, v); }

void FrameBuffer::Flush() {
  if (logged_ == 0) return;
  const uint32_t n = logged_;
  logged_ = 0;
  // A stable counting sort by row: each row's writes keep their order.
  uint32_t start = 0;
  // Counts become each row's first place in sorted_: 2, 0, 3 turn into 0, 2, 2.
  for (uint32_t& c : rowCount_) {
    const uint32_t count = c;
    c = start;
    start += count;
  }
  for (uint32_t k = 0; k < n; ++k) {
    const PendingWrite& w = log_[k];
    sorted_[rowCount_[w.y]++] = w;
  }
  // Each entry has moved on to its row's end; the next batch must count up from 0.
  std::fill(rowCount_.begin(), rowCount_.end(), 0);
  for (uint32_t k = 0; k < n; ++k) {
    if (k + kFetchAhead < n) FetchPixel(sorted_[k + kFetchAhead].x, sorted_[k + kFetchAhead].y);
    const PendingWrite& w = sorted_[k];
    Write(w.x, w.y, w.value);
  }
}

void FrameBuffer::Clear() {
  std::fill(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_, ToRgb32(0));
  logged_ = 0;  // what was held back is painted over
  std::fill(rowCount_.begin(), rowCount_.end(), 0);
  std::fill(lit_.begin(), lit_.end(), 0);
  dirty_.MarkAll();
}

void FrameBuffer::ClearRect(const PixelRect& r) {
  const int32_t x0 = std::max<int32_t>(0, r.x), y0 = std::max<int32_t>(0, r.y);
  const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(width_, int64_t{r.x} + std::max(0, r.w)));
  const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(height_, int64_t{r.y} + std::max(0, r.h)));
  if (x0 >= x1 || y0 >= y1) return;
  Flush();  // writes held back outside the rectangle still count
  for (int32_t y = y0; y < y1; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    std::fill(pixels_ + row + x0, pixels_ + row + x1, ToRgb32(0));
    for (std::size_t i = row + x0; i < row + x1;) {
      // Whole words where the run covers them, single bits at its ends.
      if ((i & 63) == 0 && i + 64 <= row + x1) {
        lit_[i >> 6] = 0;
        i += 64;
      } else {
        lit_[i >> 6] &= ~(uint64_t{1} << (i & 63));
        ++i;
      }
    }
  }
  dirty_.MarkRect({x0, y0, x1 - x0, y1 - y0});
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
