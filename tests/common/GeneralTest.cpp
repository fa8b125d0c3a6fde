/*
 * Pins down the edge cases of the text, bound, clamp and rounding helpers, where empty, NaN, tied
 * or overflowing input decides the result.
 */
#include "common/General.h"
#include "common/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vortisma {
namespace {

// An empty field and an index past the end both give an empty string, so a caller cannot tell them
// apart.
TEST(CsvField, FieldsAreTrimmedAndIndexedFromZero) {
  EXPECT_EQ(CsvField("250, 400 ,225", 0), "250");
  EXPECT_EQ(CsvField("250, 400 ,225", 1), "400");
  EXPECT_EQ(CsvField("250, 400 ,225", 2), "225");
  EXPECT_EQ(CsvField("a,,b", 1), "");
  EXPECT_EQ(CsvField("only", 0), "only");
  EXPECT_EQ(CsvField("", 0), "");
  EXPECT_EQ(CsvField("a,b", 5), "");
}

// With -1 for an empty vector, a loop from 0 up to the bound runs zero times.
TEST(SafeUpperBound, EmptyIsMinusOne) {
  EXPECT_EQ(SafeUpperBound(std::vector<int>{}), -1);
  EXPECT_EQ(SafeUpperBound(std::vector<int>(10)), 9);
}

// NaN takes the low bound, so a clamped single is always within its range.
TEST(Clamps, BoundsAndNaN) {
  EXPECT_EQ(ClampInt(-5, 0, 100), 0);
  EXPECT_EQ(ClampInt(500, 0, 100), 100);
  EXPECT_EQ(ClampInt(50, 0, 100), 50);
  EXPECT_EQ(ClampLong(-70000, -1, 99999), -1);
  EXPECT_EQ(ClampSingle(0.995f, 0.25f, 0.99f), 0.99f);
  EXPECT_EQ(ClampSingle(std::numeric_limits<float>::quiet_NaN(), 0.25f, 0.99f), 0.25f);
  EXPECT_EQ(ClampSingle(-std::numeric_limits<float>::infinity(), 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(MaxInt(3, -4), 3);
  EXPECT_EQ(MinInt(3, -4), -4);
}

// 32767.5 lies between 32767 and the even 32768, so it rounds up out of range and yields no value,
// while 32767.4 still fits.
TEST(Rounding, TiesGoToEvenAndOverflowIsReported) {
  EXPECT_EQ(*ToInt16(2.5), 2);
  EXPECT_EQ(*ToInt16(3.5), 4);
  EXPECT_EQ(*ToInt16(-2.5), -2);
  EXPECT_EQ(*ToInt16(32767.4), 32767);
  EXPECT_FALSE(ToInt16(32767.5).has_value());
  EXPECT_FALSE(ToInt16(40000).has_value());
  EXPECT_FALSE(ToInt16(std::nan("")).has_value());
  EXPECT_EQ(*ToInt32(-2147483648.0), INT32_MIN);
  EXPECT_FALSE(ToInt32(2147483648.0).has_value());
  EXPECT_EQ(RoundToInt32(320.5), 320);
  EXPECT_EQ(RoundToInt32(321.5), 322);
}

}  // namespace
}  // namespace vortisma
