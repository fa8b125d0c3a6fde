// Everything one running program shares: the settings store, the run flags, the settings
// records, the view, the frame pacer and the random generator. Created once by start-up and
// handed by reference to whatever needs it; tests build their own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/RunFlags.h"
#include "engine/ViewState.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Random.h"
#include "screen/FramePacer.h"
#include "settings/DisplaySettings.h"
#include "settings/GalaxyType.h"
#include "settings/SettingsStore.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

struct SaverContext {
  SaverContext(Clock& clock, EventPump& pump, SettingsStore& store)
      : clock(clock), pump(pump), store(store), pacer(clock, pump, flags, view, display) {}
  SaverContext(const SaverContext&) = delete;
  SaverContext& operator=(const SaverContext&) = delete;

  Clock& clock;
  EventPump& pump;
  SettingsStore& store;

  RunFlags flags;
  DisplaySettings display;
  UniverseSettings universe;
  GalaxyTypes galaxyTypes;
  ViewState view;
  Random rnd;
  FramePacer pacer;

  int16_t TwipsPerPixelX = 15;
  int16_t TwipsPerPixelY = 15;
  std::string HelpFileName;
  bool ScreenSaverRunning = false;  // what SetScreenSaverRunning last recorded
  // Where the template chooser was left, for its next opening during this run.
  std::string LastTemplateDrive;
  std::string LastTemplateDir;

  // Opens the Properties dialog modally; empty until the dialog exists.
  std::function<void()> ShowPropsDialog;
};

}  // namespace vortisma

namespace vortisma {

// Records whether the animation runs as the system's screen saver. X11 has no such flag to
// set, so recording it is all there is to do.
inline void SetScreenSaverRunning(SaverContext& ctx, bool on) { ctx.ScreenSaverRunning = on; }

}  // namespace vortisma
