// A drawing target over a bare frame buffer: no labels and nothing to show, for drawing off
// screen (snapshots, benchmarks).
#pragma once
#include "platform/DrawingTarget.h"
#include "platform/FrameBuffer.h"

namespace vortisma {

class FrameBufferTarget final : public DrawingTarget {
 public:
  explicit FrameBufferTarget(FrameBuffer& frame) : frame_(frame) {}
  Surface& DrawSurface() override { return frame_; }
  int32_t DrawWidth() const override { return frame_.Width(); }
  int32_t DrawHeight() const override { return frame_.Height(); }

 private:
  FrameBuffer& frame_;
};

}  // namespace vortisma
