// The window module's one exported function, called by the program's entry for every mode
// with windows, dialogs or pictures of its own.
#include "windowmodes/WindowModes.h"

extern "C" __attribute__((visibility("default"))) int vortisma_run_window_modes(int argc,
                                                                               char** argv) {
  return vortisma::RunWindowModes(argc, argv);
}
