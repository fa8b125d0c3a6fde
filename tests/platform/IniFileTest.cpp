#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::ReadTextFile;
using testing::TempDir;
using testing::WriteTextFile;

IniFile Loaded(const TempDir& dir, std::string_view text) {
  WriteTextFile(dir.File("t.vtm"), text);
  IniFile ini;
  EXPECT_TRUE(ini.Load(dir.File("t.vtm")));
  return ini;
}

struct GetCase {
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
  TempDir dir;
  const IniFile ini = Loaded(dir,
                             "[General]\n"
                             "PixelSize = 2  \n"
                             "LockMessage=\t Hello, world \n"
                             "Empty=\n"
                             "NoValueLine\n"
                             " [ UniGal0 ] \n"
                             "_UniGalName=Classical Galaxy   \n"
                             "Galaxy_Radius=200\n"
                             "Galaxy_Radius=999\n"
                             "[Other]\n"
                             "PixelSize=7\n");
  const GetCase cases[] = {
      {"General", "PixelSize", "2"},
      {"GENERAL", "pixelsize", "2"},
      {"general", "LockMessage", "Hello, world"},
      {"General", "Empty", ""},
      {"General", "NoValueLine", std::nullopt},
      {"General", "Missing", std::nullopt},
      {"unigal0", "_UNIGALNAME", "Classical Galaxy"},
      {"UniGal0", "Galaxy_Radius", "200"},  // the first of two
      {"UniGal0", "PixelSize", std::nullopt},  // keys belong to their own section
      {"Other", "PixelSize", "7"},
      {"Missing", "PixelSize", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.Get(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
}

TEST(IniFile, ReadsCrLfFilesAndKeepsTheirLineEnds) {
  TempDir dir;
  IniFile ini = Loaded(dir, "\xEF\xBB\xBF[General]\r\nPixelSize=2\r\n\r\n[Advanced]\r\nAdv_TimeDelay=25\r\n");
  EXPECT_EQ(ini.Get("General", "PixelSize"), "2");
  EXPECT_EQ(ini.Get("Advanced", "Adv_TimeDelay"), "25");
  ini.Set("General", "FocalLength", "1.0");
  EXPECT_EQ(ini.Text(),
            "\xEF\xBB\xBF[General]\r\nPixelSize=2\r\nFocalLength=1.0\r\n\r\n"
            "[Advanced]\r\nAdv_TimeDelay=25\r\n");
}

// Files of mixed line ends (found by fuzzing: a save used to drop a carriage return from
// lines it never touched): every line the program does not change is written back as it was.
TEST(IniFile, LinesItDoesNotChangeAreWrittenBackExactly) {
  const char* const texts[] = {
      "[General]\na=1\r\r\nb=2\r\n",
      "[General]\r\na=1\nb=2\r\r\n",
      "\xEF\xBB\xBF[Geize\nnon =\xEF\xBB\xBF 4 \r\n[Universe\r7se=x\r\n",
      "\r\n\r\r\n\n",
  };
  for (const char* text : texts) {
    IniFile ini;
    ini.Parse(text);
    EXPECT_EQ(ini.Text(), text);
    IniFile again;
    again.Parse(ini.Text());
    EXPECT_EQ(again.Text(), text);
  }
  IniFile ini;
  ini.Parse("[General]\na=1\r\nb=2\n");
  EXPECT_EQ(ini.Get("General", "a"), "1") << "a carriage return reads as blank";
  ini.Set("General", "a", "3");
  EXPECT_EQ(ini.Text(), "[General]\na=3\r\nb=2\n") << "a replaced line keeps its end";
}

TEST(IniFile, SetReplacesInPlaceAppendsKeysToTheirSectionAndAppendsSections) {
  TempDir dir;
  IniFile ini = Loaded(dir,
                       "; written by hand\n"
                       "[General]\n"
                       "pixelsize = 2\n"
                       "Unknown=kept\n"
                       "\n"
                       "[Universe]\n"
                       "Universe_Stars=2400");  // no line end at the end of the file
  ini.Set("GENERAL", "PixelSize", "3");
  ini.Set("General", "LockMessage", "  spaced  ");
  ini.Set("Universe", "Universe_Galaxy", "32");
  ini.Set("UniGal0", "_UniGalPct", "10");
  ini.Set("UniGal0", "_UniGalName", "two\r\nlines");
  EXPECT_EQ(ini.Text(),
            "; written by hand\n"
            "[General]\n"
            "pixelsize=3\n"
            "Unknown=kept\n"
            "LockMessage=  spaced  \n"
            "\n"
            "[Universe]\n"
            "Universe_Stars=2400\n"
            "Universe_Galaxy=32\n"
            "\n"
            "[UniGal0]\n"
            "_UniGalPct=10\n"
            "_UniGalName=two  lines\n");
  EXPECT_EQ(ini.Get("General", "LockMessage"), "spaced");
}

TEST(IniFile, SaveWritesTheFileAndANewFileGetsLfLineEnds) {
  TempDir dir;
  const std::string name = dir.File("new.vtm");
  IniFile ini;
  EXPECT_TRUE(ini.Load(name));  // missing: an empty file
  ini.Set("Admin", "Module", "3D Dotweave");
  ini.Set("Admin", "Version", "1.0");
  ASSERT_TRUE(ini.Save(name));
  EXPECT_EQ(ReadTextFile(name), "[Admin]\nModule=3D Dotweave\nVersion=1.0\n");

  IniFile again;
  ASSERT_TRUE(again.Load(name));
  EXPECT_EQ(again.Get("admin", "module"), "3D Dotweave");
  // Only the file itself is left in the folder: no temporary file remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(IniFile, SaveKeepsTheFilesPermissionsAndWritesThroughALink) {
  TempDir dir;
  const std::string real = dir.File("real.vtm");
  WriteTextFile(real, "[General]\nPixelSize=1\n");
  ::chmod(real.c_str(), 0640);
  std::filesystem::create_symlink(real, dir.File("link.vtm"));

  IniFile ini;
  ASSERT_TRUE(ini.Load(dir.File("link.vtm")));
  ini.Set("General", "PixelSize", "5");
  ASSERT_TRUE(ini.Save(dir.File("link.vtm")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.vtm")));
  EXPECT_EQ(ReadTextFile(real), "[General]\nPixelSize=5\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(IniFile, UnreadableFilesDoNotLoad) {
  TempDir dir;
  IniFile ini;
  EXPECT_FALSE(ini.Load(dir.Path().string()));  // a folder
  WriteTextFile(dir.File("huge.vtm"), "");
  std::filesystem::resize_file(dir.File("huge.vtm"), 17u * 1024 * 1024);
  EXPECT_FALSE(ini.Load(dir.File("huge.vtm")));
  EXPECT_EQ(ini.Text(), "");
}

TEST(IniFile, SavingOverAFolderOrIntoAMissingFolderFails) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.vtm"));
  IniFile ini;
  ini.Set("General", "PixelSize", "2");
  EXPECT_FALSE(ini.Save(dir.File("folder.vtm")));
  EXPECT_FALSE(ini.Save(dir.File("missing-folder/t.vtm")));
}

// Runs `save` as a user who may not write into the folder: as this user when it is not
// root, else in a child process that has become the unprivileged user "nobody" (root
// writes into read-only folders). The result of `save`, or nothing when that failed.
std::optional<bool> SaveWithoutWriteAccess(const std::function<bool()>& save) {
  if (::geteuid() != 0) return save();
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    ::_exit(save() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  if (WEXITSTATUS(status) > 1) return std::nullopt;
  return WEXITSTATUS(status) == 1;
}

TEST(IniFile, AFailedSaveLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string name = dir.File("t.vtm");
  WriteTextFile(name, "[General]\nPixelSize=1\n");
  // The file itself is writable: only a save that writes it in place could change it.
  ::chmod(name.c_str(), 0666);
  ::chmod(dir.Path().c_str(), 0555);
  const auto saved = SaveWithoutWriteAccess([&] {
    IniFile changed;
    if (!changed.Load(name)) return true;  // counts as a failure of the test below
    changed.Set("General", "PixelSize", "9");
    return static_cast<bool>(changed.Save(name));
  });
  ::chmod(dir.Path().c_str(), 0755);
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(*saved);
  EXPECT_EQ(ReadTextFile(name), "[General]\nPixelSize=1\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
}

}  // namespace
}  // namespace vortisma
