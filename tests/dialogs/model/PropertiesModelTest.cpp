/*
 * Exercises the properties dialog's model without a window: an in-memory backend stands behind the
 * settings store, and the tests check what moves between the store, the form's texts and the
 * galaxy types. Loading turns stored values into texts, saving turns the texts back into stored
 * values, and galaxy edits pass through the types array before they are saved. Most display and
 * universe changes stay in the form until the save, while a factory reset and a universe theme
 * write part of their values at once. Several tests give each field a distinct value, so that two
 * swapped fields show up.
 */
#include "dialogs/model/PropertiesModel.h"

#include <gtest/gtest.h>

#include "dialogs/model/NumericFieldTable.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/NumberText.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;

// The backend is declared before the store because members are constructed in declaration order
// and the store is built on it. Each test gets a new fixture, so nothing stored by one test
// reaches another.
struct PropsModelFixture : ::testing::Test {
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  GalaxyTypes types{};
  PropertiesModel form;
  // An absent value reads as "<missing>", which keeps it apart from a value stored as an empty
  // text.
  std::string Get(const char* section, const char* name) {
    return backend.Get(section, name).value_or("<missing>");
  }
};

TEST_F(PropsModelFixture, AnEmptyStoreShowsTheDefaults) {
  LoadSettingsToDialog(store, form);
  FillGalaxyTypeList(store, form, types, true);
  EXPECT_EQ(form.PixelSize, "1");
  // The default keeps its text "1.0"; it is not reformatted to "1" as a value written back from a
  // number would be.
  EXPECT_EQ(form.FocalLength, "1.0");
  EXPECT_EQ(form.LockMessage, "");
  EXPECT_EQ(form.universe.Stars, "2400");
  EXPECT_EQ(form.universe.STrail, "2");
  EXPECT_EQ(form.universe.Persist, "0.99");
  EXPECT_EQ(form.universe.AmPers, "0.994");
  EXPECT_TRUE(form.GVisit);
  EXPECT_EQ(form.UniverseProfile, 2);
  ASSERT_EQ(form.galaxyTypeList.size(), 16u);
  EXPECT_EQ(form.galaxyTypeList[0], "< Galaxy Profile 1 >\t0");
  EXPECT_EQ(form.selectedGalaxyType, 0);
  EXPECT_EQ(backend.writes, 0) << "showing the dialog writes nothing";
}

// Each universe control shows its own value, read as a 16-bit integer (rounded, ties to even)
// or as a single. Every stored value is distinct and inside its field's bounds; those of the
// fields above 1 end in .5.
TEST_F(PropsModelFixture, EachUniverseControlShowsItsOwnValueInItsReadType) {
  using U = UniverseTexts;
  // The member pointer lets one loop set, load and check every control; a row ties a model field
  // to its setting name, the stored text and the text expected on the page.
  struct Case { std::string UniverseTexts::*text; const char* value; const char* stored; const char* shown; };
  const Case cases[] = {
      {&U::Stars, "Universe_Stars", "10.5", "10"},         {&U::Galaxy, "Universe_Galaxy", "11.5", "12"},
      {&U::STrail, "Universe_STrail", "2.5", "2.5"},        {&U::Expand, "Universe_Expand", "10.5", "10.5"},
      {&U::ESteps, "Universe_ESteps", "11.5", "11.5"},     {&U::Persist, "Universe_Persist", "0.5", "0.5"},
      {&U::Symetry, "Universe_Symetry", "0.125", "0.125"},  {&U::Damping, "Universe_Damping", "0.375", "0.375"},
      {&U::HWRatio, "Universe_HWRatio", "15.5", "15.5"},    {&U::NewFreq, "Universe_NewFreq", "20.5", "20"},
      {&U::NewPctStEx, "Universe_NewPctStEx", "21.5", "22"},   {&U::GSteps, "Universe_GSteps", "30.5", "30.5"},
      {&U::GPCtrl, "Universe_GPCtrl", "31.5", "31.5"},     {&U::GCCtrl, "Universe_GCCtrl", "32.5", "32.5"},
      {&U::AmStar, "Universe_AmStar", "40.5", "40.5"},     {&U::AmPers, "Universe_AmPers", "0.625", "0.625"},
      {&U::AmCAge, "Universe_AmCAge", "4.5", "4.5"},
  };
  // All values are stored before the single load, so a control reading a neighbour's setting would
  // show that neighbour's number instead of its own.
  for (const Case& c : cases) backend.Set("Universe", c.value, c.stored);
  backend.Set("Universe", "Universe_Profile", "4.5");
  LoadUniverseToDialog(store, form);
  for (const Case& c : cases) {
    // The halves reveal the read type: Stars turns 10.5 into 10 and Galaxy turns 11.5 into 12,
    // both rounded as integers, while Expand, read as a single, still shows 10.5.
    EXPECT_EQ(form.universe.*c.text, c.shown) << c.value;
  }
  EXPECT_EQ(form.UniverseProfile, 4);

  // The box is ticked when the value read as a single has the text "1".
  struct Visit { const char* stored; bool ticked; };
  // Being nonzero is not enough, as 2, -1 and 0.5 leave the box clear. "1.0" and " 1 " both come
  // down to the text "1", and "yes", which is no number, falls back to the default, which is
  // ticked.
  for (const Visit v : {Visit{"1", true}, Visit{"1.0", true}, Visit{" 1 ", true}, Visit{"2", false},
                        Visit{"0", false}, Visit{"-1", false}, Visit{"0.5", false}, Visit{"yes", true}}) {
    backend.Set("Universe", "Universe_GVisit", v.stored);
    LoadUniverseToDialog(store, form);
    EXPECT_EQ(form.GVisit, v.ticked) << "stored \"" << v.stored << "\"";
  }
}

