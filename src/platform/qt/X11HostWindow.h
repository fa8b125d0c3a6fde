// A host's X11 window that the hack mode draws into (xscreensaver's window, a settings
// preview, the root window): it follows the window's size, notices when the window is
// destroyed or the display goes away, shows the frame buffer at each event pass and sleeps
// on the X connection and the termination signals between frames.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/EventPump.h"
#include "platform/FrameBuffer.h"
#include "platform/HostWindow.h"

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
  void Present() override;
  void SetMessageCaption(const std::string& caption) override { message_ = caption; }

  // EventPump
  void ProcessEvents() override;
  void WaitForEvents(int32_t maxMs) override;

  FrameBuffer& Frame() { return frame_; }
  unsigned long WindowId() const { return window_; }

 private:
  void ReleaseImage();
  void DrawOverlays();
  void Stop(bool terminate);

  void* display_ = nullptr;  // Display*; Xlib stays out of this header
  unsigned long window_ = 0;
  void* visual_ = nullptr;   // Visual*
  void* image_ = nullptr;    // XImage* over the frame buffer (or over converted_)
  void* gc_ = nullptr;       // GC
  void* font_ = nullptr;     // XFontStruct* for the overlays, null without one
  void* messageFont_ = nullptr;
  int depth_ = 0;
  bool directLayout_ = false;  // the window takes the frame buffer's pixels as they are
  std::vector<uint32_t> converted_;
  FrameBuffer frame_;
  bool resized_ = false;
  bool showFps_ = false;
  std::string message_;
  std::string fpsText_;
  int32_t framesCounted_ = 0;
  std::chrono::steady_clock::time_point fpsSince_{};
};

}  // namespace vortisma
