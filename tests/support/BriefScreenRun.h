// The animation window run for a few event passes over an in-memory store that is not on a
// first run, so that a test can look at what the window did.
#pragma once
#include "screen/qt/AnimationWindow.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "support/StoppingPump.h"

namespace vortisma::testing {

struct BriefScreenRun {
  BriefScreenRun() { store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(1)); }
  // Runs the window until the pump stops it; it has closed when this returns.
  void Run() {
    flags = &ctx.flags;
    screen.ShowModal();
  }

  FakeClock clock;
  RunFlags* flags = nullptr;
  StoppingPump pump{flags};
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx{clock, pump, store};
  AnimationWindow screen{ctx};
};

}  // namespace vortisma::testing
