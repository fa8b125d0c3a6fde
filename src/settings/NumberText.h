// Numbers as stored text: plain decimal formatting with a limited count of significant
// digits, the numeric test, and conversions of numeric text into the settings' types.
// Locale-independent throughout ("." is always the decimal separator).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vortisma {

// Plain decimal text, "." as separator, no leading space, no trailing zeros, rounded to
// at most `digits` significant digits (0.9975f -> "0.9975", 250 -> "250", 1e-5 -> "0.00001").
// A text that would be longer than the store's 127 characters (only doubles beyond about
// 1e126 or below about 1e-110) uses an exponent instead ("1.5E+300"), which reads back as the
// same number. Nothing for NaN and infinities.
std::optional<std::string> FormatSignificant(double value, int digits);
// Single precision: 7 significant digits. Double precision: 15.
std::optional<std::string> FormatSingle(float value);
std::optional<std::string> FormatDouble(double value);
std::string FormatInteger(long long value);

// Numeric text: optional spaces, an optional sign, decimal digits with at most one decimal
// point (at least one digit), an optional exponent ("e" or "E", optional sign, digits),
// optional spaces. Empty text or text with any other character is not numeric.
bool IsNumericText(std::string_view text);

// Conversions of numeric text. Nothing when the text is not numeric. A number that does not
// fit the type gives 0 (for a single, also one beyond the single-precision range).
// Integers are rounded to the nearest, ties to even; singles and doubles are the nearest
// value of their precision.
std::optional<int16_t> NumericToInt16(std::string_view text);
std::optional<int32_t> NumericToInt32(std::string_view text);
std::optional<float> NumericToSingle(std::string_view text);
std::optional<double> NumericToDouble(std::string_view text);

// The leading decimal number of a text as a program reads a typed or stored value: spaces
// are skipped, then an optional sign, digits with at most one decimal point and an optional
// exponent; whatever follows is ignored. 0 when the text does not start with a number.
double LeadingNumber(std::string_view text);

}  // namespace vortisma
