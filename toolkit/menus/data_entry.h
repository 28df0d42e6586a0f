/// \file
/// Data-entry menus: pull-down menus that show the display text of a program variable beside
/// each item and let the user change it, option switches, and the numbers menu.
///
/// Outside the records' contract every operation takes a Count outside its range (1..11 items,
/// 1..3 options) as the nearest end of it, a Current outside 1..Count as the nearest end, and
/// an option number outside 1..Count as the last option. A value column narrower than two
/// columns keeps as much of " >" as it has room for.
/// \ingroup menus
#pragma once

#include <array>
#include <cstdint>

#include "velkarn/toolkit/input/value_types.h"
#include "velkarn/toolkit/menus/pull_down_menu.h"
#include "velkarn/toolkit/screen/letter_case.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// The row of one item of a data-entry menu. The row holds no reference to its variable: the
/// caller passes the variable to EditEntryValue at each call.
struct EntryValue {
  String<14> Text;                          ///< what the value column shows
  toolkit::ValueType ValueType = vtString;  ///< the type of the variable the row edits
  std::uint8_t MaxLength = 0;  ///< width of the editing field, the longest text the user can type
};

/// A menu's ValueList points at the first row of one of these: row i belongs to item i.
using EntryValueList = std::array<EntryValue, MaxMenuItems>;

/// The names of a switch's options, one of which a data-entry row shows at a time.
struct OptionList {
  std::array<String<15>, 3> Names;  ///< option k is Names[k - 1]
  std::uint8_t Count = 0;           ///< options in use, 1..3
};

/// The value column of a menu Width (W) interior columns wide with items ItemWidth (L) wide:
/// window column L + 1 is a blank, the text stands right-aligned in columns L + 2 .. W - 1,
/// and column W is a blank.
constexpr int ValueColumnWidth(const PullDownMenu& menu) { return menu.Width - menu.ItemWidth - 2; }

/// Redraws the value column and every item of an open menu, Current highlighted. A menu whose
/// first Count mask positions hold no "*" gets "*" in all of them. A row text longer than the
/// column is cut in the row itself to the column's width, its last two characters becoming
/// " >". Does nothing while SuppressWindows is set; a menu without a value list gets its items
/// redrawn only.
void DrawEntryValues(PullDownMenu& menu);

/** \name Result codes of EditEntryValue */
///@{
inline constexpr std::int16_t EntryStored = 0;     ///< `target` and the row's text changed
inline constexpr std::int16_t EntryInvalid = 1;    ///< the error box was shown; nothing changed
inline constexpr std::int16_t EntryCancelled = 2;  ///< Esc, or a number wider than the column
inline constexpr std::int16_t EntryNoTarget = 3;   ///< valid, but no variable to store into
///@}

/// Lets the user edit row Current of an open menu's value list in the input colours: in place,
/// the field ending at the value column's last column, when MaxLength fits the column (at most
/// 14); otherwise, for a string, in UserInputWindow after the item's label and " : ", starting
/// from the variable's whole text. Letters typed arrive as `letters` says (upper-cased unless
/// AsTyped). A valid text
/// is stored into `target` and, cut to 14, into the row; an invalid one raises error 1 in the
/// error box. The cursor shows while editing and is hidden afterwards; CurrentColor comes back
/// as it was. The column is not redrawn. A menu without a value list has nothing to edit:
/// `result_code` 2 at once.
void EditEntryValue(PullDownMenu& menu, std::int16_t& result_code, ValueTarget target,
                    LetterCase letters = LetterCase::Upper);
/// The same for a number that must lie in `range` (both ends included): a number outside it, or
/// a whole number a 16-bit row cannot hold, is refused with "<item> must be <low> to <high>" in
/// the error box (the item as drawn, the ends as the row's type shows them: "Age must be 0 to
/// 150"), `result_code` 1, and neither `target` nor the row's text changes. A range means nothing
/// to a string row.
void EditEntryValue(PullDownMenu& menu, std::int16_t& result_code, ValueTarget target,
                    const ValueRange& range, LetterCase letters = LetterCase::Upper);

/// The next option: 1 after the last one.
void CycleOption(const OptionList& options, std::uint8_t& option);

/// Runs a numbers menu, whose items 1 .. Count - 1 are decimal numbers and whose last item
/// edits `special` (a long-integer row). `result` becomes the number chosen, or `special` after a
/// valid edit of it; an invalid or cancelled edit runs the menu again. When the menu is left
/// without a choice `result` stays as it was.
void PickNumber(std::int32_t& result, std::int32_t& special, PullDownMenu& menu);

/// @}

}  // namespace velkarn::toolkit
