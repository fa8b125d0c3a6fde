/*
 * Loads and saves the idle-start choice and turns its minutes into a wait in milliseconds. Load
 * and save leave the minutes unbounded; IdleWaitMs applies the limits. GNOME's delay, parsed from
 * text as seconds, is compared with that wait.
 */
#include "settings/IdleSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vortisma {

namespace {

constexpr int64_t kLowestWaitMs = 1000;

std::string Count(int64_t n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

}  // namespace

IdleSettings LoadIdleSettings(SettingsStore& store) {
  IdleSettings s;
  s.startWhenIdle = store.RegReadString(kAppKey, kIdleSection, kIdleStartValue, "0") == "1";
  s.waitMinutes = store.RegReadSingle(kAppKey, kIdleSection, kIdleMinutesValue,
                                      static_cast<float>(kIdleMinutesDefault));
  return s;
}

bool SaveIdleSettings(SettingsStore& store, const IdleSettings& settings) {
  SettingsBackend& backend = store.Backend();
  backend.BeginBatch();
  bool ok = store.RegWriteValue(kAppKey, kIdleSection, kIdleStartValue,
                                settings.startWhenIdle ? "1" : "0");
  // The call stands left of && so that the second value is written even when the first failed;
  // EndBatch below comes first for the same reason.
  ok = store.RegWriteValue(kAppKey, kIdleSection, kIdleMinutesValue, settings.waitMinutes) && ok;
  return backend.EndBatch() && ok;
}

int64_t IdleWaitMs(const IdleSettings& settings) {
  const double minutes = settings.waitMinutes;
  // Not a number, or nothing at all: the default.
  if (!(minutes > 0)) return int64_t{kIdleMinutesDefault} * 60000;
  // Capping before the multiplication keeps even infinity within what llround can convert; 0.001
  // minutes gives 60 ms, raised to 1000 below.
  const double ms = std::min(minutes, double{kIdleMinutesHigh}) * 60000.0;
  return std::max(kLowestWaitMs, static_cast<int64_t>(std::llround(ms)));
}

std::string WaitText(int64_t waitMs) {
  // 90000 ms is no whole number of minutes, so it reads "90 seconds".
  if (waitMs % 60000 == 0) return Count(waitMs / 60000, "minute");
  return Count((waitMs + 500) / 1000, "second");
}

std::optional<int64_t> ParseGSettingsIdleDelay(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  constexpr std::string_view kPrefix = "uint32 ";
  if (text.substr(0, kPrefix.size()) == kPrefix) text.remove_prefix(kPrefix.size());
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "300s" is refused because end falls
  // short.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

std::string GnomeBlanksFirstText(int64_t idleDelaySeconds, int64_t waitMs) {
  // Equal delays count: 600 s against 600000 ms gives the sentence, 601 s gives none.
  if (idleDelaySeconds <= 0 || idleDelaySeconds * 1000 > waitMs) return {};
  return "GNOME turns the screen off after " + WaitText(idleDelaySeconds * 1000) +
         " (Settings, Power, Screen Blank), before the screen saver's " + WaitText(waitMs) +
         ": make that delay longer for the screen saver to be seen.";
}

}  // namespace vortisma
