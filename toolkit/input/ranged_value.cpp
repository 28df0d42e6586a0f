/*
 * Reads a typed number into a local variable first, so the caller's variable is written only after
 * the syntax, the range and the target's type have all passed, in that order. ParseValue does the
 * reading and, on success, already rewrites the text, so a number refused for its range is left in
 * canonical form: +007 becomes 7. RangeErrorText words the limits for the user.
 */
#include "toolkit/input/ranged_value.h"

#include <cmath>

#include "toolkit/input/real_format.h"
#include "toolkit/input/value_parsing.h"

namespace velkarn::toolkit {

namespace {

// Without a range every number passes; a NaN end lets none pass, since comparisons with NaN are
// false.
bool InRange(double value, const std::optional<ValueRange>& range) {
  return !range || (value >= range->Min && value <= range->Max);
}

struct WholeLimits {
  double low;
  double high;
};

// Types other than vtInteger get the 32-bit limits; RangeErrorText deals with reals before it
// calls this.
WholeLimits LimitsOf(ValueType type) {
  if (type == vtInteger) return {-32768.0, 32767.0};
  return {-2147483648.0, 2147483647.0};
}

// Reads an integer of `type` into a variable of its own, then into target when it lies in range.
template <class Integer>
RangedParse ParseWhole(String<80>& text, std::uint8_t width, ValueType type,
                       const std::optional<ValueRange>& range, ValueTarget target,
                       Integer* destination) {
  Integer value = 0;
  std::uint8_t code = ParseInvalid;
  ParseValue(text, width, type, code, value);
  if (code != ParseAccepted) {
    // A whole number too large for a 16-bit integer is one outside its range.
    std::int32_t whole = 0;
    // 40000 fails as a 16-bit integer but reads as a 32-bit one, so it is OutOfRange.
    return type == vtInteger && ReadInteger(text, whole) ? RangedParse::OutOfRange
                                                         : RangedParse::Invalid;
  }
  if (!InRange(static_cast<double>(value), range)) return RangedParse::OutOfRange;
  if (target.Type() != type || destination == nullptr) return RangedParse::NoTarget;
  *destination = value;
  return RangedParse::Stored;
}

}  // namespace

RangedParse ParseValueInRange(String<80>& text, std::uint8_t width, ValueType type,
                              const std::optional<ValueRange>& range, ValueTarget target) {
  switch (type) {
    case vtInteger:
      return ParseWhole<std::int16_t>(text, width, type, range, target, target.Integer());
    case vtLongInt:
      return ParseWhole<std::int32_t>(text, width, type, range, target, target.LongInt());
    case vtReal: {
      double value = 0;
      std::uint8_t code = ParseInvalid;
      ParseValue(text, width, type, code, value);
      if (code != ParseAccepted) return RangedParse::Invalid;
      // The number as read is compared, not its two-decimal text: with a maximum of 10, 10.004 is
      // refused.
      if (!InRange(value, range)) return RangedParse::OutOfRange;
      if (target.Real() == nullptr) return RangedParse::NoTarget;
      *target.Real() = value;
      return RangedParse::Stored;
    }
    case vtString:
      if (!target.SetText(text)) return RangedParse::NoTarget;
      return RangedParse::Stored;
  }
  return RangedParse::Invalid;
}

std::string RangeErrorText(std::string_view label, ValueType type,
                           const std::optional<ValueRange>& range, std::uint8_t width,
                           std::uint8_t decimals) {
  std::string text(label);
  text += " must be ";
  if (type == vtReal) {
    const ValueRange ends = range.value_or(ValueRange{});
    text += RealToText(ends.Min, width, decimals).view();
    text += " to ";
    text += RealToText(ends.Max, width, decimals).view();
    return text;
  }
  // fmax and fmin pass over a NaN end, so the numbers always convert.
  const WholeLimits limits = LimitsOf(type);
  // Ends are rounded inwards: 0.5 to 9.5 gives 1 to 9.
  const double low = range ? std::fmax(std::ceil(range->Min), limits.low) : limits.low;
  const double high = range ? std::fmin(std::floor(range->Max), limits.high) : limits.high;
  // The second clamp covers a range wholly outside the type: for vtInteger, 40000 to 50000 reads
  // 32767 to 32767.
  text += std::to_string(static_cast<long long>(std::fmin(low, limits.high)));
  text += " to ";
  text += std::to_string(static_cast<long long>(std::fmax(high, limits.low)));
  return text;
}

}  // namespace velkarn::toolkit
