// For measuring: the number of frames a run showed, written when it ends into the file that
// VORTISMA_FRAME_COUNT names (nothing when it names none).
#pragma once

namespace vortisma {

void WriteFrameCount(long frames);

}  // namespace vortisma
