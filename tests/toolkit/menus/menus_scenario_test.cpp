// The menus working together the way a program's main loop drives them: the bar opens a
// pull-down, Right moves to the next one without a key, a pick list and the confirmation box
// open over it, and every close puts back exactly what was there.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/keyboard.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/command_state.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

namespace scan = platform::scan;
using namespace toolkit;

MenuBar MakeBar() {
  MenuBar bar{};
  bar.Items = {"Execute", "File Select", "Data Entry", "Quit", "", ""};
  bar.Count = 4;
  bar.Current = 1;
  bar.HotKeys = "EFDQ";
  return bar;
}

// Under the bar entry at column x, 14 columns wide.
PullDownMenu MakePullDown(std::uint8_t x, std::initializer_list<std::string_view> items) {
  PullDownMenu menu = NewPullDown(x, 2, items);
  menu.Width = 14;
  menu.ItemWidth = 14;
  menu.LeftRightAllowed = true;
  return menu;
}

// Twelve names in four columns at (10, 4): frame columns 10..68, rows 4..8, right over the
// second pull-down and under where the confirmation box opens.
PickList MakePickList() {
  PickList list{};
  const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA",   "ECHO", "FOXTROT",
                         "GOLF",  "HOTEL", "INDIA",   "JULIETT", "KILO", "LIMA"};
  for (std::size_t k = 0; k < 12; ++k) list.Items[k] = names[k];
  list.Count = 12;
  list.Columns = 4;
  list.Current = 1;
  list.X = 10;
  list.Y = 4;
  list.Title = "Names";
  list.Buffer = NewScreenBuffer(2 * (14 * 4 + 3) * (3 + 2));
  ApplyColorScheme(list);
  return list;
}

class MenusScenario : public ToolkitTest {};

TEST_F(MenusScenario, NestedMenusOpenMoveAndCloseWithTheScreenRestoredAtEveryLevel) {
  PaintDistinctScreen();
  MenuBar bar = MakeBar();
  PullDownMenu execute = MakePullDown(1, {"Run", "Beep", "Pick"});
  PullDownMenu files = MakePullDown(14, {"Path", "Mask", "Pick &File"});
  PickList names = MakePickList();
  SetUpToolkitMenus();  // leaves cmdEnter pending: the first pull-down opens without a key
  DrawMenuBar(1, bar);
  const ScreenState bare = ScreenState::Take();

  // The pending Enter: the bar returns its current entry and reads nothing.
  virt::PushExtended(scan::Down);
  virt::PushExtended(scan::Right);
  ASSERT_EQ(RunMenuBar(1, bar), 1);
  EXPECT_EQ(virt::KeysLeft(), 2u);
  EXPECT_EQ(PendingCommand, cmdNone);

  OpenPullDown(execute);
  EXPECT_EQ(RunPullDown(execute), 0);  // Down to "Beep", then Right leaves the menu
  EXPECT_EQ(execute.Current, 2);
  EXPECT_EQ(PendingCommand, cmdRight);
  ClosePullDown(execute);
  // The cursor is left at the top-left.
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, bare.cells));

  // The bar takes the pending Right, moves, and returns its neighbour without a key.
  ASSERT_EQ(RunMenuBar(1, bar), 2);
  EXPECT_EQ(PendingCommand, cmdNone);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  const ScreenState moved = ScreenState::Take();
  for (std::size_t at = 160; at < moved.cells.size(); ++at) {
    ASSERT_EQ(moved.cells[at], bare.cells[at]) << "only row 1 changes, cell byte " << at;
  }

  OpenPullDown(files);
  virt::PushText("p");
  ASSERT_EQ(RunPullDown(files), 1);
  virt::PushText("f");
  ASSERT_EQ(RunPullDown(files), 3);
  const ScreenState files_open = ScreenState::Take();

  OpenPickList(names);
  virt::PushExtended(scan::Right);
  virt::PushExtended(scan::Right);
  virt::PushExtended(scan::Down);
  virt::PushText("\r");
  EXPECT_EQ(RunPickList(names), 7);  // 1 -> 2 -> 3, then down a row of four
  const ScreenState list_open = ScreenState::Take();

  virt::PushExtended(scan::Left);  // ignored by the box
  virt::PushText("y");
  EXPECT_TRUE(Confirm(false, false));
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, list_open.cells));

  ClosePickList(names);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, files_open.cells));

  virt::PushExtended(scan::F10);
  EXPECT_EQ(RunPullDown(files), 0);
  EXPECT_TRUE(BackToMain);
  ClosePullDown(files);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, moved.cells));
  EXPECT_TRUE(virt::Tones().empty()) << "no key of the scenario was refused";
}

}  // namespace
}  // namespace velkarn::toolkit_test
