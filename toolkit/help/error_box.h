/// \file
/// Numbered error messages and the error box that shows the pending one.
/// \ingroup help
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup help
/// @{

/// The texts of the error numbers, numbered from 1. A new table holds the empty text everywhere.
class ErrorMessageTable {
 public:
  static constexpr std::size_t Capacity = 10;  ///< the highest error number with a text

  /// Entry `number`; a number outside 1..Capacity is taken as the nearest of the two.
  String<80>& operator[](std::size_t number) { return entries_[Index(number)]; }
  /// The text of `number`, or the empty text when the table has no such entry.
  std::string_view Text(long number) const {
    if (number < 1 || number > static_cast<long>(Capacity)) return {};
    return entries_[static_cast<std::size_t>(number) - 1].view();
  }
  /// Empties every entry.
  void Clear() { entries_.fill(String<80>{}); }

  /// Equal when every field is equal.
  friend bool operator==(const ErrorMessageTable&, const ErrorMessageTable&) = default;

 private:
  static std::size_t Index(std::size_t number) {
    return number < 1 ? 0 : number > Capacity ? Capacity - 1 : number - 1;
  }

  std::array<String<80>, Capacity> entries_;
};

/// A typed value was not valid: "Invalid Input, Ignored".
inline constexpr std::int16_t InvalidInputError = 1;
/// A directory typed does not exist: "Path not Found, Ignored".
inline constexpr std::int16_t PathNotFoundError = 2;
/// No file of the name: "File not found".
inline constexpr std::int16_t FileNotFoundError = 3;
inline constexpr std::int16_t HelpRecordError = 4;  ///< its text is empty

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct ErrorBoxState {
  std::int16_t ErrorNumber = 0;     ///< what ErrorNumber refers to
  ErrorMessageTable ErrorMessages;  ///< what ErrorMessages refers to
  /// Equal when every field is equal.
  friend bool operator==(const ErrorBoxState&, const ErrorBoxState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern ErrorBoxState& error_box_state;

/// The pending error; 0 when none is pending. A new error replaces a pending one.
extern std::int16_t& ErrorNumber;
/// The texts the error box shows, by error number (FillErrorMessages).
extern ErrorMessageTable& ErrorMessages;

/// Puts the texts of errors 1 to 3 into ErrorMessages and empties every other entry.
void FillErrorMessages();

/// Beeps, shows ErrorNumber and its text in ErrorWindow until Esc, closes the box, and leaves
/// ErrorNumber 0 and CurrentColor as it found it.
void ShowError();

/// The same box with the program's own `text` in place of the error number and its message, cut
/// to the box's width; ErrorNumber is left as it was, CurrentColor as ShowError leaves it.
void ShowError(std::string_view text);

/// @}

}  // namespace velkarn::toolkit
