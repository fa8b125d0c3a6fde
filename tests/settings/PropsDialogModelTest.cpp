/*
 * Drives the Properties dialog's model without a window: the form holds the field texts, the types
 * hold the galaxy settings, and the store sits on a memory backend whose raw values are read back.
 * Loading goes from store to form, the galaxy page moves values between form and types, and saving
 * goes to the store. A factory reset and a universe theme also write part of their values at once,
 * before any save, so the tests look at the backend as well as the form after such a step.
 */
#include "settings/PropsDialogModel.h"

#include <gtest/gtest.h>

#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;

struct PropsModelFixture : ::testing::Test {
  MemorySettingsBackend backend;
  // Members are built in declaration order, so the backend has to stand before the store built on
  // it.
  SettingsStore store{backend};
  GalaxyTypes types{};
  PropsDialogModel form;
  std::string Get(const char* section, const char* name) {
    // An absent key gets a text that no test expects, so it cannot pass for a stored empty value.
    return backend.Get(section, name).value_or("<missing>");
  }
};

TEST_F(PropsModelFixture, AnEmptyStoreShowsTheDefaults) {
  LoadSettingsToDialog(store, form);
  FillGalaxyTypeList(store, form, types, true);
  EXPECT_EQ(form.txtPixelSize, "1");
  EXPECT_EQ(form.txtFocalLen, "1.0");
  EXPECT_EQ(form.txtMessage, "");
  EXPECT_EQ(form.txtUni[0], "2400");
  EXPECT_EQ(form.txtUni[2], "2");
  EXPECT_EQ(form.txtUni[12], "0.99");
  EXPECT_EQ(form.txtUni[41], "0.994");
  EXPECT_TRUE(form.chkVisitSeq);
  EXPECT_EQ(form.cboUniProfile, 2);
  ASSERT_EQ(form.lstUniGalaxy.size(), 16u);
  // A list line is the type's name, a tab and its percentage; with nothing stored the name is a
  // numbered placeholder.
  EXPECT_EQ(form.lstUniGalaxy[0], "< Galaxy Profile 1 >\t0");
  EXPECT_EQ(form.lstUniGalaxyIndex, 0);
  EXPECT_EQ(backend.writes, 0) << "showing the dialog writes nothing";
}

TEST_F(PropsModelFixture, UniverseFieldsAreStoredByTheirNumericValue) {
  LoadSettingsToDialog(store, form);
  // Each text is read as a number and that number is written back: trailing zeros go, an empty
  // field becomes 0, "12abc" counts its leading 12, and leading spaces are skipped.
  form.txtUni[12] = "0.9900";
  form.txtUni[0] = "";
  form.txtUni[1] = "12abc";
  form.txtUni[41] = "  0.5";
  form.chkVisitSeq = false;
  form.cboUniProfile = 5;
  SaveDialogUniverse(store, form);
  EXPECT_EQ(Get("Universe", "Universe_Persist"), "0.99");
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "0");
  EXPECT_EQ(Get("Universe", "Universe_Galaxy"), "12");
  EXPECT_EQ(Get("Universe", "Universe_AmPers"), "0.5");
  EXPECT_EQ(Get("Universe", "Universe_GVisit"), "0");
  EXPECT_EQ(Get("Universe", "Universe_Profile"), "5");
}

TEST_F(PropsModelFixture, GalaxyPageRoundsIntegersAndLeavesClampingToTheSave) {
  ApplyGalaxyThemesToTypes(types);
  ShowGalaxyTypeInDialog(form, types, 3);
  EXPECT_EQ(form.txtGalaxy[0], "150");
  EXPECT_EQ(form.txtGalaxy[92], "4");
  EXPECT_EQ(form.cboGalProfile, 1);
  struct Case { const char* newFreq; int16_t want; };
  // Halves go to the even neighbour. 12.5 giving 12 rules out rounding up, and 13.5 giving 14
  // rules out cutting off the fraction, so both cases are needed.
  for (const Case c : {Case{"12.5", 12}, Case{"13.5", 14}, Case{"x", 0}, Case{"", 0}}) {
    form.txtGalaxy[10] = c.newFreq;
    StoreGalaxyTypeFromDialog(form, types, 3);
    EXPECT_EQ(types[3].NewFreq, c.want) << c.newFreq;
  }
  form.txtGalaxy[0] = "12.5";
  form.cboGalColor = 2;
  StoreGalaxyTypeFromDialog(form, types, 3);
  EXPECT_EQ(types[3].Radius, 12.5f) << "not clamped yet";
  EXPECT_EQ(types[3].ColorComp, 2);
  // The save changes the types passed to it as well as the store: the radius in memory goes from
  // 12.5 to 12 along with the stored text.
  SaveGalaxyTypes(store, types);
  EXPECT_EQ(types[3].Radius, 12.0f);
  EXPECT_EQ(Get("Universe\\Galaxy3", "Galaxy_Radius"), "12");
}

