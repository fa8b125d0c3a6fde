// The screen saver's surfaces where the compositor offers the layer shell: one overlay-layer
// surface on every output, above panels and full-screen windows, with the keyboard to itself
// and no pointer showing, together showing one picture that holds every output's area in
// device pixels (DeviceLayout). Outputs that come, go or change scale are noticed; the caller
// then arranges anew.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/OutputArea.h"
#include "platform/PixelRect.h"
#include "platform/wayland/SurfacePresenter.h"

namespace vortisma {

class LayerSurface;
class WaylandConnection;
class WaylandSeat;

class WaylandLayerScreens {
 public:
  // On a connection of its own; null, with a one-line reason, when the compositor cannot be
  // reached or offers no layer shell.
  static std::unique_ptr<WaylandLayerScreens> Open(std::string& reason);
  ~WaylandLayerScreens();
  WaylandLayerScreens(const WaylandLayerScreens&) = delete;
  WaylandLayerScreens& operator=(const WaylandLayerScreens&) = delete;

  // A surface on every output, waiting (at most maxWaitMs) for the compositor to size them;
  // everything is to be shown again. False when no output could be covered.
  bool Arrange(int maxWaitMs = 2000);
  // The picture that every output's area lies in, in device pixels, at 0,0.
  const PixelRect& Bounds() const { return bounds_; }
  // Each covered output's area in the picture, the first one primary.
  const OutputAreas& Areas() const { return areas_; }
  // Outputs came, went, moved or changed size or scale since the last Arrange.
  bool OutputsChanged() const { return outputsChanged_; }

  void Changed(const std::vector<PixelRect>& rects);
  void ChangedAll();
  // Commits on every output ready for a frame; flushes.
  void Show(const Picture& picture);

  // Reads and handles what the compositor sent; false once the connection broke.
  bool Dispatch();
  int Fd() const;

  // Input over the surfaces: a key's Linux input code, a button's, the pointer's place in
  // the picture's coordinates (device pixels).
  std::function<void(uint32_t key)> onKey;
  std::function<void(uint32_t button, double x, double y)> onButton;
  std::function<void(double x, double y)> onMotion;
  // An output came or went.
  std::function<void()> onOutputsChanged;
  // The keyboard, which one of the surfaces had, went to another's window.
  std::function<void()> onKeyboardLost;

  // A point of one of the surfaces (logical, surface-local) in the picture; false for a
  // surface that is not ours.
  bool ToPicture(const struct wl_surface* surface, double x, double y, double& px, double& py) const;

  std::size_t SurfaceCount() const { return screens_.size(); }
  // What shows the picture on the i-th surface (i < SurfaceCount()).
  const SurfacePresenter& Presenter(std::size_t i) const;
  long Commits() const;
  // The compositor holds its shortcuts back for one of the surfaces (the one with the
  // keyboard).
  bool ShortcutsInhibited() const;
  // Some output has not shown its last commit yet.
  bool Pending() const;

 private:
  struct Screen;
  WaylandLayerScreens() = default;
  const Screen* Find(const struct wl_surface* surface) const;
  void KeyboardFocus(const struct wl_surface* surface);
  // Says once that the keyboard went elsewhere, when it did not come back to one of the
  // surfaces in the same events.
  void AfterEvents();

  std::unique_ptr<WaylandConnection> connection_;
  std::unique_ptr<WaylandSeat> seat_;
  std::vector<std::unique_ptr<Screen>> screens_;
  PixelRect bounds_;
  OutputAreas areas_;
  std::map<uint32_t, double> preferredScales_;  // by output (registry name), once said
  bool outputsChanged_ = false;
  double lastX_ = 0, lastY_ = 0;  // where the pointer was last seen, picture coordinates
  bool keyboardHeld_ = false;     // one of the surfaces has the keyboard
  bool keyboardLeft_ = false;     // it had, and the keyboard left it
};

}  // namespace vortisma
