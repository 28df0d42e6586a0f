/// \file
/// Redrawing the program's own screen under the pop-ups that are open over it.
/// \ingroup screen
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// How many open windows, pull-downs and pick lists the toolkit keeps track of at once, counted
/// from the first one opened.
inline constexpr std::size_t PopupStackCapacity = 16;

/// What RedrawUnderPopups did.
enum class RedrawResult : std::uint8_t {
  Redrawn,        ///< `draw` ran under every open pop-up
  TooManyPopups,  ///< more than PopupStackCapacity are open: nothing ran, nothing changed
};

/// Lets `draw` redraw the program's own screen under every open pop-up (window, pull-down, pick
/// list, ...), so that closing them shows the screen as it is now instead of as it was when they
/// opened. The pop-ups are taken off, the top one first, each one's own cells kept aside; `draw`
/// runs on the screen as it lies under them, with the whole screen as the output window; then each
/// pop-up is put back over it, the bottom one first, its buffer now holding what lies under it
/// now. While they are open the pop-ups show exactly what they showed before; the cells outside
/// them show the new drawing at once.
///
/// Afterwards the output window, the cursor (its place, shape and visibility) and CurrentColor are
/// as they were before. The steps in between reach no terminal: the screen is presented when the
/// program next reads a key, beeps or waits, so `draw` should do none of these. A pop-up that
/// `draw` opens it should also close; while it runs, no pop-up counts as open.
///
///   EditContact(list[row]);                      // in a form over the Edit pull-down
///   RedrawUnderPopups([&] { DrawContactList(list); });
///   CloseWindow(form);                           // the pull-down over the new list
///   ClosePullDown(edit_menu);                    // the new list, cell for cell
///
/// With more pop-ups open than the toolkit keeps track of it gives TooManyPopups and does
/// nothing (not even `draw`). A pop-up opened while SuppressWindows is set was never drawn and
/// does not count.
RedrawResult RedrawUnderPopups(const std::function<void()>& draw);

/// @}

}  // namespace velkarn::toolkit
