// GNOME's own idle delay, after which it blanks the screen: read with `gsettings`.
#pragma once
#include <cstdint>
#include <optional>

namespace vortisma {

// Seconds (0: never blanks); nothing when gsettings or GNOME's schema is missing.
std::optional<int64_t> ReadGnomeIdleDelay();

}  // namespace vortisma
