// Framed areas: a frame and its title drawn over the screen, the cells under it saved first and
// put back when it closes. Pop-up windows, pull-down menus and pick lists are framed areas.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/screen/frame_placement.h"
#include "toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {

// A rectangle of cells in screen coordinates, corners included; empty when x2 < x1 or y2 < y1.
struct ScreenRect {
  int x1, y1, x2, y2;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The bytes the cells of `rect` fill in a buffer of SaveScreenArea's layout: 2 for each cell, none
// for an empty rectangle.
std::size_t CellBytes(const ScreenRect& rect);
// SaveScreenArea and RestoreScreenArea of the cells of a rectangle on the screen.
void SaveCells(const ScreenRect& rect, const ScreenBuffer& buffer);
void RestoreCells(const ScreenRect& rect, const ScreenBuffer& buffer);

// Where a framed area stands on the screen.
struct FramedArea {
  // The frame's corners as PlaceFrame keeps them on the screen; the bottom-right one lies past
  // the screen's edge for a frame too large for it.
  FramePlace frame;
  // The cells inside the frame's lines that the screen shows: the output window of an open
  // area. Cell (x, y) of the screen is column x - x1 + 1, row y - y1 + 1 of that window.
  ScreenRect interior;
};

// How the frame looks: its line colours, and the title centred in its top line (none when
// empty; cut to the line when longer).
struct FrameLook {
  std::uint8_t fore;
  std::uint8_t back;
  std::string_view title;
};

// The output window of the open, each edge as coordinate - 1: left, top, right, bottom (the
// SavedWindow of the records).
using SavedOutputWindow = std::array<std::uint8_t, 4>;

// What a cell of the screen is to a framed area: one of its shown frame cells (line or title),
// one of its interior cells, or neither.
enum class AreaPart : std::uint8_t { Outside, Frame, Interior };

// The frame's cells on the screen: what the buffer of an open area holds.
ScreenRect ShownPart(const FramePlace& frame);

// The part of the area that screen cell (x, y) belongs to.
AreaPart PartAt(const FramedArea& area, int x, int y);

// An area with `columns` x `rows` cells inside its frame, asked for with the frame's top-left
// corner at (x, y), placed by PlaceFrame.
FramedArea PlaceFramedArea(int x, int y, int columns, int rows);

// Keeps the output window in `saved` and the cells under the frame's part on the screen in
// `buffer` (SaveScreenArea's layout), draws frame and title over the whole screen, and leaves
// the interior as the output window with the cursor at its top-left, in the frame's colours.
// The interior is neither cleared nor written. The area goes on top of the open ones that
// RedrawUnderPopups works through (open_popups.h).
void OpenFramedArea(const FramedArea& area, const FrameLook& look, const ScreenBuffer& buffer,
                    SavedOutputWindow& saved);
// Puts the buffer's cells back under the frame and returns to the output window in `saved`,
// the cursor at its top-left, and takes the area off the open ones wherever it stands. The
// colours stay as they are.
void CloseFramedArea(const FramedArea& area, const ScreenBuffer& buffer,
                     const SavedOutputWindow& saved);

}  // namespace velkarn::toolkit
