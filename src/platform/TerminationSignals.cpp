/*
 * Turns four signals into a lasting flag plus a byte in a non-blocking pipe, which exists before
 * any handler can run.
 */
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace vortisma {

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_received = 0;

void OnSignal(int) {
  // The write may change errno, which the interrupted code could be about to read.
  const int saved = errno;
  g_received = 1;
  const char byte = 1;
  if (g_pipe[1] >= 0) {
    const ssize_t written = write(g_pipe[1], &byte, 1);  // a full pipe already says it
    (void)written;
  }
  errno = saved;
}

}  // namespace

bool TerminationSignals::Install() {
  if (g_pipe[0] >= 0) return true;
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return false;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) sigaction(s, &action, nullptr);
  return true;
}

int TerminationSignals::ReadFd() { return g_pipe[0]; }

bool TerminationSignals::Received() {
  if (g_received == 0) return false;  // the common case costs no system call
  char buffer[64];
  if (g_pipe[0] >= 0) {
    // Being non-blocking, the read fails once the pipe is empty, which ends the loop. The flag is
    // not reset, so later calls still return true.
    while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
  }
  return true;
}

bool TerminationSignals::Arrived() { return g_received != 0; }

}  // namespace vortisma
