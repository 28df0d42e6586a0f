/*
 * Checks the shell's menus, pick lists and pop-up window against tables of expected text,
 * geometry, colours and save buffers, then opens some of them on a virtual screen. The static
 * tests read the shared shell objects through their global pointers and recompute frame corners
 * and byte counts from the objects' own sizes, so a changed label count or width shows up as a
 * wrong corner or an outgrown buffer. The later tests queue keys first and then run a menu, which
 * reads them and returns the number of the chosen item, counted from 1. Snapshots taken around an
 * open and close show whether the screen comes back.
 */
#include "shell/menu_definitions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyboard.h"
#include "shell/value_lists.h"
#include "shell_fixture.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/data_entry.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/standard_windows.h"

namespace velkarn::shell_test {
namespace {

using toolkit::PickList;
using toolkit::PullDownMenu;

// Copies the first Count labels into plain strings, so that a whole menu can be compared in one
// expectation and a mismatch prints readable text. The array counts from 0, while Current and the
// results of RunPullDown count from 1.
std::vector<std::string> Items(const PullDownMenu& menu) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < menu.Count; ++i) items.emplace_back(menu.Items[i].view());
  return items;
}

std::vector<std::string> Items(const PickList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count; ++i) items.emplace_back(list.Items[i].view());
  return items;
}

class MenuDefinitionsTest : public ShellTest {};
SHELL_TEST_ON_BOTH_DISPLAYS(MenuDefinitionsTest);

// The table is indexed from 0 and MaskTableEntry from 1: k = 2 reads MaskTable[2] and
// MaskTableEntry(3), both " * * * * * ". MaskList has to name the masks in the same order, so its
// third item is "Only Even"; reordering one without the other would attach names to the wrong
// masks.
TEST_P(MenuDefinitionsTest, MaskTableHoldsTheFiveMasksAndMaskListNamesThem) {
  const std::vector<std::string> masks = {"* * * * * *", "***********", " * * * * * ",
                                          "*****      ", "     ******"};
  for (std::size_t k = 0; k < masks.size(); ++k) {
    EXPECT_EQ(shell::MaskTable[k].view(), masks[k]) << "entry " << k + 1;
    EXPECT_EQ(shell::MaskTableEntry(static_cast<std::uint8_t>(k + 1)), masks[k]);
  }
  EXPECT_EQ(Items(*shell::MaskList), (std::vector<std::string>{"Only Odd", "Full Mask", "Only Even",
                                                               "First Half", "Last Half"}));
}

TEST_P(MenuDefinitionsTest, MainMenuBar) {
  const toolkit::MenuBar& bar = *shell::MainMenuBar;
  // Stops the test on a wrong count, so the fixed indexes 0 to 3 below are not used on a bar with
  // fewer items.
  ASSERT_EQ(bar.Count, 4);
  EXPECT_EQ(bar.Items[0].view(), "Execute");
  EXPECT_EQ(bar.Items[1].view(), "File Select");
  EXPECT_EQ(bar.Items[2].view(), "Data Entry");
  EXPECT_EQ(bar.Items[3].view(), "Quit");
  EXPECT_EQ(bar.Current, 1);
  EXPECT_EQ(bar.HotKeys.view(), "EFDQ");
}

// Expected state of one pull-down. The menu and its values are held as addresses of the global
// pointers and followed only when a case is checked, so building the table does not read the menus
// themselves.
struct PullDownCase {
  const char* name;
  PullDownMenu* const* menu;
  std::vector<std::string> items;
  // One character for each item, in item order: the fifth character of "STRVILAPW" is I, the key
  // of Int Var. Adding or moving an item means changing this string at the same place.
  std::string hot_keys;
  // Eleven positions whatever the item count; position n belongs to item n, and a blank marks it
  // as masked. A nine-item menu leaves the last two positions without an item.
  std::string mask;
  bool left_right_allowed;
  // The label field takes item_width out of width. ExecuteMenu has 14 of 14, leaving no room for
  // values, while DataEntryMenu has 14 of 28.
  int x, y, width, item_width;
  std::string title;
  const toolkit::ScreenBuffer* buffer;
  toolkit::EntryValueList* const* values;  // nullptr: none
  int frame_x1, frame_x2, frame_y1, frame_y2;
  int value_column_width;  // 0: no value column
};

