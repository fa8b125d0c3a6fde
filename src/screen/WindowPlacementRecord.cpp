/*
 * Converts a placement to fixed-width text and back, finding fields by position alone: 1248, 1236,
 * 5448 and 4560 become 01248012360544804560.
 */
#include "screen/WindowPlacementRecord.h"

#include <cstdio>

namespace vortisma {

namespace {

std::string FiveDigits(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", static_cast<int>(v));
  return buf;
}

// The numeric value of the leading part of a field: optional spaces, an optional sign,
// then digits.
int32_t FieldValue(std::string_view text, std::size_t from) {
  // A record that ends early gives 0 for its missing fields; substr would throw for a start beyond
  // the end.
  if (from >= text.size()) return 0;
  std::string_view f = text.substr(from, 5);
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  bool negative = false;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) negative = f[i++] == '-';
  int32_t v = 0;
  // Stops at the first character that is no digit, so "12x45" gives 12; five characters cannot
  // overflow v.
  for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) v = v * 10 + (f[i] - '0');
  return negative ? -v : v;
}

}  // namespace

std::string FormatWindowSize(const PlacementTwips& p) {
  return FiveDigits(p.left < 0 ? 0 : p.left) + FiveDigits(p.top < 0 ? 0 : p.top) +
         FiveDigits(p.width) + FiveDigits(p.height);
}

PlacementTwips ParseWindowSize(std::string_view text) {
  return {FieldValue(text, 0), FieldValue(text, 5), FieldValue(text, 10), FieldValue(text, 15)};
}

}  // namespace vortisma
