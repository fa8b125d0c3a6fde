/*
 * Checks how galaxy types move between a settings store and their in-memory records, covering
 * defaults, key order, text conversion, rounding and clamping. The load and save tests put a
 * SettingsStore over an in-memory backend, seed either stored text or record fields, and compare
 * the outcome with literal values. The clamp tests and the field conversion test skip the store
 * and work on a bare GalaxyType. On a load, text is converted first and clamped afterwards, so
 * several expected values make sense only as the result of both steps.
 */
#include "settings/GalaxyTypeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;

// Records the order of reads and writes and whether they happened inside a batch.
class RecordingBackend final : public SettingsBackend {
 public:
  // Logs "section|name" before forwarding to the in-memory backend; the application key is left
  // out of the log, so the order test does not check it.
  std::optional<std::string> Read(std::string_view appKey, std::string_view section,
                                  std::string_view name) override {
    reads.push_back(std::string(section) + "|" + std::string(name));
    return memory.Read(appKey, section, name);
  }
  bool Write(std::string_view appKey, std::string_view section, std::string_view name,
             std::string_view text) override {
    writes.push_back(std::string(section) + "|" + std::string(name));
    // A depth of zero means no BeginBatch is open. The write is counted instead of failing here,
    // so the test can check the total once the save has finished.
    if (depth == 0) ++writesOutsideBatch;
    return memory.Write(appKey, section, name, text);
  }
  void BeginBatch() override { ++depth; }
  // Batches are tracked here and not forwarded to the wrapped memory backend. Returning true
  // reports the batch as stored.
  bool EndBatch() override {
    --depth;
    ++batchesEnded;
    return true;
  }

  MemorySettingsBackend memory;
  // Hold one entry per call in call order, which lets the order test work out the expected key
  // from the index alone.
  std::vector<std::string> reads, writes;
  int depth = 0, batchesEnded = 0, writesOutsideBatch = 0;
};

// The 28 value names in the order in which one section is read and written. The order test divides
// by 28, so a new field needs an entry here at its table position and a change to the 28s in the
// tests.
const char* const kStoredOrder[] = {
    "_UniGalPct",         "_UniGalName",         "Galaxy_Radius",       "Galaxy_Rotation",
    "Galaxy_Distance",    "Galaxy_ColorMult",    "Galaxy_NewFreq",      "Galaxy_NewFrames",
    "Galaxy_NewExtMult",  "Galaxy_NovaFreq",     "Galaxy_NovaFrames",   "Galaxy_NovaExtMult",
    "Galaxy_CometFreq",   "Galaxy_CometStars",   "Galaxy_CometOrbit",   "Galaxy_CometSpeed",
    "Galaxy_CometSWind",  "Galaxy_CometSPersist", "Galaxy_CometCPersist", "Galaxy_RadiusExp",
    "Galaxy_HeightExp",   "Galaxy_GHW_Ratio",    "Galaxy_AngleTilt",    "Galaxy_AngleTInc",
    "Galaxy_HWheelInc",   "Galaxy_ColorComp",    "Galaxy_HueStart",     "Galaxy_Profile",
};

TEST(GalaxyTypeTable, AnEmptyStoreGivesTheDefaultsNumberedOneToSixteen) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  GalaxyTypes types{};
  LoadGalaxyTypes(store, types);
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    const GalaxyType& t = types[i];
    // Names count from one while array indexes and section names count from zero, so types[0] is
    // profile 1 and types[15] is profile 16.
    EXPECT_EQ(t.Name, "< Galaxy Profile " + std::to_string(i + 1) + " >");
    EXPECT_EQ(t.Percent, 0);
    EXPECT_EQ(t.Radius, 250.0f);
    EXPECT_EQ(t.Rotation, 400.0f);
    EXPECT_EQ(t.Distance, 225.0f);
    EXPECT_EQ(t.ColorMult, 2000.0f);
    EXPECT_EQ(t.NewFreq, 300);
    EXPECT_EQ(t.NewFrames, 10);
    EXPECT_EQ(t.NewExtMult, 250.0f);
    EXPECT_EQ(t.NovaFreq, 150.0f);
    EXPECT_EQ(t.NovaFrames, 40);
    EXPECT_EQ(t.NovaExtMult, 750.0f);
    EXPECT_EQ(t.CometFreq, 300.0f);
    EXPECT_EQ(t.CometStars, 50);
    EXPECT_EQ(t.CometOrbit, 100.0f);
    EXPECT_EQ(t.CometSpeed, 150.0f);
    EXPECT_EQ(t.CometSWind, 300.0f);
    EXPECT_EQ(t.CometSPersist, 0.94f);
    EXPECT_EQ(t.CometCPersist, 0.998f);
    EXPECT_EQ(t.RadiusExp, 1.5f);
    EXPECT_EQ(t.HeightExp, 2.5f);
    EXPECT_EQ(t.GHW_Ratio, 0.75f);
    EXPECT_EQ(t.AngleTilt, 20.0f);
    EXPECT_EQ(t.AngleTInc, 0.1f);
    EXPECT_EQ(t.HWheelInc, 0.0f);
    EXPECT_EQ(t.ColorComp, 3);
    EXPECT_EQ(t.HueStart, 240);
    EXPECT_EQ(t.Profile, 0);
  }
  // Loading must not write defaults back: a key that was missing stays missing.
  EXPECT_TRUE(backend.values.empty());
}