std::vector<PullDownCase> PullDownCases() {
  return {
      // clang-format off
      {"ExecuteMenu", &shell::ExecuteMenu,
       {"User 1 ", "User 2 ", "Good Beep ", "Bad Beep "}, "USGB", "***********", true,
       1, 2, 14, 14, "", &shell::MenuBuffer, nullptr, 1, 16, 2, 7, 0},
      {"DataEntryMenu", &shell::DataEntryMenu,
       {"Set Mask", "String Var", "Real Var #1", "Real Var #2", "Int Var", "LongInt",
        "Auto Mode", "Pick Num", "Switch Var"},
       "STRVILAPW", "* * * * * *", true, 1, 2, 28, 14, "Bullet-Proof Entry",
       &shell::MenuBuffer, &shell::DataEntryValues, 1, 30, 2, 12, 12},
      {"FileMenu", &shell::FileMenu,
       {"File Path", "Search Mask", "Get File", "Fg Color", "Bg Color"}, "PSGFB",
       "***********", true, 1, 2, 28, 14, "File Pick-List Example", &shell::FileMenuBuffer,
       &shell::FileValues, 1, 30, 2, 8, 12},
      {"NumberMenu", &shell::NumberMenu,
       {"64", "128", "256", "512", "1024", "2048", "4096", "Set Special"}, "@@@@@@@S",
       "***********", false, 1, 13, 20, 12, "", &shell::NumberBuffer, &shell::NumberValues, 1,
       22, 13, 22, 6},
      // clang-format on
  };
}

// Compares each menu with its row in the table, which also guards the agreement between fields
// that have to change together, such as item count, hot keys and frame bottom.
TEST_P(MenuDefinitionsTest, PullDownsAreAsTabulated) {
  for (const PullDownCase& c : PullDownCases()) {
    SCOPED_TRACE(c.name);
    const PullDownMenu& menu = **c.menu;
    EXPECT_EQ(Items(menu), c.items);
    EXPECT_EQ(menu.Count, c.items.size());
    EXPECT_EQ(menu.HotKeys.view(), c.hot_keys);
    EXPECT_EQ(menu.Mask.Positions(), c.mask);
    EXPECT_EQ(menu.LeftRightAllowed, c.left_right_allowed);
    EXPECT_EQ(menu.Current, 1);
    EXPECT_EQ(menu.X, c.x);
    EXPECT_EQ(menu.Y, c.y);
    EXPECT_EQ(menu.Width, c.width);
    EXPECT_EQ(menu.ItemWidth, c.item_width);
    EXPECT_EQ(menu.Title.view(), c.title);
    // Compares addresses, not contents: the menu must save into this very buffer, since the buffer
    // tests below rely on knowing who shares which storage.
    EXPECT_EQ(menu.Buffer.bytes, c.buffer->bytes);
    EXPECT_EQ(menu.ValueList, c.values == nullptr ? nullptr : (*c.values)->data());
    // The frame adds one cell on each side of the inner area, so its far corner is origin + size +
    // 1. ExecuteMenu gives 1 + 14 + 1 = 16 across and 2 + 4 + 1 = 7 down.
    EXPECT_EQ(menu.X + menu.Width + 1, c.frame_x2);
    EXPECT_EQ(menu.Y + menu.Count + 1, c.frame_y2);
    EXPECT_EQ(menu.X, c.frame_x1);
    EXPECT_EQ(menu.Y, c.frame_y1);
    // In both tabulated widths the value column is two cells less than what the labels leave: 28 -
    // 14 - 2 = 12 and 20 - 12 - 2 = 6. ExecuteMenu has no values and is skipped.
    if (c.value_column_width != 0) {
      EXPECT_EQ(toolkit::ValueColumnWidth(menu), c.value_column_width);
    }
    // Every item fits its field, so no label is cut.
    for (const std::string& item : c.items) EXPECT_LE(item.size(), menu.ItemWidth);
  }
}

