// Everything one running program shares: the settings store, the run flags, the settings
// records, the random generator, the effect cycle's frame count and the labels' refresh.
// Created once by start-up and handed by reference to whatever needs it; tests build their
// own. No drawing target is kept here: each run binds its own view and pacer to its own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Random.h"
#include "screen/LabelRefresh.h"
#include "settings/DisplaySettings.h"
#include "settings/GalaxyType.h"
#include "settings/SettingsStore.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

struct SaverContext {
  SaverContext(Clock& clock, EventPump& pump, SettingsStore& store)
      : clock(clock), pump(pump), store(store), labels(clock, flags, display) {}
  SaverContext(const SaverContext&) = delete;
  SaverContext& operator=(const SaverContext&) = delete;

  Clock& clock;
  EventPump& pump;
  SettingsStore& store;

  RunFlags flags;
  DisplaySettings display;
  UniverseSettings universe;
  GalaxyTypes galaxyTypes;
  Random rnd;
  // Frames counted against the effect cycle by the frame waits of the hack and the previews
  // (the hack sets it to 0 at each universe); the labels' refresh clock and colour step.
  int32_t EffectFrameCount = 0;
  LabelRefresh labels;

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
