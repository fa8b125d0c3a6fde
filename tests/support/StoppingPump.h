// An event pump over Qt's event loop that asks the running animation to stop after a few
// passes, so that a test can run a real window's loop and look at what it left.
#pragma once
#include <QCoreApplication>

#include "engine/RunFlags.h"
#include "platform/EventPump.h"

namespace vortisma::testing {

class StoppingPump final : public EventPump {
 public:
  explicit StoppingPump(RunFlags*& flags, int passes = 5) : flags_(flags), limit_(passes) {}
  void ProcessEvents() override {
    QCoreApplication::processEvents();
    if (++passes_ > limit_ && flags_ != nullptr) flags_->StopRequested = true;
  }
  void WaitForEvents(int32_t) override { ProcessEvents(); }

 private:
  RunFlags*& flags_;
  int limit_;
  int passes_ = 0;
};

}  // namespace vortisma::testing
