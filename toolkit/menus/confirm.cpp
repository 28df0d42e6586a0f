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

bool Confirm(std::string_view question, bool default_yes, bool skip) {
  if (skip) return true;
  PullDownMenu& menu = *ConfirmMenu;
  // Put back on every way out, a key read that throws included.
  struct TitleKeeper {
    PullDownMenu& menu;
    decltype(PullDownMenu::Title) kept;
    ~TitleKeeper() { menu.Title = kept; }
  } keeper{menu, menu.Title};
  menu.Title = question;
  return Confirm(default_yes, false);
}

}  // namespace velkarn::toolkit
