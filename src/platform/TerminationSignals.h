// SIGTERM, SIGINT, SIGHUP and SIGUSR1 as an event: the handlers only note the signal and write
// a byte to a pipe, which an event loop watches, so that the program ends cleanly from its own
// loop. SIGUSR1 is how xsecurelock resets its saver: it expects it to end and starts it again.
#pragma once

namespace vortisma {

class TerminationSignals {
 public:
  // Installs the handlers (once per process); false when the pipe cannot be made.
  static bool Install();
  // The pipe's reading end, readable once a signal has arrived; -1 before Install.
  static int ReadFd();
  // True once any of the signals has arrived; empties the pipe.
  static bool Received();
  // True once any of the signals has arrived; leaves the pipe to its watcher.
  static bool Arrived();
};

}  // namespace vortisma
