// A first run: no "AnimationType" stored yet (the Properties dialog's first Accept stores one).
// The program then shows the welcome screen first and makes the built-in galaxy themes the
// galaxy types.
#pragma once
#include "settings/SettingsStore.h"

namespace vortisma {

inline bool IsFirstRun(SettingsStore& store) {
  return store.RegReadInteger(kAppKey, "General", "AnimationType", -1) == -1;
}

}  // namespace vortisma
