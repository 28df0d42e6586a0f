// A fresh start for every test: the virtual back end, the toolkit's globals, InitToolkit and the
// colour scheme of the chosen display; plus snapshots of the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/virtual/virtual_backend.h"
#include "toolkit/reset_toolkit_globals.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/toolkit_init.h"

namespace toolkit_test {

namespace virt = platform::virt;

// Every cell (character and attribute), the output window and the cursor.
struct ScreenState {
  std::vector<std::uint8_t> cells;
  platform::OutputWindow window;
  std::uint8_t cursor_column;
  std::uint8_t cursor_row;

  static ScreenState Take() {
    const std::uint8_t* memory = platform::CellMemory();
    return ScreenState{std::vector<std::uint8_t>(memory, memory + platform::CellMemorySize),
                       platform::GetOutputWindow(), platform::CursorColumn(),
                       platform::CursorRow()};
  }
  bool operator==(const ScreenState& other) const {
    return cells == other.cells && window.x1 == other.window.x1 &&
           window.y1 == other.window.y1 && window.x2 == other.window.x2 &&
           window.y2 == other.window.y2 && cursor_column == other.cursor_column &&
           cursor_row == other.cursor_row;
  }
  // Names the state by its window, cursor and first cells in a failure message.
  friend void PrintTo(const ScreenState& state, std::ostream* out) {
    *out << "window (" << int(state.window.x1) << "," << int(state.window.y1) << ")-("
         << int(state.window.x2) << "," << int(state.window.y2) << "), cursor ("
         << int(state.cursor_column) << "," << int(state.cursor_row) << "), cells hash "
         << std::hash<std::string_view>{}(std::string_view(
                reinterpret_cast<const char*>(state.cells.data()), state.cells.size()));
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

class ToolkitTest : public ::testing::Test {
 protected:
  void StartUp(std::uint8_t video_mode) {
    virt::Reset();
    virt::SetVideoMode(video_mode);
    toolkit::ResetToolkitGlobals();
    toolkit::InitToolkit();
    toolkit::ChooseColorScheme();
  }
  void SetUp() override { StartUp(3); }
};

}  // namespace toolkit_test
