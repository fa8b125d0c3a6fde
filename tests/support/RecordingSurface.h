// A surface that records every set-pixel call in order and keeps the resulting picture in a
// frame buffer; being no FrameBuffer itself, it is always written through the virtual call.
#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/Surface.h"

namespace vortisma::testing {

struct PixelCall {
  int32_t x, y;
  uint32_t colour;
  bool operator==(const PixelCall&) const = default;
};

class RecordingSurface final : public Surface {
 public:
  RecordingSurface(int32_t w, int32_t h) : picture(w, h) {}
  int32_t Width() const override { return picture.Width(); }
  int32_t Height() const override { return picture.Height(); }
  void SetPixel(int32_t x, int32_t y, uint32_t colour) override {
    calls.push_back({x, y, colour});
    picture.SetPixel(x, y, colour);
  }
  void Clear() override {
    ++clears;
    picture.Clear();
  }

  // The distinct points of the recorded calls.
  std::set<std::pair<int32_t, int32_t>> Points() const {
    std::set<std::pair<int32_t, int32_t>> points;
    for (const auto& c : calls) points.insert({c.x, c.y});
    return points;
  }
  // Calls in a colour other than black.
  long LitCalls() const {
    long n = 0;
    for (const auto& c : calls) n += c.colour != 0;
    return n;
  }

  std::vector<PixelCall> calls;
  FrameBuffer picture;
  int clears = 0;
};

}  // namespace vortisma::testing
