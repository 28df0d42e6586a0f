// Clicks and the wheel in pick lists, the file picker and the line editor: each gives the
// choice and the screen of the keys it stands for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "click_outcome.h"
#include "platform/base/mouse.h"
#include "platform/files/files.h"
#include "toolkit/input/file_picker.h"
#include "toolkit/input/line_editor.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit_fixture.h"
#include "working_directory.h"

namespace velkarn::toolkit_test {
namespace {

namespace fs = std::filesystem;
using platform::MouseButton;

// `count` items in three columns. With eleven or twelve: frame columns 10..54 and rows 5..10.
// Item k stands in row (k - 1) / 3 + 6, its cell from column 11 + 14 * ((k - 1) % 3); column 53
// is the blank last one. Of eleven, the cell after item 11 (columns 39..52 of row 9) is empty;
// twelve fill row 9, item 12 in columns 39..52.
toolkit::PickList ItemsInThreeColumns(int count) {
  toolkit::PickList list{};
  for (int k = 1; k <= count; ++k) list.Items[k - 1] = "Item " + std::to_string(k);
  list.Count = static_cast<std::int16_t>(count);
  list.Columns = 3;
  list.Current = 1;
  list.X = 10;
  list.Y = 5;
  list.Title = "List";
  list.Buffer = toolkit::NewScreenBuffer(2 * 45 * 6);
  toolkit::ApplyColorScheme(list);
  return list;
}

class InputClicksTest : public ToolkitTest {
 protected:
  RunOutcome RunList(const std::function<void()>& push, int count = 11) {
    StartUp(3);
    PaintDistinctScreen();
    toolkit::PickList list = ItemsInThreeColumns(count);
    toolkit::OpenPickList(list);
    push();
    const int result = toolkit::RunPickList(list);
    return {result, ScreenState::Take(), virt::Tones(), toolkit::command_state, virt::KeysLeft()};
  }
};

const ClickCase PickListCases[] = {
    {"CellIsChosen", [] { virt::PushClick(30, 7); }, "", "{Down}{Right}\r", 5},
    {"LastCellOfARow", [] { virt::PushClick(52, 8); }, "", "{Down}{Down}{Right}{Right}\r", 9},
    {"HighlightedCellIsChosen", [] { virt::PushClick(11, 6); }, "", "\r", 1},
    {"BlankLastColumnDoesNothing", [] { virt::PushClick(53, 7); }, "\x1b", "\x1b", 0},
    {"EmptyCellDoesNothing", [] { virt::PushClick(45, 9); }, "\x1b", "\x1b", 0},
    {"LastItemOfAPartlyFilledRow", [] { virt::PushClick(30, 9); }, "", "{End}\r", 11},
    {"LastCellOfTheLastItem", [] { virt::PushClick(38, 9); }, "", "{End}\r", 11},
    {"FirstCellPastTheLastItemDoesNothing", [] { virt::PushClick(39, 9); }, "\x1b", "\x1b", 0},
    {"FrameBelowTheLastItemDoesNothing", [] { virt::PushClick(30, 10); }, "\x1b", "\x1b", 0},
    {"FrameDoesNothing", [] { virt::PushClick(10, 7); }, "\x1b", "\x1b", 0},
    {"OutsideIsEsc", [] { virt::PushClick(70, 20); }, "", "\x1b", 0},
    {"ReleaseOnAnotherCellDoesNothing", [] { PushPressRelease(30, 7, 44, 7); }, "\x1b", "\x1b", 0},
    {"MiddleButtonDoesNothing", [] { PushButtonClick(MouseButton::Middle, 30, 7); }, "\x1b", "\x1b",
     0},
    {"WheelDownIsDown", [] { virt::PushWheel(30, 7, false); }, "\r", "{Down}\r", 4},
    {"WheelUpIsUp", [] { virt::PushWheel(70, 20, true); }, "\r", "{Up}\r", 10},
};

class PickListClickTest : public InputClicksTest,
                          public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PickListClickTest, ClickGivesTheChoiceAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const RunOutcome by_mouse = RunList([&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  const RunOutcome by_keys = RunList([&] { PushKeyScript(c.keys); });
  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
}

INSTANTIATE_TEST_SUITE_P(Clicks, PickListClickTest, ::testing::ValuesIn(PickListCases),
                         CaseName<ClickCase>);

// Twelve items: the last row full, item 12 in its last cell.
const ClickCase FullPickListCases[] = {
    {"LastItemIsChosen", [] { virt::PushClick(45, 9); }, "", "{End}\r", 12},
    {"FirstCellOfTheLastItem", [] { virt::PushClick(39, 9); }, "", "{End}\r", 12},
    {"LastCellOfTheLastItem", [] { virt::PushClick(52, 9); }, "", "{End}\r", 12},
    {"ItemAboveTheLastIsChosen", [] { virt::PushClick(45, 8); }, "", "{End}{Up}\r", 9},
    {"BlankColumnAfterTheLastItemDoesNothing", [] { virt::PushClick(53, 9); }, "\x1b", "\x1b", 0},
    {"FrameBelowTheLastItemDoesNothing", [] { virt::PushClick(45, 10); }, "\x1b", "\x1b", 0},
};

class FullPickListClickTest : public InputClicksTest,
                              public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FullPickListClickTest, ClickGivesTheChoiceAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const RunOutcome by_mouse = RunList(
      [&] {
        c.mouse();
        PushKeyScript(c.then);
      },
      12);
  const RunOutcome by_keys = RunList([&] { PushKeyScript(c.keys); }, 12);
  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
}

INSTANTIATE_TEST_SUITE_P(Clicks, FullPickListClickTest, ::testing::ValuesIn(FullPickListCases),
                         CaseName<ClickCase>);

// A click on an item chooses it, so a double click there chooses it once: its second click is
// dropped, and whatever the program shows after the choice (the list again, a window a click
// outside would close) does not take it. A second click after the interval, or on another cell,
// is a click of its own and comes to the next read.
class PickListDoubleClickTest : public InputClicksTest,
                                public ::testing::WithParamInterface<SecondClickCase> {};

TEST_P(PickListDoubleClickTest, ChoosesOnceAndDropsOnlyTheSecondClickOfTheDouble) {
  const SecondClickCase& c = GetParam();
  PaintDistinctScreen();
  toolkit::PickList list = ItemsInThreeColumns(11);
  virt::PushClick(30, 7);  // item 5
  virt::PushClick(c.x, c.y);
  virt::PushText("x");
  toolkit::OpenPickList(list);
  EXPECT_EQ(toolkit::RunPickList(list), 5);
  toolkit::ClosePickList(list);
  EXPECT_EQ(list.Current, 5);
  ExpectSecondClickThenKey(c);
}

const SecondClickCase SecondClicks[] = {
    {"AtOnceOnTheItem", 0, 30, 7, true},
    {"JustInTime", static_cast<unsigned>(toolkit::DoubleClickMs), 30, 7, true},
    {"TooLate", static_cast<unsigned>(toolkit::DoubleClickMs) + 1, 30, 7, false},
    {"OnTheNextCell", 0, 31, 7, false},
};

INSTANTIATE_TEST_SUITE_P(Clicks, PickListDoubleClickTest, ::testing::ValuesIn(SecondClicks),
                         CaseName<SecondClickCase>);

// A double click on an item of a list the program opens again at once (demoshell's colour list
// after a choice, a file picker run in a loop): the list opened again is not chosen from by the
// second click, and waits for the user.
TEST_F(InputClicksTest, ListOpenedAgainAfterADoubleClickWaitsForTheUser) {
  PaintDistinctScreen();
  toolkit::PickList list = ItemsInThreeColumns(11);
  virt::PushClick(30, 7);
  virt::PushClick(30, 7);
  PushKeyScript("{Right}\r");
  toolkit::OpenPickList(list);
  EXPECT_EQ(toolkit::RunPickList(list), 5);
  EXPECT_EQ(toolkit::RunPickList(list), 6);
  toolkit::ClosePickList(list);
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

// The file picker's list: its first cell empty, the names after it in one row 14 of cells from
// column 2.
class FilePickerClickTest : public InputClicksTest {
 protected:
  void SetUp() override {
    InputClicksTest::SetUp();
    platform::SetRootDirectory(root_.string());
    for (const char* file : {"A.TXT", "B.TXT", "C.TXT"}) std::ofstream{root_ / file};
  }
  void TearDown() override { platform::ResetFileSide(); }

  struct Picked {
    RunOutcome outcome;
    std::string file_name;
  };
  Picked Pick(const std::function<void()>& push) {
    StartUp(3);
    toolkit::SetUpToolkitMenus();
    toolkit::PendingCommand = toolkit::cmdNone;
    PaintDistinctScreen();
    push();
    toolkit::String<12> file_name;
    std::uint8_t code = 9;
    toolkit::PickFile(file_name, "*.TXT", "", code);
    return {{code, ScreenState::Take(), virt::Tones(), toolkit::command_state, virt::KeysLeft()},
            std::string(file_name.view())};
  }

  WorkingDirectory directory_{"file-clicks"};
  const fs::path root_ = directory_.Root();
};

TEST_F(FilePickerClickTest, ClickOnANameChoosesItAndOutsideLeaves) {
  const Picked by_mouse = Pick([] { virt::PushClick(40, 14); });
  const Picked by_keys = Pick([] { PushKeyScript("{Right}{Right}\r"); });
  EXPECT_EQ(by_mouse.outcome.result, toolkit::FileChosen);
  EXPECT_FALSE(by_mouse.file_name.empty());
  EXPECT_EQ(by_mouse.file_name, by_keys.file_name);
  EXPECT_TRUE(SameOutcome(by_mouse.outcome, by_keys.outcome));

  const Picked left_by_mouse = Pick([] { virt::PushClick(40, 20); });
  const Picked left_by_keys = Pick([] { PushKeyScript("\x1b"); });
  EXPECT_EQ(left_by_mouse.outcome.result, toolkit::FilePickLeft);
  EXPECT_TRUE(SameOutcome(left_by_mouse.outcome, left_by_keys.outcome));
}

// A listing of `names` files: the empty first cell, then up to 49 names, five cells to a row
// from row 14, cell c of a row in columns 2 + 14 * c .. 15 + 14 * c; column 72 is the blank last
// one and column 73 the frame.
struct LastNameCase {
  std::string_view name;
  int names;
  int x, y;  // the click
  std::string_view then;
  std::string_view keys;
  std::uint8_t code;
};

std::ostream& operator<<(std::ostream& out, const LastNameCase& c) { return out << c.name; }

const LastNameCase LastNameCases[] = {
    // Three names: four cells of row 14, the last in columns 44..57.
    {"LastOfAPartlyFilledRow", 3, 50, 14, "", "{End}\r", toolkit::FileChosen},
    {"LastCellOfTheLastName", 3, 57, 14, "", "{End}\r", toolkit::FileChosen},
    {"CellPastThePartlyFilledRowDoesNothing", 3, 58, 14, "\x1b", "\x1b", toolkit::FilePickLeft},
    // Four names fill row 14, the last in columns 58..71.
    {"LastOfAFullRow", 4, 71, 14, "", "{End}\r", toolkit::FileChosen},
    {"BlankColumnAfterAFullRowDoesNothing", 4, 72, 14, "\x1b", "\x1b", toolkit::FilePickLeft},
    // 48 names: rows 14..23, four cells of row 23.
    {"LastOfTheLongestPartlyFilledList", 48, 44, 23, "", "{End}\r", toolkit::FileChosen},
    {"CellPastTheLongestPartlyFilledListDoesNothing", 48, 58, 23, "\x1b", "\x1b",
     toolkit::FilePickLeft},
    // 49 names and more fill rows 14..23; the frame stands on row 24.
    {"LastOfAFullList", 49, 60, 23, "", "{End}\r", toolkit::FileChosen},
    {"LastListedOfMoreThanAListingTakes", 60, 60, 23, "", "{End}\r", toolkit::FileChosen},
    {"FrameBelowAFullListDoesNothing", 49, 60, 24, "\x1b", "\x1b", toolkit::FilePickLeft},
};

class FilePickerLastNameTest : public FilePickerClickTest,
                               public ::testing::WithParamInterface<LastNameCase> {};

TEST_P(FilePickerLastNameTest, ClickGivesTheNameAndScreenOfItsKeys) {
  const LastNameCase& c = GetParam();
  // A.TXT, B.TXT and C.TXT are there already.
  for (int i = 4; i <= c.names; ++i) {
    std::ofstream{root_ / ("N" + std::to_string(100 + i) + ".TXT")};
  }
  const Picked by_mouse = Pick([&] {
    virt::PushClick(c.x, c.y);
    PushKeyScript(c.then);
  });
  const Picked by_keys = Pick([&] { PushKeyScript(c.keys); });
  EXPECT_EQ(by_mouse.outcome.result, c.code);
  EXPECT_EQ(by_mouse.file_name.empty(), c.code != toolkit::FileChosen);
  EXPECT_EQ(by_mouse.file_name, by_keys.file_name);
  EXPECT_TRUE(SameOutcome(by_mouse.outcome, by_keys.outcome));
}

INSTANTIATE_TEST_SUITE_P(Clicks, FilePickerLastNameTest, ::testing::ValuesIn(LastNameCases),
                         CaseName<LastNameCase>);

// The field: columns 10..17 of row 5, holding "ABCD"; the status line on row 25.
constexpr int FieldColumn = 10;
constexpr int FieldRow = 5;

class LineEditorClickTest : public InputClicksTest,
                            public ::testing::WithParamInterface<ClickCase> {
 protected:
  struct Edited {
    RunOutcome outcome;
    std::string text;
  };
  Edited Edit(const std::function<void()>& push, int window_right = 60) {
    StartUp(3);
    PaintDistinctScreen();
    platform::MoveCursor(1, platform::ScreenRows);
    platform::WriteText("<Esc>-Cancel  F1-Help  F10-Main Menu");
    platform::SetOutputWindow(3, 2, window_right, 20);  // the field at window column 8, row 4
    platform::CurrentColor = 0x1E;
    platform::MoveCursor(FieldColumn - 2, FieldRow - 1);
    push();
    toolkit::String<80> result;
    std::uint8_t code = 9;
    toolkit::EditLine("ABCD", 8, result, code);
    return {{code, ScreenState::Take(), virt::Tones(), toolkit::command_state, virt::KeysLeft()},
            std::string(result.view())};
  }
};

const ClickCase LineEditorCases[] = {
    {"InsideTheTextMovesTheCursor", [] { virt::PushClick(12, 5); }, "X\r", "{Right}{Right}X\r", 0},
    {"PastTheTextStopsAfterIt", [] { virt::PushClick(16, 5); }, "X\r", "{End}X\r", 0},
    {"FirstCellStartsANewText",
     [] {
       virt::PushClick(13, 5);
       virt::PushClick(10, 5);
     },
     "X\r", "X\r", 0},
    {"LastCellOfTheField", [] { virt::PushClick(17, 5); }, "\r", "{End}\r", 0},
    {"PastTheFieldDoesNothing", [] { virt::PushClick(18, 5); }, "{Right}X\r", "{Right}X\r", 0},
    {"OtherRowDoesNothing", [] { virt::PushClick(12, 6); }, "{Right}X\r", "{Right}X\r", 0},
    {"WheelDoesNothing", [] { virt::PushWheel(12, 5, true); }, "\r", "\r", 0},
    {"StatusLineEscCancels", [] { virt::PushClick(8, 25); }, "", "\x1b", 2},
    {"StatusLineF10IsF10", [] { virt::PushClick(26, 25); }, "\r", "{F10}\r", 0},
};

TEST_P(LineEditorClickTest, ClickGivesTheTextAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const Edited by_mouse = Edit([&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  const Edited by_keys = Edit([&] { PushKeyScript(c.keys); });
  EXPECT_EQ(by_mouse.outcome.result, c.expected_result);
  EXPECT_EQ(by_mouse.text, by_keys.text);
  EXPECT_TRUE(SameOutcome(by_mouse.outcome, by_keys.outcome));
}

INSTANTIATE_TEST_SUITE_P(Clicks, LineEditorClickTest, ::testing::ValuesIn(LineEditorCases),
                         CaseName<ClickCase>);

// A window that ends in column 14 cuts the field to columns 10..14: the field's cells past the
// window are no part of it.
constexpr int NarrowWindowRight = 14;

const ClickCase NarrowWindowCases[] = {
    {"InsideTheTextMovesTheCursor", [] { virt::PushClick(12, 5); }, "X\r", "{Right}{Right}X\r", 0},
    {"LastCellInsideTheWindow", [] { virt::PushClick(14, 5); }, "X\r", "{End}X\r", 0},
    {"JustOutsideTheWindowDoesNothing", [] { virt::PushClick(15, 5); }, "{Right}X\r", "{Right}X\r",
     0},
    {"LastFieldCellOutsideTheWindowDoesNothing", [] { virt::PushClick(17, 5); }, "{Right}X\r",
     "{Right}X\r", 0},
};

class NarrowWindowLineEditorClickTest : public LineEditorClickTest {};

TEST_P(NarrowWindowLineEditorClickTest, ClickGivesTheTextAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const Edited by_mouse = Edit(
      [&] {
        c.mouse();
        PushKeyScript(c.then);
      },
      NarrowWindowRight);
  const Edited by_keys = Edit([&] { PushKeyScript(c.keys); }, NarrowWindowRight);
  EXPECT_EQ(by_mouse.outcome.result, c.expected_result);
  EXPECT_EQ(by_mouse.text, by_keys.text);
  EXPECT_TRUE(SameOutcome(by_mouse.outcome, by_keys.outcome));
}

INSTANTIATE_TEST_SUITE_P(Clicks, NarrowWindowLineEditorClickTest,
                         ::testing::ValuesIn(NarrowWindowCases), CaseName<ClickCase>);

TEST_F(InputClicksTest, ClickedCursorStaysAtTheClickedCellForTheNextKey) {
  StartUp(3);
  PaintDistinctScreen();
  platform::MoveCursor(FieldColumn, FieldRow);
  virt::PushClick(12, 5);
  PushKeyScript("X\r");
  toolkit::String<80> result;
  std::uint8_t code = 9;
  toolkit::EditLine("ABCD", 8, result, code);
  EXPECT_EQ(result, "ABXD");
  EXPECT_EQ(platform::CursorColumn(), 13);
}

}  // namespace
}  // namespace velkarn::toolkit_test
