/// \file
/// The Yes/No confirmation box.
/// \ingroup menus
#pragma once

#include <string_view>

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// Asks in ConfirmMenu, "Yes " highlighted first when default_yes is set and "No " otherwise,
/// and gives true only when "Yes " is chosen (Esc and F10 count as No; F10 also sets
/// BackToMain). With skip set it gives true at once and shows nothing.
bool Confirm(bool default_yes, bool skip);

/// The same box, in ConfirmMenu's colours and place, with `question` as its title, centred in
/// the top frame line; a question longer than the box's 12 columns widens the box to the left
/// (its right edge stays at column 72) up to the whole screen, and only a question longer than
/// the screen's 78 columns is cut. ConfirmMenu itself is left as it was.
///
/// Before SetUpToolkitMenus (ConfirmMenu not made yet) both forms still ask: in the same place,
/// in the colours the set-up would give ConfirmMenu, the first form titled "Confirm?".
bool Confirm(std::string_view question, bool default_yes, bool skip);

/// @}

}  // namespace velkarn::toolkit
