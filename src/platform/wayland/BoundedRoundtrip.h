// A round trip to the Wayland compositor that waits a bounded time: the compositor is asked
// to answer (wl_display.sync) and the socket is polled until it has, the time is up, the
// connection breaks or a termination signal arrives. libwayland's own round trip waits for
// ever on a compositor that accepted the connection and then says nothing.
#pragma once
#include <chrono>

struct wl_display;
struct wl_event_queue;

namespace vortisma {

// How long a compositor may take to answer a round trip. A busy compositor answers in well
// under a second; one that has not answered in this time is taken to be hung.
inline constexpr std::chrono::milliseconds kCompositorAnswerTime{5000};

enum class RoundtripResult {
  Answered,     // every event sent before the answer has been handled
  Silent,       // no answer before the deadline
  Broken,       // the connection failed or the compositor closed it
  Interrupted,  // a termination signal arrived while waiting
};

// Sends what is queued, then reads and handles the events of the queue until the compositor
// has answered everything sent before, or the deadline passes. The events of other queues
// are left to their owners. Safe on a display whose owner reads it from another thread.
RoundtripResult BoundedRoundtrip(wl_display* display, wl_event_queue* queue,
                                 std::chrono::steady_clock::time_point deadline);

}  // namespace vortisma
