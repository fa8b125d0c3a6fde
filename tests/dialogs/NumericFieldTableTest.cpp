// The table of the dialogs' numeric fields against the settings tables it refers to.
#include "settings/NumericFieldTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vortisma {
namespace {

// Labels a field in failure messages: "txtGalaxy(93)" with an index, the bare control name when
// the index is negative.
std::string Name(const NumericFieldSpec& spec) {
  return std::string(spec.control) + (spec.index >= 0 ? "(" + std::to_string(spec.index) + ")" : "");
}

// The set is keyed by control and index together, so controls of one array may share a name but
// not an index. Finding the setting in one of the three tables is enough.
TEST(NumericFieldTable, EveryFieldEditsASettingOfItsRecordAndAppearsOnce) {
  std::set<std::pair<std::string_view, int>> seen;
  for (const auto& spec : NumericFields()) {
    EXPECT_TRUE(seen.emplace(spec.control, spec.index).second) << Name(spec) << " twice";
    const bool found = DisplaySettingOf(spec) != nullptr || GalaxyTypeSettingOf(spec) != nullptr ||
                       UniverseSettingOf(spec) != nullptr;
    EXPECT_TRUE(found) << Name(spec) << " edits " << spec.setting << ", which its record lacks";
  }
  // Pins the table's size: adding or removing a field means changing this number too.
  EXPECT_EQ(NumericFields().size(), 45u);
}

// Only the high bound's text is measured: an integer bound of 9999 needs a maxChars of at least 4.
// Equal bounds fail as well, since the comparison is strict.
TEST(NumericFieldTable, ClampedFieldsHaveARangeTheFieldCanHold) {
  for (const auto& spec : NumericFields()) {
    // Unclamped fields are skipped, as no range is applied when they are left.
    if (spec.leaveKind == NumericUnclamped) continue;
    const NumericBounds b = LeavingBounds(spec);
    EXPECT_LT(b.low, b.high) << Name(spec);
    // The high bound, written back, fits the field's length.
    const std::string high = spec.leaveKind == NumericSingle
                                 ? SingleText(b.high)
                                 : IntegerText(static_cast<long long>(b.high));
    EXPECT_LE(high.size(), static_cast<std::size_t>(spec.maxChars)) << Name(spec) << ": " << high;
  }
}

// A step of 0 marks a field without a spinner, which must then name none. With a spinner, both
// limits must equal the leaving bounds exactly, so that stepping and typing reach the same range.
TEST(NumericFieldTable, SpinnersShareTheirFieldsRange) {
  for (const auto& spec : NumericFields()) {
    if (spec.step == 0) {
      EXPECT_TRUE(spec.spinner.empty()) << Name(spec);
      continue;
    }
    EXPECT_FALSE(spec.spinner.empty()) << Name(spec);
    EXPECT_EQ(spec.filter, KeyFilter::Digits) << Name(spec);
    const NumericBounds b = LeavingBounds(spec);
    EXPECT_EQ(spec.spinLow, b.low) << Name(spec);
    EXPECT_EQ(spec.spinHigh, b.high) << Name(spec);
  }
}

// The index -1 stands for a control that is not part of an array. Bounds such as 0.9999 are
// compared with a float tolerance.
TEST(NumericFieldTable, GalaxyRangesComeFromTheGalaxyTypeTable) {
  const struct {
    const char* control;
    int index;
    float low, high;
  } cases[] = {
      {"txtGalaxy", 0, 1, 9999},        {"txtGalaxy", 1, 0, 9999},
      {"txtGalaxy", 93, 0, 360},        {"txtGalaxy", 95, 0, 359},
      {"txtGalaxy", 46, 0.25f, 0.9999f},
      // The star persistence is stored within 0.99, but the field takes up to 0.9999.
      {"txtGalaxy", 45, 0.25f, 0.9999f},
      {"txtUniGalPct", -1, 0, 100},
  };
  for (const auto& c : cases) {
    const NumericFieldSpec* spec = FindNumericField(c.control, c.index);
    // Ends the whole test on a missing field, because the next line dereferences spec.
    ASSERT_NE(spec, nullptr) << c.control << c.index;
    const NumericBounds b = LeavingBounds(*spec);
    EXPECT_FLOAT_EQ(b.low, c.low) << c.control << c.index;
    EXPECT_FLOAT_EQ(b.high, c.high) << c.control << c.index;
  }
}

// Both parts of the key must match: txtAdv is found with index 0 but not without an index, and an
// unused index such as 5 of txtGalaxy gives null.
TEST(NumericFieldTable, FindsFieldsByControlAndIndex) {
  const NumericFieldSpec* delay = FindNumericField("txtAdv", 0);
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->caption, "Delay in Milliseconds (0 - 999):");
  ASSERT_NE(DisplaySettingOf(*delay), nullptr);
  EXPECT_EQ(DisplaySettingOf(*delay)->section, "Advanced");
  EXPECT_NE(FindNumericField("txtPixelSize"), nullptr);
  EXPECT_EQ(FindNumericField("txtGalaxy", 5), nullptr);
  EXPECT_EQ(FindNumericField("txtAdv"), nullptr);
}

}  // namespace
}  // namespace vortisma
