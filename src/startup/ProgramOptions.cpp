/*
 * Turns the argument list into one ProgramOptions value, or into a usage error that carries
 * nothing but its message. A first argument without a dash sends the whole line through as a
 * switch command; otherwise a loop reads the options one by one, noting in local flags which mode
 * each asks for or depends on. Conflicts and missing modes are judged after the loop, so the order
 * of the options does not matter there. The text functions at the end have to be kept in step with
 * the limits and defaults by hand.
 */
#include "startup/ProgramOptions.h"

#include <charconv>
#include <string_view>

#include "startup/CommandLine.h"

namespace vortisma {

namespace {

// Upper bound of each --size side; 16384 x 16384 is 268435456 pixels, which still fits an int32_t.
// The error text of --size repeats the number.
constexpr int32_t kMaxSnapshotSide = 16384;

// Accepts the text only if the number fills it completely: "12" gives 12, while "12a", " 12",
// "+12" and a value too large for T give nullopt. An unsigned T refuses a minus sign as well.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1280x1024" (also with a capital X).
bool ParseSize(std::string_view text, int32_t& w, int32_t& h) {
  // Splits at the first x, so "10x20x30" leaves "20x30" for the height, which is no number. w and
  // h are written only once both sides pass, so a failure leaves them as they were.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const auto pw = ParseNumber<int32_t>(text.substr(0, x));
  const auto ph = ParseNumber<int32_t>(text.substr(x + 1));
  if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > kMaxSnapshotSide || *ph > kMaxSnapshotSide) {
    return false;
  }
  w = *pw;
  h = *ph;
  return true;
}

// The settings one run can be given instead of the stored ones, each with its bounds.
struct RangedOption {
  std::string_view name;
  IntRange range;
  // Where the value goes in RunOverrides; through this member pointer one branch of the parser
  // serves every row below.
  std::optional<int16_t> RunOverrides::*field;
};
// A new row is parsed without further code, but the message about missing modes and the help text
// name these options separately.
constexpr RangedOption kRangedOptions[] = {
    {"universe-theme", kThemeRange, &RunOverrides::universeTheme},
    {"stars", kStarsRange, &RunOverrides::stars},
    {"galaxies", kGalaxiesRange, &RunOverrides::galaxies},
    {"pixel-size", kPixelSizeRange, &RunOverrides::pixelSize},
};

std::optional<RangedOption> FindRangedOption(std::string_view name) {
  for (const RangedOption& option : kRangedOptions) {
    if (option.name == name) return option;
  }
  return std::nullopt;
}

// Starts from fresh options, so nothing read before the mistake reaches the caller.
ProgramOptions Fail(std::string message) {
  ProgramOptions o;
  o.mode = ProgramMode::Error;
  o.error = std::move(message);
  return o;
}

}  // namespace

