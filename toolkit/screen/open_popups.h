// The framed areas open on the screen, bottom first: OpenFramedArea adds each one, and
// CloseFramedArea takes it off again wherever it stands. RedrawUnderPopups works through them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/redraw_under.h"
#include "toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {

// One open area: the frame's cells on the screen and the buffer holding the cells under them.
struct OpenPopup {
  ScreenRect Shown{};
  ScreenBuffer Buffer{};
  friend bool operator==(const OpenPopup&, const OpenPopup&) = default;
};

// Everything this module keeps between calls, a member of the toolkit's one ToolkitState;
// ResetToolkitGlobals resets it with the rest.
struct OpenPopupsState {
  std::array<OpenPopup, PopupStackCapacity> Popups{};  // the first Count, bottom first
  std::size_t Count = 0;
  // Areas opened while the list was full, not yet closed: they are on the screen, but not in
  // Popups.
  std::size_t Untracked = 0;
  friend bool operator==(const OpenPopupsState&, const OpenPopupsState&) = default;
};
extern OpenPopupsState& open_popups_state;

// An area has opened over the others: the top of the list, or one more untracked when the list
// is full.
void PushOpenPopup(const OpenPopup& popup);
// An area has closed: the topmost entry equal to it leaves the list, the ones above it moving
// down; without one, an untracked area is the one that closed.
void RemoveOpenPopup(const OpenPopup& popup);

}  // namespace velkarn::toolkit