// Each galaxy-page control shows and stores its own field of the type.
TEST_F(PropsModelFixture, EachGalaxyControlEditsItsOwnField) {
  using G = GalaxyTexts;
  // The control number serves twice: it names the control in failure messages and supplies the
  // value under test, which is distinct because no number repeats.
  struct Single { std::string GalaxyTexts::*text; int control; float GalaxyType::*field; };
  const Single singles[] = {
      {&G::Radius, 0, &GalaxyType::Radius},          {&G::Rotation, 1, &GalaxyType::Rotation},
      {&G::Distance, 2, &GalaxyType::Distance},        {&G::ColorMult, 3, &GalaxyType::ColorMult},
      {&G::NewExtMult, 12, &GalaxyType::NewExtMult},     {&G::NovaFreq, 20, &GalaxyType::NovaFreq},
      {&G::NovaExtMult, 22, &GalaxyType::NovaExtMult},    {&G::CometFreq, 40, &GalaxyType::CometFreq},
      {&G::CometOrbit, 42, &GalaxyType::CometOrbit},     {&G::CometSpeed, 43, &GalaxyType::CometSpeed},
      {&G::CometSWind, 44, &GalaxyType::CometSWind},     {&G::CometSPersist, 45, &GalaxyType::CometSPersist},
      {&G::CometCPersist, 46, &GalaxyType::CometCPersist},  {&G::RadiusExp, 90, &GalaxyType::RadiusExp},
      {&G::HeightExp, 91, &GalaxyType::HeightExp},      {&G::GHW_Ratio, 92, &GalaxyType::GHW_Ratio},
      {&G::AngleTilt, 93, &GalaxyType::AngleTilt},      {&G::AngleTInc, 94, &GalaxyType::AngleTInc},
      {&G::HWheelInc, 96, &GalaxyType::HWheelInc},
  };
  struct Integer { std::string GalaxyTexts::*text; int control; int16_t GalaxyType::*field; };
  const Integer integers[] = {
      {&G::NewFreq, 10, &GalaxyType::NewFreq}, {&G::NewFrames, 11, &GalaxyType::NewFrames}, {&G::NovaFrames, 21, &GalaxyType::NovaFrames},
      {&G::CometStars, 41, &GalaxyType::CometStars}, {&G::HueStart, 95, &GalaxyType::HueStart},
  };
  GalaxyType& t = types[7];
  // A quarter is exact in binary, so control 93 holds 93.25 and must show exactly "93.25"; the
  // fraction also proves that a single is not rounded on its way to the page.
  for (const Single& s : singles) t.*s.field = static_cast<float>(s.control) + 0.25f;
  for (const Integer& i : integers) t.*i.field = static_cast<int16_t>(i.control);
  t.ColorComp = 2;
  t.Profile = 5;
  ShowGalaxyTypeInDialog(form, types, 7);
  for (const Single& s : singles) {
    EXPECT_EQ(form.galaxy.*s.text, std::to_string(s.control) + ".25")
        << "txtGalaxy(" << s.control << ")";
  }
  for (const Integer& i : integers) {
    EXPECT_EQ(form.galaxy.*i.text, std::to_string(i.control))
        << "txtGalaxy(" << i.control << ")";
  }
  EXPECT_EQ(form.ColorComp, 2);
  EXPECT_EQ(form.GalaxyProfile, 5);

  // New texts replace the shown ones before storing, so control 3 goes from "3.25" to "4.5". A
  // store that merely copied the old type would fail.
  for (const Single& s : singles) {
    form.galaxy.*s.text = std::to_string(s.control + 1) + ".5";
  }
  for (const Integer& i : integers) {
    form.galaxy.*i.text = std::to_string(i.control) + ".5";
  }
  form.ColorComp = 1;
  form.GalaxyProfile = 6;
  // The page is stored into type 3 although it was filled from type 7. Type 3 was all zeros until
  // now, so the values found there can only come from the page.
  StoreGalaxyTypeFromDialog(form, types, 3);
  const GalaxyType& back = types[3];
  for (const Single& s : singles) {
    EXPECT_EQ(back.*s.field, static_cast<float>(s.control + 1) + 0.5f) << "txtGalaxy(" << s.control << ")";
  }
  for (const Integer& i : integers) {  // x.5 rounds to the even neighbour
    // Control 10 holds "10.5" and must give 10, while control 11 holds "11.5" and must give 12.
    // Plain rounding up or truncation would fail for one of the two.
    const int even = i.control % 2 == 0 ? i.control : i.control + 1;
    EXPECT_EQ(back.*i.field, even) << "txtGalaxy(" << i.control << ")";
  }
  EXPECT_EQ(back.ColorComp, 1);
  EXPECT_EQ(back.Profile, 6);
}

