// The numeric field rules: reading a field's text, the clamp on leaving with its write-back
// form, the character filters, the arrow step and the spinner's value of a text.
#include "dialogs/model/NumericEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortisma {
namespace {

TEST(NumericEntry, ValueReadsTheLeadingNumberAfterAZero) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},         {".5", 0.5},     {"-3", 0},       {"12abc", 12},   {"1e3", 1000},
      {"1e-2", 0.01},  {"1e", 1},       {"2.5.1", 2.5},  {"abc", 0},      {" 7", 7},
      {"1 2", 12},     {"0.25", 0.25},  {"007", 7},      {"+4", 0},       {"99.9", 99.9},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericEntry, LeavingClampsByKindAndWritesTheValueBack) {
  constexpr int16_t kInt = NumericInteger, kSingle = NumericSingle, kLong = NumericLong;
  const struct {
    const char* text;
    int16_t kind;
    float low, high;
    std::optional<std::string> result;
  } cases[] = {
      // Empty fields take their low bound.
      {"", kInt, 1, 9999, "1"},
      {"", kInt, 0, 9999, "0"},
      {"", kSingle, 0.01f, 9999, "0.01"},
      // Singles: shortest text, leading zero, at most seven digits.
      {".5", kSingle, 0.25f, 1, "0.5"},
      {"5", kSingle, 0.25f, 1, "1"},
      {"0.25", kSingle, 0, 1, "0.25"},
      {"99.9", kSingle, 0, 99.9f, "99.9"},
      {"150", kSingle, 0, 99.9f, "99.9"},
      {"1.0", kSingle, 0, 10, "1"},
      {"0.123456789", kSingle, 0, 1, "0.1234568"},
      {"22.5", kSingle, 0, 360, "22.5"},
      // Integers round ties to even.
      {"22.5", kInt, 0, 360, "22"},
      {"23.5", kInt, 0, 360, "24"},
      {"007", kInt, 0, 999, "7"},
      {"12abc", kInt, 0, 9999, "12"},
      {"1e3", kInt, 0, 999, "999"},
      {"-5", kInt, 1, 9, "1"},  // the minus sign ends the number: 0
      // A value outside the 16-bit range makes the conversion fail: the text stays.
      {"40000", kInt, 0, 9999, std::nullopt},
      {"40000", kInt, 0, 40000, std::nullopt},
      {"1e39", kSingle, 0, 1, std::nullopt},
      // 32-bit integers.
      {"40000", kLong, 0, 99999, "40000"},
      {"40000", kLong, 0, 999, "999"},
      {"", kLong, 5, 10, "5"},
      // Other kinds leave the text alone.
      {"12", 3, 0, 9, std::nullopt},
      {"12", NumericUnclamped, 0, 9, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValidatedNumericText(c.text, c.kind, c.low, c.high), c.result)
        << '"' << c.text << "\" kind " << c.kind << " [" << c.low << ", " << c.high << "]";
  }
}

TEST(NumericEntry, WriteBackTexts) {
  EXPECT_EQ(SingleText(0.25f), "0.25");
  EXPECT_EQ(SingleText(99.9f), "99.9");
  EXPECT_EQ(SingleText(1.0f), "1");
  EXPECT_EQ(SingleText(0.9999f), "0.9999");
  EXPECT_EQ(IntegerText(-12), "-12");
}

TEST(NumericEntry, DigitFilterTakesDigitsAndBackspaceOnly) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(DigitKeyAccepted(c)) << c;
  EXPECT_TRUE(DigitKeyAccepted(8));
  // Minus, point, letters, neighbours of the digits, Enter, Ctrl+C/V/X, space, a non-ASCII letter.
  for (int code : {int{'-'}, int{'.'}, int{'a'}, int{'e'}, int{'/'}, int{':'}, 13, 3, 22, 24,
                   int{' '}, 0xE9}) {
    EXPECT_FALSE(DigitKeyAccepted(static_cast<int16_t>(code))) << code;
  }
}

