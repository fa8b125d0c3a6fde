// The rules of the numeric fields of the configuration dialogs, free of any toolkit: how a
// field's text reads as a number, the clamp when a field is left, the typed-character filters,
// the Up/Down arrow step and the value a field's text gives its spinner.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vortisma {

// How a field's value is clamped when it loses the focus. Any other value leaves the text
// alone; Unclamped marks the fields that are not clamped on leaving at all.
enum NumericKind : int16_t {
  NumericInteger = 0,  // 16-bit signed integer
  NumericSingle = 1,   // single precision
  NumericLong = 2,     // 32-bit signed integer
  NumericUnclamped = -1,
};

// The number the text stands for, read as "0" followed by the text: the longest leading
// decimal number (digits, one point, an optional exponent; spaces skipped), the rest ignored.
// So "" and "-3" read as 0, ".5" as 0.5, "12abc" as 12 and "1e3" as 1000.
double NumericValue(std::string_view text);

// The text written back into a field: integers as plain digits, singles as the shortest text
// of at most seven significant digits with a leading zero and "." (0.25, 99.9, 1).
std::string IntegerText(long long value);
std::string SingleText(float value);

// The text a field holds after it is left: its value clamped into [low, high] by the kind
// (integers rounded ties to even, bounds too). Nothing when the text is to stay as it is: an
// unknown kind, or a value or bound that does not fit the kind's type.
std::optional<std::string> ValidatedNumericText(std::string_view text, int16_t kind, float low,
                                                float high);

// The character filters. keyAscii is the code of the typed character; 8 is backspace.
// Digits and backspace only:
bool DigitKeyAccepted(int16_t keyAscii);
// Digits, backspace and one decimal point; a point typed over a selection that holds the
// field's point replaces it and is accepted.
bool DecimalKeyAccepted(std::string_view text, std::string_view selectedText, int16_t keyAscii);

// The character a typed character enters into a decimal field: the decimal separators of other
// locales (the comma of German or French, the Arabic decimal separator) enter the point, so
// that "0,85" is 0.85 and not 085; every other character is itself.
int16_t DecimalFieldCharacter(int16_t keyAscii);

// What a paste or a drop of `inserted` (UTF-8) enters into a field whose text, outside the part
// it replaces, is `kept`: the inserted text without the spaces and line breaks around it, every
// character passing the field's filter as if typed (in a decimal field the separators of
// DecimalFieldCharacter enter the point, and the field keeps one point in all). Nothing when a
// character is refused: such a paste is refused whole, never entered with characters missing.
std::optional<std::string> PastedFieldText(bool decimal, std::string_view kept,
                                           std::string_view inserted);

// The text after an Up (up = true) or Down arrow: the value plus or minus the step, rounded
// ties to even, capped at `high` going up and floored at `low` going down only. Nothing when
// the value does not fit a 16-bit integer (the text then stays).
std::optional<std::string> SteppedText(std::string_view text, bool up, int16_t step, int16_t low,
                                       int16_t high);

// The value a field's text gives its spinner: the leading number of the text with its sign,
// rounded ties to even. Nothing for an empty text, so that a field the user clears stays
// empty instead of turning into 0 at once, and nothing when the value does not fit a 16-bit
// integer; the spinner itself refuses a value outside its bounds.
std::optional<int16_t> SpinnerValueOfText(std::string_view text);

}  // namespace vortisma
