// The birth of a universe: stars, galaxy seeds and ambient stars fly out from one point,
// slow down, and the stars settle one by one into galaxies whose types are chosen by the
// types' percentages (or in sequence). Also fixes the order of types along the tour.
#pragma once
#include <array>
#include <cstdint>

#include "settings/GalaxyType.h"
#include "universe/UniverseRun.h"

namespace vortisma {

// Running totals of the types' percentages; an all-zero set counts as type 0 with total 1.
struct PercentTotals {
  std::array<int16_t, kGalaxyTypeCount> running{};
  int16_t total = 0;
};
PercentTotals RunningPercentTotals(const GalaxyTypes& types);

// Steps in which no star stops expanding: a fifth of the steps, rounded half to even.
int32_t ExpansionLimit(int16_t eSteps);

// Runs the expansion; returns early, the universe half built, when a frame wait reports a stop.
void ExpandUniverse(UniverseRun& run);

}  // namespace vortisma
