// The screen saver's main animation: load the universe settings, then build universes one
// after the other (expansion, camera tour, fly-away, clear) until a stop is requested.
#pragma once
#include <cstdint>

#include "settings/GalaxyType.h"
#include "settings/SettingsStore.h"
#include "settings/UniverseSettings.h"
#include "universe/AmbientStars.h"
#include "universe/UniverseRun.h"

namespace vortisma {

// Reads the universe settings with their defaults, then loads and clamps the galaxy types.
void LoadUniverseSettings(SettingsStore& store, UniverseSettings& universe, GalaxyTypes& types);

// Brings the universe settings into the values the engine runs on (clamped, scaled and
// converted in a fixed order); returns the origin depth, 25.
float AdjustUniverseSettings(UniverseSettings& universe);

// How the universe moves its ambient stars: reborn in the shell of the expansion front,
// flying out with it (expanding) or moving with the camera's motion (touring).
AmbientStep UniverseAmbientStep(const UniverseRun& run, int16_t mode, const Point3& cameraMotion);

// The start of a run: adjusts the universe settings, sizes every array of the run (all
// zero) and converts the galaxy types to engine units.
void PrepareUniverseRun(UniverseRun& run);

// Universe cycles until run.flags.StopRequested is set, after PrepareUniverseRun (the galaxy
// types stay in engine units; every run reloads them).
void RunUniverse(UniverseRun& run);

// One frame of the tour (visiting) or of the fly-away: camera, galaxies, ambient stars, the
// galaxy frame and the frame wait. True when the run must stop.
bool TourFrame(UniverseRun& run, int16_t galaxyIndex, int16_t controlPoint, float t, bool visiting);

// Hands the comets to the galaxy whose core the camera reaches: erases and retires the
// particles (except for galaxy 0), recounts the slots for the comet type, frees every slot.
void ResetComets(UniverseRun& run, int16_t galaxyIndex);

}  // namespace vortisma
