/*
 * Converts the idle wait between its stored form, a float of minutes, and the whole minutes a
 * dialog field shows, and supplies the texts that go with it. A loaded wait passes through
 * ShownIdleMinutes, typed text through IdleMinutesOfText, and both end within the same limits the
 * field declares. IdleSettingsToSave then compares the shown number with the loaded wait to decide
 * what to keep.
 */
#include "dialogs/model/IdleStartForm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vortisma {

namespace {

constexpr NumericFieldEntry kMinutesField{
    .control = "txtIdleMinutes", .index = -1, .caption = "minutes", .maxChars = 3,
    .filter = KeyFilter::Digits, .step = 1, .spinner = "spnIdleMinutes", .spinnerIndex = -1,
    .spinLow = kIdleMinutesLow, .spinHigh = kIdleMinutesHigh, .leaveKind = NumericInteger,
    .leaveBounds = NumericBounds{kIdleMinutesLow, kIdleMinutesHigh},
    .record = FieldRecord::Display, .setting = kIdleMinutesValue};

int WithinRange(double minutes) {
  return static_cast<int>(std::clamp<double>(minutes, kIdleMinutesLow, kIdleMinutesHigh));
}

}  // namespace

const NumericFieldEntry& IdleMinutesField() { return kMinutesField; }

int ShownIdleMinutes(float waitMinutes) {
  if (!(waitMinutes > 0)) return kIdleMinutesDefault;  // also not a number
  // Rounding comes before the clamp, so a fraction that rounds to 0 still ends no lower than
  // kIdleMinutesLow.
  return WithinRange(std::round(std::min<double>(waitMinutes, kIdleMinutesHigh)));
}

int IdleMinutesOfText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Text without a leading digit, such as "-5", gives the default, while "0" is parsed and
  // clamped.
  if (text.empty() || text.front() < '0' || text.front() > '9') return kIdleMinutesDefault;
  int64_t minutes = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // Capping at one above the limit on each pass stops long digit runs from overflowing; the
    // final clamp brings the result down to kIdleMinutesHigh.
    minutes = std::min<int64_t>(minutes * 10 + (c - '0'), kIdleMinutesHigh + 1);
  }
  return WithinRange(static_cast<double>(minutes));
}

IdleSettings IdleSettingsToSave(const IdleSettings& loaded, bool startWhenIdle,
                                int minutesShown) {
  IdleSettings saved;
  saved.startWhenIdle = startWhenIdle;
  // An unchanged number keeps the loaded fraction: with limits that admit them, 7.5 shows as 8,
  // and saving 8 keeps 7.5, while 9 stores 9.
  saved.waitMinutes = minutesShown == ShownIdleMinutes(loaded.waitMinutes)
                          ? loaded.waitMinutes
                          : static_cast<float>(minutesShown);
  return saved;
}

std::optional<bool> DesktopIsGnome(std::optional<std::string_view> xdgCurrentDesktop) {
  // Unset or empty means the desktop is unknown, which callers can tell apart from a definite
  // false.
  if (!xdgCurrentDesktop || xdgCurrentDesktop->empty()) return std::nullopt;
  // A substring search also matches lists such as "ubuntu:GNOME".
  return xdgCurrentDesktop->find("GNOME") != std::string_view::npos;
}

std::string IdleDialogGnomeNote(std::string_view gsettingsAnswer, int minutesShown) {
  const std::optional<int64_t> delay = ParseGSettingsIdleDelay(gsettingsAnswer);
  if (!delay) return {};
  // Built from the minutes on display, so the note follows the field before anything is saved.
  IdleSettings shown;
  shown.waitMinutes = static_cast<float>(minutesShown);
  return GnomeBlanksFirstText(*delay, IdleWaitMs(shown));
}

std::string_view IdleWatcherStartText() {
  return "The watcher, vortisma --idle, is started at login by its autostart entry on GNOME, "
         "KDE Plasma, Xfce and the other desktops that run autostart entries. On sway and other "
         "compositors without them, add the line \"exec vortisma --idle\" to their configuration.";
}

}  // namespace vortisma
