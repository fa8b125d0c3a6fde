// A connection to the Wayland compositor and the globals Vortisma uses: the compositor, shared
// memory, the seat, the outputs (with their place in the desktop from xdg-output) and the layer
// shell. Either a connection of its own (the saver's layer surfaces) or one that borrows
// Qt's display with an event queue of its own, so that Qt never runs our listeners and we
// never run Qt's.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/BoundedRoundtrip.h"
#include "platform/wayland/WaylandOutput.h"

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct zwp_keyboard_shortcuts_inhibit_manager_v1;

namespace vortisma {

class WaylandConnection {
 public:
  // A connection of its own to $WAYLAND_DISPLAY; null, with a one-line reason, when there
  // is no compositor to reach or it does not answer within kCompositorAnswerTime.
  static std::unique_ptr<WaylandConnection> Connect(std::string& reason);
  // Qt's (or another owner's) display, which this object never closes; its events for our
  // objects come on a queue of our own, read by the display's owner. Null when the
  // compositor does not answer within kCompositorAnswerTime.
  static std::unique_ptr<WaylandConnection> Borrow(wl_display* display);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* Display() const { return display_; }
  wl_event_queue* Queue() const { return queue_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  // The seat, bound on the first call (its listener must be added at once: the compositor
  // says what it can do right after the bind). Null when there is none.
  wl_seat* BindSeat();
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  // Null where the compositor does not offer them.
  wp_viewporter* Viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* FractionalScales() const { return fractionalScales_; }
  zwp_keyboard_shortcuts_inhibit_manager_v1* ShortcutsInhibits() const { return shortcutsInhibits_; }
  const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
  // The outputs whose place and size are known, as the desktop lays them out.
  std::vector<WaylandOutput*> ReadyOutputs() const;
  // Device pixels per logical pixel that a surface on the output can be drawn at: a fraction
  // only where a viewport can show a buffer of that size, else the whole-number scale.
  double ScaleOn(const WaylandOutput& output) const;
  // The output of that connector name; null when there is none.
  WaylandOutput* OutputNamed(const std::string& connector) const;

  // Sends what is queued and waits until the compositor has answered everything before it,
  // at most until the deadline.
  RoundtripResult Roundtrip(std::chrono::steady_clock::time_point deadline);
  // Sends what is queued (no waiting).
  void Flush();
  // Runs the listeners of what has arrived: on a connection of its own, reads the socket
  // first (without waiting); a borrowed one's owner reads it. False when the connection broke.
  bool Dispatch();
  // The socket, to sleep on (a connection of its own).
  int Fd() const;
  bool Broken() const;
  bool Owned() const { return owned_; }

  // An output came or went (after the initial ones); also when a known one moved or
  // changed size.
  std::function<void()> onOutputsChanged;

 private:
  WaylandConnection(wl_display* display, bool owned);
  RoundtripResult Start();
  void AddOutput(uint32_t name, uint32_t version);
  void OutputChanged();
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);

  wl_display* display_ = nullptr;
  bool owned_ = false;
  wl_event_queue* queue_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  uint32_t seatName_ = 0;
  uint32_t seatVersion_ = 0;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  zxdg_output_manager_v1* xdgOutputs_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScales_ = nullptr;
  zwp_keyboard_shortcuts_inhibit_manager_v1* shortcutsInhibits_ = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
  bool started_ = false;  // the initial globals are known
};

// Whether $WAYLAND_DISPLAY (or the default "wayland-0") names a compositor that accepts a
// connection and answers a round trip within kCompositorAnswerTime: Answered, or why not,
// with reason saying so in one line (Broken also when there is nothing to connect to).
RoundtripResult ReachWayland(std::string& reason);

}  // namespace vortisma
