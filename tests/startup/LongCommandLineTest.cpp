// Command lines of 100 000 characters: each still gets one clear outcome, at once, and a
// template name that long imports nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/TemplateFile.h"
#include "startup/CommandLine.h"
#include "startup/ProgramOptions.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

// The second preview row loses "/p" and one space to substr(3), leaving 99989 spaces before "42";
// the parser must skip them all and still return 42. The digits row overflows and must give no id.
TEST(LongCommandLine, ClassifiesAndReadsHandlesOfAHundredThousandCharacters) {
  const std::string digits(100000, '7');
  struct Case {
    const char* what;
    std::string cmd;
    CommandKind kind;
    std::optional<uint32_t> id;
  };
  const Case cases[] = {
      {"preview with a huge number", "/p " + digits, CommandKind::Preview, std::nullopt},
      {"preview with spaces then a number", "/p" + std::string(99990, ' ') + "42", CommandKind::Preview, 42},
      {"saver", "/s" + digits, CommandKind::Saver, std::nullopt},
      {"a template name", std::string(99996, 'a') + ".VtM", CommandKind::ImportTemplate, std::nullopt},
      {"anything else", std::string(100000, 'x'), CommandKind::Animation, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyCommandLine(c.cmd), c.kind) << c.what;
    // Only preview rows carry a window id, so the empty id in the other rows is a filler that is
    // never compared.
    if (c.kind == CommandKind::Preview) {
      EXPECT_EQ(ParseWindowId(c.cmd.substr(3)), c.id) << c.what;
    }
  }
  const std::vector<std::string> many(50000, "x");
  const std::string joined = JoinArguments(many);
  // 50000 one-letter words need 49999 spaces between them, which makes 99999 characters with none
  // at the end.
  EXPECT_EQ(joined.size(), 99999u);
  EXPECT_EQ(ClassifyCommandLine(joined), CommandKind::Animation);
}

TEST(LongCommandLine, ATemplateNameTooLongForTheSystemImportsNothing) {
  testing::MemorySettingsBackend backend;
  // One value is stored beforehand, so the count of 1 checked after the failed import shows that
  // no entry was added or removed.
  backend.Set("Universe", "Universe_Stars", "1234");
  SettingsStore store(backend);
  GalaxyTypes types{};
  const std::string name = "/tmp/" + std::string(99991, 'a') + ".vtm";
  EXPECT_FALSE(ImportTemplate(store, types, name));
  EXPECT_EQ(backend.values.size(), 1u);
  // Stops the test if nothing was told, since told[0] below would then read past the end of an
  // empty vector.
  ASSERT_EQ(backend.told.size(), 1u);
  EXPECT_NE(backend.told[0].find("too long"), std::string::npos) << backend.told[0].substr(0, 200);
}

}  // namespace
}  // namespace vortisma