TEST_F(PropsModelFixture, FactoryResetWritesTheAdvancedValuesAndTheThemesAtOnce) {
  // All four values differ from the factory ones, so the checks can tell which were written: the
  // two advanced ones change at once, while PixelSize and Universe_Stars keep 4 and 999 although
  // the form already shows 1 and 2400.
  backend.Set("Advanced", "Adv_TimeDelay", "80");
  backend.Set("Advanced", "Adv_WindowResize", "1");
  backend.Set("General", "PixelSize", "4");
  backend.Set("Universe", "Universe_Stars", "999");
  ResetDialogToFactory(store, form, types);
  // Cancelling now: only the immediate writes have happened.
  EXPECT_EQ(Get("Advanced", "Adv_TimeDelay"), "25");
  EXPECT_EQ(Get("Advanced", "Adv_WindowResize"), "0");
  EXPECT_EQ(Get("General", "PixelSize"), "4");
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "999");
  EXPECT_EQ(Get("Universe\\Galaxy0", "_UniGalName"), "Classical Galaxy");
  EXPECT_EQ(Get("Universe\\Galaxy15", "_UniGalPct"), "10");
  EXPECT_EQ(form.txtPixelSize, "1");
  EXPECT_EQ(form.txtUni[0], "2400");
  EXPECT_EQ(form.txtUni[11], "300");
  EXPECT_EQ(form.cboUniTheme, 1);
  ASSERT_EQ(form.lstUniGalaxy.size(), 16u);
  // The list keeps the spaces that pad the name; the stored name checked above has none.
  EXPECT_EQ(form.lstUniGalaxy[0], "Classical Galaxy       \t10");
}

TEST_F(PropsModelFixture, AFirstRunOpenSavesTheFactorySettings) {
  FillGalaxyTypeList(store, form, types, true);
  ResetDialogToFactory(store, form, types);
  SaveDialogSettings(store, form, types);
  // Loading again makes the last check read what was saved; without it the form would still hold
  // what the reset put there.
  LoadSettingsToDialog(store, form);
  EXPECT_EQ(Get("General", "AnimationType"), "0");
  EXPECT_EQ(Get("General", "FocalLength"), "1.0");
  EXPECT_EQ(Get("Universe", "Universe_Expand"), "3200");
  EXPECT_EQ(Get("Universe", "Universe_GVisit"), "1");
  EXPECT_EQ(Get("Universe\\Galaxy4", "_UniGalName"), "Dual-Dome Interior");
  EXPECT_EQ(form.txtUni[10], "3200");
}

TEST_F(PropsModelFixture, UniverseThemeFourAndApplyingTwice) {
  // With the names changed first, the check on types[0] shows that the theme sets them and does
  // not merely leave them alone.
  for (auto& t : types) t.Name = "renamed";
  ApplyUniverseThemeToDialog(store, form, types, 4);
  // Form and store are kept after the first call, since a second call with the same theme must
  // change neither.
  const PropsDialogModel once = form;
  const auto storedOnce = backend.values;
  ApplyUniverseThemeToDialog(store, form, types, 4);
  EXPECT_EQ(form.txtUni[10], "0");
  EXPECT_EQ(form.txtUni[11], "0");
  EXPECT_EQ(form.txtUni[40], "1");
  EXPECT_EQ(form.txtUni, once.txtUni);
  EXPECT_EQ(form.lstUniGalaxy, once.lstUniGalaxy);
  EXPECT_EQ(backend.values, storedOnce);
  EXPECT_EQ(types[0].Name, "Classical Galaxy       ");
  EXPECT_EQ(Get("Universe\\Galaxy0", "_UniGalName"), "Classical Galaxy");
  PropsDialogModel untouched = form;
  ApplyUniverseThemeToDialog(store, untouched, types, 0);
  // Theme 0 does not become the chosen theme: the copy still has 4 from the calls above.
  EXPECT_EQ(untouched.cboUniTheme, 4);
}

}  // namespace
}  // namespace vortisma
