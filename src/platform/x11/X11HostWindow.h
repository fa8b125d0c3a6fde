// A host's X11 window that the hack mode draws into (xscreensaver's window, a settings
// preview, the root window): it follows the window's size, notices when the window is
// destroyed or the display goes away, shows what changed in the frame buffer at each event
// pass (the buffer is the image the X server reads) and sleeps on the termination signals
// between frames (on the X connection too when the wait is long).
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/EventPump.h"
#include "platform/FrameBuffer.h"
#include "platform/FrameRateMeter.h"
#include "platform/HostWindow.h"
#include "platform/PixelRect.h"
#include "platform/x11/X11Presenter.h"

namespace vortisma {

class X11HostWindow final : public HostWindow, public EventPump {
 public:
  X11HostWindow() = default;
  ~X11HostWindow() override;
  X11HostWindow(const X11HostWindow&) = delete;
  X11HostWindow& operator=(const X11HostWindow&) = delete;

  // Connects to the display and opens the window (0: the root window); the empty text on
  // success, else a one-line reason.
  std::string Open(uint32_t windowId);
  // Draws the frame rate in the bottom-left corner at every Present.
  void ShowFrameRate(bool on) { showFps_ = on; }
  // Whether the frame may live in memory shared with the X server (MIT-SHM, the default);
  // takes effect at the next FitToWindow.
  void UseSharedMemory(bool on) { allowShm_ = on; }
  bool UsesSharedMemory() const { return presenter_.SharedMemory(); }
  // Frames shown so far.
  long FramesShown() const { return framesShown_; }
  // Returns when the server has handled everything sent so far (what another client reads
  // back from the window is then what was shown).
  void Sync();
  // Called from the event pass when the animation must stop: the window changed size or was
  // destroyed, or a termination signal arrived (then `terminate` is true).
  std::function<void(bool terminate)> onStop;

  // HostWindow
  bool FitToWindow() override;
  bool Resized() const override { return resized_; }
  bool Gone() const override;
  Surface& DrawSurface() override { return frame_; }
  int32_t DrawWidth() const override { return frame_.Width(); }
  int32_t DrawHeight() const override { return frame_.Height(); }
  void ClearDrawing() override;
  void Present() override;
  void AwaitPresented() override { presenter_.AwaitRead(); }
  void SetMessageCaption(const std::string& caption) override;

  // EventPump
  void ProcessEvents() override;
  void WaitForEvents(int32_t maxMs) override;

  FrameBuffer& Frame() { return frame_; }
  unsigned long WindowId() const { return window_; }

 private:
  void DrawOverlays();
  void CountFrame();
  bool Overdrawn(const PixelRect& box) const;
  void Stop(bool terminate);

  void* display_ = nullptr;  // Display*; Xlib stays out of this header
  unsigned long window_ = 0;
  void* visual_ = nullptr;   // Visual*
  void* gc_ = nullptr;       // GC
  void* font_ = nullptr;     // XFontStruct* for the overlays, null without one
  void* messageFont_ = nullptr;
  int depth_ = 0;
  FrameBuffer frame_;
  X11Presenter presenter_;  // after frame_: it lets go of the frame's pixels first
  bool allowShm_ = true;
  bool fitted_ = false;
  bool resized_ = false;
  bool showFps_ = false;
  std::string message_;
  std::string fpsText_;
  // Where the overlays were last drawn over the picture (empty: nowhere), and whether they
  // must be drawn again although nothing under them was sent.
  PixelRect messageBox_;
  PixelRect fpsBox_;
  bool overlaysStale_ = true;
  long framesShown_ = 0;
  FrameRateMeter fpsMeter_;
};

}  // namespace vortisma