// What the animation makes of a hand-edited value is what the field shows, and so what
// Accept saves: a number beyond the field's bounds is the nearer bound (as the animation
// clamps it), a text that is no number the default (as the animation reads it). A value inside
// the bounds keeps its text.
TEST_F(PropsModelFixture, StoredValuesShowAsTheAnimationUsesThem) {
  // Each row sets just one of the two member pointers and leaves the other null; the loop below
  // uses that to decide whether to look in the form itself or in its universe texts.
  struct Case {
    const char* section;
    const char* value;
    const char* stored;
    std::string PropertiesModel::*display;  // a display-page field, or
    std::string UniverseTexts::*universe;    // the universe-page field
    const char* shown;
  };
  std::string PropertiesModel::*const pixel = &PropertiesModel::PixelSize;
  std::string PropertiesModel::*const focal = &PropertiesModel::FocalLength;
  const Case cases[] = {
      {"General", "PixelSize", "zwei", pixel, nullptr, "1"},
      {"General", "PixelSize", "12", pixel, nullptr, "9"},
      {"General", "PixelSize", "0", pixel, nullptr, "1"},
      {"General", "PixelSize", "-3", pixel, nullptr, "1"},
      {"General", "PixelSize", "40000", pixel, nullptr, "1"},  // read as 0, beyond 16 bits
      {"General", "PixelSize", "007", pixel, nullptr, "007"},
      {"General", "PixelSize", "9.4", pixel, nullptr, "9.4"},  // read as 9
      {"General", "FocalLength", "-2", focal, nullptr, "0.01"},
      {"General", "FocalLength", "0.001", focal, nullptr, "0.01"},
      {"General", "FocalLength", "1e5", focal, nullptr, "9999"},
      {"General", "FocalLength", "0,85", focal, nullptr, "1.0"},
      {"General", "FocalLength", "2.50", focal, nullptr, "2.50"},
      {"General", "FocalLength", "0.01", focal, nullptr, "0.01"},
      {"Universe", "Universe_Stars", "-5", nullptr, &UniverseTexts::Stars, "10"},
      {"Universe", "Universe_Stars", "40000", nullptr, &UniverseTexts::Stars, "10"},
      {"Universe", "Universe_Stars", "zwei", nullptr, &UniverseTexts::Stars, "2400"},
      {"Universe", "Universe_Expand", "20000", nullptr, &UniverseTexts::Expand, "9999"},
      {"Universe", "Universe_Persist", "5", nullptr, &UniverseTexts::Persist, "1"},
      {"Universe", "Universe_Persist", "0.1", nullptr, &UniverseTexts::Persist, "0.25"},
      {"Universe", "Universe_HWRatio", "150", nullptr, &UniverseTexts::HWRatio, "99.9"},
      {"Universe", "Universe_NewPctStEx", "250", nullptr, &UniverseTexts::NewPctStEx, "100"},
      {"Universe", "Universe_AmCAge", "-1", nullptr, &UniverseTexts::AmCAge, "0"},
      {"Universe", "Universe_GCCtrl", "0", nullptr, &UniverseTexts::GCCtrl, "0"},
  };
  for (const Case& c : cases) {
    // Emptying the store for each row keeps an earlier row's value from being read again, so
    // everything but the value under test loads as its default.
    backend.values.clear();
    backend.Set(c.section, c.value, c.stored);
    LoadSettingsToDialog(store, form);
    const std::string& shown =
        c.display != nullptr ? form.*c.display : form.universe.*c.universe;
    EXPECT_EQ(shown, c.shown) << c.value << "=" << c.stored;
  }

  struct Profile { const char* stored; int16_t shown; };
  // The profile is held within 0 to 6: 9 shows as 6 and -3 as 0, while 4 passes unchanged.
  for (const Profile p : {Profile{"9", 6}, Profile{"-3", 0}, Profile{"4", 4}}) {
    backend.Set("Universe", "Universe_Profile", p.stored);
    LoadUniverseToDialog(store, form);
    EXPECT_EQ(form.UniverseProfile, p.shown) << "Universe_Profile=" << p.stored;
  }

  // The text that was no number is noted, so that the file is copied before Accept replaces
  // it; numbers, even out of bounds, are not.
  backend.values.clear();
  backend.Set("General", "PixelSize", "zwei");
  backend.Set("General", "FocalLength", "-2");
  // The rows above have already loaded texts that are no numbers, so the list is emptied to hold
  // only what the next load notes.
  backend.rejected.clear();
  LoadSettingsToDialog(store, form);
  EXPECT_EQ(backend.rejected, std::vector<std::string>{MemorySettingsBackend::Key(kAppKey, "General", "PixelSize")});
  SaveDialogSettings(store, form, types);
  // The save takes what the form shows, not what was stored: "zwei" was shown as the default 1,
  // and -2 as the low bound 0.01.
  EXPECT_EQ(Get("General", "PixelSize"), "1");
  EXPECT_EQ(Get("General", "FocalLength"), "0.01");
}

