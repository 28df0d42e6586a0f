#include "toolkit/menus/confirm.h"

#include <algorithm>
#include <string>

#include "platform/core/console.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

// ConfirmMenu's box: interior 14 columns, its right frame line at column 72, row 5.
constexpr int BoxInterior = 14;
constexpr int BoxRightEdge = 72;
constexpr int BoxTop = 5;

// A right-aligned answer filling the box's interior less its two blanks, as ConfirmMenu draws it.
std::string Answer(std::string_view text) {
  return std::string(BoxInterior - 2 - text.size(), ' ') + std::string(text);
}

}  // namespace

bool Confirm(bool default_yes, bool skip) {
  if (skip) return true;
  if (ConfirmMenu == nullptr) return Confirm(DefaultConfirmTitle, default_yes, false);
  PullDownMenu& menu = *ConfirmMenu;
  menu.Current = default_yes ? 1 : 2;
  OpenPullDown(menu);
  const std::uint8_t choice = RunPullDown(menu);
  ClosePullDown(menu);
  return choice == 1;
}

bool Confirm(std::string_view question, bool default_yes, bool skip) {
  if (skip) return true;
  Menu box;
  box.Items = {{Answer("Yes")}, {Answer("No")}, {"", false}};
  box.Title = std::string(question);
  box.Current = default_yes ? 0 : 1;
  const int interior = std::min(std::max<int>(BoxInterior, static_cast<int>(question.size()) + 2),
                                platform::ScreenColumns - 2);
  box.X = ToByte(std::max(1, BoxRightEdge - interior - 1));
  box.Y = BoxTop;
  if (ConfirmMenu != nullptr) {
    const PullDownMenu& look = *ConfirmMenu;
    box.FrameFore = look.FrameFore;
    box.FrameBack = look.FrameBack;
    box.ItemFore = look.ItemFore;
    box.ItemBack = look.ItemBack;
    box.MaskedFore = look.MaskedFore;
    box.HighFore = look.HighFore;
    box.HighBack = look.HighBack;
  } else {
    // Before SetUpToolkitMenus: the colours it gives ConfirmMenu, from the scheme.
    ApplyColorScheme(box);
    box.FrameFore = BlinkingFrame(box.FrameFore);
  }
  OpenMenu(box);
  const MenuResult result = RunMenu(box);
  CloseMenu(box);
  return result == MenuResult::Chosen && box.Current == 0;
}

}  // namespace velkarn::toolkit
