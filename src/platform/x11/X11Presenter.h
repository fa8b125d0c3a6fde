// Shows a frame buffer in an X11 window and sends only what changed. The buffer's pixels
// are the image the X server reads: shared memory (MIT-SHM) where the server offers it,
// else the client's memory, sent with XPutImage; a window whose pixel layout differs gets a
// converted copy of the changed rectangles. No frame costs a round trip to the server.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/PixelRect.h"

namespace vortisma {

// The layout of Xlib's XRectangle, kept here so that Xlib's macros stay out of this header.
struct XRectangleLike {
  short x, y;
  unsigned short width, height;
};

class X11Presenter {
 public:
  // Most rectangles one frame sends; more are joined into fewer, larger ones.
  static constexpr std::size_t kMaxRects = 400;
  // With shared memory the rectangles go as the clip of one put, where many cost little.
  static constexpr std::size_t kMaxClipRects = 4000;

  X11Presenter() = default;
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // The window to show in, on an open connection (Display*); the presenter never closes it.
  void Bind(void* display, unsigned long window);
  // Makes frame width x height, black and wholly changed, its pixels in an image for the
  // window's visual (Visual*) and depth. allowSharedMemory false keeps to plain XPutImage.
  // False when no image can be made (the frame is then empty).
  bool Fit(FrameBuffer& frame, int32_t width, int32_t height, void* visual, int depth,
           bool allowSharedMemory = true);
  // Sends what changed in the frame since the last Present; does not flush. The sent
  // rectangles stay readable in Sent() until the next Present.
  void Present(FrameBuffer& frame);
  // Before the frame's pixels are written again: returns when the server has read what
  // was sent. Costs a round trip only when the server has not said so already.
  void AwaitRead();
  // Looks at an event (XEvent*): true when it is the server's word that it read a frame.
  bool HandleEvent(const void* event);
  // Lets go of the image and the frame's pixels (the frame becomes empty).
  void Release();
  // Release, and lets go of the window: before its connection closes.
  void Unbind();

  bool SharedMemory() const { return shmInfo_ != nullptr; }
  const std::vector<PixelRect>& Sent() const { return sent_; }

 private:
  bool MakeSharedImage(int32_t width, int32_t height, void* visual, int depth);
  void ConvertRect(const FrameBuffer& frame, const PixelRect& r);

  void* display_ = nullptr;  // Display*
  unsigned long window_ = 0;
  void* gc_ = nullptr;       // GC
  void* image_ = nullptr;    // XImage*
  void* shmInfo_ = nullptr;  // XShmSegmentInfo*, with shared memory
  int completionEvent_ = -1;
  bool reading_ = false;     // the server may still be reading the shared image
  bool converted_ = false;   // the image is a converted copy of the frame
  std::vector<uint32_t> clientPixels_;  // the image's pixels without shared memory
  FrameBuffer* frame_ = nullptr;
  std::vector<PixelRect> sent_;
  std::vector<XRectangleLike> clip_;
};

}  // namespace vortisma
