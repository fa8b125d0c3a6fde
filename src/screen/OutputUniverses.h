// One universe per output, side by side in one frame: each output's universe draws into its
// own area, centred on it and at its size, with engine state of its own, and runs in a fiber
// of its own, so that all take turns in the one thread: each draws its next frame when its
// frame time has come, then the frame is shown once, the events are handled and the thread
// sleeps until the next frame is due. Outputs that come, go or change restart only their own
// universe; the others go on where they were.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/OutputArea.h"
#include "screen/SaverContext.h"

namespace vortisma {

class DrawingTarget;
class FrameBuffer;

class OutputUniverses {
 public:
  // window: the target that shows the whole frame (and holds the labels); frame: what it
  // shows. beforeEach runs before each universe of any output (after its area was cleared).
  OutputUniverses(SaverContext& ctx, DrawingTarget& window, FrameBuffer& frame,
                  std::function<void()> beforeEach);
  ~OutputUniverses();
  OutputUniverses(const OutputUniverses&) = delete;
  OutputUniverses& operator=(const OutputUniverses&) = delete;

  // The outputs now. An output seen before (by name) at the same size and scale keeps its
  // universe (only its place in the frame may change) unless restartAll; any other gets a new
  // one; a universe whose output is gone ends. The labels go on the primary area (else the
  // first).
  void Arrange(const OutputAreas& areas, bool restartAll);
  // The labelled area's target, or null when there is none.
  DrawingTarget* LabelTarget();
  // Where the labels go: the labelled area's target, else the window's.
  DrawingTarget& Labels();
  // Empties the message, clears the labels' drawing area, then shows the lock message.
  void ResetMessage();
  // The labelled output's area, or null when there is none.
  const OutputArea* LabelArea() const;

  // Turns until ctx.flags.StopRequested, refreshing the labels every 3000 ms; the universes
  // stay where they are, for the next Run.
  void Run();
  // Ends every universe (each returns from its frame wait and unwinds).
  void EndAll();

  std::size_t Count() const { return outputs_.size(); }
  // Universes begun on the output at index i so far (restarts count), for tests.
  long UniversesBegun(std::size_t i) const;
  // Frames drawn on the output at index i so far, for tests.
  long FramesDrawn(std::size_t i) const;
  const OutputArea& AreaOf(std::size_t i) const;

 private:
  struct Output;
  void Turn(Output& o);
  void End(Output& o);

  SaverContext& ctx_;
  DrawingTarget& window_;
  FrameBuffer& frame_;
  std::function<void()> beforeEach_;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace vortisma
