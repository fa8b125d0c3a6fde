// The words of the credits: the lines the welcome screen hands to the credits screen, the
// rules that turn them into the printed sheet (centred title block, headings, indented
// items), and the endless upward scroll of that sheet through its window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortisma {

inline constexpr std::string_view kCopyrightSign = "\xC2\xA9";  // UTF-8
inline constexpr std::string_view kProductTitle = "Vortisma";
inline constexpr std::string_view kModuleTitle = "3D Dotweave";
inline constexpr std::string_view kVersionText = "1.0";
inline constexpr int kWelcomeCreditLineCount = 40;

// The 40 credit lines of the welcome screen: headings, and items indented by five spaces.
std::vector<std::string> WelcomeCreditLines();

// One line of the printed sheet: its text and font size in points.
struct CreditSheetLine {
  std::string text;
  int16_t size = 8;
  bool operator==(const CreditSheetLine&) const = default;
};

// The sheet: the title block, then each credit line in order. A line starting with a space
// is an item (five spaces and its first 40 trimmed characters, 8 points); any other is a
// heading (an empty line, then its first 30 trimmed characters at 10 points).
std::vector<CreditSheetLine> CreditsSheet(const std::vector<std::string>& sCredits);

// Lines above 10 points are centred; the others start at the left margin.
inline bool IsLargeCreditLine(float size) { return size > 10.0f; }

// The first `count` characters (not bytes) of UTF-8 text.
std::string LeftChars(std::string_view text, std::size_t count);

// The top of the sheet after one frame of scrolling by `scroll` pixels: once the sheet has
// left the window completely it starts again just inside the window's bottom edge.
float ScrollCreditsTop(float top, float sheetHeight, float windowHeight, float scroll);
// Where the sheet starts: just inside the bottom edge of its window.
inline float CreditsStartTop(float windowHeight) { return windowHeight - 10.0f; }

}  // namespace vortisma
