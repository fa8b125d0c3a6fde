/*
 * Converts a window's outer frame to and from a string of fixed-width fields, and keeps it beside
 * the window state in the settings store. Reading falls back to the design placement when the
 * trimmed string is empty. Writing can merge the stored position with a new size.
 */
#include "screen/WindowPlacementRecord.h"

#include <cstdio>

#include "common/General.h"
#include "settings/SettingsStore.h"

namespace vortisma {

namespace {

constexpr std::string_view kDisplayForm = "DisplayForm";

std::string StoredWindowSize(SettingsStore& store) {
  return TrimSpaces(store.RegReadString(kAppKey, kDisplayForm, "WindowSize", ""));
}

// Pads to a minimum width, so 1248 becomes 01248. Values must not exceed 99999 for the fixed
// offsets in ParseWindowSize to hold.
std::string FiveDigits(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", static_cast<int>(v));
  return buf;
}

// The numeric value of the leading part of a field: optional spaces, an optional sign,
// then digits.
int32_t FieldValue(std::string_view text, std::size_t from) {
  // substr throws when from lies beyond the end, so a field missing from a short text returns 0
  // here.
  if (from >= text.size()) return 0;
  std::string_view f = text.substr(from, 5);
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  bool negative = false;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) negative = f[i++] == '-';
  int32_t v = 0;
  // At most five digits arrive, so v cannot overflow. The first other character ends the number:
  // "-0120" gives -120 and "12x45" gives 12.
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

int16_t ReadWindowState(SettingsStore& store) {
  return store.RegReadInteger(kAppKey, kDisplayForm, "WindowState", 0);
}

void WriteWindowState(SettingsStore& store, bool maximized) {
  store.RegWriteValue(kAppKey, kDisplayForm, "WindowState", static_cast<int16_t>(maximized ? 2 : 0));
}

PlacementTwips ReadWindowSize(SettingsStore& store) {
  const std::string size = StoredWindowSize(store);
  return size.empty() ? kDesignPlacement : ParseWindowSize(size);
}

void WriteWindowSize(SettingsStore& store, PlacementTwips p, bool keepPlace) {
  if (keepPlace) {
    const std::string stored = StoredWindowSize(store);
    // Only left and top are taken from old, so the zero width and height here are not stored.
    const PlacementTwips old = stored.empty()
                                   ? PlacementTwips{kDesignPlacement.left, kDesignPlacement.top, 0, 0}
                                   : ParseWindowSize(stored);
    p.left = old.left;
    p.top = old.top;
  }
  store.RegWriteValue(kAppKey, kDisplayForm, "WindowSize", FormatWindowSize(p));
}

}  // namespace vortisma