std::optional<uint32_t> ParseWindowId(std::string text) {
  std::string_view t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  int base = 10;
  // from_chars takes no "0x" prefix, so it is cut off here: "0x1e00004" is read as "1e00004" in
  // base 16, which is 31457284. A bare "0x" keeps base 10 and fails at the x.
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  const auto value = ParseNumber<uint64_t>(t, base);
  // X11 resource ids never use the top three bits.
  if (!value || *value == 0 || *value > 0x1FFFFFFFull) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
  ProgramOptions o;
  // Only the first argument decides. A "/P 1234" split into two arguments is joined again, and
  // mode keeps its default, Switches.
  if (args.empty() || args[0].empty() || args[0][0] != '-') {
    o.command = JoinArguments(args);
    return o;
  }
  bool hack = false, snapshot = false, hackOnly = false, snapshotOnly = false;
  bool overrideGiven = false;
  std::optional<std::string> switchCommand;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string_view name = arg;
    // Values are consumed together with their option, so a word without a dash here belongs to
    // nothing. A lone "-" is refused too.
    if (name.size() < 2 || name[0] != '-') return Fail("unexpected argument '" + arg + "'");
    name.remove_prefix(name[1] == '-' ? 2 : 1);
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so "--import=a=b.vtm" gives the value "a=b.vtm".
    if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
      inlineValue = std::string(name.substr(eq + 1));
      name = name.substr(0, eq);
    }
    // Gives the text after "=", or else takes the next argument and moves i past it, whatever that
    // argument looks like: "--import -x" names the file "-x". False when there is no next
    // argument.
    auto value = [&](std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // Guards the options that take no value: "--fps=1" matches no branch and ends as an unknown
    // option.
    auto noValue = [&]() { return !inlineValue.has_value(); };
    std::string v;
    // Returns at once, so whatever follows is not looked at, though a mistake before it is
    // reported first.
    if ((name == "help" || name == "h") && noValue()) {
      o.mode = ProgramMode::Help;
      return o;
    }
    if (name == "version" && noValue()) {
      o.mode = ProgramMode::Version;
      return o;
    }
    if (name == "idle" && noValue()) {
      if (args.size() != 1) return Fail("--idle takes no other option");
      o.mode = ProgramMode::Idle;
      return o;
    }
    if (name == "root" && noValue()) {
      o.root = hack = true;
    } else if (name == "window-id") {
      if (!value(v)) return Fail("--window-id needs a window id");
      o.windowId = v;
      hack = true;
    } else if (name == "delay") {
      if (!value(v)) return Fail("--delay needs a number of microseconds");
      const auto us = ParseNumber<int64_t>(v);
      if (!us || *us < 0 || *us > 100000000) return Fail("--delay: not a delay in microseconds: '" + v + "'");
      // Rounds to the nearest millisecond: 20000 gives 20, 1499 gives 1, 499 gives 0. The limit of
      // 100000000 keeps the result at 100000 or less.
      o.overrides.delayMs = static_cast<int32_t>((*us + 500) / 1000);
      hackOnly = true;
    } else if (const std::optional<RangedOption> ranged = FindRangedOption(name)) {
      if (!value(v)) return Fail("--" + std::string(name) + " needs a number");
      // Read in 64 bits so that the range test sees the real number before the cast to int16_t;
      // 70000 would otherwise turn into 4464.
      const auto n = ParseNumber<int64_t>(v);
      if (!n || !ranged->range.Holds(*n)) {
        return Fail("--" + std::string(name) + ": not a number from " +
                    std::to_string(ranged->range.low) + " to " +
                    std::to_string(ranged->range.high) + ": '" + v + "'");
      }
      o.overrides.*(ranged->field) = static_cast<int16_t>(*n);
      overrideGiven = true;
    } else if (name == "fps" && noValue()) {
      o.fps = hackOnly = true;
    } else if (name == "seed") {
      if (!value(v)) return Fail("--seed needs a number");
      const auto seed = ParseNumber<uint64_t>(v);
      if (!seed) return Fail("--seed: not a number: '" + v + "'");
      o.seed = *seed;
    } else if (name == "snapshot") {
      // "--snapshot=" supplies a value that is empty, so having one is not enough.
      if (!value(v) || v.empty()) return Fail("--snapshot needs a file name");
      o.snapshotFile = v;
      snapshot = true;
    } else if (name == "frames") {
      if (!value(v)) return Fail("--frames needs a number");
      const auto n = ParseNumber<int32_t>(v);
      if (!n || *n < 1) return Fail("--frames: not a positive number: '" + v + "'");
      o.frames = *n;
      snapshotOnly = true;
    } else if (name == "size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) {
        return Fail("--size needs WIDTHxHEIGHT, each 1 to 16384");
      }
      snapshotOnly = true;
    } else if (name == "settings" && noValue()) {
      switchCommand = "/C";
    } else if (name == "password" && noValue()) {
      switchCommand = "/A";
    } else if (name == "saver" && noValue()) {
      switchCommand = "/S";
    } else if (name == "preview") {
      if (!value(v)) return Fail("--preview needs a window id");
      switchCommand = "/P " + v;
    } else if (name == "import") {
      if (!value(v) || v.empty()) return Fail("--import needs a template file");
      switchCommand = v;
      // Marks the command as a template whatever it looks like, since classifying goes by the
      // first and last characters of the text.
      o.importTemplate = true;
    } else {
      return Fail("unknown option '" + arg + "'");
    }
  }
  // Counts groups, not options: --root and --window-id together are one mode.
  const int modes = (hack ? 1 : 0) + (snapshot ? 1 : 0) + (switchCommand ? 1 : 0);
  if (modes > 1) return Fail("choose one of --root/--window-id, --snapshot and the other modes");
  // xscreensaver's settings preview adds --window-id to the hack's "--root": the window wins.
  if (!o.windowId.empty()) o.root = false;
  if (hackOnly && !hack && !snapshot) return Fail("--delay and --fps need --root or --window-id");
  if (snapshotOnly && !snapshot) return Fail("--frames and --size need --snapshot");
  if (overrideGiven && !hack && !snapshot) {
    return Fail("--universe-theme, --stars, --galaxies and --pixel-size need --root, "
                "--window-id or --snapshot");
  }
  if (o.seed && !hack && !snapshot) return Fail("--seed needs --root, --window-id or --snapshot");
  if (hack) {
    o.mode = ProgramMode::Hack;
  } else if (snapshot) {
    o.mode = ProgramMode::Snapshot;
  } else if (switchCommand) {
    // mode stays Switches, so from here on "--settings" and a typed "/C" are the same request.
    o.command = *switchCommand;
  }
  return o;
}