TEST_F(PropsModelFixture, UniverseFieldsAreStoredByTheirNumericValue) {
  LoadSettingsToDialog(store, form);
  form.universe.Persist = "0.9900";
  // An empty text is stored as 0 even though the field's low bound is 10. Saving only converts the
  // text to a number; bringing it within bounds happens elsewhere, on leaving the field or on
  // loading.
  form.universe.Stars = "";
  form.universe.Galaxy = "12abc";
  form.universe.AmPers = "  0.5";
  form.GVisit = false;
  form.UniverseProfile = 5;
  SaveDialogUniverse(store, form);
  EXPECT_EQ(Get("Universe", "Universe_Persist"), "0.99");
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "0");
  EXPECT_EQ(Get("Universe", "Universe_Galaxy"), "12");
  EXPECT_EQ(Get("Universe", "Universe_AmPers"), "0.5");
  EXPECT_EQ(Get("Universe", "Universe_GVisit"), "0");
  EXPECT_EQ(Get("Universe", "Universe_Profile"), "5");
}

TEST_F(PropsModelFixture, GalaxyPageRoundsIntegersAndLeavesClampingToTheSave) {
  // The themes are put into the types in memory only, which gives type 3 known values to show
  // without any load from the store.
  ApplyGalaxyThemesToTypes(types);
  ShowGalaxyTypeInDialog(form, types, 3);
  EXPECT_EQ(form.galaxy.Radius, "150");
  EXPECT_EQ(form.galaxy.GHW_Ratio, "4");
  EXPECT_EQ(form.GalaxyProfile, 1);
  struct Case { const char* newFreq; int16_t want; };
  // Ties go to the even neighbour, 12.5 to 12 and 13.5 to 14; a text without a number and an empty
  // one both store 0.
  for (const Case c : {Case{"12.5", 12}, Case{"13.5", 14}, Case{"x", 0}, Case{"", 0}}) {
    form.galaxy.NewFreq = c.newFreq;
    StoreGalaxyTypeFromDialog(form, types, 3);
    EXPECT_EQ(types[3].NewFreq, c.want) << c.newFreq;
  }
  form.galaxy.Radius = "12.5";
  form.ColorComp = 2;
  StoreGalaxyTypeFromDialog(form, types, 3);
  EXPECT_EQ(types[3].Radius, 12.5f) << "not clamped yet";
  EXPECT_EQ(types[3].ColorComp, 2);
  SaveGalaxyTypes(store, types);
  // The save corrects the types it is given as well as what it writes: the radius of 12.5 becomes
  // 12 in the array and "12" in the store, so memory and settings agree afterwards.
  EXPECT_EQ(types[3].Radius, 12.0f);
  EXPECT_EQ(Get("Universe\\Galaxy3", "Galaxy_Radius"), "12");
}

