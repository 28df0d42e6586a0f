// The demonstration program's start-up up to its menus, on the virtual back end, in either kind
// of display; and what the screen showed while the program waited for a key.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/virtual/virtual_backend.h"
#include "shell/global_defaults.h"
#include "shell/menu_definitions.h"
#include "shell/value_lists.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/reset_toolkit_globals.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/toolkit_init.h"
#include "platform/virtual/watching_backend.h"
#include "tests/shell/program_start.h"

namespace shell_test {

namespace virt = platform::virt;

inline constexpr std::uint8_t ColourDisplay = 3;
inline constexpr std::uint8_t MonochromeDisplay = 7;

inline const virt::Tone BadBeepTone{200, 150};

inline std::uint8_t Attribute(std::uint8_t fore, std::uint8_t back, bool blink = false) {
  return static_cast<std::uint8_t>((blink ? 0x80 : 0) | (back & 7) << 4 | (fore & 15));
}

// The cells, the output window and the cursor at one moment.
struct Snapshot {
  std::vector<std::uint8_t> cells;
  platform::OutputWindow window;
  platform::ScreenCursor cursor;
  std::uint8_t cursor_column;  // relative to the output window
  std::uint8_t cursor_row;

  static Snapshot Take() {
    const std::uint8_t* memory = platform::CellMemory();
    return Snapshot{std::vector<std::uint8_t>(memory, memory + platform::CellMemorySize),
                    platform::GetOutputWindow(), platform::GetScreenCursor(),
                    platform::CursorColumn(), platform::CursorRow()};
  }
  std::uint8_t Char(int x, int y) const { return cells[Offset(x, y)]; }
  std::uint8_t Attr(int x, int y) const { return cells[Offset(x, y) + 1]; }
  // Columns x1..x2 of row y as their character bytes.
  std::string Text(int y, int x1 = 1, int x2 = platform::ScreenColumns) const {
    std::string text;
    for (int x = x1; x <= x2; ++x) text.push_back(static_cast<char>(Char(x, y)));
    return text;
  }
  // Whether every cell of columns x1..x2 of row y has attribute `attr`.
  bool AllAttr(int y, int x1, int x2, std::uint8_t attr) const {
    for (int x = x1; x <= x2; ++x) {
      if (Attr(x, y) != attr) return false;
    }
    return true;
  }
  bool SameScreenAs(const Snapshot& other) const {
    return cells == other.cells && window.x1 == other.window.x1 && window.y1 == other.window.y1 &&
           window.x2 == other.window.x2 && window.y2 == other.window.y2 &&
           cursor_column == other.cursor_column && cursor_row == other.cursor_row;
  }

 private:
  static std::size_t Offset(int x, int y) {
    return static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
  }
};

// Fills every cell with its own character and attribute, so a cell out of place shows.
inline void PaintDistinctScreen() {
  std::uint8_t* memory = platform::CellMemory();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      std::uint8_t* cell = memory + (y - 1) * platform::RowStride + (x - 1) * 2;
      cell[0] = static_cast<std::uint8_t>('!' + (x + y * 7) % 90);
      cell[1] = static_cast<std::uint8_t>(x * 3 + y);
    }
  }
}

// Passes everything on to the installed back end and takes a snapshot at every key read, so a
// test sees what the program showed while it waited.
class KeyReadRecorder : public platform::virt::WatchingBackend {
 public:
  std::vector<Snapshot> at_key;

 private:
  void BeforeKeyRead() override { at_key.push_back(Snapshot::Take()); }
};

// Runs every test of a suite once on a colour and once on a monochrome display.
class ShellTest : public ::testing::TestWithParam<std::uint8_t> {
 protected:
  void SetUp() override { StartProgram(GetParam()); }
};

inline std::string DisplayName(const ::testing::TestParamInfo<std::uint8_t>& info) {
  return info.param == MonochromeDisplay ? "Monochrome" : "Colour";
}

#define SHELL_TEST_ON_BOTH_DISPLAYS(Suite)                                                   \
  INSTANTIATE_TEST_SUITE_P(Displays, Suite,                                                  \
                           ::testing::Values(shell_test::ColourDisplay,                      \
                                             shell_test::MonochromeDisplay),                 \
                           shell_test::DisplayName)

}  // namespace shell_test
