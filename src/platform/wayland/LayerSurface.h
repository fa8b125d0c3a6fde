// A surface of the desktop's overlay layer that covers one output, above panels and
// full-screen windows, and takes the keyboard for itself: what a screen saver draws on where
// the compositor offers the layer shell.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

struct wl_surface;
struct zwlr_layer_surface_v1;

namespace vortisma {

class FractionalScale;
class WaylandConnection;
class WaylandOutput;

class LayerSurface {
 public:
  LayerSurface(WaylandConnection& connection, WaylandOutput& output);
  ~LayerSurface();
  LayerSurface(const LayerSurface&) = delete;
  LayerSurface& operator=(const LayerSurface&) = delete;

  wl_surface* Surface() const { return surface_; }
  WaylandOutput& Output() const { return output_; }
  // The scale the compositor prefers for the surface, where it says one (0 until then).
  double PreferredScale() const;
  // The compositor said a preferred scale other than the one before.
  std::function<void()> onScaleChanged;
  // The compositor said what size the surface has (logical pixels); it may be drawn on from
  // then on.
  bool Configured() const { return width_ > 0 && height_ > 0; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The compositor took the surface away (its output went).
  bool Closed() const { return closed_; }

 private:
  static void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                        uint32_t height);
  static void Close(void* data, zwlr_layer_surface_v1* layer);

  WaylandOutput& output_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  std::unique_ptr<FractionalScale> fractional_;
  int32_t width_ = 0, height_ = 0;
  bool closed_ = false;
};

}  // namespace vortisma