TEST_F(PropsModelFixture, FactoryResetWritesTheAdvancedValuesAndTheThemesAtOnce) {
  // Every value stored here differs from its factory setting, so the checks can tell what the
  // reset overwrote at once from what it left for the save.
  backend.Set("Advanced", "Adv_TimeDelay", "80");
  backend.Set("Advanced", "Adv_WindowResize", "1");
  backend.Set("General", "PixelSize", "4");
  backend.Set("Universe", "Universe_Stars", "999");
  ResetDialogToFactory(store, form, types);
  // Cancelling now: only the immediate writes have happened.
  EXPECT_EQ(Get("Advanced", "Adv_TimeDelay"), "25");
  EXPECT_EQ(Get("Advanced", "Adv_WindowResize"), "0");
  // The display and universe values keep their old stored texts, although the form already shows
  // the factory ones. They reach the store only with a later save, so cancelling preserves them.
  EXPECT_EQ(Get("General", "PixelSize"), "4");
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "999");
  EXPECT_EQ(Get("Universe\\Galaxy0", "_UniGalName"), "Classical Galaxy");
  EXPECT_EQ(Get("Universe\\Galaxy15", "_UniGalPct"), "10");
  EXPECT_EQ(form.PixelSize, "1");
  EXPECT_EQ(form.universe.Stars, "2400");
  EXPECT_EQ(form.universe.ESteps, "300");
  EXPECT_EQ(form.UniverseTheme, 1);
  ASSERT_EQ(form.galaxyTypeList.size(), 16u);
  // The list entry is the name, a tab and the percent. The blanks that pad the name stay in the
  // list, while the stored name checked above has none.
  EXPECT_EQ(form.galaxyTypeList[0], "Classical Galaxy       \t10");
}

TEST_F(PropsModelFixture, AFirstRunOpenSavesTheFactorySettings) {
  // Filling, resetting and saving follow each other as on a first opening. The reset alone would
  // leave the display and universe values unwritten, so the save has to come after it.
  FillGalaxyTypeList(store, form, types, true);
  ResetDialogToFactory(store, form, types);
  SaveDialogSettings(store, form, types);
  // Loading again replaces the texts the reset put in the form, so the last check sees a value
  // that has been through the store.
  LoadSettingsToDialog(store, form);
  EXPECT_EQ(Get("General", "AnimationType"), "0");
  // A display text is saved as it stands, here with its trailing zero, unlike a universe field,
  // where "0.9900" is stored as "0.99".
  EXPECT_EQ(Get("General", "FocalLength"), "1.0");
  EXPECT_EQ(Get("Universe", "Universe_Expand"), "3200");
  EXPECT_EQ(Get("Universe", "Universe_GVisit"), "1");
  EXPECT_EQ(Get("Universe\\Galaxy4", "_UniGalName"), "Dual-Dome Interior");
  EXPECT_EQ(form.universe.Expand, "3200");
}

TEST_F(PropsModelFixture, UniverseThemeFourAndApplyingTwice) {
  // The names are overwritten first, so the check on type 0 below proves that the theme itself
  // sets them.
  for (auto& t : types) t.Name = "renamed";
  ApplyUniverseThemeToDialog(store, form, types, 4);
  // The form and the stored values are copied after the first application. The second must
  // reproduce both, which would fail if a theme built on the current values or appended to the
  // list.
  const PropertiesModel once = form;
  const auto storedOnce = backend.values;
  ApplyUniverseThemeToDialog(store, form, types, 4);
  EXPECT_EQ(form.universe.Expand, "0");
  EXPECT_EQ(form.universe.ESteps, "0");
  EXPECT_EQ(form.universe.AmStar, "1");
  EXPECT_EQ(form.universe, once.universe);
  EXPECT_EQ(form.galaxyTypeList, once.galaxyTypeList);
  EXPECT_EQ(backend.values, storedOnce);
  EXPECT_EQ(types[0].Name, "Classical Galaxy       ");
  EXPECT_EQ(Get("Universe\\Galaxy0", "_UniGalName"), "Classical Galaxy");
  PropertiesModel untouched = form;
  // Theme 0 is no theme to apply: the copied form must still hold number 4.
  ApplyUniverseThemeToDialog(store, untouched, types, 0);
  EXPECT_EQ(untouched.UniverseTheme, 4);
}

