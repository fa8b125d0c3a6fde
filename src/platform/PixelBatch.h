// Holding back a pass's pixel writes into a frame buffer, or into one output's part of it.
#pragma once
#include "platform/FrameBuffer.h"
#include "platform/Surface.h"

namespace vortisma {

// Holds back the pixel writes into a frame buffer (or a part of one) while it lives (nothing
// for any other surface): for a pass that writes many pixels and reads none.
class PixelBatch {
 public:
  explicit PixelBatch(Surface* surface);
  ~PixelBatch() { End(); }
  PixelBatch(const PixelBatch&) = delete;
  PixelBatch& operator=(const PixelBatch&) = delete;
  // Ends the batch before the object goes (once; the destructor then does nothing).
  void End() {
    if (frame_ != nullptr) frame_->EndBatch();
    frame_ = nullptr;
  }

 private:
  FrameBuffer* frame_;
};

}  // namespace vortisma
