/*
 * Turns numbers into stored decimal text and back. FormatSingle and FormatDouble pass their digit
 * count to FormatSignificant, which takes the rounded digits from to_chars and places the decimal
 * point itself. In the other direction IsNumericText decides whether a text counts as a number
 * before ParseNumeric hands it to from_chars. LeadingNumber is the lenient path: it gathers a
 * numeric prefix and sends that through NumericToDouble. The functions keep no shared state.
 */
#include "settings/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/Rounding.h"

namespace vortisma {
namespace {

constexpr std::size_t kLongestStoredText = 127;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text between leading and trailing spaces.
std::string_view StripSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Parses numeric text with from_chars (which takes no "+" and no spaces). A number beyond
// the type's range, too large or too small, gives 0: too large does not fit, and 0 is the
// nearest value to one too small.
template <typename T>
std::optional<T> ParseNumeric(std::string_view text) {
  if (!IsNumericText(text)) return std::nullopt;
  // IsNumericText has found at least one digit, so the stripped text is not empty and front() is
  // valid.
  std::string_view s = StripSpaces(text);
  if (s.front() == '+') s.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) return T{0};
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> FormatSignificant(double value, int digits) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) return std::string("0");  // also turns -0 into "0"
  // digits - 1 becomes the precision below and must not be negative.
  if (digits < 1) digits = 1;

  // Scientific form rounded to the wanted digits: [-]d[.ddd]e[+-]xx
  char buf[64];
  // The precision counts digits after the point. 250 with 7 digits gives "2.500000e+02", which
  // becomes mantissa "25" and exponent 2 once the zeros are dropped. A digit count too large for
  // the buffer ends in the error return.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 digits - 1);
  if (res.ec != std::errc()) return std::nullopt;
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const bool negative = sci.front() == '-';
  const auto ePos = sci.find('e');
  std::string mantissa;
  for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
    if (IsDigit(c)) mantissa += c;
  }
  int exponent = 0;
  {
    std::string_view e = sci.substr(ePos + 1);
    // from_chars accepts a minus sign but no plus, and to_chars writes "e+02".
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exponent);
  }
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  const std::string sign = negative ? "-" : "";
  // Digits before the decimal point: the mantissa is d.ddd x 10^exponent.
  const long intDigits = static_cast<long>(exponent) + 1;
  const long n = static_cast<long>(mantissa.size());
  std::string plain = sign;
  // Three layouts by the position of the point: 0.00001 has exponent -5, so intDigits is -4 and
  // four zeros precede the "1"; 250 has intDigits 3 and two digits, so one zero is added; 12.5 has
  // intDigits 2 and three digits, so the point goes inside.
  if (intDigits <= 0) {
    plain += "0.";
    plain.append(static_cast<std::size_t>(-intDigits), '0');
    plain += mantissa;
  } else if (intDigits >= n) {
    plain += mantissa;
    plain.append(static_cast<std::size_t>(intDigits - n), '0');
  } else {
    plain += mantissa.substr(0, static_cast<std::size_t>(intDigits));
    plain += '.';
    plain += mantissa.substr(static_cast<std::size_t>(intDigits));
  }
  // The length includes the sign: 1e126 takes exactly 127 characters and stays plain, while -1e126
  // takes 128 and becomes "-1E+126".
  if (plain.size() <= kLongestStoredText) return plain;

  std::string scientific = sign + mantissa.substr(0, 1);
  if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
  scientific += exponent < 0 ? "E-" : "E+";
  scientific += std::to_string(exponent < 0 ? -exponent : exponent);
  return scientific;
}

std::optional<std::string> FormatSingle(float value) {
  // Widening to double is exact but exposes digits the single never carried: 0.1f becomes
  // 0.100000001490116. Rounding to 7 digits removes them and gives "0.1".
  return FormatSignificant(static_cast<double>(value), 7);
}

std::optional<std::string> FormatDouble(double value) { return FormatSignificant(value, 15); }

std::string FormatInteger(long long value) {
  // A 64-bit integer needs at most 20 characters with its sign, so the result is used without an
  // error check.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

bool IsNumericText(std::string_view text) {
  const std::string_view s = StripSpaces(text);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while an empty text, a lone
  // sign and "." fail.
  int digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  // Anything left over makes the text non-numeric, such as the inner space of "1 2".
  return i == s.size();
}

std::optional<int16_t> NumericToInt16(std::string_view text) {
  // Parsing as double lets fractions and exponents through to the rounding: "2.5" gives 2 and
  // "1e3" gives 1000. "40000" is numeric but does not fit, so it gives 0 and not nothing.
  const auto v = ParseNumeric<double>(text);
  if (!v) return std::nullopt;
  return ToInt16(*v).value_or(0);
}

std::optional<int32_t> NumericToInt32(std::string_view text) {
  const auto v = ParseNumeric<double>(text);
  if (!v) return std::nullopt;
  return ToInt32(*v).value_or(0);
}

// Parsed directly as a single, so the text is rounded once; "1e39" is out of range and gives 0.
std::optional<float> NumericToSingle(std::string_view text) { return ParseNumeric<float>(text); }

std::optional<double> NumericToDouble(std::string_view text) {
  return ParseNumeric<double>(text);
}

double LeadingNumber(std::string_view text) {
  std::string number;
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  skipSpaces();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false, point = false;
  for (;; ++i) {
    // Spaces are skipped before each character, so they may also stand inside the number: "1 234
    // km" reads as 1234.
    skipSpaces();
    if (isDigit(i)) {
      number += text[i];
      digits = true;
    } else if (i < text.size() && text[i] == '.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    // The exponent is gathered apart and joined only once complete. A dangling "e+" in number
    // would fail IsNumericText and turn "12e+" into 0 instead of 12.
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (isDigit(j)) {
      while (isDigit(j)) exponent += text[j++];
      number += exponent;
    }
  }
  return NumericToDouble(number).value_or(0.0);
}

}  // namespace vortisma