// Compares with the scheme's current variables rather than fixed numbers, so the test holds for
// whichever colours are in force. The pairing is not uniform: item text uses the item colour, but
// its background comes from the list colours, and the window background from the value colours.
TEST_P(MenuDefinitionsTest, PullDownsTakeTheirColoursFromTheScheme) {
  for (const PullDownCase& c : PullDownCases()) {
    SCOPED_TRACE(c.name);
    const PullDownMenu& menu = **c.menu;
    EXPECT_EQ(menu.FrameBack, toolkit::FrameBackColor);
    EXPECT_EQ(menu.FrameFore, toolkit::FrameForeColor);
    EXPECT_EQ(menu.ItemFore, toolkit::ItemForeColor);
    EXPECT_EQ(menu.MaskedFore, toolkit::MaskedForeColor);
    EXPECT_EQ(menu.HighBack, toolkit::HighBackColor);
    EXPECT_EQ(menu.HighFore, toolkit::HighForeColor);
    EXPECT_EQ(menu.ItemBack, toolkit::ListBackColor);
    EXPECT_EQ(menu.WindowBack, toolkit::ValueBackColor);
    EXPECT_EQ(menu.ValueFore, toolkit::ValueForeColor);
  }
}

// Expected state of one pick list, again holding the address of the global pointer. Row and column
// come in the order y, x here, the reverse of PullDownCase, so the numbers cannot be copied across
// unchanged.
struct PickListCase {
  const char* name;
  PickList* const* list;
  std::vector<std::string> items;
  int y, x;
  std::string title;
  const toolkit::ScreenBuffer* buffer;
  int frame_x2, frame_y2;
};

TEST_P(MenuDefinitionsTest, PickListsAreAsTabulated) {
  const std::vector<PickListCase> cases = {
      {"ColorList",
       &shell::ColorList,
       {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray", "DarkGray",
        "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"},
       13,
       1,
       "Choose Color",
       &shell::ColorBuffer,
       59,
       18},
      {"MaskList",
       &shell::MaskList,
       {"Only Odd", "Full Mask", "Only Even", "First Half", "Last Half"},
       13,
       13,
       "Set Menu Mask",
       &shell::ListBuffer,
       71,
       16},
  };
  for (const PickListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PickList& list = **c.list;
    EXPECT_EQ(Items(list), c.items);
    EXPECT_EQ(list.Columns, 4);
    EXPECT_EQ(list.Current, 1);
    EXPECT_EQ(list.Y, c.y);
    EXPECT_EQ(list.X, c.x);
    EXPECT_EQ(list.Title.view(), c.title);
    EXPECT_EQ(list.Buffer.bytes, c.buffer->bytes);
    // Integer division rounded up: 16 colours in 4 columns take 15 / 4 + 1 = 4 rows, and 5 masks
    // take 4 / 4 + 1 = 2.
    const int rows = (list.Count - 1) / list.Columns + 1;
    // Each column is 14 cells wide, with 2 more to reach the right edge: MaskList gives 13 + 56 +
    // 2 = 71. The bottom edge is 13 + 2 + 1 = 16.
    EXPECT_EQ(list.X + 14 * list.Columns + 2, c.frame_x2);
    EXPECT_EQ(list.Y + rows + 1, c.frame_y2);
    EXPECT_EQ(list.FrameBack, toolkit::FrameBackColor);
    EXPECT_EQ(list.FrameFore, toolkit::FrameForeColor);
    EXPECT_EQ(list.HighFore, toolkit::HighForeColor);
    EXPECT_EQ(list.HighBack, toolkit::HighBackColor);
    EXPECT_EQ(list.ItemBack, toolkit::ListBackColor);
    EXPECT_EQ(list.ItemFore, toolkit::ListForeColor);
  }
}

