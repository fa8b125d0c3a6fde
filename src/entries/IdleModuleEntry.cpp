// The idle module's one exported function, called by the program's entry for --idle.
#include "idle/IdleWatcherMain.h"

extern "C" __attribute__((visibility("default"))) int vortisma_run_idle_watcher(int argc,
                                                                               char** argv) {
  return vortisma::RunIdleWatcher(argc, argv);
}
