#include "toolkit/menus/confirm.h"

#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/menus/toolkit_menus.h"

namespace velkarn::toolkit {

bool Confirm(bool default_yes, bool skip) {
  if (skip) return true;
  PullDownMenu& menu = *ConfirmMenu;
  menu.Current = default_yes ? 1 : 2;
  OpenPullDown(menu);
  const std::uint8_t choice = RunPullDown(menu);
  ClosePullDown(menu);
  return choice == 1;
}

}  // namespace velkarn::toolkit
