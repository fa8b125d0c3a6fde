// The "Start When Idle" dialog as values: its minutes field (entry, the whole minutes it shows
// for a stored wait and the wait it stores for its text), the settings OK stores, whether GNOME's
// own blanking delay is worth asking for, and the sentences the dialog shows.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/model/NumericFieldTable.h"
#include "settings/IdleSettings.h"

namespace vortisma {

// The minutes field: digits only, Up/Down and its spinner by one minute, 1 to 720, clamped to
// that range when left.
const NumericFieldEntry& IdleMinutesField();

// The whole minutes the field shows for a stored wait: rounded, within 1 to 720; the default
// for a wait that is no positive number.
int ShownIdleMinutes(float waitMinutes);

// The minutes the field's text stands for: its leading whole number within 1 to 720; the
// default when it starts with no digit.
int IdleMinutesOfText(std::string_view text);

// What OK stores: the check box, and the minutes shown, unless they are what the stored wait
// was shown as: then the stored wait as it was (a fraction stays a fraction).
IdleSettings IdleSettingsToSave(const IdleSettings& loaded, bool startWhenIdle, int minutesShown);

// Whether the session looks like GNOME's by XDG_CURRENT_DESKTOP ("GNOME", "ubuntu:GNOME",
// "GNOME-Classic:GNOME"): yes when the variable names GNOME, no when it names any other
// desktop, unknown when it is unset or empty (then GNOME's settings themselves are asked).
std::optional<bool> DesktopIsGnome(std::optional<std::string_view> xdgCurrentDesktop);

// The dialog's note on GNOME for `gsettings get org.gnome.desktop.session idle-delay`'s
// answer and the minutes shown: the sentence when GNOME blanks the screen first, else empty
// (also for an answer that is no delay).
std::string IdleDialogGnomeNote(std::string_view gsettingsAnswer, int minutesShown);

// How the watcher gets started, for the dialog's line.
std::string_view IdleWatcherStartText();

}  // namespace vortisma
