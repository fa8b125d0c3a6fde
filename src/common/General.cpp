/*
 * Cuts single fields out of comma-separated text and trims spaces, giving an empty string when
 * nothing is found.
 */
#include "common/General.h"

namespace vortisma {

std::string TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string CsvField(std::string_view text, int index) {
  if (index < 0) return {};
  std::string padded(text);
  // The added comma ends the last field too: "a, b" gives "b" for index 1, while index 2 finds no
  // further comma.
  padded += ',';
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const auto comma = padded.find(',', start);
    if (comma == std::string::npos) return {};
    start = comma + 1;
  }
  const auto end = padded.find(',', start);
  if (end == std::string::npos) return {};
  return TrimSpaces(std::string_view(padded).substr(start, end - start));
}

}  // namespace vortisma
