/*
 * Runs ParseProgramOptions on whole command lines and checks the mode it settles on, the switch
 * command it passes along and the values it gathers. A line it cannot accept gives
 * ProgramMode::Error with a message in error, which the tables of good lines print when a row
 * fails. The last test builds a small install tree in a temporary folder and checks which
 * directories DiscoverInstallPaths reports for it.
 */
#include "startup/ProgramOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "startup/InstallPaths.h"
#include "support/TempDir.h"

namespace vortisma {
namespace {

// Splits at white space only and knows no quoting, so an argument containing a space cannot be
// written in these tables. An empty line gives no arguments at all.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(ProgramOptions, ModesAndTheirSwitchCommands) {
  struct Case {
    const char* line;
    ProgramMode mode;
    const char* command;
  };
  // Options with one dash or two mean the same, and "--preview 0x400001" and "--preview=77" show
  // both ways to attach a value. The command is filled only in Switches mode; "--root --help"
  // shows that help wins over a drawing mode.
  const Case cases[] = {
      {"", ProgramMode::Switches, ""},
      {"/S", ProgramMode::Switches, "/S"},
      {"/c:1234", ProgramMode::Switches, "/c:1234"},
      {"/P 0x400001", ProgramMode::Switches, "/P 0x400001"},
      {"my.vtm", ProgramMode::Switches, "my.vtm"},
      {"--settings", ProgramMode::Switches, "/C"},
      {"-settings", ProgramMode::Switches, "/C"},
      {"--password", ProgramMode::Switches, "/A"},
      {"--saver", ProgramMode::Switches, "/S"},
      {"--preview 0x400001", ProgramMode::Switches, "/P 0x400001"},
      {"--preview=77", ProgramMode::Switches, "/P 77"},
      {"--import themes.txt", ProgramMode::Switches, "themes.txt"},
      {"--help", ProgramMode::Help, ""},
      {"-h", ProgramMode::Help, ""},
      {"--root --help", ProgramMode::Help, ""},
      {"--version", ProgramMode::Version, ""},
      {"-root", ProgramMode::Hack, ""},
      {"--window-id 0x400001", ProgramMode::Hack, ""},
      {"--snapshot a.png", ProgramMode::Snapshot, ""},
      {"--idle", ProgramMode::Idle, ""},
      {"-idle", ProgramMode::Idle, ""},
  };
  for (const Case& c : cases) {
    const ProgramOptions o = ParseProgramOptions(Words(c.line));
    EXPECT_EQ(o.mode, c.mode) << c.line << ": " << o.error;
    EXPECT_EQ(o.command, c.command) << c.line;
  }
  // Both lines give Switches mode with a bare file name as the command. "a.txt" has no .vtm ending
  // to mark it as a template, so the flag has to carry the request; "a.vtm" needs no flag.
  EXPECT_TRUE(ParseProgramOptions(Words("--import a.txt")).importTemplate);
  EXPECT_FALSE(ParseProgramOptions(Words("a.vtm")).importTemplate);
}

TEST(ProgramOptions, HackAndSnapshotValues) {
  const ProgramOptions hack = ParseProgramOptions(Words("-root -delay 20000 -fps -seed 42"));
  ASSERT_EQ(hack.mode, ProgramMode::Hack);
  EXPECT_TRUE(hack.root);
  // The option is in microseconds and the field in milliseconds: 20000 / 1000 = 20.
  EXPECT_EQ(hack.overrides.delayMs, 20);
  EXPECT_TRUE(hack.fps);
  EXPECT_EQ(hack.seed, 42u);
  // Microseconds round to the nearest millisecond.
  EXPECT_EQ(ParseProgramOptions(Words("--root --delay 1499")).overrides.delayMs, 1);
  EXPECT_EQ(ParseProgramOptions(Words("--root --delay 1500")).overrides.delayMs, 2);
  // A delay of 0 is a value that was given, not a missing one: an empty optional would not compare
  // equal to 0.
  EXPECT_EQ(ParseProgramOptions(Words("--root --delay 0")).overrides.delayMs, 0);
  EXPECT_EQ(ParseProgramOptions(Words("--window-id=0x1e00004")).windowId, "0x1e00004");
  // xscreensaver's settings preview runs the configured "--root" with a window id added.
  const ProgramOptions preview = ParseProgramOptions(Words("--root --fps --window-id 0x1e00004"));
  EXPECT_EQ(preview.mode, ProgramMode::Hack);
  // The window id wins over "--root", so root must be cleared again although the option was on the
  // line.
  EXPECT_FALSE(preview.root);
  EXPECT_EQ(preview.windowId, "0x1e00004");

  const ProgramOptions shot = ParseProgramOptions(Words("--snapshot s.png --frames 7 --size 64X48"));
  ASSERT_EQ(shot.mode, ProgramMode::Snapshot);
  EXPECT_EQ(shot.snapshotFile, "s.png");
  EXPECT_EQ(shot.frames, 7);
  EXPECT_EQ(shot.width, 64);
  EXPECT_EQ(shot.height, 48);
  const ProgramOptions plain = ParseProgramOptions(Words("--snapshot s.png"));
  EXPECT_EQ(plain.frames, 600);
  EXPECT_EQ(plain.width, 1280);
  EXPECT_EQ(plain.height, 1024);
  // The seed has no default number, so a caller can tell a seed that was left out from one that
  // was given, 0 included.
  EXPECT_FALSE(plain.seed.has_value());
}

TEST(ProgramOptions, SettingsForOneRunWithinTheirBounds) {
  struct Case {
    const char* line;
    // Points at the member the row's option must fill, so that one loop can check four different
    // settings.
    std::optional<int16_t> RunOverrides::*field;
    int16_t value;
  };
  // The rows sit on the bounds themselves, such as 10 and 9999 for the stars; UsageErrors holds
  // the neighbours just outside, 9 and 10000. A change to a bound needs both tables.
  const Case cases[] = {
      {"--root --universe-theme 1", &RunOverrides::universeTheme, 1},
      {"--root --universe-theme=5", &RunOverrides::universeTheme, 5},
      {"--root --stars 10", &RunOverrides::stars, 10},
      {"-window-id 7 -stars 9999", &RunOverrides::stars, 9999},
      {"--root --galaxies 1", &RunOverrides::galaxies, 1},
      {"--root --galaxies 999", &RunOverrides::galaxies, 999},
      {"--root --pixel-size 1", &RunOverrides::pixelSize, 1},
      {"--snapshot a.png --pixel-size 9", &RunOverrides::pixelSize, 9},
  };
  for (const Case& c : cases) {
    const ProgramOptions o = ParseProgramOptions(Words(c.line));
    ASSERT_NE(o.mode, ProgramMode::Error) << c.line << ": " << o.error;
    // An option that was accepted but never stored fails here too, because an empty optional
    // equals no number.
    EXPECT_EQ(o.overrides.*(c.field), c.value) << c.line;
  }
  const ProgramOptions none = ParseProgramOptions(Words("--root"));
  EXPECT_FALSE(none.overrides.universeTheme || none.overrides.stars || none.overrides.galaxies ||
               none.overrides.pixelSize || none.overrides.delayMs);
}

TEST(ProgramOptions, UsageErrors) {
  // "--stars 65546" guards the order of checking and narrowing: cut to 16 bits it becomes 65546 -
  // 65536 = 10, which is within bounds, so the range must be tested on the full number. Other rows
  // combine two modes, or give "--fps" or "--seed 3" without a mode that draws.
  const char* lines[] = {
      "--bogus", "-", "--root extra", "--delay", "--root --delay -5", "--root --delay 2s",
      "--root --delay 100000001", "--seed", "--root --seed x", "--snapshot", "--frames 5",
      "--snapshot a.png --frames 0", "--snapshot a.png --size 0x10", "--snapshot a.png --size 10",
      "--snapshot a.png --size 16385x10", "--root --snapshot a.png",
      "--settings --root", "--delay 20000", "--fps", "--seed 3", "--settings=1", "--root=1",
      "--window-id", "--preview", "--import",
      "--idle --saver", "--root --idle", "--idle=1", "--idle --stars 100",
      // Each setting for one run: outside its bounds, not a number, missing, or without a mode
      // that draws.
      "--root --universe-theme 0", "--root --universe-theme 6", "--root --stars 9",
      "--root --stars 10000", "--root --stars 1e3", "--root --galaxies 0",
      "--root --galaxies 1000", "--root --pixel-size 0", "--root --pixel-size 10",
      "--root --pixel-size", "--root --stars 65546", "--stars 100", "--settings --galaxies 3",
  };
  for (const char* line : lines) {
    const ProgramOptions o = ParseProgramOptions(Words(line));
    EXPECT_EQ(o.mode, ProgramMode::Error) << line;
    EXPECT_FALSE(o.error.empty()) << line;
  }
  const std::string longArg(100000, 'x');
  EXPECT_EQ(ParseProgramOptions({"--" + longArg}).mode, ProgramMode::Error);
  // A window id of any length is kept as given and refused when the window is opened.
  EXPECT_EQ(ParseProgramOptions({"--window-id", longArg}).windowId, longArg);
}

TEST(ProgramOptions, HelpNamesEveryOption) {
  const std::string help = HelpText();
  // The list is kept by hand, so a new option is checked only once it is added here.
  for (const char* option : {"--root", "--window-id", "--delay", "--fps", "--seed", "--snapshot",
                             "--frames", "--size", "--settings", "--password", "--saver",
                             "--preview", "--import", "--help", "--version", "--universe-theme",
                             "--stars", "--galaxies", "--pixel-size"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST(InstallPaths, APrefixWithTheHackLinkIsAnInstall) {
  testing::TempDir dir;
  const std::string prefix = dir.Path().string() + "/prefix";
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/" VORTISMA_REL_HACKSDIR);
  // Both folders exist at this point, which shows that the directories alone do not make an
  // install.
  const InstallPaths bare = DiscoverInstallPaths(prefix + "/bin");
  EXPECT_EQ(bare.windowsDir, VORTISMA_INSTALLED_BINDIR) << "no hack link yet: the configured dirs";
  EXPECT_EQ(bare.systemDir, VORTISMA_HACKS_DIR);
  // No bin/vortisma is created in this tree, so the link points at nothing. Its presence alone
  // must count: a check that followed the link to its target would find no file and fall back to
  // the configured directories.
  std::filesystem::create_symlink("../../bin/vortisma", prefix + "/" VORTISMA_REL_HACKSDIR "/vortisma");
  const InstallPaths installed = DiscoverInstallPaths(prefix + "/bin");
  EXPECT_EQ(installed.windowsDir, prefix + "/bin");
  EXPECT_EQ(installed.systemDir, prefix + "/" VORTISMA_REL_HACKSDIR);
  EXPECT_EQ(installed.programDir, prefix + "/bin");
  // A build folder beside it is not an install.
  EXPECT_EQ(DiscoverInstallPaths(prefix + "/build").windowsDir, VORTISMA_INSTALLED_BINDIR);
}

}  // namespace
}  // namespace vortisma
