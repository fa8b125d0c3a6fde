// The frame-rate label of the hack (--fps): frames per second over each whole second, and
// "FPS: ..." until the first second is counted. A pause far longer than the frames before it
// (the host stopped the process with SIGSTOP while its unlock dialog showed, or the machine
// starved it) is not a frame rate: the count starts again after it and the label keeps its
// text, instead of showing a rate near zero for the next second.
#pragma once
#include <cstdint>
#include <string>

namespace vortisma {

class FrameRateMeter {
 public:
  // A frame shown at nowMs (a steady millisecond clock); returns the label's text.
  const std::string& Frame(int64_t nowMs);

 private:
  std::string text_ = "FPS: ...";
  bool started_ = false;
  int64_t sinceMs_ = 0;
  int64_t lastMs_ = 0;
  int64_t lastIntervalMs_ = 0;
  int32_t frames_ = 0;
};

}  // namespace vortisma
