// The framed column of items that a PullDownMenu and a Menu both are: what each row shows and
// which key chooses it, drawn and run the same way for both records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/menus/menu.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {

// One row: its text as drawn, the place of its hot letter in that text and how it is drawn,
// the key character that chooses it, and whether it can be chosen.
struct ColumnItem {
  String<80> shown;
  std::size_t hot_letter = MarkedText::NoMark;  // drawn in HotKeyColor; NoMark for none
  bool hot_letter_upper = false;                // drawn upper-cased rather than as written
  std::optional<char> hot_key;                  // compared with ReadCommand's key character
  bool selectable = true;
};

// Item i (from 0) stands on row i + 1 of the item window: the interior and the right frame
// column of `area`.
struct MenuColumn {
  std::vector<ColumnItem> items;
  FramedArea area;
  // How a row is written: `item_width` columns with the text right-aligned in them (or, when
  // `left_aligned`, after one blank), then blanks up to `fill_width` columns.
  int item_width = 0;
  int fill_width = 0;
  bool left_aligned = false;
  std::uint8_t item_fore = 0;
  std::uint8_t item_back = 0;
  std::uint8_t masked_fore = 0;
  std::uint8_t high_fore = 0;
  std::uint8_t high_back = 0;
  bool left_right_allowed = false;
  // Home and End move to the first and last selectable item, and an extended key is never a
  // hot key. Without this (a PullDownMenu) they are keys as any other: the "*" that every
  // extended key reads as is matched against the hot keys.
  bool home_end = false;
};

// The frame, the cleared interior (in `window_back`) and every item, `current` highlighted,
// leaving the item window as the output window.
void OpenMenuColumn(const MenuColumn& column, const FrameLook& look, std::uint8_t window_back,
                    const ScreenBuffer& buffer, SavedOutputWindow& saved, std::size_t current);
// Every item, `current` highlighted, in the item window of an open column.
void DrawMenuColumn(const MenuColumn& column, std::size_t current);

// Item i in normal form: selectable in item_fore with its hot letter, masked in masked_fore,
// both on item_back. The cursor goes back to the row's start when a hot letter was drawn.
void DrawColumnItem(const MenuColumn& column, std::size_t item);
// Item i in high_fore on high_back, without a hot letter; the cursor ends at the row's start.
void DrawColumnItemHighlighted(const MenuColumn& column, std::size_t item);

// The first selectable item from `item` on in steps of +1 or -1, wrapping at both ends;
// `item` itself when no other is selectable.
std::size_t NextSelectable(const MenuColumn& column, std::size_t item, int step);

// Lets the user move the highlight and choose, as RunPullDown describes; `current` is the
// highlighted item before and after. Chosen: `current` is the item chosen.
MenuResult RunMenuColumn(const MenuColumn& column, std::size_t& current);

}  // namespace velkarn::toolkit
