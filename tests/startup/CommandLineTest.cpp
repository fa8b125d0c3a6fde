/*
 * Checks how a command line becomes a decision: the kind of command it asks for, the window id a
 * preview names, the text made by joining separate arguments, and the run mode picked from the
 * program's directory. The loops print the failing input and go on to the next row. A preview id
 * takes two calls: PreviewWindowIdText cuts its text out of the command, and ParseWindowId turns
 * that into a number or nothing.
 */
#include "startup/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/RunFlags.h"
#include "startup/ProgramOptions.h"

namespace vortisma {
namespace {

TEST(CommandLine, SwitchesAreCaseInsensitiveAndOnlyTheirFirstTwoCharactersCount) {
  struct Case { const char* cmd; CommandKind kind; };
  // The same first two characters can go either way: "/s theme.vtm" is Saver but
  // "/srv/themes/a.vtm" is a template, while "/p1234" lacks the template ending and stays Preview.
  const Case cases[] = {
      {"/s", CommandKind::Saver},          {"/S", CommandKind::Saver},
      {"/S extra", CommandKind::Saver},    {"/c:4242", CommandKind::Configure},
      {"/C", CommandKind::Configure},      {"/a:4242", CommandKind::Password},
      {"/p 4242", CommandKind::Preview},   {"/P:0x1e00004", CommandKind::Preview},
      {"", CommandKind::Animation},        {"/", CommandKind::Animation},
      {"-s", CommandKind::Animation},      {"/x", CommandKind::Animation},
      {"/home/me/Galaxies.vtm", CommandKind::ImportTemplate},
      {"\"/home/me/My Themes.VtM\"", CommandKind::Animation},  // ends with a quote
      {"My Themes.VTM", CommandKind::ImportTemplate},
      {".vtm", CommandKind::ImportTemplate},
      {"/s theme.vtm", CommandKind::Saver},  // the switch test comes first
      {"/S:theme.vtm", CommandKind::Saver},
      // Absolute paths that begin like a switch are templates.
      {"/srv/themes/a.vtm", CommandKind::ImportTemplate},
      {"/snap/Themes.VTM", CommandKind::ImportTemplate},
      {"/cdrom/x.vtm", CommandKind::ImportTemplate},
      {"/p1234", CommandKind::Preview},
      {"vtm", CommandKind::Animation},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyCommandLine(c.cmd), c.kind) << '"' << c.cmd << '"';
}

TEST(CommandLine, LongAndOddCommandLinesAreClassifiedWithoutFault) {
  const std::string longLine(100000, 'x');
  EXPECT_EQ(ClassifyCommandLine(longLine), CommandKind::Animation);
  EXPECT_EQ(ClassifyCommandLine(longLine + ".vtm"), CommandKind::ImportTemplate);
  // The length of 3 keeps the zero byte and the S after it; without it the string would hold just
  // "/".
  EXPECT_EQ(ClassifyCommandLine(std::string("/\0S", 3)), CommandKind::Animation);
  EXPECT_EQ(ParseWindowId(longLine), std::nullopt);
}

TEST(CommandLine, PreviewWindowIdFromTheFourthCharacter) {
  struct Case { const char* cmd; std::optional<uint32_t> id; };
  // Spaces round the number are allowed, letters after it are not. 4294967295 fits in 32 bits but
  // is over the id limit, whereas the twenty nines would overflow even 64 bits.
  const Case cases[] = {
      {"/P 1234", 1234},        {"/p:1234", 1234},       {"/P 0x1e00004", 0x1e00004},
      {"/P 0X1E00004", 0x1e00004}, {"/P  77 ", 77},      {"/P", std::nullopt},
      {"/P ", std::nullopt},    {"/P abc", std::nullopt}, {"/P 12ab", std::nullopt},
      {"/P -5", std::nullopt},  {"/P 0", std::nullopt},  {"/P 0x0", std::nullopt},
      {"/P 0x1fffffff", 0x1fffffff},  // the largest id X11 hands out
      {"/P 0x20000000", std::nullopt}, {"/P 4294967295", std::nullopt},
      {"/P 99999999999999999999", std::nullopt},
      {"/P 0x", std::nullopt},  {"/P1234", 234},  // the fourth character on, as written
  };
  for (const auto& c : cases) {
    const std::string cmd = c.cmd;
    EXPECT_EQ(ParseWindowId(PreviewWindowIdText(cmd)), c.id) << '"' << c.cmd << '"';
  }
}

TEST(CommandLine, JoinedArgumentsKeepTheirText) {
  EXPECT_EQ(JoinArguments({}), "");
  EXPECT_EQ(JoinArguments({"/P", "1234"}), "/P 1234");
  // No quotes are added round the spaces: a closing quote would hide the .vtm ending from
  // ClassifyCommandLine.
  EXPECT_EQ(JoinArguments({"/home/me/My Themes.vtm"}), "/home/me/My Themes.vtm");
}

TEST(RunMode, InstalledOnlyForAnExactDirectoryMatch) {
  struct Case { const char* dir; int16_t mode; };
  const Case cases[] = {
      {"/usr/bin", RunModeInstalled},
      {"/usr/libexec/xscreensaver", RunModeInstalled},
      {"/usr/bin/", RunModeNormal},
      {"/USR/BIN", RunModeNormal},
      {"/home/me/vortisma/build", RunModeNormal},
      {"", RunModeNormal},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InstalledRunMode(c.dir, "/usr/bin", "/usr/libexec/xscreensaver"), c.mode) << c.dir;
  }
  // Three empty strings are equal to one another, so a plain comparison would report an install;
  // an empty directory has to be ruled out separately.
  EXPECT_EQ(InstalledRunMode("", "", ""), RunModeNormal);  // failed directory queries
}

}  // namespace
}  // namespace vortisma
