// Which parts of a frame changed since it was last shown: one flag per tile of 8 x 8 pixels,
// set by every pixel write (comparing with the old pixel first costs the engine more than
// sending the few tiles written with their own colour), read back as a short list of rectangles
// that cover every changed tile (neighbouring runs joined where one rectangle is cheaper to
// send than two).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/PixelRect.h"

namespace vortisma {

class DirtyTiles {
 public:
  static constexpr int kTileShift = 3;  // tiles of 8 x 8 pixels
  static constexpr int kTileSize = 1 << kTileShift;
  // Two runs of changed tiles in a row of tiles with at most this many clean tiles between
  // them are sent as one rectangle: sending a few clean pixels costs less than a request.
  static constexpr int kJoinGap = 2;

  // Sizes the map for a frame of width x height; everything counts as changed.
  void Resize(int32_t width, int32_t height);

  void Mark(int32_t x, int32_t y) {
    flags_[static_cast<std::size_t>(y >> kTileShift) * tilesX_ + (x >> kTileShift)] = 1;
  }
  // Marks the part of the rectangle that lies inside the frame.
  void MarkRect(const PixelRect& r);
  void MarkAll() { all_ = true; }
  bool All() const { return all_; }
  bool Any() const;

  // Appends to out the rectangles covering every changed pixel (the whole frame after
  // MarkAll), at most maxRects of them, and starts over with nothing changed. The vector
  // keeps its capacity, so a caller that reuses it allocates nothing once it has grown.
  void Take(std::vector<PixelRect>& out, std::size_t maxRects);

 private:
  // Runs of each row of tiles, joined over gaps of at most joinGap clean tiles.
  void TakeRows(std::vector<PixelRect>& out, int32_t joinGap);
  void ClearTiles(const PixelRect& r);

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t tilesX_ = 0;
  int32_t tilesY_ = 0;
  bool all_ = true;
  std::vector<uint32_t> flags_;  // not bytes: a byte store may alias anything, which slows the engine
};

}  // namespace vortisma