std::string VersionText() { return "vortisma 1.0\n"; }

std::string UsageText() {
  return "usage: vortisma [--settings | --password | --saver | --preview ID | --import FILE\n"
         "                | --root | --window-id ID | --snapshot FILE.png | --idle] [options]\n"
         "Try 'vortisma --help' for more information.\n";
}

// The numbers are typed out here, not taken from the code: 600 frames and 1280x1024 repeat the
// defaults in ProgramOptions, and the limits of the overrides are enforced through kRangedOptions.
// A change there needs one here.
std::string HelpText() {
  return "Usage: vortisma [MODE] [OPTIONS]\n"
         "Rotating three-dimensional galaxies of coloured pixels.\n"
         "\n"
         "Without a mode the animation runs in its own full-screen window (or a resizable\n"
         "window when the advanced setting asks for it); on a first run the welcome screen\n"
         "comes first.\n"
         "\n"
         "Modes:\n"
         "  --saver              the animation as the system's screen saver (/S)\n"
         "  --settings           the Properties dialog (/C)\n"
         "  --password           the password dialog (/A)\n"
         "  --preview ID         a still picture drawn into the X11 window ID (/P ID)\n"
         "  --import FILE        import a template file into the settings, then the\n"
         "                       animation (a FILE.vtm argument does the same)\n"
         "  --root               draw into the window named by XSCREENSAVER_WINDOW, or the\n"
         "                       root window, as an xscreensaver hack\n"
         "  --window-id ID       draw into the X11 window ID (decimal or 0x hexadecimal)\n"
         "  --snapshot FILE.png  render frames off screen and write the last as a PNG;\n"
         "                       needs no display\n"
         "  --idle               the idle watcher: starts the screen saver after the idle\n"
         "                       wait chosen in the Properties dialog (Edit, Start When\n"
         "                       Idle); one per session, started at login by its\n"
         "                       autostart entry (on sway: exec vortisma --idle)\n"
         "\n"
         "Options of --root and --window-id:\n"
         "  --delay MICROSECONDS the frame delay of this run (the stored one is kept)\n"
         "  --fps                show the frame rate in a corner\n"
         "  --seed N             a reproducible run (also for --snapshot)\n"
         "Options of --root, --window-id and --snapshot, each for this run only (the\n"
         "stored settings are used where one is not given, and are never changed):\n"
         "  --universe-theme N   a built-in universe theme with its galaxy types, 1 to 5:\n"
         "                       1 Classical, 2 Stylized: Neon / Warp Speed, 3 Sparce Space:\n"
         "                       Long Distance Trips, 4 Morphing Galaxies at Universe Core,\n"
         "                       5 Trans-Galactic Tour in Fly-By Mode\n"
         "  --stars N            the number of stars, 10 to 9999\n"
         "  --galaxies N         the number of galaxies, 1 to 999\n"
         "  --pixel-size N       the pixel block size, 1 to 9\n"
         "Options of --snapshot:\n"
         "  --frames N           frames to render (default 600)\n"
         "  --size WIDTHxHEIGHT  picture size (default 1280x1024)\n"
         "\n"
         "  --help               this text\n"
         "  --version            the version\n"
         "\n"
         "Options take one or two dashes (-root is --root). The screen saver's own switches\n"
         "/S, /C, /A and /P ID are read too, in any letter case.\n"
         "Settings: $XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf.\n"
         "Exit status: 0 done, 1 a display, window or file could not be used (--idle: the\n"
         "compositor or the session bus went away), 2 usage.\n";
}

}  // namespace vortisma
