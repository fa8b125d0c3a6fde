/*
 * Turns credit lines into a sheet of sized text and works out where that sheet stands as it
 * scrolls. A leading space is the only mark that tells an item from a heading, so CreditsSheet
 * looks for it in the untrimmed line and then writes the indent anew. The scroll keeps no state
 * here: the caller passes the returned top back in for the next frame.
 */
#include "screen/CreditsText.h"

#include "common/General.h"

namespace vortisma {

// kWelcomeCreditLineCount states the number of lines separately and must change with this list.
// The blank lines hold a space so that they count as items, not headings.
std::vector<std::string> WelcomeCreditLines() {
  const std::string copyright = std::string(kCopyrightSign) + " 2024 Mirandel Software";
  return {
      "Software Engineer:",
      "     Adrian Mirandel",
      "Algorithms:",
      "     B-Splines, World Rotation ",
      "     and Perspective Transforms: ",
      "     >  Computer Graphics: Princ. & Practice",
      "     -   Foley, van Dam, Feiner, Hughes",
      "     Physical Models:",
      "     >  Physics for Scientists & Engineers",
      "     -   Serway, Jewett",
      "Product Testing:",
      "     Quasar Quality Labs",
      "Post Production:",
      "     Nebula Finishing Works",
      "Sales & Marketing:",
      "     Starlight Outreach Ltd.",
      "Legal Council:",
      "     Dewey, Orbit & Howe",
      "     Perihelion Partners",
      "     Aphelion & Associates",
      "Catering:",
      "     The Milky Way Deli",
      " ",
      " ",
      "     No animals or small children",
      "     were hurt in the creation of",
      "     this fine software product.",
      " ",
      "     Any similarities in the ",
      "     animated pixels to persons, ",
      "     places, events, or things ",
      "     are merely coincidental.",
      " ",
      " ",
      "     For everyone who ever lay",
      "     in the grass at night",
      "     and counted the stars.",
      " ",
      " ",
      copyright,
  };
}

// For "été" and a count of 2 the first character takes two bytes and the second one, so three
// bytes are returned. A count past the end gives the whole text.
std::string LeftChars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
    ++pos;
    // Continuation bytes belong to the character just started.
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0u) == 0x80u) ++pos;
  }
  return std::string(text.substr(0, pos));
}

std::vector<CreditSheetLine> CreditsSheet(const std::vector<std::string>& sCredits) {
  std::vector<CreditSheetLine> sheet = {
      {std::string(kProductTitle), 20},
      {"", 8},
      {std::string(kModuleTitle), 15},
      {"", 8},
      {"Version " + std::string(kVersionText), 12},
  };
  // Items add one sheet line and headings two: the welcome lines, 32 items and 8 headings, make 5
  // + 32 + 16 = 53.
  for (const std::string& line : sCredits) {
    const std::string trimmed = TrimSpaces(line);
    // The empty test guards front(); an empty line is treated as a heading.
    if (!line.empty() && line.front() == ' ') {
      sheet.push_back({"     " + LeftChars(trimmed, 40), 8});
    } else {
      sheet.push_back({"", 8});
      sheet.push_back({LeftChars(trimmed, 30), 10});
    }
  }
  return sheet;
}

// With a sheet 600 high, a window 400 high and a scroll of 2, top = -600 still moves to -602, and
// the next call returns 390.
float ScrollCreditsTop(float top, float sheetHeight, float windowHeight, float scroll) {
  if (top < -sheetHeight) return CreditsStartTop(windowHeight);
  return top - scroll;
}

}  // namespace vortisma
