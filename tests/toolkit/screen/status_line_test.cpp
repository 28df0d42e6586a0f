#include "toolkit/screen/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/screen/read_command.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;
namespace scan = platform::scan;

class StatusLineTest : public ToolkitTest {};

// A to-do program's line: keys of its own, a key name without a label, and the toolkit's F10.
StatusLine ToDoLine() {
  StatusLine line;
  line.Items = {
      {"Ins", "Add", platform::ExtendedKey(scan::Ins)},
      {"Del", "Delete", platform::ExtendedKey(scan::Del)},
      {"Space", "Done", platform::CharKey(' ')},
      {"F2", "Save", platform::ExtendedKey(scan::F2)},
      {"Esc", "", platform::CharKey(27)},
      {"F10", "Main Menu", platform::ExtendedKey(scan::F10)},
  };
  return line;
}

const std::string ToDoText = "Ins-Add  Del-Delete  Space-Done  F2-Save  Esc  F10-Main Menu";

// The row is drawn whole in the line's attribute, cut at the screen's edge, and nothing else on
// the screen, the cursor or the colour moves: even the last row's last cell does not scroll.
TEST_F(StatusLineTest, DrawsItsRowAndNothingElse) {
  const struct {
    const char* name;
    int row, x;
    bool long_items;
    std::string text;  // the row's 80 cells
  } cases[] = {
      {"last row", 25, 1, false, ToDoText + std::string(80 - ToDoText.size(), ' ')},
      {"indented on the top row", 1, 4, false,
       "   " + ToDoText + std::string(77 - ToDoText.size(), ' ')},
      {"cut at the screen's edge", 25, 30, true,
       std::string(29, ' ') + (ToDoText + "  F3-Load the list from a file").substr(0, 51)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartUp(3);
    PaintDistinctScreen();
    platform::SetOutputWindow(10, 5, 40, 20);
    platform::MoveCursor(31, 16);
    platform::CurrentColor = 0x4E;
    StatusForeColor = 14;
    StatusBackColor = 1;
    const ScreenState before = ScreenState::Take();

    StatusLine line = ToDoLine();
    if (c.long_items) line.Items.push_back({"F3", "Load the list from a file", {}});
    line.Row = c.row;
    line.X = c.x;
    ApplyColorScheme(line);
    EXPECT_EQ(line.Attribute, 0x1E);
    DrawStatusLine(line);

    const ScreenState after = ScreenState::Take();
    EXPECT_EQ(after.Text(c.row), c.text);
    EXPECT_TRUE(after.AllAttr(c.row, 1, 80, 0x1E));
    for (int y = 1; y <= platform::ScreenRows; ++y) {
      if (y == c.row) continue;
      EXPECT_EQ(after.Text(y), before.Text(y)) << "row " << y;
      for (int x = 1; x <= platform::ScreenColumns; ++x) {
        ASSERT_EQ(after.Attr(x, y), before.Attr(x, y)) << x << "," << y;
      }
    }
    EXPECT_TRUE(after.window.x1 == before.window.x1 && after.window.y1 == before.window.y1 &&
                after.window.x2 == before.window.x2 && after.window.y2 == before.window.y2);
    EXPECT_EQ(after.cursor.x, before.cursor.x);
    EXPECT_EQ(after.cursor.y, before.cursor.y);
    EXPECT_EQ(platform::CurrentColor, 0x4E);
  }
}

// A click on an item's name, dash or label reads as its key, through ReadCommand as the
// toolkit's own labels do; a click beside them, on another row, or a wheel notch is passed over
// and the next key typed ('q') is read instead.
TEST_F(StatusLineTest, ClicksOnItsLabelsAreTheirKeys) {
  const struct {
    const char* name;
    int x, y;
    bool wheel;
    KeyCommand command;
    char key;
  } cases[] = {
      {"first cell of Ins-Add", 5, 25, false, cmdIns, '*'},
      {"last cell of Ins-Add", 11, 25, false, cmdIns, '*'},
      {"the gap after it", 12, 25, false, cmdChar, 'Q'},
      {"the dash of Del-Delete", 17, 25, false, cmdDel, '*'},
      {"Space-Done's label", 33, 25, false, cmdChar, ' '},
      {"F2-Save", 38, 25, false, cmdF2, '*'},
      {"a key name without a label", 47, 25, false, cmdEsc, '\x1b'},
      {"the toolkit's own F10 label", 55, 25, false, cmdF10, '*'},
      {"left of the first item", 4, 25, false, cmdChar, 'Q'},
      {"right of the last item", 70, 25, false, cmdChar, 'Q'},
      {"the row above", 5, 24, false, cmdChar, 'Q'},
      {"a wheel notch on a label", 38, 25, true, cmdChar, 'Q'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartUp(3);
    StatusLine line = ToDoLine();
    line.X = 5;
    DrawStatusLine(line);
    if (c.wheel) {
      virt::PushWheel(c.x, c.y, true);
    } else {
      virt::PushClick(c.x, c.y);
    }
    virt::PushText("q");
    char key = 0;
    const KeyCommand command = ReadCommand(
        key, [&](const MouseGesture& gesture) { return StatusLineKeyAt(line, gesture); });
    EXPECT_EQ(command, c.command);
    EXPECT_EQ(key, c.key);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
