// The engine's view of its drawing surface for one frame: single pixels and the pixel blocks
// of the star plotting rule, written into DrawDC, plus the projection and focal length that
// the sprite patterns need. Build one per frame (or per drawing pass) from the view.
#pragma once
#include <cstdint>

#include "engine/Projection.h"
#include "engine/ViewState.h"
#include "platform/FrameBuffer.h"
#include "platform/FrameView.h"
#include "platform/Surface.h"
#include "settings/DisplaySettings.h"

namespace vortisma {

class Plotter {
 public:
  Plotter(const ViewState& view, const DisplaySettings& display);

  // One pixel into DrawDC. A frame buffer, or a part of one, is written without the virtual
  // call; any other surface gets Surface::SetPixel. Nothing happens without a surface.
  void SetPixel(int32_t x, int32_t y, uint32_t colour) const {
    if (frame_ != nullptr) {
      frame_->SetPixel(x, y, colour);  // FrameBuffer is final: a direct, inlined call
    } else if (part_ != nullptr) {
      part_->SetPixel(x, y, colour);  // so is FrameView
    } else if (surface_ != nullptr) {
      surface_->SetPixel(x, y, colour);
    }
  }

  // The plotting rule of every star, trail point, comet particle and ambient star: a single
  // pixel when PixelSize is 1, otherwise the pixel block of that size.
  void PlotStar(int32_t x, int32_t y, uint32_t colour) const {
    if (pixelSize_ == 1) {
      SetPixel(x, y, colour);
    } else {
      PlotBlock(x, y, colour);
    }
  }

  // The block of the current PixelSize with its top-left pixel at (x, y): a pixel count
  // that fills a 3-wide square row by row, except that 3 is an L and 4 a 2 x 2 square.
  // Sizes outside 2..9 draw nothing.
  void PlotBlock(int32_t x, int32_t y, uint32_t colour) const;

  const Projection& View() const { return projection_; }
  float FocalLength() const { return focalLength_; }
  int16_t PixelSize() const { return pixelSize_; }

 private:
  Surface* surface_;
  FrameBuffer* frame_;
  FrameView* part_;
  int16_t pixelSize_;
  float focalLength_;
  Projection projection_;
};

}  // namespace vortisma
