/*
 * Makes a surface in the overlay layer, asks for the whole output and the keyboard, and records
 * what the compositor answers. The constructor only sends requests: the size stays 0 x 0 until
 * Configure runs from event dispatch, so the owner has to dispatch events before it draws. Changes
 * of the preferred scale pass from the FractionalScale member to onScaleChanged.
 */
#include "platform/wayland/LayerSurface.h"

#include <wayland-client.h>
#include <wayland/wlr-layer-shell-unstable-v1-client.h>

#include "platform/wayland/FractionalScale.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutput.h"

namespace vortisma {

LayerSurface::LayerSurface(WaylandConnection& connection, WaylandOutput& output) : output_(output) {
  surface_ = wl_compositor_create_surface(connection.Compositor());
  layer_ = zwlr_layer_shell_v1_get_layer_surface(connection.LayerShell(), surface_, output.Output(),
                                                 ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "vortisma");
  static const zwlr_layer_surface_v1_listener listener = {&LayerSurface::Configure,
                                                          &LayerSurface::Close};
  zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
  // A fractional scale is only of use where a viewport can show the buffer at it.
  if (connection.FractionalScales() != nullptr && connection.Viewporter() != nullptr) {
    fractional_ = std::make_unique<FractionalScale>(connection.FractionalScales(), surface_);
    // onScaleChanged is looked up when the event comes, so the owner can set it after
    // construction.
    fractional_->onChanged = [this] {
      if (onScaleChanged) onScaleChanged();
    };
  }
  // The whole output, whatever panels keep for themselves, and every key.
  zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  // A size of 0 x 0 leaves both lengths to the compositor, which the protocol allows only for a
  // surface anchored to opposite edges: hence all four.
  zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  // The first commit carries no buffer: it asks the compositor for the size.
  wl_surface_commit(surface_);
}

LayerSurface::~LayerSurface() {
  // What was made from the surface goes before the surface. Left to the member's own destructor,
  // the fractional scale would go last, after its wl_surface.
  fractional_.reset();
  if (layer_ != nullptr) zwlr_layer_surface_v1_destroy(layer_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
}

double LayerSurface::PreferredScale() const {
  return fractional_ && fractional_->Known() ? fractional_->Scale() : 0.0;
}

void LayerSurface::Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial,
                             uint32_t width, uint32_t height) {
  auto* self = static_cast<LayerSurface*>(data);
  // The serial has to be acknowledged before the commit that answers this configure. If either
  // length comes as 0, Configured() is false.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  self->width_ = static_cast<int32_t>(width);
  self->height_ = static_cast<int32_t>(height);
}

void LayerSurface::Close(void* data, zwlr_layer_surface_v1*) {
  static_cast<LayerSurface*>(data)->closed_ = true;
}

}  // namespace vortisma
