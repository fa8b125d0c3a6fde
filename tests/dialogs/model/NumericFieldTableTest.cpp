// The table of the dialogs' numeric fields against the settings tables it refers to.
#include "dialogs/model/NumericFieldTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vortisma {
namespace {

// Builds the label used in failure messages. A negative index stands for a control without one, so
// index 0 gives "txtGalaxy(0)" while -1 leaves the bare name.
std::string Name(const NumericFieldEntry& entry) {
  return std::string(entry.control) + (entry.index >= 0 ? "(" + std::to_string(entry.index) + ")" : "");
}

TEST(NumericFieldTable, EveryFieldEditsASettingOfItsRecordAndAppearsOnce) {
  std::set<std::pair<std::string_view, int>> seen;
  for (const auto& entry : NumericFields()) {
    // The insertion reports false when the same control and index came earlier in the table; two
    // rows may share a control name as long as their indexes differ.
    EXPECT_TRUE(seen.emplace(entry.control, entry.index).second) << Name(entry) << " twice";
    const bool found = DisplaySettingOf(entry) != nullptr || GalaxyTypeSettingOf(entry) != nullptr ||
                       UniverseSettingOf(entry) != nullptr;
    EXPECT_TRUE(found) << Name(entry) << " edits " << entry.setting << ", which its record lacks";
  }
  // Pins the table's size, so adding or removing a numeric field means changing this number as
  // well.
  EXPECT_EQ(NumericFields().size(), 45u);
}

TEST(NumericFieldTable, ClampedFieldsHaveARangeTheFieldCanHold) {
  for (const auto& entry : NumericFields()) {
    if (entry.leaveKind == NumericUnclamped) continue;
    const NumericBounds b = LeavingBounds(entry);
    // The comparison is strict: equal bounds would leave the user a single possible value.
    EXPECT_LT(b.low, b.high) << Name(entry);
    // The high bound, written back, fits the field's length.
    const std::string high = entry.leaveKind == NumericSingle
                                 ? SingleText(b.high)
                                 : IntegerText(static_cast<long long>(b.high));
    // A bound of 9999 needs four characters and 0.9999 needs six. With a shorter limit, the clamp
    // could write back a text the user could not type again.
    EXPECT_LE(high.size(), static_cast<std::size_t>(entry.maxChars)) << Name(entry) << ": " << high;
  }
}

TEST(NumericFieldTable, SpinnersShareTheirFieldsRange) {
  for (const auto& entry : NumericFields()) {
    // A step of 0 marks a field without a spinner, which must then name no spinner control either.
    if (entry.step == 0) {
      EXPECT_TRUE(entry.spinner.empty()) << Name(entry);
      continue;
    }
    EXPECT_FALSE(entry.spinner.empty()) << Name(entry);
    EXPECT_EQ(entry.filter, KeyFilter::Digits) << Name(entry);
    const NumericBounds b = LeavingBounds(entry);
    // The bounds are compared exactly, with no tolerance, so that the arrows and the clamp on
    // leaving stop at the same value.
    EXPECT_EQ(entry.spinLow, b.low) << Name(entry);
    EXPECT_EQ(entry.spinHigh, b.high) << Name(entry);
  }
}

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
    const NumericFieldEntry* entry = FindNumericField(c.control, c.index);
    ASSERT_NE(entry, nullptr) << c.control << c.index;
    const NumericBounds b = LeavingBounds(*entry);
    EXPECT_FLOAT_EQ(b.low, c.low) << c.control << c.index;
    EXPECT_FLOAT_EQ(b.high, c.high) << c.control << c.index;
  }
}

TEST(NumericFieldTable, FindsFieldsByControlAndIndex) {
  const NumericFieldEntry* delay = FindNumericField("txtAdv", 0);
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->caption, "Delay in Milliseconds (0 - 999):");
  ASSERT_NE(DisplaySettingOf(*delay), nullptr);
  EXPECT_EQ(DisplaySettingOf(*delay)->section, "Advanced");
  EXPECT_NE(FindNumericField("txtPixelSize"), nullptr);
  EXPECT_EQ(FindNumericField("txtGalaxy", 5), nullptr);
  // The txtAdv controls are indexed, so a lookup by name alone finds none of them; txtPixelSize
  // above is found that way because it has no index.
  EXPECT_EQ(FindNumericField("txtAdv"), nullptr);
}

}  // namespace
}  // namespace vortisma
