#include "settings/TemplateFile.h"

#include <gtest/gtest.h>

#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/NumberText.h"
#include "support/MemorySettingsBackend.h"
#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;
using testing::TempDir;
using testing::WriteTextFile;

TEST(LeadingNumber, ReadsTheLeadingDecimalNumber) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"25", 25},     {"  12abc", 12},  {"-3", -3},      {"+4.5", 4.5},  {".5", 0.5},
      {"1e3", 1000},  {"2e", 2},        {"2e-1x", 0.2},  {"1 2", 12},    {"", 0},
      {"abc", 0},     {"-", 0},         {"3.1.4", 3.1},  {"0.994", 0.994},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

struct TemplateFixture : ::testing::Test {
  TempDir dir;
  std::string file = dir.File("Galaxies.vtm");
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  GalaxyTypes types{};
};

TEST_F(TemplateFixture, GalaxySectionsRoundTripWithSinglesKeepingTheirFractions) {
  ApplyGalaxyThemesToTypes(types);
  types[4].CometSpeed = 150.5f;
  types[4].CometOrbit = 0.25f;
  types[4].Name = "Ringed  ";
  types[7].AngleTilt = 400;  // clamped on saving, in memory too
  IniFile out;
  SaveGalaxyTypesToTemplate(out, types);
  ASSERT_TRUE(out.Save(file));
  EXPECT_EQ(types[7].AngleTilt, 360.0f);

  GalaxyTypes back{};
  LoadGalaxyTypesFromTemplate(IniReader(file), back);
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    for (const auto& field : GalaxyTypeFields()) {
      if (field.name == "_UniGalName") continue;
      EXPECT_EQ(FieldText(field, back[static_cast<std::size_t>(i)]),
                FieldText(field, types[static_cast<std::size_t>(i)]))
          << "type " << i << " " << field.name;
    }
  }
  EXPECT_EQ(back[4].CometSpeed, 150.5f);
  EXPECT_EQ(back[4].CometOrbit, 0.25f);
  EXPECT_EQ(back[4].Name, "Ringed") << "the file's values are trimmed";
  EXPECT_EQ(back[0].Name, "Classical Galaxy");
}

TEST_F(TemplateFixture, MissingKeysGiveDefaultsAndNonNumbersLeaveTheField) {
  WriteTextFile(file, "[UniGal2]\nGalaxy_Radius=lots\nGalaxy_HueStart=12.5\n_UniGalPct=30\n");
  for (auto& t : types) t.Radius = 777;
  LoadGalaxyTypesFromTemplate(IniReader(file), types);
  EXPECT_EQ(types[2].Radius, 777.0f) << "a key that is not a number leaves its field";
  EXPECT_EQ(types[2].HueStart, 12) << "ties to even";
  EXPECT_EQ(types[2].Percent, 30);
  EXPECT_EQ(types[3].Radius, 250.0f);
  EXPECT_EQ(types[3].Percent, 0);
  EXPECT_EQ(types[3].Name, "< Galaxy Profile 4 >");
}

TEST_F(TemplateFixture, ImportCopiesTheTemplateIntoTheStore) {
  WriteTextFile(file,
                "[Admin]\r\nModule=3D Dotweave\r\nVersion=1.0\r\n"
                "[General]\r\nAnimationType=2.7\r\nPixelSize=3\r\nFocalLength=1.5\r\nLockMessage=  Gone  \r\n"
                "[Advanced]\r\nAdv_TimeDelay=12abc\r\nAdv_WindowResize=1\r\n"
                "[Universe]\r\nUniverse_Stars=5000\r\nUniverse_AmCAge=0.3\r\nUniverse_GSteps=many\r\n"
                "[UniGal0]\r\n_UniGalName=First one\r\nGalaxy_Radius=20000\r\n_UniGalPct=55\r\n");
  backend.Set("Advanced", "Adv_WindowResize", "0");
  ImportTemplate(store, types, file);
  const auto get = [&](const char* section, const char* name) {
    return backend.Get(section, name).value_or("<missing>");
  };
  EXPECT_EQ(get("General", "AnimationType"), "2");
  EXPECT_EQ(get("General", "PixelSize"), "3");
  EXPECT_EQ(get("General", "FocalLength"), "1.5");
  EXPECT_EQ(get("General", "LockMessage"), "Gone");
  EXPECT_EQ(get("Advanced", "Adv_TimeDelay"), "12");
  EXPECT_EQ(get("Advanced", "Adv_WindowResize"), "0") << "the window mode is never imported";
  EXPECT_EQ(get("Universe", "Universe_Stars"), "5000");
  EXPECT_EQ(get("Universe", "Universe_AmCAge"), "0.3");
  EXPECT_EQ(get("Universe", "Universe_GSteps"), "0") << "not a number: written as 0";
  EXPECT_EQ(get("Universe", "Universe_Profile"), "2") << "missing: the default";
  EXPECT_EQ(get("Universe\\Galaxy0", "_UniGalName"), "First one");
  EXPECT_EQ(get("Universe\\Galaxy0", "Galaxy_Radius"), "9999") << "clamped before saving";
  EXPECT_EQ(get("Universe\\Galaxy0", "_UniGalPct"), "55");
  EXPECT_EQ(get("Universe\\Galaxy15", "_UniGalName"), "< Galaxy Profile 16 >");
  EXPECT_EQ(types[0].Radius, 9999.0f);
}

TEST_F(TemplateFixture, AnimationTypeDefaultsToOneAndANonNumberIsNotWritten) {
  WriteTextFile(file, "[General]\nPixelSize=2\n");
  ImportTemplate(store, types, file);
  EXPECT_EQ(backend.Get("General", "AnimationType").value_or(""), "1");

  MemorySettingsBackend fresh;
  SettingsStore freshStore(fresh);
  WriteTextFile(file, "[General]\nAnimationType=first\n");
  ImportTemplate(freshStore, types, file);
  EXPECT_FALSE(fresh.Get("General", "AnimationType").has_value());
  EXPECT_EQ(fresh.Get("Advanced", "Adv_TimeDelay").value_or(""), "25");
}

TEST_F(TemplateFixture, AMissingFileImportsTheDefaults) {
  ImportTemplate(store, types, dir.File("nothing-here.vtm"));
  EXPECT_EQ(backend.Get("General", "AnimationType").value_or(""), "1");
  EXPECT_EQ(backend.Get("Universe", "Universe_Stars").value_or(""), "2400");
  EXPECT_EQ(backend.Get("Universe", "Universe_Persist").value_or(""), "0.99");
  EXPECT_EQ(types[5].Radius, 250.0f);
}

}  // namespace
}  // namespace vortisma