// The window borrows colours from several roles: its text has the item foreground on the highlight
// background. It also saves into ListBuffer, the buffer MaskList uses, so the two must not be open
// at once.
TEST_P(MenuDefinitionsTest, ProcedureWindowIsAsTabulated) {
  const toolkit::PopupWindow& window = *shell::ProcedureWindow;
  EXPECT_EQ(window.X, 5);
  EXPECT_EQ(window.Y, 6);
  EXPECT_EQ(window.Width, 70);
  EXPECT_EQ(window.Height, 13);
  EXPECT_EQ(window.X + window.Width + 1, 76);
  EXPECT_EQ(window.Y + window.Height + 1, 20);
  EXPECT_EQ(window.Title.view(), "User Input");
  EXPECT_EQ(window.FrameBack, toolkit::FrameBackColor);
  EXPECT_EQ(window.FrameFore, toolkit::FrameForeColor);
  EXPECT_EQ(window.TextFore, toolkit::ItemForeColor);
  EXPECT_EQ(window.TextBack, toolkit::HighBackColor);
  EXPECT_EQ(window.ExtraFore, toolkit::ValueForeColor);
  EXPECT_EQ(window.ExtraBack, toolkit::ValueBackColor);
  EXPECT_EQ(window.Buffer.bytes, shell::ListBuffer.bytes);
}

// Bytes needed to save a rectangle of the text screen, at two bytes for each character cell. The
// arguments include the frame; the overloads below add it.
std::size_t FrameBytes(int columns, int rows) {
  return static_cast<std::size_t>(2 * columns * rows);
}
std::size_t FrameBytes(const PullDownMenu& menu) {
  return FrameBytes(menu.Width + 2, menu.Count + 2);
}
// The frame runs from X to X + 14 * Columns + 2 inclusive, hence + 3 columns. The rows are the
// rounded-up item rows plus two frame lines, so ColorList needs 2 * 59 * 6 = 708 bytes.
std::size_t FrameBytes(const PickList& list) {
  return FrameBytes(14 * list.Columns + 3, (list.Count - 1) / list.Columns + 3);
}
std::size_t FrameBytes(const toolkit::PopupWindow& window) {
  return FrameBytes(window.Width + 2, window.Height + 2);
}

// Recomputes the space each object needs from its present size and checks it against both the
// expected figure and the buffer. DataEntryMenu fills MenuBuffer exactly, 2 * 30 * 11 = 660, so
// one more item would need 60 bytes that are not there.
TEST_P(MenuDefinitionsTest, BuffersHoldTheirLargestUsersFrame) {
  struct User {
    const char* name;
    const std::uint8_t* bytes;
    std::size_t needs;
    std::size_t tabulated;
  };
  // Groups a buffer with the objects that save into it. The buffer is held by reference, while the
  // users' pointers and sizes are read when the table is built, which is why the table sits inside
  // the test body.
  struct BufferCase {
    const char* name;
    const toolkit::ScreenBuffer& buffer;
    std::size_t size;
    std::vector<User> users;
  };
  const std::vector<BufferCase> cases = {
      {"MenuBuffer",
       shell::MenuBuffer,
       660,
       {{"ExecuteMenu", shell::ExecuteMenu->Buffer.bytes, FrameBytes(*shell::ExecuteMenu), 192},
        {"DataEntryMenu", shell::DataEntryMenu->Buffer.bytes, FrameBytes(*shell::DataEntryMenu),
         660}}},
      {"NumberBuffer",
       shell::NumberBuffer,
       500,
       {{"NumberMenu", shell::NumberMenu->Buffer.bytes, FrameBytes(*shell::NumberMenu), 440}}},
      {"FileMenuBuffer",
       shell::FileMenuBuffer,
       1000,
       {{"FileMenu", shell::FileMenu->Buffer.bytes, FrameBytes(*shell::FileMenu), 420}}},
      {"ColorBuffer",
       shell::ColorBuffer,
       1000,
       {{"ColorList", shell::ColorList->Buffer.bytes, FrameBytes(*shell::ColorList), 708}}},
      {"ListBuffer",
       shell::ListBuffer,
       2240,
       {{"MaskList", shell::MaskList->Buffer.bytes, FrameBytes(*shell::MaskList), 472},
        {"ProcedureWindow", shell::ProcedureWindow->Buffer.bytes,
         FrameBytes(*shell::ProcedureWindow), 2160}}},
  };
  for (const BufferCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.buffer.bytes, nullptr);
    EXPECT_EQ(c.buffer.size, c.size);
    for (const User& user : c.users) {
      SCOPED_TRACE(user.name);
      EXPECT_EQ(user.bytes, c.buffer.bytes);
      // Checked apart from the limit below, so a resized menu is noticed even while it still fits
      // its buffer.
      EXPECT_EQ(user.needs, user.tabulated);
      EXPECT_LE(user.needs, c.buffer.size);
    }
  }
}

