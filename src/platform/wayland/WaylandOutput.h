// One output (monitor) of the compositor: its wl_output and, where the compositor offers
// xdg-output, its place and size in the desktop's layout, in logical pixels; its scale
// (wl_output's whole number) and its current mode, which with the logical size tells a
// fractional scale.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct wl_output;
struct zxdg_output_v1;
struct zxdg_output_manager_v1;
struct wl_output_listener;
struct zxdg_output_v1_listener;

namespace vortisma {

class WaylandOutput {
 public:
  WaylandOutput(wl_output* output, uint32_t name, zxdg_output_manager_v1* xdgOutputs);
  ~WaylandOutput();
  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;

  // Asks for the output's logical place (after the xdg-output manager became known).
  void UseXdgOutputs(zxdg_output_manager_v1* xdgOutputs);

  wl_output* Output() const { return output_; }
  uint32_t Name() const { return name_; }  // the registry's name of the global
  const std::string& Connector() const { return connector_; }
  // Place and size in the desktop, in logical pixels; valid once Ready().
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Ready() const { return done_ && width_ > 0 && height_ > 0; }
  // The whole-number scale the compositor asks buffers to have (wl_output.scale; at 1.5 it
  // says 2).
  int32_t Scale() const { return scale_; }
  // The current mode in device pixels, turned as the output is (0 x 0 until said).
  int32_t ModeWidth() const { return turned_ ? modeHeight_ : modeWidth_; }
  int32_t ModeHeight() const { return turned_ ? modeWidth_ : modeHeight_; }
  // Device pixels per logical pixel: the mode over the logical size where both are known
  // (a fraction at 1.5), else the whole-number scale.
  double DeviceScale() const;

  // The place, size or scale changed after the output was first ready.
  std::function<void()> onChanged;

 private:
  void Done();
  static const wl_output_listener kOutputListener;
  static const zxdg_output_v1_listener kXdgListener;

  wl_output* output_ = nullptr;
  zxdg_output_v1* xdg_ = nullptr;
  uint32_t name_ = 0;
  std::string connector_;
  int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  // What wl_output says, for a compositor without xdg-output.
  int32_t modeWidth_ = 0, modeHeight_ = 0, geometryX_ = 0, geometryY_ = 0;
  int32_t xdgX_ = 0, xdgY_ = 0, xdgWidth_ = 0, xdgHeight_ = 0;
  int32_t scale_ = 1, pendingScale_ = 1;
  bool turned_ = false, pendingTurned_ = false;  // a quarter or three quarters round
  int32_t shownModeWidth_ = 0, shownModeHeight_ = 0;
  bool done_ = false;
};

}  // namespace vortisma
