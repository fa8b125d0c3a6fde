// A clock the test sets, an event pump that counts its passes and advances that clock while
// it "sleeps", and a drawing target that records what its labels were asked to show.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/DrawingTarget.h"
#include "platform/EventPump.h"
#include "platform/FrameBuffer.h"

namespace vortisma::testing {

class FakeClock final : public Clock {
 public:
  uint32_t TickCount() override { return now; }
  uint32_t now = 0;
};

class FakeEventPump final : public EventPump {
 public:
  explicit FakeEventPump(FakeClock& clock) : clock_(clock) {}
  void ProcessEvents() override {
    ++passes;
    if (onPass) onPass(passes);
  }
  void WaitForEvents(int32_t maxMs) override {
    ++waits;
    sleptMs += maxMs > 0 ? maxMs : 0;
    clock_.now += static_cast<uint32_t>(maxMs > 0 ? maxMs : 0);
    ProcessEvents();
  }
  int passes = 0;
  int waits = 0;
  int64_t sleptMs = 0;
  std::function<void(int)> onPass;  // runs at every pass with the pass number

 private:
  FakeClock& clock_;
};

class RecordingTarget final : public DrawingTarget {
 public:
  RecordingTarget(int32_t w, int32_t h) : frame(w, h) {}
  Surface& DrawSurface() override { return frame; }
  int32_t DrawWidth() const override { return frame.Width(); }
  int32_t DrawHeight() const override { return frame.Height(); }
  void ClearDrawing() override { ++clears; frame.Clear(); }
  void Present() override { ++presents; }
  void SetMessageCaption(const std::string& c) override { message = c; ++messageSets; }
  void PlaceMessage(int32_t left, int32_t width) override { messageLeft = left; messageWidth = width; }
  int32_t InfoHeight() const override { return 19; }
  void ShowInfo(const std::string& c, uint32_t colour, int32_t left, int32_t top, int32_t width) override {
    info = c; infoColour = colour; infoLeft = left; infoTop = top; infoWidth = width; ++infoShows;
    infoVisible = true;
  }
  void HideInfo() override { infoVisible = false; }

  FrameBuffer frame;
  int clears = 0, presents = 0, messageSets = 0, infoShows = 0;
  std::string message, info;
  int32_t messageLeft = -1, messageWidth = -1;
  uint32_t infoColour = 0;
  int32_t infoLeft = -1, infoTop = -1, infoWidth = -1;
  bool infoVisible = false;
};

}  // namespace vortisma::testing
