// The files this process keeps in the user's runtime folder while it runs (the single-instance
// locks and socket): removed when the process ends, also when it ends from
// inside a library (a display connection that broke makes Qt's platform plugins call exit or
// _exit, and no destructor of the program runs then). Only the process that made a file
// removes it.
#pragma once
#include <string>

namespace vortisma {

class RuntimeFiles {
 public:
  // Notes a file this process has made; it is removed at exit unless disowned first.
  static void Own(const std::string& path);
  // Forgets the file (it has been removed, or passed on, in the ordinary way).
  static void Disown(const std::string& path);
  // Removes every file still owned, when called in the process that made them; then owns none.
  // Only unlinks: safe on the way out of a process that is ending from anywhere.
  static void RemoveAll();
};

}  // namespace vortisma
