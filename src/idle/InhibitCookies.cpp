/*
 * Hands out numbered cookies and takes them back, keeping each one twice: under its caller in
 * byCaller_, and in alive_, where Take looks up whether a number is in use. Both have to change
 * together.
 */
#include "idle/InhibitCookies.h"

namespace vortisma {

std::optional<uint32_t> InhibitCookies::Take(const std::string& caller) {
  // A caller with 999 cookies still gets its 1000th; the next call is refused before anything
  // changes.
  if (HeldBy(caller) >= kPerCallerLimit) return std::nullopt;
  // After 2^32 cookies the numbers come round again: skip 0 and the ones still held.
  while (next_ == 0 || alive_.count(next_) != 0) ++next_;
  const uint32_t cookie = next_++;
  alive_.insert(cookie);
  byCaller_[caller].insert(cookie);
  return cookie;
}

bool InhibitCookies::Release(const std::string& caller, uint32_t cookie) {
  const auto held = byCaller_.find(caller);
  if (held == byCaller_.end() || held->second.erase(cookie) == 0) return false;
  alive_.erase(cookie);
  // A caller without cookies keeps no entry, since Empty() only asks whether byCaller_ has
  // entries.
  if (held->second.empty()) byCaller_.erase(held);
  return true;
}

std::size_t InhibitCookies::ReleaseAll(const std::string& caller) {
  const auto held = byCaller_.find(caller);
  if (held == byCaller_.end()) return 0;
  for (const uint32_t cookie : held->second) alive_.erase(cookie);
  const std::size_t count = held->second.size();
  byCaller_.erase(held);
  return count;
}

std::size_t InhibitCookies::HeldBy(const std::string& caller) const {
  const auto held = byCaller_.find(caller);
  return held == byCaller_.end() ? 0 : held->second.size();
}

}  // namespace vortisma