TEST(NumericEntry, DecimalFilterTakesOnePoint) {
  const struct {
    const char* text;
    const char* selected;
    int16_t key;
    bool accepted;
  } cases[] = {
      {"12.5", "", '.', false},   // a second point
      {"12.5", ".5", '.', true},  // replaces the selected point
      {"12.5", "12", '.', false}, // the selection keeps no point: the text's still counts
      {"125", "", '.', true},
      {"", "", '.', true},
      {"12.5", "", '7', true},
      {"12.5", "", 8, true},
      {"", "", '-', false},
      {"1", "", 'e', false},
      {"1", "", ',', false},
      {"1", "", 22, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalKeyAccepted(c.text, c.selected, c.key), c.accepted)
        << '"' << c.text << "\" selected \"" << c.selected << "\" key " << c.key;
  }
}

TEST(NumericEntry, OtherDecimalSeparatorsEnterThePoint) {
  EXPECT_EQ(DecimalFieldCharacter(','), '.');
  EXPECT_EQ(DecimalFieldCharacter(0x066B), '.');  // the Arabic decimal separator
  for (int16_t same : {int16_t{'.'}, int16_t{'7'}, int16_t{8}, int16_t{';'}, int16_t{'-'}}) {
    EXPECT_EQ(DecimalFieldCharacter(same), same) << same;
  }
}

// A paste passes the field's filter as typing would, and is refused whole when any character
// would be refused: never entered with characters missing, as "1,5" typed into a digits field
// would give 15.
TEST(NumericEntry, APastePassesTheFilterWholeOrNotAtAll) {
  const struct {
    bool decimal;
    const char* kept;
    const char* inserted;
    std::optional<std::string> entered;
  } cases[] = {
      {true, "", "0,85", "0.85"},
      {true, "", " 0,85\n", "0.85"},    // spaces and a line break around it are left out
      {true, "", "\xD9\xAB" "5", ".5"},  // the Arabic decimal separator
      {true, "", "0.85", "0.85"},
      {true, "", "1,000.5", std::nullopt},  // two separators
      {true, "1.", "5", "5"},
      {true, "1.", ",5", std::nullopt},     // the field holds its point already
      {true, "12", ".5", ".5"},
      {true, "", "-0.5", std::nullopt},
      {true, "", "1e3", std::nullopt},
      {true, "", "0, 85", std::nullopt},    // a space inside
      {false, "", "2400", "2400"},
      {false, "", "1,5", std::nullopt},
      {false, "", "2.400", std::nullopt},
      {false, "", "12abc", std::nullopt},
      {false, "", "  ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PastedFieldText(c.decimal, c.kept, c.inserted), c.entered)
        << (c.decimal ? "decimal" : "digits") << " field keeping \"" << c.kept << "\", pasted \""
        << c.inserted << '"';
  }
}

TEST(NumericEntry, ArrowsStepAndStopOnlyAtTheBoundInTheirDirection) {
  const struct {
    const char* text;
    bool up;
    int16_t step, low, high;
    std::optional<std::string> result;
  } cases[] = {
      {"9995", true, 10, 1, 9999, "9999"},  // radius
      {"5", false, 10, 1, 9999, "1"},
      {"250", true, 10, 1, 9999, "260"},
      {"0", true, 10, 10, 9999, "10"},  // stars: Up below the low bound adds the step
      {"3", true, 10, 10, 9999, "13"},
      {"15", false, 10, 10, 9999, "10"},
      {"", true, 10, 10, 9999, "10"},
      {"359", true, 1, 0, 359, "359"},  // hue
      {"0", false, 1, 0, 359, "0"},
      {"995", true, 10, 0, 999, "999"},  // frame delay
      {"5", false, 10, 0, 999, "0"},
      {"1.5", true, 1, 0, 359, "2"},  // 2.5 rounds to even
      {"2.5", true, 1, 0, 359, "4"},  // 3.5
      {"40000", true, 10, 1, 9999, std::nullopt},
      {"32767", true, 10, 1, 9999, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SteppedText(c.text, c.up, c.step, c.low, c.high), c.result)
        << '"' << c.text << '"' << (c.up ? " up" : " down");
  }
}

TEST(NumericEntry, SpinnerValueOfTextKeepsTheSignAndIgnoresAnEmptyText) {
  const struct {
    const char* text;
    std::optional<int16_t> value;
  } cases[] = {
      {"", std::nullopt}, {"004", 4},   {"-3", -3},   {"12abc", 12}, {"2.5", 2},
      {"3.5", 4}, {".5", 0},   {"abc", 0},   {"40000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SpinnerValueOfText(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vortisma