TEST(GalaxyTypeTable, LoadAndSaveGoThroughTheSixteenSectionsInStoredOrder) {
  RecordingBackend backend;
  SettingsStore store(backend);
  GalaxyTypes types{};
  LoadGalaxyTypes(store, types);
  SaveGalaxyTypes(store, types);
  // These two size checks must stop the test, because the loop below indexes both logs by the
  // length of the read log.
  ASSERT_EQ(backend.reads.size(), 16u * 28u);
  ASSERT_EQ(backend.writes.size(), 16u * 28u);
  // The quotient picks the section and the remainder the field: entry 57 is 57 / 28 = 2 and 57 %
  // 28 = 1, so "Universe\Galaxy2|_UniGalName".
  for (std::size_t i = 0; i < backend.reads.size(); ++i) {
    const std::string expected =
        "Universe\\Galaxy" + std::to_string(i / 28) + "|" + kStoredOrder[i % 28];
    EXPECT_EQ(backend.reads[i], expected);
    EXPECT_EQ(backend.writes[i], expected);
  }
  // All 448 values are stored as one batch.
  EXPECT_EQ(backend.batchesEnded, 1);
  EXPECT_EQ(backend.writesOutsideBatch, 0);
}

// A save and a load are not exact inverses. The save writes the fraction of a single field, but
// some of those fields are read back as 16-bit integers and lose it.
TEST(GalaxyTypeTable, SingleFieldsStoredAsFractionsLoadRounded) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  GalaxyTypes types{};
  // Starts from the defaults, so that just the fields set below differ from what an empty store
  // gives.
  LoadGalaxyTypes(store, types);
  types[2].CometSpeed = 150.5f;
  types[2].CometOrbit = 101.5f;
  // 0.9375 is 15/16, which a single holds exactly, so the equality check after the round trip
  // depends on no rounding.
  types[2].CometSPersist = 0.9375f;
  // The trailing blanks do not reach the stored text, so the name comes back without them.
  types[2].Name = "Spiral   ";
  SaveGalaxyTypes(store, types);
  EXPECT_EQ(backend.Get("Universe\\Galaxy2", "Galaxy_CometSpeed"), "150.5");
  EXPECT_EQ(backend.Get("Universe\\Galaxy2", "_UniGalName"), "Spiral");

  GalaxyTypes again{};
  LoadGalaxyTypes(store, again);
  EXPECT_EQ(again[2].CometSpeed, 150.0f);  // 16-bit read, ties to even
  EXPECT_EQ(again[2].CometOrbit, 102.0f);
  EXPECT_EQ(again[2].CometSPersist, 0.9375f);  // read as a single
  EXPECT_EQ(again[2].Name, "Spiral");
}

