// The command line: any arguments classify into one mode, and the preview handle is the
// number the text spells, or 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "startup/CommandLine.h"

using namespace vortisma;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // NUL bytes separate the arguments, as they do in argv.
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= input.size()) {
    const auto end = input.find('\0', start);
    args.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const std::string cmd = JoinArguments(args);
  (void)ClassifyCommandLine(cmd);
  const uint32_t handle = PreviewHandle(cmd);
  if (handle != 0) FUZZ_CHECK(cmd.size() > 3);
  (void)InstalledRunMode(cmd, "/usr/bin", "/usr/libexec/xscreensaver");
  return 0;
}
