// Reading a typed text into its variable when a number must lie in a range, and the error text
// that tells the user so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/input/value_types.h"
#include "toolkit/short_string.h"

namespace velkarn::toolkit {

enum class RangedParse : std::uint8_t {
  Stored,      // stored, text rewritten in canonical form (as ParseValue)
  Invalid,     // not a value of the type; nothing stored
  OutOfRange,  // a number outside the range, or a whole number the type cannot hold
  NoTarget,    // a valid value, but target is none or of another type; nothing stored
};

// ParseValue(text, width, type, ..., target), except that a number outside `range` (both ends
// included) is refused without storing anything, and so is a whole number a 16-bit integer
// cannot hold. A range means nothing to a string.
RangedParse ParseValueInRange(String<80>& text, std::uint8_t width, ValueType type,
                              const std::optional<ValueRange>& range, ValueTarget target);

// "<label> must be <low> to <high>": for the integer types the lowest and highest whole numbers
// of the range the type holds (the type's own limits without a range), in decimal; for reals
// the range's ends as RealToText(end, width, decimals) shows them.
std::string RangeErrorText(std::string_view label, ValueType type,
                           const std::optional<ValueRange>& range, std::uint8_t width,
                           std::uint8_t decimals);

}  // namespace velkarn::toolkit
