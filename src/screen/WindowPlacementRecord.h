// The stored window placement: "WindowState" (2 maximised, else 0) and "WindowSize", twenty
// digits holding left, top, width and height in twips, five digits each.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vortisma {

struct PlacementTwips {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Each field with at least five digits and leading zeros; a negative left or top as 0.
std::string FormatWindowSize(const PlacementTwips& p);

// Fields read from characters 1-5, 6-10, 11-15 and 16-20 by their leading digits
// (a field without digits counts as 0).
PlacementTwips ParseWindowSize(std::string_view text);

}  // namespace vortisma