// The control of each model field is the numeric field of that field's setting, and no two
// controls share a field of the model.
TEST_F(PropsModelFixture, EachControlIsTheNumericFieldOfItsSetting) {
  UniverseTexts universeTexts;  // each field marked by its control
  for (const auto& c : UniverseControls()) {
    const NumericFieldEntry* entry = FindNumericField("txtUni", c.index);
    ASSERT_NE(entry, nullptr) << "txtUni(" << c.index << ")";
    EXPECT_EQ(entry->setting, c.value) << "txtUni(" << c.index << ")";
    // The texts start empty and each visited control leaves its setting's name in its field. If
    // two controls pointed at the same field, the second would find the first one's name there.
    EXPECT_EQ(universeTexts.*c.text, "") << c.value << " shares its field";
    universeTexts.*c.text = c.value;
  }
  GalaxyTexts galaxyTexts;
  for (const auto& c : GalaxyControls()) {
    // The lookup goes by the same control number the model uses, so renumbering a control in only
    // one of the two tables fails here or at the setting check that follows.
    const NumericFieldEntry* entry = FindNumericField("txtGalaxy", c.index);
    ASSERT_NE(entry, nullptr) << "txtGalaxy(" << c.index << ")";
    EXPECT_EQ(entry->setting, c.value) << "txtGalaxy(" << c.index << ")";
    EXPECT_EQ(galaxyTexts.*c.text, "") << c.value << " shares its field";
    galaxyTexts.*c.text = c.value;
  }
}

// Opening the dialog on a first run saves the factory settings at once; later opens write
// nothing and show what is stored.
TEST_F(PropsModelFixture, LoadingSavesTheFactorySettingsOnlyOnAFirstRun) {
  LoadProperties(store, form, types);
  EXPECT_EQ(Get("General", "AnimationType"), "0");
  EXPECT_EQ(Get("Universe\\Galaxy4", "_UniGalName"), "Dual-Dome Interior");
  EXPECT_EQ(form.universe.Expand, "3200");
  EXPECT_EQ(form.galaxyTypeList[0], "Classical Galaxy       \t10");
  EXPECT_EQ(form.selectedGalaxyType, 0);

  backend.Set("Universe", "Universe_Expand", "1234");
  // The first opening wrote the factory settings, so the counter restarts here to cover the second
  // opening alone.
  backend.writes = 0;
  // A new model and new types are loaded, so 1234 and the galaxy name must come from the store and
  // not from what the first opening left in memory.
  PropertiesModel again;
  GalaxyTypes reloaded{};
  LoadProperties(store, again, reloaded);
  EXPECT_EQ(backend.writes, 0);
  EXPECT_EQ(again.universe.Expand, "1234");
  EXPECT_EQ(reloaded[4].Name, "Dual-Dome Interior");
}

// A galaxy type is opened on the galaxy page and committed back into the type it was opened
// from; nothing else changes, and with no type selected nothing is opened or committed.
TEST_F(PropsModelFixture, AGalaxyTypeEditedOnTheGalaxyPageGoesBackToItsType) {
  ApplyGalaxyThemesToTypes(types);
  const GalaxyTypes before = types;
  // The fill is asked here, by its last argument, to work from the types already in memory; the
  // comparison with the earlier copy below confirms that the installed themes survive it.
  FillGalaxyTypeList(store, form, types, false);
  form.selectedGalaxyType = 5;
  OpenSelectedGalaxyType(form, types);
  EXPECT_EQ(form.editedGalaxyType, 5);
  EXPECT_EQ(form.galaxy.Radius, FormatSingle(types[5].Radius).value_or(""));
  EXPECT_EQ(form.GalaxyProfile, types[5].Profile);
  form.galaxy.Radius = "321";
  form.galaxy.CometStars = "7";
  form.ColorComp = 4;
  // Moving the selection while type 5 is open must not redirect the commit. Closing goes by the
  // type recorded on opening, so the new radius lands in 5 and type 2 stays as it was.
  form.selectedGalaxyType = 2;  // the page goes back where it came from
  CloseGalaxyType(form, types);
  // The value -1 means that no type is open, so a later close has nothing to commit.
  EXPECT_EQ(form.editedGalaxyType, -1);
  EXPECT_EQ(types[5].Radius, 321.0f);
  EXPECT_EQ(types[5].CometStars, 7);
  EXPECT_EQ(types[5].ColorComp, 4);
  EXPECT_EQ(types[5].HueStart, before[5].HueStart);
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    if (i == 5) continue;
    EXPECT_EQ(types[i].Radius, before[i].Radius) << "type " << i;
    EXPECT_EQ(types[i].ColorComp, before[i].ColorComp) << "type " << i;
  }

  // With nothing selected, opening leaves the page's "999" in place and records no type. The close
  // that follows must therefore not write that radius anywhere.
  form.selectedGalaxyType = -1;
  form.galaxy.Radius = "999";
  OpenSelectedGalaxyType(form, types);
  EXPECT_EQ(form.galaxy.Radius, "999");
  CloseGalaxyType(form, types);
  for (int i = 0; i < kGalaxyTypeCount; ++i) EXPECT_NE(types[i].Radius, 999.0f) << "type " << i;
}

