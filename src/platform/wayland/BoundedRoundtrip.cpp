/*
 * Sends a sync request whose callback lands on the caller's queue, then alternates between
 * dispatching that queue and polling the socket until the callback sets a flag on the caller's
 * stack. The deadline is a fixed point in time, so a stream of unrelated events cannot extend the
 * wait. Every successful prepare-read is paired with one read or cancel before the loop goes round
 * or returns, since an unpaired one would block other threads reading the display.
 */
#include "platform/wayland/BoundedRoundtrip.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

#include "platform/TerminationSignals.h"

namespace vortisma {

namespace {

void OnAnswer(void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  // Rounds up, so 0.4 ms left gives 1: zero means the deadline has passed, and poll never spins on
  // a zero timeout just before it.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads the socket and handles the queue's events until *done, or the deadline.
RoundtripResult WaitFor(wl_display* display, wl_event_queue* queue, const bool* done,
                        std::chrono::steady_clock::time_point deadline) {
  while (!*done) {
    if (wl_display_prepare_read_queue(display, queue) != 0) {
      // Events already read wait in the queue: handle them first.
      if (wl_display_dispatch_queue_pending(display, queue) < 0) return RoundtripResult::Broken;
      continue;
    }
    short events = POLLIN;
    if (wl_display_flush(display) < 0) {
      if (errno != EAGAIN) {
        wl_display_cancel_read(display);
        return RoundtripResult::Broken;
      }
      events |= POLLOUT;  // the socket is full: the rest goes once the compositor reads
    }
    const int wait = MillisecondsUntil(deadline);
    if (wait == 0) {
      wl_display_cancel_read(display);
      return RoundtripResult::Silent;
    }
    pollfd fds[2] = {{wl_display_get_fd(display), events, 0},
                     {TerminationSignals::ReadFd(), POLLIN, 0}};  // -1: not watched
    const int ready = poll(fds, 2, wait);
    if (ready < 0 && errno != EINTR) {
      wl_display_cancel_read(display);
      return RoundtripResult::Broken;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      wl_display_cancel_read(display);
      return RoundtripResult::Interrupted;
    }
    if ((fds[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
      if (wl_display_read_events(display) < 0) return RoundtripResult::Broken;
    } else {
      // Reached on a timeout, on EINTR (revents stay 0) or when only POLLOUT fired; the next pass
      // flushes again and checks the deadline.
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_queue_pending(display, queue) < 0) return RoundtripResult::Broken;
  }
  return RoundtripResult::Answered;
}

}  // namespace

RoundtripResult BoundedRoundtrip(wl_display* display, wl_event_queue* queue,
                                 std::chrono::steady_clock::time_point deadline) {
  // The answer comes on the same queue as the events it follows.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (wrapper == nullptr) return RoundtripResult::Broken;
  // Set before the sync, so the callback is born on this queue and no thread dispatching another
  // queue can take its answer.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_callback* callback = wl_display_sync(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  if (callback == nullptr) return RoundtripResult::Broken;
  bool done = false;
  static const wl_callback_listener listener = {&OnAnswer};
  wl_callback_add_listener(callback, &listener, &done);
  const RoundtripResult result = WaitFor(display, queue, &done, deadline);
  // Also needed without an answer: a late one would otherwise write to done after this frame has
  // gone.
  wl_callback_destroy(callback);
  return result;
}

}  // namespace vortisma
