/*
 * Copies the current scheme's colour values into a menu's record, so a later change of scheme
 * reaches that menu through another call.
 */
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::toolkit {

void ApplyColorScheme(PullDownMenu& menu) {
  menu.FrameBack = FrameBackColor;
  menu.FrameFore = FrameForeColor;
  menu.ItemFore = ItemForeColor;
  menu.MaskedFore = MaskedForeColor;
  menu.HighBack = HighBackColor;
  menu.HighFore = HighForeColor;
  menu.ItemBack = ListBackColor;
  menu.WindowBack = ValueBackColor;
  menu.ValueFore = ValueForeColor;
}

}  // namespace velkarn::toolkit