// The name and percent fields below the list show the selected entry; Commit stores them in
// the type (the name trimmed, the percent within 0 to 100) and in its entry.
TEST_F(PropsModelFixture, TheListsNameAndPercentFieldsShowAndCommitTheSelectedType) {
  // The entries cover the forms the split at the tab must handle: a plain one, one with blanks
  // around the percent, which are dropped while the name keeps its own, and one without a tab,
  // whose percent shows empty.
  form.galaxyTypeList = {"First\t10", "Second \t 25 ", "NoPercent"};
  struct Shown { int selected; const char* name; const char* percent; };
  for (const Shown c : {Shown{0, "First", "10"}, Shown{1, "Second ", "25"}, Shown{2, "NoPercent", ""}}) {
    form.selectedGalaxyType = c.selected;
    ShowSelectedGalaxyTypeLine(form);
    EXPECT_EQ(form.galaxyTypeName, c.name) << c.selected;
    EXPECT_EQ(form.galaxyTypePercent, c.percent) << c.selected;
  }
  form.selectedGalaxyType = -1;
  form.galaxyTypeName = "typed";
  ShowSelectedGalaxyTypeLine(form);
  EXPECT_EQ(form.galaxyTypeName, "typed") << "no entry selected";

  struct Commit { const char* name; const char* percent; const char* entry; const char* storedName; int16_t stored; };
  const Commit commits[] = {
      {"  Mine ", "150", "  Mine \t100", "Mine", 100},
      {"Half", "49.5", "Half\t50", "Half", 50},
      {"Empty", "", "Empty\t0", "Empty", 0},
  };
  for (const Commit& c : commits) {
    // The type is cleared for each row, so a commit that did nothing could not pass on the
    // previous row's name or percent.
    types[1] = GalaxyType{};
    form.selectedGalaxyType = 1;
    form.galaxyTypeName = c.name;
    form.galaxyTypePercent = c.percent;
    CommitGalaxyTypeLine(form, types);
    // The entry keeps the name as typed and the type gets it trimmed: "  Mine " with 150 gives the
    // entry "  Mine " and 100, but the stored name "Mine". The percent is rounded and limited in
    // both places, so 49.5 gives 50.
    EXPECT_EQ(form.galaxyTypeList[1], c.entry);
    EXPECT_EQ(types[1].Name, c.storedName);
    EXPECT_EQ(types[1].Percent, c.stored) << c.percent;
  }
  EXPECT_EQ(form.galaxyTypeList[0], "First\t10");
  form.selectedGalaxyType = -1;
  form.galaxyTypeName = "nobody";
  CommitGalaxyTypeLine(form, types);
  // With no selection the commit must not fall back to some entry, so every type is searched for
  // the name.
  for (const GalaxyType& t : types) EXPECT_NE(t.Name, "nobody");
}

// A galaxy theme chosen on the galaxy page gives the type, once committed, every value of the
// same theme installed as a galaxy type: the page's columns are the installed ones.
TEST_F(PropsModelFixture, AGalaxyThemeOnTheGalaxyPageGivesTheInstalledThemesValues) {
  GalaxyTypes installed{};
  ApplyGalaxyThemesToTypes(installed);
  // Themes count from 1 and types from 0, so theme n is compared with installed type n - 1. The
  // page and the edited types are new for each theme, which keeps one theme's values from hiding a
  // gap in the next.
  for (int16_t n = 1; n <= kGalaxyThemeCount; ++n) {
    PropertiesModel page;
    ApplyGalaxyThemeToDialog(page, n);
    GalaxyTypes edited{};
    StoreGalaxyTypeFromDialog(page, edited, 0);
    const GalaxyType& want = installed[static_cast<std::size_t>(n - 1)];
    for (const auto& c : GalaxyControls()) {
      // Both sides are compared as the texts of the same setting, so one loop covers singles and
      // integers, and a mismatch names the theme and the setting.
      EXPECT_EQ(FieldText(*FindSettingField(GalaxyTypeFields(), c.value), edited[0]),
                FieldText(*FindSettingField(GalaxyTypeFields(), c.value), want))
          << "theme " << n << ", " << c.value;
    }
    EXPECT_EQ(edited[0].ColorComp, want.ColorComp) << "theme " << n;
    EXPECT_EQ(edited[0].Profile, want.Profile) << "theme " << n;
    EXPECT_EQ(page.GalaxyPlane, 0) << "theme " << n;
  }
  PropertiesModel untouched;
  untouched.galaxy.Radius = "12";
  // Numbers outside the themes, here one below the first and one too high, must leave the page
  // untouched.
  for (int16_t n : {0, 17}) ApplyGalaxyThemeToDialog(untouched, n);
  EXPECT_EQ(untouched.galaxy.Radius, "12");
}

