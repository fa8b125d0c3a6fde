/*
 * Checks reading and writing single values in INI files: the fallback to a default, the length
 * limit on reading, the file text a write leaves behind, and the refusal to replace a file that
 * cannot be read. The tests work on real files inside a temporary folder, and a write reports
 * failure by returning 0.
 */
#include "settings/IniAccess.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::ReadTextFile;
using testing::TempDir;
using testing::WriteTextFile;

TEST(IniAccess, MissingFileSectionOrKeyGivesTheDefault) {
  TempDir dir;
  EXPECT_EQ(IniReadString(dir.File("none.vtm"), "General", "PixelSize", "1"), "1");
  WriteTextFile(dir.File("t.vtm"), "[General]\nPixelSize=4\n");
  EXPECT_EQ(IniReadString(dir.File("t.vtm"), "Universe", "PixelSize", "1"), "1");
  EXPECT_EQ(IniReadString(dir.File("t.vtm"), "General", "FocalLength", "1.0"), "1.0");
  // Section and key names match without regard to case.
  EXPECT_EQ(IniReadString(dir.File("t.vtm"), "general", "pixelsize", "1"), "4");
  EXPECT_EQ(IniReadString(dir.Path().string(), "General", "PixelSize", "1"), "1");  // a folder
}

// The limit belongs to reading: the file keeps all 300 bytes and the read returns the first 254. A
// default that is too long is cut the same way.
TEST(IniAccess, ValuesAreCutTo254Bytes) {
  TempDir dir;
  const std::string name = dir.File("t.vtm");
  ASSERT_NE(IniWriteString(name, "General", "LockMessage", std::string(300, 'x')), 0);
  EXPECT_EQ(ReadTextFile(name), "[General]\nLockMessage=" + std::string(300, 'x') + "\n");
  EXPECT_EQ(IniReadString(name, "General", "LockMessage", ""), std::string(254, 'x'));
  ASSERT_NE(IniWriteString(name, "General", "LockMessage", std::string(254, 'y')), 0);
  EXPECT_EQ(IniReadString(name, "General", "LockMessage", ""), std::string(254, 'y'));
  EXPECT_EQ(IniReadString(name, "General", "Missing", std::string(400, 'd')),
            std::string(254, 'd'));
  // A two-byte character across the cut is dropped whole.
  const std::string accented = std::string(253, 'a') + "\xC3\xA9" + "b";
  // The accented character takes bytes 254 and 255, so a plain cut at 254 would leave half of it.
  // The result is therefore 253 bytes long.
  ASSERT_NE(IniWriteString(name, "General", "LockMessage", accented), 0);
  EXPECT_EQ(IniReadString(name, "General", "LockMessage", ""), std::string(253, 'a'));
}

TEST(IniAccess, WritesValuesUntrimmedAndReadsThemTrimmed) {
  TempDir dir;
  const std::string name = dir.File("t.vtm");
  EXPECT_NE(IniWriteString(name, "UniGal0", "_UniGalName", "Classical Galaxy       "), 0);
  EXPECT_NE(IniWriteString(name, "Universe", "Universe_AmCAge", 0.3f), 0);
  EXPECT_NE(IniWriteString(name, "Universe", "Universe_AmPers", 0.994), 0);
  EXPECT_NE(IniWriteString(name, "Universe", "Universe_Stars", int16_t{2400}), 0);
  // Replaces the existing value instead of adding a second key, and the file keeps the spelling of
  // the names first written.
  EXPECT_NE(IniWriteString(name, "unigal0", "_UNIGALNAME", "Renamed  "), 0);
  EXPECT_EQ(ReadTextFile(name),
            "[UniGal0]\n_UniGalName=Renamed  \n\n"
            "[Universe]\nUniverse_AmCAge=0.3\nUniverse_AmPers=0.994\nUniverse_Stars=2400\n");
  EXPECT_EQ(IniReadString(name, "UniGal0", "_UniGalName", ""), "Renamed");
}

TEST(IniAccess, AFileThatCannotBeReadIsNotOverwritten) {
  TempDir dir;
  const std::string name = dir.File("huge.vtm");
  WriteTextFile(name, "");
  // Grows the empty file to 17 MiB, which the write must refuse. The unchanged size afterwards
  // shows that the file was not replaced by a short new one.
  std::filesystem::resize_file(name, 17u * 1024 * 1024);
  EXPECT_EQ(IniWriteString(name, "General", "PixelSize", "2"), 0);
  EXPECT_EQ(std::filesystem::file_size(name), 17u * 1024 * 1024);
}

}  // namespace
}  // namespace vortisma
