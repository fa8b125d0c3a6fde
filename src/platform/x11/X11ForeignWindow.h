// A window of another program, given by its X11 id: its size, and putting a frame buffer
// into it. Ids that do not exist, or that stop existing, are caught, never fatal.
#pragma once
#include <cstdint>
#include <string>

#include "platform/FrameBuffer.h"

namespace vortisma {

class X11ForeignWindow {
 public:
  X11ForeignWindow() = default;
  ~X11ForeignWindow();
  X11ForeignWindow(const X11ForeignWindow&) = delete;
  X11ForeignWindow& operator=(const X11ForeignWindow&) = delete;

  // Connects to the display and reads the window's size; false, with a one-line reason, when
  // there is no display, the id cannot be one or no such window exists.
  bool Open(uint32_t windowId, std::string& reason);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Puts the frame buffer into the window's top-left corner; false on an X error.
  bool Put(const FrameBuffer& frame);

 private:
  void* display_ = nullptr;  // Display*, kept out of this header so Xlib's macros stay out
  unsigned long window_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int depth_ = 0;
  void* visual_ = nullptr;  // Visual*
};

}  // namespace vortisma
