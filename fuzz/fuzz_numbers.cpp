// The numeric text rules and conversions: the test and the conversions agree, formatted
// numbers are numeric text that fits the store, and the field rules keep their bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "dialogs/model/NumericEntry.h"
#include "settings/NumberText.h"

using namespace vortisma;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool numeric = IsNumericText(text);
  const auto i16 = NumericToInt16(text);
  const auto i32 = NumericToInt32(text);
  const auto single = NumericToSingle(text);
  const auto dbl = NumericToDouble(text);
  // The four conversions must give a value exactly when IsNumericText accepts the text, so numeric
  // text too large for a narrow type still has to convert rather than come back empty.
  FUZZ_CHECK(i16.has_value() == numeric && i32.has_value() == numeric);
  FUZZ_CHECK(single.has_value() == numeric && dbl.has_value() == numeric);

  const double leading = LeadingNumber(text);
  const double value = NumericValue(text);
  // A conversion that gave nothing enters the loop as 0, so formatting is exercised for text that
  // is not numeric too.
  for (const double number : {leading, value, dbl.value_or(0.0), double(single.value_or(0.0f))}) {
    if (!std::isfinite(number)) continue;
    for (const auto& formatted : {FormatDouble(number), FormatSingle(static_cast<float>(number))}) {
      if (!formatted) continue;
      FUZZ_CHECK(IsNumericText(*formatted));
      FUZZ_CHECK(formatted->size() <= 127);
    }
  }
  (void)SingleText(single.value_or(0.0f));
  (void)IntegerText(i32.value_or(0));

  // A field's text after it is left lies within its bounds.
  if (size >= 2) {
    // The first byte read as signed gives a low bound from -128 to 127, and the second adds a
    // width from 0 to 255, so high is never below low. Bytes 0xFE and 0x05 give -2 and 3.
    const float low = static_cast<float>(static_cast<int8_t>(data[0]));
    const float high = low + static_cast<float>(data[1]);
    for (const int16_t kind : {NumericInteger, NumericSingle, NumericLong}) {
      // The two bytes used for the bounds are left out of the text.
      const auto validated = ValidatedNumericText(text.substr(2), kind, low, high);
      if (!validated) continue;
      const auto result = NumericToDouble(*validated);
      FUZZ_CHECK(result.has_value());
      // The bounds are whole numbers, so only the half unit widens them: for -2 and 3 any result
      // from -2.5 to 3.5 passes.
      FUZZ_CHECK(*result >= std::floor(low) - 0.5 && *result <= std::ceil(high) + 0.5);
    }
    (void)SteppedText(text.substr(2), (data[0] & 1) != 0, static_cast<int16_t>(data[1]), -100, 100);
    (void)SpinnerValueOfText(text.substr(2));
    (void)DecimalKeyAccepted(text.substr(2), text.substr(2, 1), static_cast<int16_t>(data[0]));
  }
  return 0;
}