// Objects open at the same moment must save into different buffers.
TEST_P(MenuDefinitionsTest, ObjectsOpenTogetherUseDifferentBuffers) {
  // Sharing is allowed between objects that are not open together, as with ExecuteMenu and
  // DataEntryMenu in MenuBuffer. A second open into a buffer still in use would overwrite the
  // saved screen, and closing the first object would then restore the wrong cells.
  const std::uint8_t* file_menu = shell::FileMenu->Buffer.bytes;
  const std::uint8_t* data_entry = shell::DataEntryMenu->Buffer.bytes;
  const std::uint8_t* execute = shell::ExecuteMenu->Buffer.bytes;
  const std::uint8_t* input = toolkit::UserInputWindow->Buffer.bytes;
  const std::uint8_t* message = toolkit::ErrorWindow->Buffer.bytes;
  const std::uint8_t* procedure = shell::ProcedureWindow->Buffer.bytes;
  EXPECT_NE(shell::ColorList->Buffer.bytes, file_menu);
  EXPECT_NE(shell::NumberMenu->Buffer.bytes, data_entry);
  EXPECT_NE(shell::MaskList->Buffer.bytes, data_entry);
  EXPECT_NE(input, file_menu);
  EXPECT_NE(input, data_entry);
  EXPECT_NE(toolkit::ConfirmMenu->Buffer.bytes, execute);
  EXPECT_NE(procedure, execute);
  EXPECT_NE(procedure, message);  // the error box opens over User Procedure #2
  for (const std::uint8_t* open_under_messages : std::vector<const std::uint8_t*>{
           file_menu, data_entry, execute, input, procedure, shell::ColorList->Buffer.bytes,
           shell::NumberMenu->Buffer.bytes, shell::MaskList->Buffer.bytes}) {
    EXPECT_NE(open_under_messages, message);
  }
}

TEST_P(MenuDefinitionsTest, DataEntryMenuStartsWithTheOddItemsSelectable) {
  PaintDistinctScreen();
  toolkit::OpenPullDown(*shell::DataEntryMenu);
  const Snapshot open = Snapshot::Take();
  for (int item = 1; item <= 9; ++item) {
    SCOPED_TRACE(item);
    const bool selectable = item % 2 == 1;
    // Item 1 is current and highlighted; the others show in their mask colour.
    if (item == 1) continue;
    // The menu starts at row 2, so item n stands on row 2 + n. The mask 0x0F keeps the foreground
    // half of the attribute and leaves the background out of the comparison.
    EXPECT_EQ(open.Attr(15, 2 + item) & 0x0F,
              selectable ? toolkit::ItemForeColor & 0x0F : toolkit::MaskedForeColor & 0x0F);
  }
  // Hot keys of masked items are deaf: T (String Var) and L (LongInt) only beep; I chooses.
  virt::PushText("TLI");
  EXPECT_EQ(toolkit::RunPullDown(*shell::DataEntryMenu), 5);
  EXPECT_EQ(virt::Tones(), (std::vector<virt::Tone>{BadBeepTone, BadBeepTone}));
  toolkit::ClosePullDown(*shell::DataEntryMenu);
}

