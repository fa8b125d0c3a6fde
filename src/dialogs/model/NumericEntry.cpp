/*
 * Turns field text into numbers and back, and decides which typed, pasted or stepped input a field
 * takes. The functions keep no state: text comes in, and a new text, a number or a yes/no goes
 * out. An empty optional tells the caller to leave the field as it is, which differs from an empty
 * string. NumericValue is the common reading behind the clamp on leaving and the arrow step.
 */
#include "dialogs/model/NumericEntry.h"

#include <cfloat>
#include <cmath>

#include "common/General.h"
#include "common/Rounding.h"
#include "settings/NumberText.h"

namespace vortisma {
namespace {

constexpr int16_t kBackspace = 8;
// The same character twice: as the code of a typed key and as the two UTF-8 bytes found in pasted
// text. Change both together.
constexpr int16_t kArabicDecimalSeparator = 0x066B;
constexpr std::string_view kArabicDecimalSeparatorUtf8 = "\xD9\xAB";

bool IsDigitCode(int16_t keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }

// Single precision of a value, nothing when it lies beyond the single range.
std::optional<float> ToSingle(double v) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too.
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

double NumericValue(std::string_view text) {
  // With the zero in front, "-3" becomes "0-3" and the number ends before the minus sign.
  std::string withZero = "0";
  withZero += text;
  return LeadingNumber(withZero);
}

std::string IntegerText(long long value) { return FormatInteger(value); }

std::string SingleText(float value) { return FormatSingle(value).value_or("0"); }

std::optional<std::string> ValidatedNumericText(std::string_view text, int16_t kind, float low,
                                                float high) {
  const double v = NumericValue(text);
  switch (kind) {
    case NumericInteger: {
      const auto value = ToInt16(v), lo = ToInt16(low), hi = ToInt16(high);
      // A typed 40000 in a 16-bit field ends here, so its text stays instead of turning into the
      // upper bound.
      if (!value || !lo || !hi) return std::nullopt;
      return IntegerText(ClampInt(*value, *lo, *hi));
    }
    case NumericSingle: {
      const auto value = ToSingle(v);
      if (!value) return std::nullopt;
      return SingleText(ClampSingle(*value, low, high));
    }
    case NumericLong: {
      const auto value = ToInt32(v), lo = ToInt32(low), hi = ToInt32(high);
      if (!value || !lo || !hi) return std::nullopt;
      return IntegerText(ClampLong(*value, *lo, *hi));
    }
    default:
      return std::nullopt;
  }
}

bool DigitKeyAccepted(int16_t keyAscii) { return IsDigitCode(keyAscii) || keyAscii == kBackspace; }

bool DecimalKeyAccepted(std::string_view text, std::string_view selectedText, int16_t keyAscii) {
  if (!IsDigitCode(keyAscii) && keyAscii != kBackspace && keyAscii != '.') return false;
  if (keyAscii != '.') return true;
  const bool selectionHoldsPoint = selectedText.find('.') != std::string_view::npos;
  const bool textHoldsPoint = text.find('.') != std::string_view::npos;
  return selectionHoldsPoint || !textHoldsPoint;
}

int16_t DecimalFieldCharacter(int16_t keyAscii) {
  return keyAscii == ',' || keyAscii == kArabicDecimalSeparator ? int16_t{'.'} : keyAscii;
}

std::optional<std::string> PastedFieldText(bool decimal, std::string_view kept,
                                           std::string_view inserted) {
  constexpr std::string_view kAround = " \t\r\n";
  const std::size_t first = inserted.find_first_not_of(kAround);
  // A paste of nothing but white space is accepted and enters nothing; it is not a refusal.
  if (first == std::string_view::npos) return std::string();
  inserted = inserted.substr(first, inserted.find_last_not_of(kAround) - first + 1);
  bool holdsPoint = kept.find('.') != std::string_view::npos;
  std::string entered;
  for (std::size_t i = 0; i < inserted.size(); ++i) {
    // Going through unsigned char keeps bytes above 127 positive, so they match no digit and are
    // refused below.
    auto c = static_cast<int16_t>(static_cast<unsigned char>(inserted[i]));
    if (inserted.substr(i).starts_with(kArabicDecimalSeparatorUtf8)) {
      c = kArabicDecimalSeparator;
      // Skips all but one byte of the separator; the loop's own increment passes the last.
      i += kArabicDecimalSeparatorUtf8.size() - 1;
    }
    if (decimal) c = DecimalFieldCharacter(c);
    if (IsDigitCode(c)) {
      entered += static_cast<char>(c);
    } else if (decimal && c == '.' && !holdsPoint) {
      entered += '.';
      holdsPoint = true;
    } else {
      return std::nullopt;
    }
  }
  return entered;
}

std::optional<std::string> SteppedText(std::string_view text, bool up, int16_t step, int16_t low,
                                       int16_t high) {
  const double v = NumericValue(text);
  const auto stepped = ToInt16(up ? v + step : v - step);
  // The sum is formed in double and cannot overflow: 9995 plus 10 gives 10005, which a high of
  // 9999 then caps.
  if (!stepped) return std::nullopt;
  return IntegerText(up ? MinInt(high, *stepped) : MaxInt(low, *stepped));
}

std::optional<int16_t> SpinnerValueOfText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Reads the text without the added zero of NumericValue, so "-3" gives -3 here and not 0.
  return ToInt16(LeadingNumber(text));
}

}  // namespace vortisma
