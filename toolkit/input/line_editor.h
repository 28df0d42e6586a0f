// The toolkit's one text-entry routine: an input field at the cursor, edited with the cursor keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/short_string.h"

namespace toolkit {

// Result codes of EditLine.
inline constexpr std::uint8_t EditAccepted = 0;   // left with Enter
inline constexpr std::uint8_t EditCancelled = 2;  // left with Esc; the result is empty

// The editor proper: works on an 80-character text but never lets it grow past `capacity`
// (1 to 80): the starting text and the field width are cut to it. Callers use EditLine below.
void EditLineWithin(String<80> InitialText, std::uint8_t FieldWidth, std::size_t capacity,
                    String<80>& Result, std::uint8_t& ResultCode);

// Turns the FieldWidth cells from the cursor into an input field in the current colours, shows
// InitialText in it (cut to the field) and lets the user edit it until Enter (ResultCode 0) or
// Esc (ResultCode 2, Result empty). Letters arrive upper-cased. The text never grows past what
// Result holds (nor past 80 characters): a FieldWidth above that is cut to it.
template <std::size_t N>
void EditLine(String<80> InitialText, std::uint8_t FieldWidth, String<N>& Result,
              std::uint8_t& ResultCode) {
  constexpr std::size_t capacity = N < 80 ? N : 80;
  String<80> edited;
  EditLineWithin(InitialText, FieldWidth, capacity, edited, ResultCode);
  Result = edited;
}

}  // namespace toolkit