// Entry 3 is blank at position 1, yet S must still return 1 without a tone; otherwise the user
// could not get back to Set Mask to choose another mask.
TEST_P(MenuDefinitionsTest, OnlyEvenKeepsSetMaskSelectable) {
  shell::DataEntryMenu->Mask = shell::MaskTableEntry(3);
  toolkit::OpenPullDown(*shell::DataEntryMenu);
  virt::PushText("S");
  EXPECT_EQ(toolkit::RunPullDown(*shell::DataEntryMenu), 1);
  virt::PushText("RT");  // Real Var #1 is masked now, String Var selectable
  EXPECT_EQ(toolkit::RunPullDown(*shell::DataEntryMenu), 2);
  // The single tone belongs to R, which names masked item 3; T then chooses item 2 in the same
  // run.
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>{BadBeepTone});
  toolkit::ClosePullDown(*shell::DataEntryMenu);
}

// The seven numbers share "@" as their hot key. The two Down keys first move the highlight away
// from item 1, so a result of 1 shows that the first match wins, not the highlighted item. The
// lower-case s then shows that hot keys ignore case.
TEST_P(MenuDefinitionsTest, AtSignChoosesTheFirstNumber) {
  toolkit::OpenPullDown(*shell::NumberMenu);
  virt::PushExtended(platform::scan::Down);
  virt::PushExtended(platform::scan::Down);
  virt::PushText("@");
  EXPECT_EQ(toolkit::RunPullDown(*shell::NumberMenu), 1);
  virt::PushText("s");
  EXPECT_EQ(toolkit::RunPullDown(*shell::NumberMenu), 8);
  toolkit::ClosePullDown(*shell::NumberMenu);
}

TEST_P(MenuDefinitionsTest, EightColoursMakeAFrameFourRowsHigh) {
  PaintDistinctScreen();
  const Snapshot before = Snapshot::Take();
  // Shortening Count before opening hides the later colours. Eight items in 4 columns make 2 rows,
  // so the frame spans rows 13 to 16 instead of ending at 18.
  shell::ColorList->Count = 8;
  toolkit::OpenPickList(*shell::ColorList);
  const Snapshot open = Snapshot::Take();
  EXPECT_NE(open.Text(13, 1, 59), before.Text(13, 1, 59));  // top line and title
  EXPECT_NE(open.Text(14).find("Black"), std::string::npos);
  EXPECT_NE(open.Text(15).find("LightGray"), std::string::npos);
  for (int y = 13; y <= 16; ++y) EXPECT_EQ(open.Text(y).find("DarkGray"), std::string::npos);
  EXPECT_NE(open.Text(16, 1, 59), before.Text(16, 1, 59));  // bottom line of the frame
  // The row just under the shorter frame must be untouched, which would fail if the height were
  // still taken from all sixteen colours.
  EXPECT_EQ(open.Text(17), before.Text(17));
  toolkit::ClosePickList(*shell::ColorList);
  EXPECT_TRUE(SameScreen(Snapshot::Take(), before));
}

// The first menu covers rows 2 to 12 and the second rows 13 to 22, each saving into its own
// buffer. Both are closed in reverse order of opening before the comparison, which covers the
// whole screen.
TEST_P(MenuDefinitionsTest, DataEntryThenNumbersClosedRestoreEveryCell) {
  PaintDistinctScreen();
  const Snapshot before = Snapshot::Take();
  toolkit::OpenPullDown(*shell::DataEntryMenu);
  toolkit::DrawEntryValues(*shell::DataEntryMenu);
  toolkit::OpenPullDown(*shell::NumberMenu);
  toolkit::DrawEntryValues(*shell::NumberMenu);
  const Snapshot both = Snapshot::Take();
  // The numbers menu stands below the data-entry menu, which stays visible above it.
  EXPECT_NE(both.Text(11).find("itch Var"), std::string::npos);
  // Item 8 of a menu starting at row 13 stands on row 21, and the frame's bottom line follows on
  // row 22.
  EXPECT_NE(both.Text(21).find("Set Special"), std::string::npos);
  EXPECT_NE(both.Text(22, 1, 22), before.Text(22, 1, 22));
  toolkit::ClosePullDown(*shell::NumberMenu);
  toolkit::ClosePullDown(*shell::DataEntryMenu);
  EXPECT_TRUE(SameScreen(Snapshot::Take(), before));
}

}  // namespace
}  // namespace velkarn::shell_test
