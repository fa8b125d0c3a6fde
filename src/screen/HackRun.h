// The animation as a screen-saver hack: universes drawn into a window of the host (the
// xscreensaver daemon, its settings preview, the root window), with the stored settings and
// none of the animation window's input, dialogs or labels. The host decides when it ends.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/HostWindow.h"
#include "screen/RunOverrides.h"
#include "screen/SaverContext.h"

namespace vortisma {

struct HackOptions {
  RunOverrides overrides;        // instead of the stored settings, for this run only
  std::optional<uint64_t> seed;  // a reproducible run instead of a clock seed
};

// Runs until ctx.flags.StopRequested is set while the window keeps its size; a new size
// starts a new universe at that size. Returns when stopped or when the window is gone.
void RunHack(SaverContext& ctx, HostWindow& window, const HackOptions& options);

}  // namespace vortisma
