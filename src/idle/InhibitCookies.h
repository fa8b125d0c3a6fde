// The cookies of org.freedesktop.ScreenSaver's Inhibit: each is its caller's (named by its
// unique bus name), only that caller lets it go, and a caller holds a bounded number of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vortisma {

class InhibitCookies {
 public:
  // More than this many inhibitors of one program at once is a program that never lets go.
  static constexpr std::size_t kPerCallerLimit = 1000;

  // A new cookie for the caller, never 0 and never one alive; nullopt when the caller holds
  // kPerCallerLimit already.
  std::optional<uint32_t> Take(const std::string& caller);
  // False when the caller holds no such cookie (another's, or one let go before).
  bool Release(const std::string& caller, uint32_t cookie);
  // Lets go of every cookie of the caller; how many there were.
  std::size_t ReleaseAll(const std::string& caller);

  bool Empty() const { return byCaller_.empty(); }
  std::size_t HeldBy(const std::string& caller) const;

 private:
  std::map<std::string, std::set<uint32_t>> byCaller_;
  std::set<uint32_t> alive_;
  uint32_t next_ = 1;
};

}  // namespace vortisma
