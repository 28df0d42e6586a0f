#include "toolkit/screen/open_popups.h"

#include <algorithm>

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
      std::copy(state.Popups.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                state.Popups.begin() + static_cast<std::ptrdiff_t>(state.Count),
                state.Popups.begin() + static_cast<std::ptrdiff_t>(i));
      state.Popups[--state.Count] = OpenPopup{};
      return;
    }
  }
  if (state.Untracked > 0) --state.Untracked;
}

}  // namespace velkarn::toolkit
