/// \file
/// The toolkit's one text-entry routine: an input field at the cursor, edited with the cursor keys.
/// \ingroup input
#pragma once

#include <cstddef>
#include <cstdint>

#include "velkarn/toolkit/screen/letter_case.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/** \name Result codes of EditLine */
///@{
inline constexpr std::uint8_t EditAccepted = 0;   ///< left with Enter
inline constexpr std::uint8_t EditCancelled = 2;  ///< left with Esc; the result is empty
///@}

/// The editor proper: works on an 80-character text but never lets it grow past `capacity`
/// (1 to 80): the starting text and the field width are cut to it. Callers use EditLine below.
void EditLineWithin(String<80> initial_text, std::uint8_t field_width, std::size_t capacity,
                    String<80>& result, std::uint8_t& result_code,
                    LetterCase letters = LetterCase::Upper);

/// Turns the `field_width` cells from the cursor into an input field in the current colours,
/// shows `initial_text` in it (cut to the field) and lets the user edit it until Enter
/// (`result_code` 0) or Esc (`result_code` 2, `result` empty). Letters typed arrive upper-cased,
/// or as typed when `letters` is AsTyped (the starting text keeps its case either way). The
/// text never grows past what `result` holds (nor past 80 characters): a `field_width` above that
/// is cut to it. A click on a cell of the field puts the cursor there, or just after the text
/// when the cell lies beyond it; clicks elsewhere do nothing.
template <std::size_t N>
void EditLine(String<80> initial_text, std::uint8_t field_width, String<N>& result,
              std::uint8_t& result_code, LetterCase letters = LetterCase::Upper) {
  constexpr std::size_t Capacity = N < 80 ? N : 80;
  String<80> edited;
  EditLineWithin(initial_text, field_width, Capacity, edited, result_code, letters);
  result = edited;
}

/// @}

}  // namespace velkarn::toolkit
