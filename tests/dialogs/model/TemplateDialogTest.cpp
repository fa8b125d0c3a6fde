/*
 * Exercises the template path in both directions: a form, galaxy types and a settings store are
 * saved to an INI file, which is read back raw and then opened into a fresh form. The tests share
 * one fixture that starts from loaded settings and themed types, so each test sets only the fields
 * it looks at. Beyond the round trip they pin down how odd values in a file reach the form, what
 * survives saving over an existing file, and that a failed open or save leaves the earlier state
 * alone.
 */
#include "dialogs/model/TemplateDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "settings/GalaxyThemes.h"
#include "settings/IniAccess.h"
#include "support/MemorySettingsBackend.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;
using testing::ReadTextFile;
using testing::TempDir;
using testing::WriteTextFile;

// Members are built in the order written: file asks dir for its path and store is handed backend,
// so neither may move ahead of what it uses. GoogleTest builds a new fixture for each test, so
// changed fields and written files don't carry over.
struct TemplateDialogFixture : ::testing::Test {
  TempDir dir;
  std::string file = dir.File("saved.vtm");
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  GalaxyTypes types{};
  PropertiesModel form;
  // Nothing has been put into the backend yet, so the form starts from fallback values; the
  // Universe_Stars=2400 expected after saving over a file comes from here.
  void SetUp() override {
    LoadSettingsToDialog(store, form);
    ApplyGalaxyThemesToTypes(types);
  }
};

TEST_F(TemplateDialogFixture, SavingAndOpeningGivesBackTheDialog) {
  form.PixelSize = " 3 ";
  form.LockMessage = "Back soon";
  form.universe.AmCAge = "0.3";
  form.universe.AmPers = "0.994";
  form.universe.Stars = "1234";
  form.GVisit = false;
  form.UniverseProfile = 4;
  types[2].Name = "Trailing   ";
  // The delay is set in the store, not in the form, so finding 40 in the file shows that saving
  // also takes the advanced values from the store.
  backend.Set("Advanced", "Adv_TimeDelay", "40");
  ASSERT_TRUE(SaveDialogToTemplate(store, form, types, file));
  const IniReader saved(file);
  EXPECT_EQ(saved.ReadString("Admin", "Module", ""), "3D Dotweave");
  EXPECT_EQ(saved.ReadString("General", "AnimationType", ""), "0");
  EXPECT_EQ(saved.ReadString("General", "PixelSize", ""), "3");
  EXPECT_EQ(saved.ReadString("Advanced", "Adv_TimeDelay", ""), "40");
  // This key was not set above, yet the file must hold it: a value absent from the store is
  // written out as 0.
  EXPECT_EQ(saved.ReadString("Advanced", "Adv_WindowResize", ""), "0");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_AmCAge", ""), "0.3");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_AmPers", ""), "0.994");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_GVisit", ""), "0");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_Profile", ""), "4");
  EXPECT_EQ(saved.ReadString("UniGal0", "_UniGalName", ""), "Classical Galaxy");

  // Opening goes into a second form, type table and store, so a value found there can't be left
  // over from the saving side.
  PropertiesModel opened;
  GalaxyTypes back{};
  MemorySettingsBackend other;
  SettingsStore otherStore(other);
  LoadTemplateToDialog(otherStore, opened, back, file);
  EXPECT_EQ(opened.PixelSize, "3");
  EXPECT_EQ(opened.LockMessage, "Back soon");
  EXPECT_EQ(opened.universe, form.universe);
  EXPECT_FALSE(opened.GVisit);
  EXPECT_EQ(opened.UniverseProfile, 4);
  EXPECT_EQ(back[2].Name, "Trailing") << "the file's values are trimmed";
  // Type 9 was not edited, so this checks that types beyond the changed one travel through the
  // file too.
  EXPECT_EQ(back[9].Radius, types[9].Radius);
  EXPECT_EQ(opened.galaxyTypeList.size(), 16u);
  EXPECT_EQ(other.Get("Advanced", "Adv_TimeDelay").value_or(""), "40") << "opening writes both at once";
  EXPECT_EQ(other.Get("Advanced", "Adv_WindowResize").value_or(""), "0");
  EXPECT_FALSE(other.Get("Universe", "Universe_Stars").has_value()) << "nothing else reaches the store";
}

// The box is ticked when the template's text is exactly "1".
TEST_F(TemplateDialogFixture, OpeningTicksTheVisitBoxOnlyForTheTextOne) {
  struct Case { const char* text; bool ticked; };
  for (const Case c : {Case{"1", true}, Case{"2", false}, Case{"0", false}, Case{"1.0", false},
                       Case{"yes", false}}) {
    WriteTextFile(file, std::string("[Universe]\nUniverse_GVisit=") + c.text + "\n");
    // Starting from the opposite of the expected state makes a load that leaves the box untouched
    // fail.
    form.GVisit = !c.ticked;
    LoadTemplateToDialog(store, form, types, file);
    EXPECT_EQ(form.GVisit, c.ticked) << "\"" << c.text << "\"";
  }
  // The last case above left the box unticked, so a tick here has to come from this load.
  WriteTextFile(file, "[Universe]\nUniverse_Stars=5\n");
  LoadTemplateToDialog(store, form, types, file);
  EXPECT_TRUE(form.GVisit) << "a missing key reads as its default, 1";
}