// Conversion comes before clamping. Radius "40000" does not fit 16 bits, becomes 0 and is then
// raised to the lower bound 1, whereas "20000" fits and is cut to 9999. Text that is no number,
// such as "abc", gives the default 10 instead.
TEST(GalaxyTypeTable, StoredValuesAreClampedOnLoad) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  struct Case {
    const char* name;
    const char* stored;
    // Returning float lets integer and single fields share one table; lambdas without captures
    // convert to this pointer type.
    float (*field)(const GalaxyType&);
    float loaded;
  };
  const Case cases[] = {
      {"Galaxy_Radius", "0", [](const GalaxyType& t) { return t.Radius; }, 1},
      {"Galaxy_Radius", "20000", [](const GalaxyType& t) { return t.Radius; }, 9999},
      {"Galaxy_Radius", "40000", [](const GalaxyType& t) { return t.Radius; }, 1},  // overflow: 0
      {"Galaxy_CometSPersist", "0.995", [](const GalaxyType& t) { return t.CometSPersist; }, 0.99f},
      {"Galaxy_AngleTilt", "400", [](const GalaxyType& t) { return t.AngleTilt; }, 360},
      {"Galaxy_HueStart", "-5", [](const GalaxyType& t) { return float(t.HueStart); }, 0},
      {"Galaxy_Profile", "9", [](const GalaxyType& t) { return float(t.Profile); }, 6},
      {"Galaxy_ColorComp", "7", [](const GalaxyType& t) { return float(t.ColorComp); }, 4},
      {"_UniGalPct", "250", [](const GalaxyType& t) { return float(t.Percent); }, 100},
      {"Galaxy_NewFrames", "abc", [](const GalaxyType& t) { return float(t.NewFrames); }, 10},
  };
  for (const auto& c : cases) {
    // Removes the previous case's value, which would otherwise still be loaded along with the next
    // one.
    backend.values.clear();
    backend.Set("Universe\\Galaxy5", c.name, c.stored);
    GalaxyTypes types{};
    LoadGalaxyTypes(store, types);
    EXPECT_EQ(c.field(types[5]), c.loaded) << c.name << " = " << c.stored;
  }
}

// Which single fields the clamp rounds to whole numbers (ties to even) and which keep their
// fractions, each at a value inside its range.
TEST(GalaxyTypeTable, TheClampRoundsExactlyTheWholeNumberSingles) {
  struct Case { float GalaxyType::*field; const char* name; bool rounded; };
  // CometSPersist and CometCPersist cannot be checked with the values below, because their upper
  // bounds, 0.99 and 0.9999, lie under all three.
  const Case cases[] = {
      {&GalaxyType::Radius, "Radius", true},         {&GalaxyType::Rotation, "Rotation", true},
      {&GalaxyType::Distance, "Distance", true},     {&GalaxyType::ColorMult, "ColorMult", true},
      {&GalaxyType::NewExtMult, "NewExtMult", true}, {&GalaxyType::NovaFreq, "NovaFreq", true},
      {&GalaxyType::NovaExtMult, "NovaExtMult", true}, {&GalaxyType::CometFreq, "CometFreq", true},
      {&GalaxyType::CometOrbit, "CometOrbit", false}, {&GalaxyType::CometSpeed, "CometSpeed", false},
      {&GalaxyType::CometSWind, "CometSWind", false}, {&GalaxyType::RadiusExp, "RadiusExp", false},
      {&GalaxyType::HeightExp, "HeightExp", false},  {&GalaxyType::GHW_Ratio, "GHW_Ratio", false},
      {&GalaxyType::AngleTilt, "AngleTilt", false},  {&GalaxyType::AngleTInc, "AngleTInc", false},
      {&GalaxyType::HWheelInc, "HWheelInc", false},
  };
  for (const Case& c : cases) {
    // 2.5 must give 2 and 3.5 must give 4, which tells ties to even from rounding halves up; 7.25
    // covers a value that is not a tie.
    for (const float v : {2.5f, 3.5f, 7.25f}) {
      GalaxyType t;
      t.*c.field = v;
      ClampGalaxyType(t);
      // nearbyint follows the current rounding mode, which by default is to nearest with ties to
      // even.
      const float want = c.rounded ? std::nearbyint(v) : v;
      EXPECT_EQ(t.*c.field, want) << c.name << " " << v;
    }
  }
}

