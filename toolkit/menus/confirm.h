// The Yes/No confirmation box.
#pragma once

#include <string_view>

namespace velkarn::toolkit {

// Asks in ConfirmMenu, "Yes " highlighted first when default_yes is set and "No " otherwise,
// and gives true only when "Yes " is chosen (Esc and F10 count as No; F10 also sets
// BackToMain). With skip set it gives true at once and shows nothing.
bool Confirm(bool default_yes, bool skip);

// The same box with `question` as its title in place of ConfirmMenu's own, centred in the top
// frame line and cut to it; ConfirmMenu's title is left as it was.
bool Confirm(std::string_view question, bool default_yes, bool skip);

}  // namespace velkarn::toolkit
