// Clicks and the wheel in item lists: each gives the choice and the screen of the keys it stands
// for.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "click_outcome.h"
#include "toolkit/input/item_list.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::ItemList;
using toolkit::ListResult;

// "Item 1" .. "Item 19" in two columns, four rows shown, at (10, 5): cells 9 wide, frame columns
// 10..29 and rows 5..10. Item k (from 0) stands in item row k / 2, from column 11 + 9 * (k % 2);
// item rows 0 to 9, the last one holding item 18 alone, its second cell (columns 20..28) empty.
ItemList NineteenInTwoColumns(std::size_t current) {
  ItemList list;
  for (int k = 1; k <= 19; ++k) list.Items.push_back("Item " + std::to_string(k));
  list.X = 10;
  list.Y = 5;
  list.Columns = 2;
  list.Rows = 4;
  list.Title = "List";
  list.Current = current;
  toolkit::ApplyColorScheme(list);
  return list;
}

// A click or wheel case: the list opens on `from` (scrolled just far enough to show it), takes
// the mouse and then the keys `then`, and must end as the keys `keys` leave it.
struct ListClickCase {
  std::string_view name;
  std::size_t from;
  std::function<void()> mouse;
  std::string_view then;
  std::string_view keys;
  ListResult result;
  std::size_t current;
};
std::ostream& operator<<(std::ostream& out, const ListClickCase& c) { return out << c.name; }

struct ListOutcome {
  RunOutcome run;
  std::size_t current;
  std::size_t top_row;
};

class ItemListClickTest : public ToolkitTest, public ::testing::WithParamInterface<ListClickCase> {
 protected:
  ListOutcome RunList(std::size_t from, const std::function<void()>& push) {
    StartUp(3);
    PaintDistinctScreen();
    ItemList list = NineteenInTwoColumns(from);
    toolkit::OpenItemList(list);
    push();
    const ListResult result = toolkit::RunItemList(list);
    return {{static_cast<int>(result), ScreenState::Take(), virt::Tones(), toolkit::command_state,
             virt::KeysLeft()},
            list.Current,
            list.TopRow};
  }
};

TEST_P(ItemListClickTest, GivesTheChoiceAndScreenOfItsKeys) {
  const ListClickCase& c = GetParam();
  const ListOutcome by_mouse = RunList(c.from, [&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  const ListOutcome by_keys = RunList(c.from, [&] { PushKeyScript(c.keys); });
  EXPECT_EQ(by_mouse.run.result, static_cast<int>(c.result));
  EXPECT_EQ(by_mouse.current, c.current);
  EXPECT_EQ(by_mouse.current, by_keys.current);
  EXPECT_EQ(by_mouse.top_row, by_keys.top_row);
  EXPECT_TRUE(SameOutcome(by_mouse.run, by_keys.run));
}

const ListClickCase Clicks[] = {
    {"an item is chosen", 0, [] { virt::PushClick(22, 7); }, "", "{Down}{Right}\r",
     ListResult::Chosen, 3},
    {"the blank before an item is in its cell", 0, [] { virt::PushClick(11, 8); }, "",
     "{Down}{Down}\r", ListResult::Chosen, 4},
    {"the last column of a cell", 0, [] { virt::PushClick(19, 6); }, "", "\r", ListResult::Chosen,
     0},
    {"the left frame line does nothing", 0, [] { virt::PushClick(10, 7); }, "\x1b", "\x1b",
     ListResult::Cancelled, 0},
    {"the top line does nothing", 0, [] { virt::PushClick(15, 5); }, "\x1b", "\x1b",
     ListResult::Cancelled, 0},
    {"the right line without a mark does nothing", 0, [] { virt::PushClick(29, 6); }, "\x1b",
     "\x1b", ListResult::Cancelled, 0},
    {"the right line between the marks does nothing", 8, [] { virt::PushClick(29, 7); }, "\x1b",
     "\x1b", ListResult::Cancelled, 8},
    {"the down mark is PgDn", 0, [] { virt::PushClick(29, 9); }, "\x1b", "{PgDn}\x1b",
     ListResult::Cancelled, 8},
    {"the up mark is PgUp", 15, [] { virt::PushClick(29, 6); }, "\x1b", "{PgUp}\x1b",
     ListResult::Cancelled, 7},
    {"an item of a scrolled list", 15, [] { virt::PushClick(11, 6); }, "", "{Up}{Up}{Up}{Left}\r",
     ListResult::Chosen, 8},
    {"the last item", 18, [] { virt::PushClick(12, 9); }, "", "\r", ListResult::Chosen, 18},
    {"the empty cell after the last item does nothing", 18, [] { virt::PushClick(22, 9); }, "\x1b",
     "\x1b", ListResult::Cancelled, 18},
    {"outside is Esc", 3, [] { virt::PushClick(50, 20); }, "", "\x1b", ListResult::Cancelled, 3},
    {"the wheel down is Down", 0, [] { virt::PushWheel(50, 20, false); }, "\r", "{Down}\r",
     ListResult::Chosen, 2},
    {"the wheel up is Up", 15, [] { virt::PushWheel(22, 7, true); }, "\r", "{Up}\r",
     ListResult::Chosen, 13},
    {"the wheel scrolls past the rows shown", 6, [] { virt::PushWheel(22, 7, false); }, "\r",
     "{Down}\r", ListResult::Chosen, 8},
};

INSTANTIATE_TEST_SUITE_P(Clicks, ItemListClickTest, ::testing::ValuesIn(Clicks),
                         CaseName<ListClickCase>);

// A click on an item chooses it, so a double click there chooses it once: its second click is
// dropped, and the form or window the program opens for the choice does not take it (a click
// outside a form would close it). A second click after the interval, or on another cell, is a
// click of its own and comes to the next read.
class ItemListDoubleClickTest : public ToolkitTest,
                                public ::testing::WithParamInterface<SecondClickCase> {};

TEST_P(ItemListDoubleClickTest, ChoosesOnceAndDropsOnlyTheSecondClickOfTheDouble) {
  const SecondClickCase& c = GetParam();
  PaintDistinctScreen();
  ItemList list = NineteenInTwoColumns(0);
  virt::PushClick(22, 7);  // item 3
  virt::PushClick(c.x, c.y);
  virt::PushText("x");
  EXPECT_EQ(toolkit::ChooseItem(list), ListResult::Chosen);
  EXPECT_EQ(list.Current, 3u);
  ExpectSecondClickThenKey(c);
}

const SecondClickCase SecondClicks[] = {
    {"at once on the item", 0, 22, 7, true},
    {"just in time", static_cast<unsigned>(toolkit::DoubleClickMs), 22, 7, true},
    {"too late", static_cast<unsigned>(toolkit::DoubleClickMs) + 1, 22, 7, false},
    {"on the next cell", 0, 23, 7, false},
};

INSTANTIATE_TEST_SUITE_P(Clicks, ItemListDoubleClickTest, ::testing::ValuesIn(SecondClicks),
                         CaseName<SecondClickCase>);

}  // namespace
}  // namespace velkarn::toolkit_test