TEST(GalaxyTypeTable, ClampRoundsWholeNumberFieldsAndEndsAtTheNearerBound) {
  GalaxyType t;
  t.Percent = -3;
  t.Radius = 12.5f;        // rounded, ties to even
  t.Rotation = 1e30f;      // far beyond every integer type
  t.Distance = -1e30f;
  // NaN compares false with any bound, so a plain comparison would not catch it. The clamp has to
  // turn it into the lower bound, 1.
  t.ColorMult = std::numeric_limits<float>::quiet_NaN();
  t.NewExtMult = 13.5f;
  t.CometSpeed = 150.5f;   // not a rounded field
  t.CometOrbit = -0.5f;
  t.CometCPersist = 1.0f;
  t.RadiusExp = 100.0f;
  t.GHW_Ratio = 99.95f;
  t.HWheelInc = -1.0f;
  t.NewFrames = 0;
  t.CometStars = 5000;
  // One past the end: the hue stops at 359, while the tilt angle accepts a full 360.
  t.HueStart = 360;
  ClampGalaxyType(t);
  EXPECT_EQ(t.Percent, 0);
  EXPECT_EQ(t.Radius, 12.0f);
  EXPECT_EQ(t.Rotation, 9999.0f);
  EXPECT_EQ(t.Distance, 0.0f);
  EXPECT_EQ(t.ColorMult, 1.0f);
  EXPECT_EQ(t.NewExtMult, 14.0f);
  EXPECT_EQ(t.CometSpeed, 150.5f);
  EXPECT_EQ(t.CometOrbit, 0.0f);
  EXPECT_EQ(t.CometCPersist, 0.9999f);
  EXPECT_EQ(t.RadiusExp, 99.9f);
  EXPECT_EQ(t.GHW_Ratio, 99.9f);
  EXPECT_EQ(t.HWheelInc, 0.0f);
  EXPECT_EQ(t.NewFrames, 1);
  EXPECT_EQ(t.CometStars, 999);
  EXPECT_EQ(t.HueStart, 359);
}

TEST(GalaxyTypeTable, SaveWritesEachFieldInItsOwnType) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  GalaxyType t;
  // Index 0 gives the default name its number 1. The name belongs to the record, so saving under
  // Galaxy9 below still writes "< Galaxy Profile 1 >".
  LoadGalaxyType(store, t, 0, "Universe\\Galaxy0");
  t.Radius = 200;
  // A single holds 0.07 only approximately; the stored text must be the short decimal, not the
  // expanded binary value.
  t.AngleTInc = 0.07f;
  t.CometCPersist = 0.9975f;
  t.HueStart = 240;
  SaveGalaxyType(store, t, "Universe\\Galaxy9");
  EXPECT_EQ(backend.Get("Universe\\Galaxy9", "Galaxy_Radius"), "200");
  EXPECT_EQ(backend.Get("Universe\\Galaxy9", "Galaxy_AngleTInc"), "0.07");
  EXPECT_EQ(backend.Get("Universe\\Galaxy9", "Galaxy_CometCPersist"), "0.9975");
  EXPECT_EQ(backend.Get("Universe\\Galaxy9", "Galaxy_HueStart"), "240");
  EXPECT_EQ(backend.Get("Universe\\Galaxy9", "_UniGalName"), "< Galaxy Profile 1 >");
  EXPECT_EQ(backend.values.size(), 28u);
}

// The reference points at a table element, so it relies on GalaxyTypeFields handing out a view of
// storage that outlives this call.
const SettingField<GalaxyType>& FieldNamed(std::string_view name) {
  const auto fields = GalaxyTypeFields();
  const auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const auto& f) { return f.name == name; });
  // Stops a test with a mistyped name before the end iterator is dereferenced; GoogleTest reports
  // the exception as a failure.
  if (it == fields.end()) throw std::runtime_error("no field " + std::string(name));
  return *it;
}

TEST(GalaxyTypeTable, FieldsConvertTextTheWayTemplatesNeed) {
  // Templates read every single as a single and leave a field alone when its text is not
  // a number.
  GalaxyType t;
  const auto& speed = FieldNamed("Galaxy_CometSpeed");
  EXPECT_TRUE(SetFieldText(speed, t, "150.5"));
  // The rejected text leaves the earlier 150.5 in place, as the next check shows. A load from the
  // store would have rounded that number to 150.
  EXPECT_FALSE(SetFieldText(speed, t, "fast"));
  EXPECT_EQ(t.CometSpeed, 150.5f);
  EXPECT_EQ(FieldText(speed, t), "150.5");

  const auto& newFreq = FieldNamed("Galaxy_NewFreq");
  EXPECT_TRUE(SetFieldText(newFreq, t, "12.5"));
  EXPECT_EQ(t.NewFreq, 12);
  SetFieldNumber(newFreq, t, 13.5);
  EXPECT_EQ(FieldText(newFreq, t), "14");
  // A number beyond 16 bits becomes 0 and does not stop at 32767. No clamp runs here, so the 0
  // stays.
  SetFieldNumber(newFreq, t, 1e6);
  EXPECT_EQ(t.NewFreq, 0);

  EXPECT_EQ(DefaultTextOf(FieldNamed("_UniGalName"), 15), "< Galaxy Profile 16 >");
  EXPECT_EQ(DefaultTextOf(FieldNamed("Galaxy_CometCPersist")), "0.998");
}

}  // namespace
}  // namespace vortisma
