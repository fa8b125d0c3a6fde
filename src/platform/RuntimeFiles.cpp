#include "platform/RuntimeFiles.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <limits.h>
#include <unistd.h>

namespace vortisma {

namespace {

// A few fixed slots, so that removing needs neither memory nor locks. Process-wide by nature:
// the ways out of the process (exit handlers, a library's last message) reach nothing else.
struct Slot {
  std::atomic<bool> used{false};
  pid_t owner = 0;
  char path[PATH_MAX] = {};
};
Slot g_slots[4];

void RemoveAtExit() { RuntimeFiles::RemoveAll(); }

}  // namespace

void RuntimeFiles::Own(const std::string& path) {
  static const bool registered = std::atexit(&RemoveAtExit) == 0;
  (void)registered;
  if (path.empty() || path.size() >= PATH_MAX) return;
  for (Slot& slot : g_slots) {
    if (slot.used.load()) continue;
    slot.owner = getpid();
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true);
    return;
  }
}

void RuntimeFiles::Disown(const std::string& path) {
  for (Slot& slot : g_slots) {
    if (slot.used.load() && path == slot.path) slot.used.store(false);
  }
}

void RuntimeFiles::RemoveAll() {
  const pid_t self = getpid();
  for (Slot& slot : g_slots) {
    if (!slot.used.exchange(false)) continue;
    if (slot.owner == self) unlink(slot.path);
  }
}

}  // namespace vortisma
