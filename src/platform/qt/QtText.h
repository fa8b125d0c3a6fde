// Our strings (UTF-8 in std::string and string views) as Qt's.
#pragma once
#include <QString>

#include <string_view>

namespace vortisma {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vortisma
