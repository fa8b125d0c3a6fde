/*
 * Finds the frame buffer behind a surface, directly or through a view, and opens its batch.
 */
#include "platform/PixelBatch.h"

#include "platform/FrameView.h"

namespace vortisma {

PixelBatch::PixelBatch(Surface* surface) : frame_(dynamic_cast<FrameBuffer*>(surface)) {
  if (frame_ == nullptr) {
    if (auto* view = dynamic_cast<FrameView*>(surface)) frame_ = &view->Frame();
  }
  if (frame_ != nullptr) frame_->BeginBatch();
}

}  // namespace vortisma
