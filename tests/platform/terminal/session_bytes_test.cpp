#include "platform/terminal/session_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/e2e/emulator.h"
#include "platform/terminal/presenter.h"

namespace platform::terminal {
namespace {

using emulation::Emulator;

// A frame that ends inside the line-drawing set, then the restore: what the shell writes next
// comes out as plain letters, also where the attribute reset keeps the line-drawing set (st,
// xterm-color).
TEST(SessionBytes, AfterTheRestoreTheShellWritesPlainLetters) {
  for (const char* term : {"xterm", "screen", "linux", "vt100", "st-256color", "xterm-color"}) {
    SCOPED_TRACE(term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    Emulator emulator(ScreenRows, ScreenColumns, false);
    emulator.Feed(SetUpBytes(caps));
    Presenter presenter(caps, PresenterOptions{.monochrome = false, .utf8 = false});
    std::array<std::uint8_t, CellMemorySize> cells{};
    emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));
    cells[9 * RowStride + 9 * 2] = 0xC4;  // a horizontal line at 10,10
    cells[9 * RowStride + 9 * 2 + 1] = 0x07;
    emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));
    ASSERT_EQ(emulator.At(9, 9).ch, U'─');

    emulator.Feed(RestoreBytes(caps));
    const VTermPos at = emulator.Cursor();
    ASSERT_LE(at.col, ScreenColumns - 3);
    emulator.Feed("lqk");
    EXPECT_EQ(emulator.At(at.row, at.col).ch, U'l');
    EXPECT_EQ(emulator.At(at.row, at.col + 1).ch, U'q');
    EXPECT_EQ(emulator.At(at.row, at.col + 2).ch, U'k');
  }
}

}  // namespace
}  // namespace platform::terminal
