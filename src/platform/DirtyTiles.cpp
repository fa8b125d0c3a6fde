#include "platform/DirtyTiles.h"

#include <algorithm>

namespace vortisma {

namespace {

// The bits [begin, end) of a word.
uint64_t BitsFrom(int32_t begin, int32_t end) {
  const uint64_t high = end >= 64 ? ~uint64_t{0} : (uint64_t{1} << end) - 1;
  return high & ~((uint64_t{1} << begin) - 1);
}

}  // namespace

void DirtyTiles::Resize(int32_t width, int32_t height) {
  width_ = std::max<int32_t>(0, width);
  height_ = std::max<int32_t>(0, height);
  tilesX_ = (width_ + kTileWidth - 1) >> kTileShiftX;
  tilesY_ = (height_ + kTileHeight - 1) >> kTileShiftY;
  wordsPerRow_ = (tilesX_ + 63) / 64;
  words_.assign(static_cast<std::size_t>(wordsPerRow_) * tilesY_, 0);
  words_.shrink_to_fit();
  all_ = true;
}

void DirtyTiles::MarkRect(const PixelRect& r) {
  const int32_t x0 = std::max<int32_t>(0, r.x), y0 = std::max<int32_t>(0, r.y);
  const int32_t x1 = std::min<int64_t>(width_, static_cast<int64_t>(r.x) + r.w);
  const int32_t y1 = std::min<int64_t>(height_, static_cast<int64_t>(r.y) + r.h);
  if (x0 >= x1 || y0 >= y1) return;
  const int32_t tx0 = x0 >> kTileShiftX, tx1 = ((x1 - 1) >> kTileShiftX) + 1;
  for (int32_t ty = y0 >> kTileShiftY; ty <= (y1 - 1) >> kTileShiftY; ++ty) {
    uint64_t* row = words_.data() + static_cast<std::size_t>(ty) * wordsPerRow_;
    for (int32_t w = tx0 >> 6; w <= (tx1 - 1) >> 6; ++w) {
      row[w] |= BitsFrom(std::max(tx0 - w * 64, 0), std::min(tx1 - w * 64, 64));
    }
  }
}

bool DirtyTiles::Any() const {
  if (all_) return width_ > 0 && height_ > 0;
  return std::any_of(words_.begin(), words_.end(), [](uint64_t w) { return w != 0; });
}

void DirtyTiles::CollectRuns() {
  runs_.clear();
  for (int32_t ty = 0; ty < tilesY_; ++ty) {
    uint64_t* row = words_.data() + static_cast<std::size_t>(ty) * wordsPerRow_;
    // A run may go on from one word into the next: it is joined to the run before it.
    const std::size_t rowStart = runs_.size();
    for (int32_t w = 0; w < wordsPerRow_; ++w) {
      uint64_t bits = row[w];
      row[w] = 0;
      while (bits != 0) {
        const int32_t begin = __builtin_ctzll(bits);
        const uint64_t from = bits >> begin;
        const int32_t length = ~from == 0 ? 64 - begin : __builtin_ctzll(~from);
        const int32_t tx = w * 64 + begin;
        if (runs_.size() > rowStart && runs_.back().end == tx) {
          runs_.back().end = tx + length;
        } else {
          runs_.push_back({ty, tx, tx + length});
        }
        bits = begin + length >= 64 ? 0 : bits & ~((uint64_t{2} << (begin + length - 1)) - 1);
      }
    }
  }
}

void DirtyTiles::JoinRuns(std::vector<PixelRect>& out, int32_t joinGap) const {
  const std::size_t first = out.size();
  // Rectangles that reach down to the row before, left to right, as [openBegin, openEnd)
  // of out: a span with the same left and right edges extends one of them.
  std::size_t openBegin = first, openEnd = first;
  int32_t openRow = -2;
  for (std::size_t i = 0; i < runs_.size();) {
    const int32_t ty = runs_[i].row;
    const int32_t top = ty << kTileShiftY;
    const int32_t rowHeight = std::min(kTileHeight, height_ - top);
    const bool below = openRow == ty - 1;
    const std::size_t rowBegin = out.size();
    std::size_t open = openBegin;
    while (i < runs_.size() && runs_[i].row == ty) {
      const int32_t begin = runs_[i].begin;
      int32_t end = runs_[i].end;
      for (++i; i < runs_.size() && runs_[i].row == ty && runs_[i].begin - end <= joinGap; ++i) {
        end = runs_[i].end;
      }
      const int32_t left = begin << kTileShiftX;
      const int32_t width = std::min(end << kTileShiftX, width_) - left;
      if (below) {
        while (open < openEnd && out[open].x < left) ++open;
      }
      if (below && open < openEnd && out[open].x == left && out[open].w == width) {
        // Same edges as a rectangle of the row above: it grows down by this row, and moves
        // to the end so that the rectangles reaching this row stay together.
        PixelRect grown = out[open];
        grown.h += rowHeight;
        out[open].w = 0;  // removed below
        out.push_back(grown);
        ++open;
      } else {
        out.push_back({left, top, width, rowHeight});
      }
    }
    openBegin = rowBegin;
    openEnd = out.size();
    openRow = ty;
  }
  // Drop the places left by rectangles that grew.
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [](const PixelRect& r) { return r.w == 0; }),
            out.end());
}

void DirtyTiles::Take(std::vector<PixelRect>& out, std::size_t maxRects) {
  const std::size_t start = out.size();
  if (all_) {
    if (width_ > 0 && height_ > 0 && maxRects > 0) out.push_back({0, 0, width_, height_});
    std::fill(words_.begin(), words_.end(), 0u);
    all_ = false;
    return;
  }
  CollectRuns();
  // Too many rectangles: join runs over wider gaps, up to whole rows of tiles.
  for (int32_t gap = kJoinGap;; gap *= 4) {
    out.resize(start);
    JoinRuns(out, gap);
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

}  // namespace vortisma
