/// \file
/// Item lists: a framed, scrolling grid over a program's own texts, any number of them and of any
/// length, from which the user chooses one by keys or by mouse.
/// \ingroup input
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "velkarn/toolkit/screen/saved_cells.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/// How a run of a list ended: Enter or a click on an item (Chosen); Esc or a click outside the
/// list, or Enter in a list without items (Cancelled); F10, which also sets BackToMain
/// (BackToMain).
enum class ListResult { Chosen, Cancelled, BackToMain };

/// Where an open list stands and how its interior is cut into cells, fixed by OpenItemList for
/// as long as the list is open (every field 0 while it is closed): a program that changes Items
/// while the list is open gets them drawn in the same frame, scrolling where more rows are
/// needed. The frame covers columns Left .. Left + Columns * CellWidth + 1 and rows
/// Top .. Top + Rows + 1.
struct ItemListLayout {
  std::uint8_t Left = 0;       ///< the frame's top-left on the screen
  std::uint8_t Top = 0;        ///< the frame's top row, as Left its column
  std::uint8_t Columns = 0;    ///< cells per row
  std::uint8_t Rows = 0;       ///< interior rows
  std::uint8_t CellWidth = 0;  ///< columns of each cell, its blank before the item included
  /// Equal when every field is equal.
  friend bool operator==(const ItemListLayout&, const ItemListLayout&) = default;
};

/// A list of Items in cells of Columns per row, item k (from 0) in row k / Columns, cell
/// k % Columns. Each item stands left-aligned in its cell after one blank; one longer than the
/// cell holds is cut, its last shown character replaced by the cut mark (code page 437 0xAF, a
/// right double angle). The frame always stands wholly on the screen: it is at most 80 columns wide
/// (the cells narrow to fit, each at least 2 wide, so at most 39 columns) and 25 rows tall, and one
/// that would leave the screen is moved onto it just far enough (the record keeps the place asked
/// for).
///
/// While rows of items lie above the ones shown, the right frame line shows an up triangle
/// (code page 437 0x1E) beside the first interior row; while rows lie below, a down triangle (0x1F)
/// beside the last; a list of one interior row with rows both above and below shows 0x12, an
/// up-down arrow.
struct ItemList {
  std::vector<std::string> Items;  ///< screen text (code page 437)
  /// The highlighted item, from 0; kept between runs, brought to the last item when past it (0 for
  /// a list without items).
  std::size_t Current = 0;
  std::string Title;         ///< centred in the top frame line and cut to it; empty for none
  std::uint8_t X = 1;        ///< the frame's top-left as asked for (1-based screen column and row)
  std::uint8_t Y = 2;        ///< the row of that corner, as X its column
  std::uint8_t Columns = 1;  ///< cells per row; 0 counts as 1
  /// Interior rows; 0: as many as the items need, with the frame's bottom line at row 24 at the
  /// lowest (the status line stays in view; the frame moves up to row 22 at the lowest to show one
  /// row). A number asked for is kept, up to the screen's 23.
  std::uint8_t Rows = 0;
  /// The cell's width, its blank before the item included; 0: as wide as the longest item and a
  /// blank on either side, and wide enough for the frame's top line to hold the title with a
  /// line character on either side.
  std::uint8_t CellWidth = 0;
  std::uint8_t FrameFore = 0;  ///< the frame and title
  std::uint8_t FrameBack = 0;  ///< behind the frame and title
  std::uint8_t ItemFore = 0;   ///< the interior and items in normal form
  std::uint8_t ItemBack = 0;   ///< behind the interior and items in normal form
  std::uint8_t HighFore = 0;   ///< the highlighted item
  std::uint8_t HighBack = 0;   ///< behind the highlighted item
  /// The cells under the list while it is open, in memory of its own, given back with the record
  /// (saved_cells.h: a copy of the record starts without; close an open list before it goes: one
  /// destroyed or assigned over while open leaves its frame on the screen).
  SavedCells Buffer;
  /// The first row of items shown, from 0; scrolling moves it, and it is kept between runs.
  std::size_t TopRow = 0;
  /// Output window at open: left, top, right, bottom, each as coordinate - 1.
  std::array<std::uint8_t, 4> SavedWindow{};
  ItemListLayout Layout{};  ///< set by OpenItemList, cleared by CloseItemList
};

/// A list at (x, y) over `items`, titled `title`, in the colour scheme's colours; every other
/// field as the record starts.
ItemList MakeItemList(std::uint8_t x, std::uint8_t y, std::vector<std::string> items,
                      std::string title = {});

/// Gives the list the colours a PickList gets: the frame in FrameForeColor on FrameBackColor,
/// items in ListForeColor on ListBackColor, the highlight in HighForeColor on HighBackColor. Runs
/// after ChooseColorScheme; every other field stays as it is.
void ApplyColorScheme(ItemList& list);

/// Where OpenItemList would draw the list now: its fields, the longest item and the screen.
ItemListLayout LayOutItemList(const ItemList& list);

/// Fixes the layout, saves the cells under the list (Buffer growing first when it is too small),
/// draws frame, title, items and scroll marks, and highlights Current, moving TopRow
/// just far enough to show it. Leaves the interior as the output window, the cursor on the
/// highlighted item's first character (where every move of a run leaves it too). While
/// SuppressWindows is set it does nothing at all.
void OpenItemList(ItemList& list);

/// Lets the user move through an open list; Current is the item highlighted last, also after
/// Esc and F10. Keys:
///   Up, Down         a row up or down (from a row above a short last row, Down goes to the last
///                    item); Left, Right: the item before or after. None of them wraps.
///   PgUp, PgDn       the rows shown scroll a page, and the highlight moves a page (to the first
///                    or last item when less than a page is left).
///   Home, End        the first and the last item.
///   a character      the next item, after the highlighted one and round to the start, that
///                    begins with it ("a" to "z" without regard to case); Bad Beep when none does.
///   Enter            Chosen (Cancelled when there are no items); Esc Cancelled; F10 BackToMain
///                    (BackToMain set). F1 shows help as in every loop; other keys Bad Beep.
/// The mouse: a click on an item highlights and chooses it as Enter; on the up or down triangle
/// it is PgUp or PgDn (on the up-down arrow PgDn); on the rest of the frame or an empty cell it
/// does nothing, and outside the list it is Esc. The wheel is Up and Down. While SuppressWindows is
/// set, keys and the mouse act as ever but nothing is drawn.
ListResult RunItemList(ItemList& list);

/// Puts back the cells under an open list and the output window of the open, with the cursor at
/// that window's top-left, and clears the layout; a closed list is left as it is. While
/// SuppressWindows is set it does nothing at all.
void CloseItemList(ItemList& list);

/// Draws an open list again after the program changed Items, Current, TopRow, Title or colours,
/// in the frame of the open (the layout stays; more rows of items scroll): frame, title, items
/// and marks, Current brought into range and shown. Leaves the interior as the output window.
/// Nothing for a closed list or while SuppressWindows is set.
void DrawItemList(ItemList& list);

/// OpenItemList, RunItemList and CloseItemList in one.
ListResult ChooseItem(ItemList& list);

/// @}

}  // namespace velkarn::toolkit
