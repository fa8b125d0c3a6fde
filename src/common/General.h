// Small general helpers shared by every layer: comma-separated fields, array bounds and the
// clamps of 16-bit, 32-bit and single-precision values.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vortisma {

// The field with 0-based index of text + ",", trimmed of spaces; "" when it does not exist.
std::string CsvField(std::string_view text, int index);

// Removes leading and trailing spaces (only the space character, as the settings rules say).
std::string TrimSpaces(std::string_view text);

// Upper bound of a sized container, -1 when it holds nothing.
template <typename Container>
long SafeUpperBound(const Container& c) {
  return static_cast<long>(c.size()) - 1;
}

inline int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
inline int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }

inline int16_t ClampInt(int16_t v, int16_t lo, int16_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int32_t ClampLong(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
// A value that is not at least lo (a NaN included) gives lo.
inline float ClampSingle(float v, float lo, float hi) { return !(v >= lo) ? lo : (v > hi ? hi : v); }

}  // namespace vortisma
