// What every mode of the program runs on: the millisecond clock, the user's settings store,
// and the context over them with the event pump the mode brings.
#pragma once
#include "platform/qt/QtSettingsBackend.h"
#include "screen/SaverContext.h"

namespace vortisma {

struct SaverProcess {
  explicit SaverProcess(EventPump& pump) : ctx(clock, pump, store) {}
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  SteadyClock clock;
  QtSettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx;
};

}  // namespace vortisma
