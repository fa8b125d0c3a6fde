/*
 * Saves a count as one text line, replacing the file's contents; failures go unreported.
 */
#include "platform/FrameCount.h"

#include <cstdio>
#include <cstdlib>

namespace vortisma {

void WriteFrameCount(long frames) {
  const char* path = std::getenv("VORTISMA_FRAME_COUNT");
  // A variable set but empty counts as unset.
  if (path == nullptr || *path == 0) return;
  if (std::FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%ld\n", frames);
    std::fclose(f);
  }
}

}  // namespace vortisma
