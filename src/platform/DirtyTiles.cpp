#include "platform/DirtyTiles.h"

#include <algorithm>

namespace vortisma {

namespace {

// First index in [from, end) whose flag is set, or end; clean stretches are skipped four
// flags at a time.
int32_t NextSet(const uint32_t* flags, int32_t from, int32_t end) {
  int32_t i = from;
  while (i + 4 <= end && (flags[i] | flags[i + 1] | flags[i + 2] | flags[i + 3]) == 0) i += 4;
  while (i < end && flags[i] == 0) ++i;
  return i;
}

}  // namespace

void DirtyTiles::Resize(int32_t width, int32_t height) {
  width_ = std::max<int32_t>(0, width);
  height_ = std::max<int32_t>(0, height);
  tilesX_ = (width_ + kTileSize - 1) >> kTileShift;
  tilesY_ = (height_ + kTileSize - 1) >> kTileShift;
  flags_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
  all_ = true;
}

void DirtyTiles::MarkRect(const PixelRect& r) {
  const int32_t x0 = std::max<int32_t>(0, r.x), y0 = std::max<int32_t>(0, r.y);
  const int32_t x1 = std::min<int64_t>(width_, static_cast<int64_t>(r.x) + r.w);
  const int32_t y1 = std::min<int64_t>(height_, static_cast<int64_t>(r.y) + r.h);
  if (x0 >= x1 || y0 >= y1) return;
  for (int32_t ty = y0 >> kTileShift; ty <= (y1 - 1) >> kTileShift; ++ty) {
    uint32_t* row = flags_.data() + static_cast<std::size_t>(ty) * tilesX_;
    std::fill(row + (x0 >> kTileShift), row + ((x1 - 1) >> kTileShift) + 1, 1u);
  }
}

void DirtyTiles::ClearTiles(const PixelRect& r) {
  const int32_t tx0 = r.x >> kTileShift, tx1 = (r.x + r.w - 1) >> kTileShift;
  for (int32_t ty = r.y >> kTileShift; ty <= (r.y + r.h - 1) >> kTileShift; ++ty) {
    uint32_t* row = flags_.data() + static_cast<std::size_t>(ty) * tilesX_;
    std::fill(row + tx0, row + tx1 + 1, 0u);
  }
}

bool DirtyTiles::Any() const {
  if (all_) return width_ > 0 && height_ > 0;
  const int32_t n = static_cast<int32_t>(flags_.size());
  return NextSet(flags_.data(), 0, n) < n;
}

void DirtyTiles::Take(std::vector<PixelRect>& out, std::size_t maxRects) {
  const std::size_t start = out.size();
  if (all_) {
    if (width_ > 0 && height_ > 0) out.push_back({0, 0, width_, height_});
  } else {
    // Too many rectangles: join runs over wider gaps, up to whole rows of tiles.
    for (int32_t gap = kJoinGap; ; gap *= 4) {
      out.resize(start);
      TakeRows(out, gap);
      if (out.size() - start <= maxRects || gap > tilesX_) break;
    }
    if (out.size() - start > maxRects) {
      // Still too many: one rectangle around them all.
      int32_t x0 = width_, y0 = height_, x1 = 0, y1 = 0;
      for (std::size_t i = start; i < out.size(); ++i) {
        x0 = std::min(x0, out[i].x);
        y0 = std::min(y0, out[i].y);
        x1 = std::max(x1, out[i].x + out[i].w);
        y1 = std::max(y1, out[i].y + out[i].h);
      }
      out.resize(start);
      if (maxRects > 0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  if (all_) {
    std::fill(flags_.begin(), flags_.end(), 0u);
  } else {
    // Every set flag lies under one of the rectangles: clean just those tiles.
    for (std::size_t i = start; i < out.size(); ++i) ClearTiles(out[i]);
  }
  all_ = false;
}

void DirtyTiles::TakeRows(std::vector<PixelRect>& out, int32_t joinGap) {
  // Rectangles that reach down to the row being scanned, left to right, by index into out:
  // a span of the next row with the same left and right edges extends one of them.
  const std::size_t first = out.size();
  std::size_t openBegin = first, openEnd = first;
  for (int32_t ty = 0; ty < tilesY_; ++ty) {
    const uint32_t* row = flags_.data() + static_cast<std::size_t>(ty) * tilesX_;
    const int32_t top = ty << kTileShift;
    const int32_t rowHeight = std::min(kTileSize, height_ - top);
    const std::size_t rowBegin = out.size();
    std::size_t open = openBegin;
    int32_t tx = NextSet(row, 0, tilesX_);
    while (tx < tilesX_) {
      // The run of set flags from tx, joined with the next run over short gaps.
      int32_t end = tx;
      for (;;) {
        while (end < tilesX_ && row[end] != 0) ++end;
        const int32_t next = NextSet(row, end, tilesX_);
        if (next >= tilesX_) break;
        if (next - end > joinGap) break;
        end = next;
      }
      const int32_t left = tx << kTileShift;
      const int32_t width = std::min(end << kTileShift, width_) - left;
      while (open < openEnd && out[open].x < left) ++open;
      if (open < openEnd && out[open].x == left && out[open].w == width) {
        // Same edges as a rectangle of the row above: it grows down by this row. It moves to
        // the end of the list so that the rectangles reaching this row stay together.
        PixelRect grown = out[open];
        grown.h += rowHeight;
        out[open].w = 0;  // removed below
        out.push_back(grown);
        ++open;
      } else {
        out.push_back({left, top, width, rowHeight});
      }
      tx = NextSet(row, end, tilesX_);
    }
    openBegin = rowBegin;
    openEnd = out.size();
  }
  // Drop the places left by rectangles that grew.
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [](const PixelRect& r) { return r.w == 0; }),
            out.end());
}

}  // namespace vortisma
