// One output (monitor) of the compositor: its wl_output and, where the compositor offers
// xdg-output, its place and size in the desktop's layout, in logical pixels.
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

  // The place or size changed after the output was first ready.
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
  bool done_ = false;
};

}  // namespace vortisma
