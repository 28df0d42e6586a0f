/*
 * Puts the toolkit's shared settings into their starting condition through the names that refer to
 * them; a repeated call assigns the same values again.
 */
#include "toolkit/toolkit_init.h"

#include "toolkit/help/help_viewer.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"

namespace velkarn::toolkit {

void InitToolkit() {
  NumberKeys = KeySet{8, 13, 27, '+', '-', '.', 'E'};
  for (std::uint8_t digit = '0'; digit <= '9'; ++digit) NumberKeys.Insert(digit);
  SuppressWindows = false;
  ScreenForeColor = 15;
  ScreenBackColor = 1;
  HelpKeyAction = ShowHelp;
}

}  // namespace velkarn::toolkit