// A template's numbers reach the fields as the animation will use them once accepted: beyond
// the field's bounds the nearer bound, no number at all the default; inside them as written.
TEST_F(TemplateDialogFixture, OpeningShowsOutOfBoundsNumbersAtTheBoundAndTextsAsTheDefault) {
  WriteTextFile(file,
                "[General]\nPixelSize=zwei\nFocalLength=-1\n"
                "[Universe]\nUniverse_Stars=-5\nUniverse_Galaxy=drei\nUniverse_Persist=1.5\n"
                "Universe_Symetry=0.50\nUniverse_Profile=12\n");
  // Values out of bounds or not numeric are no reason to refuse the file; opening still reports
  // success.
  ASSERT_TRUE(LoadTemplateToDialog(store, form, types, file));
  EXPECT_EQ(form.PixelSize, "1");
  EXPECT_EQ(form.FocalLength, "0.01");
  EXPECT_EQ(form.universe.Stars, "10");
  EXPECT_EQ(form.universe.Galaxy, "32");
  EXPECT_EQ(form.universe.Persist, "1");
  // A number inside its bounds keeps its spelling: 0.50 is not rewritten as 0.5.
  EXPECT_EQ(form.universe.Symetry, "0.50");
  EXPECT_EQ(form.UniverseProfile, 6);
}

TEST_F(TemplateDialogFixture, SavingOverAFileKeepsItsOtherKeysAndOrder) {
  WriteTextFile(file, "[Universe]\nUniverse_Stars=1\nMyNote=keep me\n[Extra]\nx=1\n");
  ASSERT_TRUE(SaveDialogToTemplate(store, form, types, file));
  const std::string text = ReadTextFile(file);
  EXPECT_NE(text.find("MyNote=keep me"), std::string::npos);
  EXPECT_NE(text.find("[Extra]"), std::string::npos);
  // A failed find gives npos, the largest value, so a missing new value fails here as well; a
  // missing MyNote would slip through, which is why it is checked first.
  EXPECT_LT(text.find("Universe_Stars=2400"), text.find("MyNote")) << "replaced in place";
  EXPECT_EQ(text.find("Universe_Stars=1\n"), std::string::npos);
}

TEST_F(TemplateDialogFixture, AFileThatIsNotATemplateChangesNothing) {
  // An empty text means that no file is created for the case.
  struct Case { const char* what; std::string text; const char* reason; };
  const Case cases[] = {
      {"plain text", "just some text\nwith no sections\n", "none of the settings"},
      {"missing", "", "does not exist"},
  };
  const std::string themedName = types[1].Name;
  for (const auto& c : cases) {
    const std::string name = dir.File(std::string(c.what) + ".vtm");
    if (!c.text.empty()) WriteTextFile(name, c.text);
    // These marker values are set again on each pass, and the backend is emptied, so whatever
    // differs after the load was changed by that load.
    form.universe.Stars = "9";
    form.FocalLength = "2.5";
    types[0].Percent = 40;
    backend.values.clear();
    const FileOutcome loaded = LoadTemplateToDialog(store, form, types, name);
    EXPECT_FALSE(loaded) << c.what;
    EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << loaded.reason;
    EXPECT_EQ(form.universe.Stars, "9") << c.what;
    EXPECT_EQ(form.FocalLength, "2.5") << c.what;
    EXPECT_EQ(types[0].Percent, 40) << c.what;
    EXPECT_EQ(types[1].Name, themedName) << c.what;
    EXPECT_TRUE(backend.values.empty()) << c.what << ": the advanced values were written";
  }
}

TEST_F(TemplateDialogFixture, ASaveThatCannotBeWrittenSaysWhyAndLeavesTheFile) {
  std::filesystem::create_directory(dir.File("folder.vtm"));
  const FileOutcome intoFolder = SaveDialogToTemplate(store, form, types, dir.File("folder.vtm"));
  EXPECT_FALSE(intoFolder);
  EXPECT_NE(intoFolder.reason.find("folder"), std::string::npos) << intoFolder.reason;
  const FileOutcome missingFolder = SaveDialogToTemplate(store, form, types, dir.File("no/such.vtm"));
  EXPECT_FALSE(missingFolder);
  EXPECT_NE(missingFolder.reason.find("No such file"), std::string::npos) << missingFolder.reason;

  // A read-only folder: an unprivileged user cannot replace the file in it.
  WriteTextFile(file, "[General]\nPixelSize=1\n");
  ::chmod(file.c_str(), 0666);
  ::chmod(dir.Path().c_str(), 0555);
  // Root ignores permission bits, so run as root the save would succeed and the case would show
  // nothing. The outcome comes back as a number that tells a save that went through (1) from a
  // refusal with another reason (2).
  const int result = testing::RunUnprivileged([&] {
    const FileOutcome saved = SaveDialogToTemplate(store, form, types, file);
    if (saved) return 1;
    return saved.reason.find("Permission denied") == std::string::npos ? 2 : 0;
  });
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(result, 0) << "1: saved, 2: no reason given";
  EXPECT_EQ(ReadTextFile(file), "[General]\nPixelSize=1\n");
}

}  // namespace
}  // namespace vortisma
