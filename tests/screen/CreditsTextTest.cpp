/*
 * Exercises the credits from their text to their motion. WelcomeCreditLines supplies the stock
 * strings, CreditsSheet turns strings into lines with a point size, and IsLargeCreditLine decides
 * by that size which lines are centred. ScrollCreditsTop then moves the finished sheet up one
 * frame at a time, beginning at CreditsStartTop. Sheets are compared as whole vectors, so a
 * changed order, text or size fails alike.
 */
#include "screen/CreditsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortisma {

// GoogleTest finds this printer by argument-dependent lookup, which does not look inside the
// unnamed namespace. It therefore stands outside it; moved in, a failed comparison would no longer
// print the text and size.
void PrintTo(const CreditSheetLine& line, std::ostream* os) { *os << '"' << line.text << "\" at " << line.size; }

namespace {

// The block that stands at the top of each sheet. The empty lines of size 8 are spacers and count
// as lines in the comparison.
std::vector<CreditSheetLine> Header() {
  return {{"Vortisma", 20}, {"", 8}, {"3D Dotweave", 15}, {"", 8}, {"Version 1.0", 12}};
}

TEST(CreditsSheet, EmptyCreditsGiveOnlyTheTitleBlock) { EXPECT_EQ(CreditsSheet({}), Header()); }

TEST(CreditsSheet, HeadingsFollowAnEmptyLineAndItemsAreIndented) {
  const std::string sixty(60, 'H');
  const std::string longItem = "  " + std::string(50, 'i') + "   ";
  // The inputs run past both limits: 60 characters against 30 for a heading, 50 against 40 for an
  // item. The first character alone decides the kind, so the colon in "  Catering:  " makes no
  // heading of it.
  const std::vector<std::string> credits = {
      "Heading:", "     item one  ", " ", sixty, longItem, "  Catering:  ",
      std::string("\xC2\xA9") + " 2024 " + std::string(40, 'x'),
  };
  std::vector<CreditSheetLine> expected = Header();
  // Each heading brings its own spacer of size 8, even straight after an item. The last heading
  // keeps 1 + 6 + 23 = 30 characters, which are 31 bytes because the sign in front takes two in
  // UTF-8.
  const std::vector<CreditSheetLine> lines = {
      {"", 8}, {"Heading:", 10},
      {"     item one", 8},
      {"     ", 8},                        // a single space is an empty item line
      {"", 8}, {std::string(30, 'H'), 10},  // cut to 30 characters
      {"     " + std::string(40, 'i'), 8},  // trimmed, cut to 40
      {"     Catering:", 8},                // leading space: an item, not a heading
      {"", 8}, {std::string("\xC2\xA9") + " 2024 " + std::string(23, 'x'), 10},  // 30 characters, not bytes
  };
  expected.insert(expected.end(), lines.begin(), lines.end());
  EXPECT_EQ(CreditsSheet(credits), expected);
}

// With the sizes the sheet uses, the title lines (20, 15, 12) are centred, while headings at 10
// and items at 8 stay at the left.
TEST(CreditsSheet, OnlyLinesAboveTenPointsAreCentred) {
  EXPECT_TRUE(IsLargeCreditLine(20));
  EXPECT_TRUE(IsLargeCreditLine(12));
  EXPECT_FALSE(IsLargeCreditLine(10));
  EXPECT_FALSE(IsLargeCreditLine(8));
}

TEST(WelcomeCreditLines, FortyLinesWithTheirHeadingsAndQuotedTexts) {
  const auto lines = WelcomeCreditLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWelcomeCreditLineCount));
  // Indices count from 0 and the texts are compared exactly, trailing blanks included. Together
  // with the two groups below, the 24 entries here cover each of the 40 lines once.
  const std::pair<int, const char*> quoted[] = {
      {0, "Software Engineer:"},
      {2, "Algorithms:"},
      {3, "     B-Splines, World Rotation "},
      {4, "     and Perspective Transforms: "},
      {7, "     Physical Models:"},
      {10, "Product Testing:"},
      {12, "Post Production:"},
      {14, "Sales & Marketing:"},
      {16, "Legal Council:"},
      {20, "Catering:"},
      {22, " "}, {23, " "},
      {24, "     No animals or small children"},
      {25, "     were hurt in the creation of"},
      {26, "     this fine software product."},
      {27, " "},
      {28, "     Any similarities in the "},
      {29, "     animated pixels to persons, "},
      {30, "     places, events, or things "},
      {31, "     are merely coincidental."},
      {32, " "}, {33, " "}, {37, " "}, {38, " "},
  };
  for (const auto& [index, text] : quoted) EXPECT_EQ(lines[static_cast<std::size_t>(index)], text) << index;
  // These 11 lines are checked for shape only: the five-blank indent and at least two more
  // characters.
  for (int i : {1, 11, 13, 15, 17, 18, 19, 21, 34, 35, 36}) {
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("     ", 0), 0u) << "indented item " << i;
    EXPECT_GT(lines[static_cast<std::size_t>(i)].size(), 6u) << i;
  }
  // With start position 0, rfind can match only at the front, so a result of 0 means "starts
  // with".
  EXPECT_EQ(lines[5].rfind("     >  ", 0), 0u);
  EXPECT_EQ(lines[8].rfind("     >  ", 0), 0u);
  EXPECT_EQ(lines[6].rfind("     -   ", 0), 0u);
  EXPECT_EQ(lines[9].rfind("     -   ", 0), 0u);
  EXPECT_EQ(lines[39].rfind("\xC2\xA9", 0), 0u);
  // Every line survives the sheet's cuts whole.
  for (const auto& line : lines) EXPECT_LE(line.size(), 5u + 40u) << line;
}

// The sheet wraps when top + height falls below 0: -800 + 800 is 0 and still moves on to -802,
// while -801 + 800 is -1 and goes back to 310 - 10 = 300, the value CreditsStartTop gives for the
// same window.
TEST(CreditsScroll, RisesEachFrameAndWrapsOnceTheSheetHasLeftTheWindow) {
  struct Case { float top, height, window, scroll, next; };
  const Case cases[] = {
      {300, 800, 310, 2, 298},
      {-799, 800, 310, 2, -801},   // the last line is still inside
      {-800, 800, 310, 2, -802},   // exactly at the edge: not yet gone
      {-801, 800, 310, 2, 300},    // gone: back to just inside the bottom
      {10, 800, 310, 0.5f, 9.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ScrollCreditsTop(c.top, c.height, c.window, c.scroll), c.next) << c.top;
  EXPECT_FLOAT_EQ(CreditsStartTop(310), 300);
}

}  // namespace
}  // namespace vortisma
