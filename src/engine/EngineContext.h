// What the engine reads and writes besides the arrays of an animation: the view, the display
// and universe settings, the galaxy types and the random generator. The owner of a running
// animation builds one and hands it to every engine call; two animations can each have one.
#pragma once
#include "engine/ViewState.h"
#include "platform/Random.h"
#include "settings/DisplaySettings.h"
#include "settings/GalaxyType.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

struct EngineContext {
  ViewState& view;
  DisplaySettings& display;
  UniverseSettings& universe;
  GalaxyTypes& galaxyTypes;
  Random& rnd;
};

}  // namespace vortisma
