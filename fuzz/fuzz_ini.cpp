// The INI reader and writer: any bytes parse; what a parse gives back writes out as the same
// text again; a value set is read back trimmed, and setting it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/IniFile.h"

using vortisma::IniFile;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  IniFile file;
  file.Parse(input);
  const std::string text = file.Text();
  IniFile again;
  again.Parse(text);
  FUZZ_CHECK(again.Text() == text);

  // Lookups of names the program uses, and of names taken from the input.
  (void)file.Get("General", "PixelSize");
  (void)file.Get("UniGal15", "Galaxy_Profile");
  const auto cut = input.find('\x01');
  const std::string_view name = input.substr(0, cut == std::string_view::npos ? 8 : cut);
  (void)file.Get(name, name);

  // The value is the rest of the input: line breaks become spaces, the read trims it.
  const std::string_view value = cut == std::string_view::npos ? input : input.substr(cut + 1);
  file.Set("Universe", "Universe_Stars", value);
  file.Set("UniGal3", "_UniGalName", value);
  std::string expected(value);
  for (char& c : expected) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const auto read = file.Get("Universe", "Universe_Stars");
  // An earlier "[Universe]" line of the input may hold its own Universe_Stars only when the
  // set replaced it in place, so the read is always the value just set.
  FUZZ_CHECK(read.has_value() && *read == Trim(expected));
  const std::string written = file.Text();
  file.Set("Universe", "Universe_Stars", value);
  FUZZ_CHECK(file.Text() == written);
  return 0;
}
