// A snapshot: the universe animation rendered off screen, frame after frame without waiting,
// into a frame buffer of any size; with a seed the picture is the same every time.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/FrameBuffer.h"
#include "screen/RunOverrides.h"
#include "screen/SaverContext.h"

namespace vortisma {

// Draws `frames` frames (at least 1) into frame with the stored settings and the overrides
// over them (a first run installs the galaxy themes, as the animation does) and returns with
// the last one in it; a termination signal ends it early. afterFrame, when given, sees each
// frame as it is finished, with its number (1 for the first).
void RenderSnapshot(SaverContext& ctx, FrameBuffer& frame, int32_t frames,
                    std::optional<uint64_t> seed, const RunOverrides& overrides = {},
                    const std::function<void(int32_t)>& afterFrame = {});

}  // namespace vortisma
