// The stored window placement: "WindowState" (2 maximised, else 0) and "WindowSize", twenty
// digits holding left, top, width and height in twips, five digits each, of the window's
// outer frame; and their reads and writes in the settings store.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vortisma {

class SettingsStore;

struct PlacementTwips {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The window's design place and size: where it opens when no placement is stored.
inline constexpr PlacementTwips kDesignPlacement{1248, 1236, 5448, 4560};

// Each field with at least five digits and leading zeros; a negative left or top as 0.
std::string FormatWindowSize(const PlacementTwips& p);

// Fields read from characters 1-5, 6-10, 11-15 and 16-20 by their leading digits
// (a field without digits counts as 0).
PlacementTwips ParseWindowSize(std::string_view text);

// The stored state (0 normal, 1 minimised, 2 maximised; anything else as it is stored).
int16_t ReadWindowState(SettingsStore& store);
void WriteWindowState(SettingsStore& store, bool maximized);
// The stored outer frame; the design placement when none is stored.
PlacementTwips ReadWindowSize(SettingsStore& store);
// Stores the outer frame. With keepPlace (the program does not know where its window is, as
// a Wayland client) the stored left and top stay, the design's when none is stored.
void WriteWindowSize(SettingsStore& store, PlacementTwips p, bool keepPlace);

}  // namespace vortisma
