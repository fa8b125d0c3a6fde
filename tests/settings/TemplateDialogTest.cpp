/*
 * Saves the dialog to a template file and opens templates back into it, in a temporary directory
 * and over a memory backend. A save joins the form, the galaxy types and two advanced values from
 * the store in one ini file. Opening fills the form and the types from the file and writes the
 * advanced pair straight to the store. The round trip reads the file with IniReader, and
 * hand-written files cover odd values, foreign keys and text without sections.
 */
#include "settings/TemplateDialog.h"

#include <gtest/gtest.h>

#include "settings/GalaxyThemes.h"
#include "settings/IniAccess.h"
#include "support/MemorySettingsBackend.h"
#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;
using testing::ReadTextFile;
using testing::TempDir;
using testing::WriteTextFile;

struct TemplateDialogFixture : ::testing::Test {
  TempDir dir;
  // Built from dir, so it has to be declared after it.
  std::string file = dir.File("saved.vtm");
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  GalaxyTypes types{};
  PropsDialogModel form;
  void SetUp() override {
    LoadSettingsToDialog(store, form);
    ApplyGalaxyThemesToTypes(types);
  }
};

TEST_F(TemplateDialogFixture, SavingAndOpeningGivesBackTheDialog) {
  // The spaces do not reach the file: 3 is saved, and 3 is what opens again.
  form.txtPixelSize = " 3 ";
  form.txtMessage = "Back soon";
  form.txtUni[42] = "0.3";
  form.txtUni[41] = "0.994";
  form.txtUni[0] = "1234";
  form.chkVisitSeq = false;
  form.cboUniProfile = 4;
  types[2].Name = "Trailing   ";
  // The time delay is saved from the store, not from the form. Adv_WindowResize is left unset here
  // and is saved as 0.
  backend.Set("Advanced", "Adv_TimeDelay", "40");
  ASSERT_TRUE(SaveDialogToTemplate(store, form, types, file));
  const IniReader saved(file);
  EXPECT_EQ(saved.ReadString("Admin", "Module", ""), "3D Dotweave");
  EXPECT_EQ(saved.ReadString("General", "AnimationType", ""), "0");
  EXPECT_EQ(saved.ReadString("General", "PixelSize", ""), "3");
  EXPECT_EQ(saved.ReadString("Advanced", "Adv_TimeDelay", ""), "40");
  EXPECT_EQ(saved.ReadString("Advanced", "Adv_WindowResize", ""), "0");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_AmCAge", ""), "0.3");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_AmPers", ""), "0.994");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_GVisit", ""), "0");
  EXPECT_EQ(saved.ReadString("Universe", "Universe_Profile", ""), "4");
  // In the file a galaxy type's section is UniGal0, not the section name used in the store.
  EXPECT_EQ(saved.ReadString("UniGal0", "_UniGalName", ""), "Classical Galaxy");

  // Opening goes into a fresh form, types and store, so every value found there comes from the
  // file or a default and not from what was saved above.
  PropsDialogModel opened;
  GalaxyTypes back{};
  MemorySettingsBackend other;
  SettingsStore otherStore(other);
  LoadTemplateToDialog(otherStore, opened, back, file);
  EXPECT_EQ(opened.txtPixelSize, "3");
  EXPECT_EQ(opened.txtMessage, "Back soon");
  EXPECT_EQ(opened.txtUni, form.txtUni);
  EXPECT_FALSE(opened.chkVisitSeq);
  EXPECT_EQ(opened.cboUniProfile, 4);
  EXPECT_EQ(back[2].Name, "Trailing") << "the file's values are trimmed";
  EXPECT_EQ(back[9].Radius, types[9].Radius);
  EXPECT_EQ(opened.lstUniGalaxy.size(), 16u);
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
    // The box starts opposite to the expected state, so an opening that left it alone would fail
    // in each case.
    form.chkVisitSeq = !c.ticked;
    LoadTemplateToDialog(store, form, types, file);
    EXPECT_EQ(form.chkVisitSeq, c.ticked) << "\"" << c.text << "\"";
  }
  // The last case above left the box unticked, so the tick found here has to come from the
  // default.
  WriteTextFile(file, "[Universe]\nUniverse_Stars=5\n");
  LoadTemplateToDialog(store, form, types, file);
  EXPECT_TRUE(form.chkVisitSeq) << "a missing key reads as its default, 1";
}

TEST_F(TemplateDialogFixture, SavingOverAFileKeepsItsOtherKeysAndOrder) {
  WriteTextFile(file, "[Universe]\nUniverse_Stars=1\nMyNote=keep me\n[Extra]\nx=1\n");
  ASSERT_TRUE(SaveDialogToTemplate(store, form, types, file));
  const std::string text = ReadTextFile(file);
  EXPECT_NE(text.find("MyNote=keep me"), std::string::npos);
  EXPECT_NE(text.find("[Extra]"), std::string::npos);
  // The form still has its default of 2400 stars, which takes the place of the file's 1 ahead of
  // the key that follows it.
  EXPECT_LT(text.find("Universe_Stars=2400"), text.find("MyNote")) << "replaced in place";
  // The newline makes the search match the old value as a whole, not a longer number beginning
  // with 1; a leftover second entry would be found.
  EXPECT_EQ(text.find("Universe_Stars=1\n"), std::string::npos);
}

TEST_F(TemplateDialogFixture, AFileThatIsNotATemplateOpensAsTheDefaults) {
  WriteTextFile(file, "just some text\nwith no sections\n");
  // A value that differs from the default shows that keys absent from the file reset the field and
  // do not leave it as it was.
  form.txtUni[0] = "9";
  LoadTemplateToDialog(store, form, types, file);
  EXPECT_EQ(form.txtUni[0], "2400");
  EXPECT_EQ(form.txtFocalLen, "1.0");
  // SetUp gave the types their theme values, so these two checks show that opening resets the
  // types along with the form.
  EXPECT_EQ(types[0].Percent, 0);
  EXPECT_EQ(types[0].Name, "< Galaxy Profile 1 >");
}

}  // namespace
}  // namespace vortisma
