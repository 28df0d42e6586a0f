// A presenter that looks only at the cells the console marked must send exactly what one
// comparing every cell sends, whatever the console did between two frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/console.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/presenter.h"

namespace velkarn::platform::terminal {
namespace {

// One console operation at random, with arguments that reach every edge: windows of any size,
// text that wraps and scrolls, the bottom-right cell, blanks over blanks, direct writes.
void RandomWrite(std::mt19937& random) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  CurrentColor = static_cast<std::uint8_t>(pick(0, 255));
  switch (pick(0, 8)) {
    case 0: {
      const int x1 = pick(1, ScreenColumns), y1 = pick(1, ScreenRows);
      SetOutputWindow(x1, y1, pick(x1, ScreenColumns), pick(y1, ScreenRows));
      break;
    }
    case 1:
      SetOutputWindow(1, 1, ScreenColumns, ScreenRows);
      MoveCursor(pick(1, ScreenColumns), pick(1, ScreenRows));
      break;
    case 2: {
      std::string text(static_cast<std::size_t>(pick(0, 200)), ' ');
      for (char& c : text) c = static_cast<char>(pick(0, 255));
      WriteText(text);
      break;
    }
    case 3:
      WriteCharInPlace(static_cast<std::uint8_t>(pick(0, 255)));
      break;
    case 4:
      WriteLine(std::string(static_cast<std::size_t>(pick(0, 3)), 'w'));
      break;
    case 5:
      ClearWindow();
      break;
    case 6:
      MoveCursor(pick(1, 40), pick(1, 3));
      ClearToEndOfLine();
      break;
    case 7: {
      // Straight into the cell memory, marked afterwards, as the screen-area restore does.
      const int x1 = pick(-2, ScreenColumns), y1 = pick(-2, ScreenRows);
      const int x2 = x1 + pick(0, 12), y2 = y1 + pick(0, 6);
      for (int y = std::max(y1, 1); y <= std::min(y2, ScreenRows); ++y) {
        for (int x = std::max(x1, 1); x <= std::min(x2, ScreenColumns); ++x) {
          std::uint8_t* cell = CellMemory() + (y - 1) * RowStride + (x - 1) * 2;
          cell[0] = static_cast<std::uint8_t>(pick(0, 255));
          cell[1] = static_cast<std::uint8_t>(pick(0, 1) != 0 ? cell[1] : pick(0, 255));
        }
      }
      MarkCellsChanged(x1, y1, x2, y2);
      break;
    }
    default:
      SetCursorShape(static_cast<std::uint8_t>(pick(0, 1) * 0x20), 7);
      break;
  }
}

TEST(PresenterTracking, FramesOfTheMarkedCellsEqualFramesOfEveryCell) {
  for (const char* term : {"xterm-256color", "xterm", "vt100"}) {
    SCOPED_TRACE(term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    for (const CharacterSet set : {CharacterSet::Utf8, CharacterSet::Ascii, CharacterSet::Latin1}) {
      const PresenterOptions options{.monochrome = false, .character_set = set};
      Presenter tracking(caps, options);
      Presenter comparing(caps, options);
      ResetConsole();
      std::mt19937 random(20240611);
      for (int frame = 0; frame < 400; ++frame) {
        for (int writes = frame % 4; writes >= 0; --writes) RandomWrite(random);
        const std::string tracked =
            tracking.Frame(CellMemory(), GetScreenCursor(), TakeChangedCells());
        const std::string compared = comparing.Frame(CellMemory(), GetScreenCursor());
        ASSERT_EQ(tracked, compared)
            << "frame " << frame << ", character set " << static_cast<int>(set);
        if (frame % 97 == 0) {
          tracking.Invalidate();
          comparing.Invalidate();
        }
      }
      EXPECT_EQ(tracking.Stats().cells_changed, comparing.Stats().cells_changed);
    }
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
