/// \file
/// Pick lists: a framed grid of short texts, cells 14 columns wide, from which the user chooses
/// one with the arrow keys.
/// \ingroup input
#pragma once

#include <array>
#include <cstdint>

#include "velkarn/toolkit/screen/screen_buffer.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/// A list of Count items in Columns cells per row, Rows = (Count - 1) / Columns + 1. The frame
/// covers columns X .. X + 14 * Columns + 2 and rows Y .. Y + Rows + 1; every item stands
/// right-aligned in its 14-column cell, and the last interior column stays blank. A frame that
/// would leave the screen is drawn where PlaceFrame keeps it on the screen (the record keeps the
/// place asked for); in one too large for the screen, cells stop at the screen's edge and those
/// outside the interior it shows are not drawn.
struct PickList {
  /// Item k (counted from 1) is Items[k - 1].
  std::array<String<13>, 50> Items;
  std::int16_t Count;    ///< items in use, 1..50; the list operations use its low 8 bits
  std::uint8_t Columns;  ///< cells per row, at least 1
  std::uint8_t Current;  ///< number of the current item, from 1; kept between uses
  std::uint8_t Y;        ///< screen row of the frame's top line
  std::uint8_t X;        ///< screen column of the frame's left line
  String<60> Title;      ///< centred in the top frame line and cut to it; empty for none
  /// Receives the 2 * (14 * Columns + 3) * (Rows + 2) bytes under the list. Empty: OpenPickList
  /// takes a buffer of that size from the memory pool (NewScreenBuffer) and keeps it here for the
  /// next open, and replaces it when the list has outgrown it; a buffer the program gave is used
  /// as it is, whatever its size.
  ScreenBuffer Buffer;
  /// Output window at open: left, top, right, bottom, each as coordinate - 1.
  std::array<std::uint8_t, 4> SavedWindow;
  std::uint8_t FrameBack;  ///< behind the frame and title
  std::uint8_t FrameFore;  ///< the frame and title
  std::uint8_t HighFore;   ///< the highlighted item
  std::uint8_t HighBack;   ///< behind the highlighted item
  std::uint8_t ItemBack;   ///< the interior and items in normal form
  std::uint8_t ItemFore;   ///< items in normal form
};

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct PickListState {
  std::uint8_t PickItem = 0;        ///< what PickItem refers to
  std::uint8_t PickCellColumn = 0;  ///< what PickCellColumn refers to
  std::uint8_t PickCellRow = 0;     ///< what PickCellRow refers to
  /// Equal when every field is equal.
  friend bool operator==(const PickListState&, const PickListState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern PickListState& pick_list_state;

/// Working state shared by every pick list (only one runs at a time): the working item number
/// and the cell, column from 0 and row from 1, that was highlighted last.
extern std::uint8_t& PickItem;
extern std::uint8_t& PickCellColumn;  ///< the column, from 0, of the cell highlighted last
extern std::uint8_t& PickCellRow;     ///< the row, from 1, of the cell highlighted last

/// Saves the cells under the list, draws frame, title and items, and highlights Current (set to
/// 1 first when it exceeds Count). Leaves the interior as the output window.
void OpenPickList(PickList& list);
/// Lets the user move through an open list; returns the chosen item's number, or 0 after Esc or
/// F10 (F10 also sets BackToMain). Current keeps the item highlighted last.
/// The mouse: a click on an item's cell highlights and chooses it as Enter, on the frame or an
/// empty cell does nothing, and outside the list it is Esc; the wheel is Up and Down. A double
/// click on an item chooses it once: its second click is dropped, not read by what comes next.
std::uint8_t RunPickList(PickList& list);
/// Puts back the cells under the list and the output window of the open, with the cursor at
/// that window's top-left. The colours stay as they are.
void ClosePickList(PickList& list);

/// Gives the list the current colour scheme's colours: the frame in FrameForeColor on
/// FrameBackColor, items in ListForeColor on ListBackColor, the highlight in HighForeColor on
/// HighBackColor. Runs after ChooseColorScheme; every other field stays as it is.
void ApplyColorScheme(PickList& list);

/// Draw item PickItem highlighted (remembering its cell), or in normal form in the cell
/// highlighted last. An item number outside the Items array reads the nearest item in it.
void HighlightPickItem(PickList& list);
/// Draws item PickItem in normal form in the cell highlighted last (PickCellColumn, PickCellRow).
void DrawPickItem(PickList& list);

/// @}

}  // namespace velkarn::toolkit
