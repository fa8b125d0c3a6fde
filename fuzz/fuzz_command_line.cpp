// The command line: any arguments classify into one mode, a window id is one X11 can have or
// none, and the options parse into one mode or a usage error with its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "startup/CommandLine.h"
#include "startup/ProgramOptions.h"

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
  if (const auto id = ParseWindowId(cmd.size() > 3 ? cmd.substr(3) : std::string())) {
    FUZZ_CHECK(*id != 0 && *id <= 0x1FFFFFFFu);
  }
  // The options: one mode each, and a usage error always says why.
  const ProgramOptions options = ParseProgramOptions(args);
  if (options.mode == ProgramMode::Error) FUZZ_CHECK(!options.error.empty());
  (void)InstalledRunMode(cmd, "/usr/bin", "/usr/libexec/xscreensaver");
  return 0;
}