// The live preview reads each of its fields from its own field of the model.
TEST_F(PropsModelFixture, ThePreviewReadsItsFieldsFromTheModel) {
  form.PixelSize = "3";
  form.FocalLength = "1.5";
  form.selectedGalaxyType = 6;
  // Each value is distinct, so a preview field reading the wrong text is noticed. Galaxy and
  // Expand have no check of their own below; their 77 and 88 would appear if another field picked
  // them up.
  const struct { std::string UniverseTexts::*text; const char* value; } universe[] = {
      {&UniverseTexts::Stars, "1000"},  {&UniverseTexts::STrail, "4"},   {&UniverseTexts::AmStar, "50"},
      {&UniverseTexts::AmPers, "0.9"},  {&UniverseTexts::AmCAge, "2.5"}, {&UniverseTexts::Symetry, "0.4"},
      {&UniverseTexts::Galaxy, "77"},   {&UniverseTexts::Expand, "88"},
  };
  for (const auto& u : universe) form.universe.*u.text = u.value;
  const DialogPreviewFields fields = PreviewFieldsOf(form);
  EXPECT_EQ(fields.pixelSize, "3");
  EXPECT_EQ(fields.focalLength, "1.5");
  EXPECT_EQ(fields.galaxyType, 6);
  EXPECT_EQ(fields.stars, "1000");
  EXPECT_EQ(fields.trail, "4");
  EXPECT_EQ(fields.ambient, "50");
  EXPECT_EQ(fields.ambientPersist, "0.9");
  EXPECT_EQ(fields.ambientAgeStep, "2.5");
  EXPECT_EQ(fields.symmetry, "0.4");
}

// The factory settings do not depend on what the dialog showed before.
TEST_F(PropsModelFixture, TheFactoryResetGivesTheSameModelWhateverWasShown) {
  PropertiesModel fresh;
  GalaxyTypes freshTypes{};
  // This reset on a new model supplies the reference. The second one starts from a form and types
  // filled with other values, and both must end up the same.
  ResetDialogToFactory(store, fresh, freshTypes);

  LoadProperties(store, form, types);
  form.PixelSize = "7";
  form.LockMessage = "gone";
  for (const auto& c : UniverseControls()) form.universe.*c.text = "5";
  form.GVisit = false;
  form.UniverseProfile = 6;
  form.selectedGalaxyType = 9;
  // The types are changed as well as the form, since the reset has to replace the galaxy values in
  // memory along with the texts on the page.
  for (GalaxyType& t : types) t.Radius = 5;
  ResetDialogToFactory(store, form, types);
  EXPECT_EQ(form.PixelSize, fresh.PixelSize);
  EXPECT_EQ(form.FocalLength, fresh.FocalLength);
  EXPECT_EQ(form.LockMessage, "");
  EXPECT_EQ(form.universe, fresh.universe);
  EXPECT_EQ(form.GVisit, fresh.GVisit);
  EXPECT_EQ(form.UniverseProfile, fresh.UniverseProfile);
  EXPECT_EQ(form.galaxyTypeList, fresh.galaxyTypeList);
  EXPECT_EQ(form.selectedGalaxyType, 0);
  for (int i = 0; i < kGalaxyTypeCount; ++i) EXPECT_EQ(types[i].Radius, freshTypes[i].Radius) << "type " << i;
  for (const auto& c : UniverseControls()) {
    // Equality with the reference would also hold if both resets left a text empty, so each
    // universe text must have a value too.
    EXPECT_FALSE((form.universe.*c.text).empty()) << c.value;
  }
}

}  // namespace
}  // namespace vortisma
