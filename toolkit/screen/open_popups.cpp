/*
 * Keeps the list of open areas in the shared open_popups_state, packed from index 0 with the
 * topmost last. Areas that find the list full are only counted, so opens and closes still balance.
 * Unused slots are reset to an empty OpenPopup, because comparing two states compares the whole
 * array.
 */
#include "toolkit/screen/open_popups.h"

#include <algorithm>

#include "toolkit/screen/saved_cells.h"

namespace velkarn::toolkit {

void PushOpenPopup(const OpenPopup& popup) {
  OpenPopupsState& state = open_popups_state;
  if (state.Count < state.Popups.size()) {
    state.Popups[state.Count++] = popup;
  } else {
    ++state.Untracked;
  }
}

void RemoveOpenPopup(const OpenPopup& popup) {
  OpenPopupsState& state = open_popups_state;
  for (std::size_t i = state.Count; i-- > 0;) {
    if (state.Popups[i] == popup) {
      // With four entries, removing index 1 moves 2 and 3 down to 1 and 2, and slot 3 is cleared.
      std::copy(state.Popups.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                state.Popups.begin() + static_cast<std::ptrdiff_t>(state.Count),
                state.Popups.begin() + static_cast<std::ptrdiff_t>(i));
      state.Popups[--state.Count] = OpenPopup{};
      return;
    }
  }
  if (state.Untracked > 0) --state.Untracked;
}

void ForgetOpenPopupsIn(const std::uint8_t* bytes) noexcept {
  OpenPopupsState& state = open_popups_state;
  // The entries that stay keep their order, bottom first.
  const auto end = std::remove_if(
      state.Popups.begin(), state.Popups.begin() + static_cast<std::ptrdiff_t>(state.Count),
      [bytes](const OpenPopup& popup) { return popup.Buffer.bytes == bytes; });
  std::fill(end, state.Popups.begin() + static_cast<std::ptrdiff_t>(state.Count), OpenPopup{});
  state.Count = static_cast<std::size_t>(end - state.Popups.begin());
}

}  // namespace velkarn::toolkit
