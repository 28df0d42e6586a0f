// ApplyColorScheme on each kind of record: the colours of the scheme on both displays, and
// nothing else of the record touched.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/input/item_list.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

// One video mode and the colours expected in it. The arrays carry no field names, so their order
// has to match the order in which the tests below list the record's fields; the two must be
// changed together.
struct SchemeCase {
  std::uint8_t video_mode;
  // FrameBack, FrameFore, ItemFore, MaskedFore, HighBack, HighFore, ItemBack, WindowBack,
  // ValueFore.
  std::array<std::uint8_t, 9> pull_down;
  // FrameBack, FrameFore, HighFore, HighBack, ItemBack, ItemFore.
  std::array<std::uint8_t, 6> pick_list;
  // FrameBack, FrameFore, TextFore, TextBack, ExtraFore, ExtraBack.
  std::array<std::uint8_t, 6> window;
};

// Mode 3 is the colour text mode and mode 7 the monochrome one, where only the values 0, 7 and 15
// occur. No expected colour comes near 0xEE, so a field that was never assigned cannot pass by
// chance.
const SchemeCase Cases[] = {
    {3, {5, 14, 15, 0, 4, 15, 3, 0, 14}, {5, 14, 15, 4, 3, 15}, {5, 14, 15, 3, 14, 1}},
    {7, {7, 0, 15, 7, 7, 0, 0, 0, 15}, {7, 0, 0, 7, 0, 7}, {7, 0, 7, 0, 0, 7}},
};

// Every colour field 0xEE and the place fields set, so a colour left out or a field cleared
// shows.
PullDownMenu LaidOutPullDown() {
  PullDownMenu menu;
  // The place fields get values that differ from one another, so one overwritten with another's
  // value shows too.
  menu.Count = 3;
  menu.Current = 2;
  menu.X = 9;
  menu.Y = 4;
  menu.Width = 20;
  menu.ItemWidth = 12;
  menu.Title = "Values";
  // One item is enough although Count is 3: the menu is never drawn, and the test only looks at
  // whether the text survives.
  menu.Items[0] = "One";
  for (std::uint8_t* colour :
       {&menu.FrameBack, &menu.FrameFore, &menu.ItemFore, &menu.MaskedFore, &menu.HighBack,
        &menu.HighFore, &menu.ItemBack, &menu.WindowBack, &menu.ValueFore}) {
    *colour = 0xEE;
  }
  return menu;
}

PickList LaidOutPickList() {
  // The braces set the fields not named below to zero or empty before the chosen values go in.
  PickList list{};
  list.Count = 5;
  list.Columns = 2;
  list.Current = 3;
  list.X = 7;
  list.Y = 11;
  list.Title = "Names";
  list.Items[0] = "ALPHA";
  for (std::uint8_t* colour : {&list.FrameBack, &list.FrameFore, &list.HighFore, &list.HighBack,
                               &list.ItemBack, &list.ItemFore}) {
    *colour = 0xEE;
  }
  return list;
}

PopupWindow LaidOutWindow() {
  PopupWindow window{};
  window.X = 20;
  window.Y = 8;
  window.Width = 40;
  window.Height = 3;
  window.Title = "Note";
  for (std::uint8_t* colour : {&window.FrameBack, &window.FrameFore, &window.TextFore,
                               &window.TextBack, &window.ExtraFore, &window.ExtraBack}) {
    *colour = 0xEE;
  }
  return window;
}

class ApplyColorSchemeTest : public ToolkitTest {};

// Each mode is started afresh, and each record is laid out anew, so nothing one mode assigned can
// hide a field the next one misses.
TEST_F(ApplyColorSchemeTest, EachRecordTakesItsColoursOfTheSchemeAndKeepsTheRest) {
  for (const SchemeCase& c : Cases) {
    // Without the int conversion the mode would be printed as a character, since std::uint8_t is a
    // character type here.
    SCOPED_TRACE(testing::Message() << "video mode " << int(c.video_mode));
    // ApplyColorScheme is given only the record, so the mode has to be set up before it is called.
    StartUp(c.video_mode);

    PullDownMenu menu = LaidOutPullDown();
    ApplyColorScheme(menu);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Gathering the fields in one array also shows all the colours together when one is
    // wrong.
    EXPECT_EQ((std::array<std::uint8_t, 9>{menu.FrameBack, menu.FrameFore, menu.ItemFore,
                                           menu.MaskedFore, menu.HighBack, menu.HighFore,
                                           menu.ItemBack, menu.WindowBack, menu.ValueFore}),
              c.pull_down);
    // The place fields are widened to int so that they fit one array and print as numbers.
    EXPECT_EQ(
        (std::array<int, 6>{menu.Count, menu.Current, menu.X, menu.Y, menu.Width, menu.ItemWidth}),
        (std::array<int, 6>{3, 2, 9, 4, 20, 12}));
    EXPECT_EQ(menu.Title, "Values");
    EXPECT_EQ(menu.Items[0], "One");

    PickList list = LaidOutPickList();
    ApplyColorScheme(list);
    EXPECT_EQ((std::array<std::uint8_t, 6>{list.FrameBack, list.FrameFore, list.HighFore,
                                           list.HighBack, list.ItemBack, list.ItemFore}),
              c.pick_list);
    EXPECT_EQ((std::array<int, 5>{list.Count, list.Columns, list.Current, list.X, list.Y}),
              (std::array<int, 5>{5, 2, 3, 7, 11}));
    EXPECT_EQ(list.Title, "Names");
    EXPECT_EQ(list.Items[0], "ALPHA");

    PopupWindow window = LaidOutWindow();
    ApplyColorScheme(window);
    EXPECT_EQ((std::array<std::uint8_t, 6>{window.FrameBack, window.FrameFore, window.TextFore,
                                           window.TextBack, window.ExtraFore, window.ExtraBack}),
              c.window);
    EXPECT_EQ((std::array<int, 4>{window.X, window.Y, window.Width, window.Height}),
              (std::array<int, 4>{20, 8, 40, 3}));
    EXPECT_EQ(window.Title, "Note");
  }
}

// An item list takes the colours a pick list takes.
TEST_F(ApplyColorSchemeTest, ItemListTakesThePickListColoursAndKeepsTheRest) {
  for (const SchemeCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << "video mode " << int(c.video_mode));
    StartUp(c.video_mode);
    ItemList list;
    list.Items = {"Alpha"};
    list.Title = "Names";
    // The list has a single item, so 3 points at none of them; it is just a value that must come
    // back unchanged.
    list.Current = 3;
    list.X = 7;
    for (std::uint8_t* colour : {&list.FrameBack, &list.FrameFore, &list.HighFore, &list.HighBack,
                                 &list.ItemBack, &list.ItemFore}) {
      *colour = 0xEE;
    }
    ApplyColorScheme(list);
    // The fields are listed in the order of the pick list's, which lets both kinds of list share
    // one row of expected colours.
    EXPECT_EQ((std::array<std::uint8_t, 6>{list.FrameBack, list.FrameFore, list.HighFore,
                                           list.HighBack, list.ItemBack, list.ItemFore}),
              c.pick_list);
    EXPECT_EQ(list.Items, std::vector<std::string>{"Alpha"});
    EXPECT_EQ(list.Title, "Names");
    EXPECT_EQ(list.Current, 3u);
    EXPECT_EQ(list.X, 7);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
