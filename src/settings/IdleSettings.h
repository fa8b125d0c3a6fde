// Starting the screen saver when the session is idle: the user's choice (on or off, and the
// wait) as the settings store keeps it, and GNOME's own blanking delay set beside it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

namespace vortisma {

inline constexpr std::string_view kIdleSection = "Idle";
inline constexpr std::string_view kIdleStartValue = "StartWhenIdle";  // "1" or "0"
inline constexpr std::string_view kIdleMinutesValue = "IdleMinutes";  // a number of minutes

// The wait the dialog offers, in whole minutes. The store may hold a fraction (the watcher
// takes it as it stands, down to one second), which the dialog shows rounded.
inline constexpr int kIdleMinutesDefault = 10;
inline constexpr int kIdleMinutesLow = 1;
inline constexpr int kIdleMinutesHigh = 720;

struct IdleSettings {
  bool startWhenIdle = false;
  float waitMinutes = kIdleMinutesDefault;
};

IdleSettings LoadIdleSettings(SettingsStore& store);
// Both values in one batch; true when both were stored.
bool SaveIdleSettings(SettingsStore& store, const IdleSettings& settings);

// The wait in milliseconds: at least one second, at most the dialog's upper bound.
int64_t IdleWaitMs(const IdleSettings& settings);
// "10 minutes", "1 minute", "6 seconds".
std::string WaitText(int64_t waitMs);

// Where GNOME keeps its idle delay, as `gsettings get` is asked for it.
inline constexpr const char* kGnomeSessionSchema = "org.gnome.desktop.session";
inline constexpr const char* kGnomeIdleDelayKey = "idle-delay";

// GNOME's `org.gnome.desktop.session idle-delay` as `gsettings get` prints it ("uint32 300"),
// in seconds; nothing for any other text.
std::optional<int64_t> ParseGSettingsIdleDelay(std::string_view text);
// When GNOME blanks the screen no later than the saver would start (a delay of 0 never
// blanks), the sentence that says so; else empty.
std::string GnomeBlanksFirstText(int64_t idleDelaySeconds, int64_t waitMs);

}  // namespace vortisma
