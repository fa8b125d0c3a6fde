/*
 * Counts frames and rewrites the label once at least 1000 ms have gathered; the first call only
 * sets the starting time.
 */
#include "platform/FrameRateMeter.h"

#include <cstdio>

namespace vortisma {

const std::string& FrameRateMeter::Frame(int64_t nowMs) {
  if (!started_) {
    started_ = true;
    sinceMs_ = lastMs_ = nowMs;
    return text_;
  }
  const int64_t interval = nowMs - lastMs_;
  // At a steady 2000 ms per frame the first interval restarts the count; the next is held against
  // 8000 and counts, giving 0.5.
  const bool pause = interval > 1000 && interval > 4 * lastIntervalMs_;
  lastIntervalMs_ = interval;
  lastMs_ = nowMs;
  if (pause) {
    sinceMs_ = nowMs;
    frames_ = 0;
    return text_;
  }
  ++frames_;
  const int64_t counted = nowMs - sinceMs_;
  if (counted >= 1000) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.1f", frames_ * 1000.0 / static_cast<double>(counted));
    text_ = text;
    sinceMs_ = nowMs;
    frames_ = 0;
  }
  return text_;
}

}  // namespace vortisma
