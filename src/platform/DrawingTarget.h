// The window (or picture box) an animation draws into: its surface, plus the message and
// help labels that the frame wait refreshes. A target without labels ignores the label calls.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Surface.h"

namespace vortisma {

class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;

  virtual Surface& DrawSurface() = 0;
  // Size of the drawing area in pixels.
  virtual int32_t DrawWidth() const = 0;
  virtual int32_t DrawHeight() const = 0;
  // Left edge of the drawing area in pixels (0 for a window's client area).
  virtual int32_t DrawLeft() const { return 0; }
  // Clears the drawing area to black.
  virtual void ClearDrawing() { DrawSurface().Clear(); }
  // Makes what was drawn since the last call visible (called before every event pass).
  virtual void Present() {}
  // Returns when the pixels may be written again: a window whose screen reads them straight
  // from the surface's memory waits here until it has read what Present sent.
  virtual void AwaitPresented() {}

  // The message label (lblMessage).
  virtual void SetMessageCaption(const std::string& /*caption*/) {}
  virtual void PlaceMessage(int32_t /*left*/, int32_t /*width*/) {}
  // The help label (lblInfo); colour is red + 256 x green + 65536 x blue.
  virtual int32_t InfoHeight() const { return 0; }
  virtual void ShowInfo(const std::string& /*caption*/, uint32_t /*colour*/, int32_t /*left*/,
                        int32_t /*top*/, int32_t /*width*/) {}
  virtual void HideInfo() {}
};

}  // namespace vortisma
