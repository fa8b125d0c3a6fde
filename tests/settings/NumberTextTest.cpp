/*
 * Checks the conversions between numbers and settings text in both directions. Formatting returns
 * no value for numbers that are not finite, and conversion returns no value for text that is not
 * numeric, while numeric text out of range for the target type becomes 0. Callers can thus tell
 * bad text, where a default fits, from an overflow.
 */
#include "settings/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vortisma {
namespace {

struct SingleCase {
  float value;
  const char* text;
};

TEST(NumberText, SinglesArePlainDecimalWithSevenSignificantDigits) {
  // Singles such as 0.9975f differ from their decimal form beyond the seventh digit, so rounding
  // there restores the short text. Negative zero loses its sign.
  const SingleCase cases[] = {
      {0.9975f, "0.9975"}, {250.0f, "250"},       {-1.0f, "-1"},
      {1.0f, "1"},         {0.0f, "0"},           {-0.0f, "0"},
      {0.1f, "0.1"},       {0.3f, "0.3"},         {0.994f, "0.994"},
      {99.9f, "99.9"},     {359.85f, "359.85"},   {1234567.0f, "1234567"},
      // More digits than a single holds are rounded to 7, never printed with an exponent.
      {123456789.0f, "123456800"}, {1e20f, "100000000000000000000"},
      {1e-5f, "0.00001"},  {1.2345678e-3f, "0.001234568"}, {-2.5e-7f, "-0.00000025"},
  };
  for (const auto& c : cases) {
    // The fallback text turns a missing result into an ordinary mismatch, which also prints the
    // value.
    EXPECT_EQ(FormatSingle(c.value).value_or("none"), c.text) << c.value;
  }
}

// 0.1 + 0.2 differs from 0.3 in the seventeenth digit, which rounding to fifteen removes. The
// sixteen-digit 1234567890123456 loses its last digit and ends in 460.
TEST(NumberText, DoublesKeepFifteenDigitsAndStayReadable) {
  EXPECT_EQ(FormatDouble(0.99), "0.99");
  EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
  EXPECT_EQ(FormatDouble(1234567890123456.0), "1234567890123460");
  EXPECT_EQ(FormatDouble(3.14159265358979), "3.14159265358979");
  // Beyond 127 characters of plain decimal the text takes an exponent and still reads back.
  const std::string huge = FormatDouble(1.5e300).value_or("");
  EXPECT_EQ(huge, "1.5E+300");
  EXPECT_EQ(NumericToDouble(huge), 1.5e300);
  EXPECT_EQ(FormatDouble(-2e-200), "-2E-200");
  // Written out in full, this number would need 309 digits, so it has to take the exponent form.
  EXPECT_LE(FormatDouble(std::numeric_limits<double>::max()).value_or("").size(), 127u);
  EXPECT_LE(FormatSingle(std::numeric_limits<float>::max()).value_or("").size(), 127u);
  EXPECT_LE(FormatSingle(std::numeric_limits<float>::denorm_min()).value_or("").size(), 127u);
}

TEST(NumberText, NonFiniteNumbersHaveNoText) {
  EXPECT_FALSE(FormatSingle(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(FormatSingle(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(FormatDouble(-std::numeric_limits<double>::infinity()));
}

TEST(NumberText, Integers) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-32768), "-32768");
  EXPECT_EQ(FormatInteger(2147483647), "2147483647");
}

struct NumericCase {
  const char* text;
  bool numeric;
};

// Blanks may surround a number but not split it, and a tab does not count as a blank. The mantissa
// needs a digit on at least one side of the point, and an exponent needs whole digits of its own.
TEST(NumberText, NumericTest) {
  const NumericCase cases[] = {
      {"250", true},     {"  250  ", true}, {"-1", true},     {"+7", true},
      {"0.9975", true},  {".5", true},      {"5.", true},     {"1e5", true},
      {"1E+05", true},   {"2.5e-3", true},  {" -.5E2 ", true}, {"007", true},
      {"", false},       {"   ", false},    {"abc", false},   {"12abc", false},
      {"1.2.3", false},  {".", false},      {"-", false},     {"+-1", false},
      {"1e", false},     {"1e+", false},    {"e5", false},    {"1 2", false},
      {"- 1", false},    {"0x10", false},   {"1,5", false},   {"nan", false},
      {"inf", false},    {"\t1", false},    {"1e5.5", false}, {"1d5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

struct Int16Case {
  const char* text;
  std::optional<int16_t> value;
};

// The range check follows the rounding: "32767.5" rounds to 32768, which no longer fits, and gives
// 0. Both "1e400" and "1e-400" are numeric and give 0, whereas "letters" gives no value.
TEST(NumberText, SixteenBitConversionRoundsTiesToEvenAndOverflowsToZero) {
  const Int16Case cases[] = {
      {"300.5", 300},   {"301.5", 302},   {"2.5", 2},         {"3.5", 4},
      {"-2.5", -2},     {"-2.6", -3},     {" 250 ", 250},     {"1e3", 1000},
      {"32767", 32767}, {"-32768", -32768}, {"32767.5", 0},   {"40000", 0},
      {"-40000", 0},    {"1e400", 0},     {"1e-400", 0},      {"letters", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericToInt16(c.text), c.value) << c.text;
}

TEST(NumberText, ThirtyTwoBitAndSingleConversions) {
  EXPECT_EQ(NumericToInt32("40000"), 40000);
  EXPECT_EQ(NumericToInt32("2147483647"), 2147483647);
  EXPECT_EQ(NumericToInt32("2147483648"), 0);
  EXPECT_EQ(NumericToInt32("24.5"), 24);
  EXPECT_EQ(NumericToSingle("0.9975"), 0.9975f);
  EXPECT_EQ(NumericToSingle("+1.5"), 1.5f);
  // Just below the largest single, about 3.4028e38, so it must survive.
  EXPECT_EQ(NumericToSingle("3.4e38"), 3.4e38f);
  EXPECT_EQ(NumericToSingle("1e39"), 0.0f);  // beyond the single range
  EXPECT_EQ(NumericToSingle("1e-50"), 0.0f);
  EXPECT_EQ(NumericToSingle("x"), std::nullopt);
  EXPECT_EQ(NumericToDouble("1e39"), 1e39);
}

// Seven digits do not identify each possible single, so exact equality is a property of the values
// listed here. A new value may need nine digits to read back unchanged.
TEST(NumberText, EverySingleTextReadsBackAsTheSameSevenDigitNumber) {
  for (float v : {0.9975f, 0.998f, 0.25f, 0.9999f, 359.85f, 1e-7f, 65504.0f, -0.07f}) {
    const std::string text = FormatSingle(v).value();
    EXPECT_EQ(NumericToSingle(text), v) << text;
  }
}

}  // namespace
}  // namespace vortisma
