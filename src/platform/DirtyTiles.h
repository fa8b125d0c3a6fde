// Which parts of a frame changed since it was last shown: one flag per tile of
// kTileWidth x kTileHeight pixels, set by the pixel writes that may change a pixel, read
// back as a short list of rectangles that cover every changed tile (neighbouring runs
// joined where one rectangle is cheaper to send than two).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/PixelRect.h"

namespace vortisma {

class DirtyTiles {
 public:
  static constexpr int kTileShiftX = 4;
  static constexpr int kTileShiftY = 3;
  static constexpr int kTileWidth = 1 << kTileShiftX;
  static constexpr int kTileHeight = 1 << kTileShiftY;
  // Two runs of changed tiles in a row of tiles with at most this many clean tiles between
  // them are sent as one rectangle: sending a few clean pixels costs less than a request.
  static constexpr int kJoinGap = 2;

  // Sizes the map for a frame of width x height; everything counts as changed.
  void Resize(int32_t width, int32_t height);

  // Marks the tile of (x, y) when change is 0 or 1, without a branch: a mispredicted branch
  // per pixel costs the engine more than the extra load and store.
  void MarkIfChanged(int32_t x, int32_t y, uint32_t change) {
    const int32_t tx = x >> kTileShiftX;
    words_[static_cast<std::size_t>(y >> kTileShiftY) * wordsPerRow_ + (tx >> 6)] |=
        static_cast<uint64_t>(change) << (tx & 63);
  }
  // Marks the tile of (x, y).
  void Mark(int32_t x, int32_t y) { MarkIfChanged(x, y, 1); }
  // Marks the part of the rectangle that lies inside the frame.
  void MarkRect(const PixelRect& r);
  void MarkAll() { all_ = true; }
  bool All() const { return all_; }
  bool Any() const;

  // Appends to out the rectangles covering every changed pixel (the whole frame after
  // MarkAll), at most maxRects of them, and starts over with nothing changed. The vectors
  // keep their capacity, so once they have grown nothing is allocated.
  void Take(std::vector<PixelRect>& out, std::size_t maxRects);

 private:
  struct Run {
    int32_t row, begin, end;  // tiles [begin, end) of a row of tiles
  };
  // Collects the runs of set bits and cleans them.
  void CollectRuns();
  // The runs joined over gaps of at most joinGap clean tiles, as rectangles; rectangles of
  // rows one below the other with the same edges become one.
  void JoinRuns(std::vector<PixelRect>& out, int32_t joinGap) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t tilesX_ = 0;
  int32_t tilesY_ = 0;
  int32_t wordsPerRow_ = 0;
  bool all_ = true;
  // A bit per tile, each row of tiles in words of its own: bit tx % 64 of word tx / 64. A
  // few kilobytes even at 3840 x 2160, so the marks stay in the nearest cache.
  std::vector<uint64_t> words_;
  std::vector<Run> runs_;
};

}  // namespace vortisma
