#include "platform/terminal/session_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/presenter.h"
#include "tests/support/e2e/emulator.h"

namespace velkarn::platform::terminal {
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
    Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Ascii);
    emulator.Feed(SetUpBytes(caps, TerminalReportsMouse(caps)));
    Presenter presenter(
        caps, PresenterOptions{.monochrome = false, .character_set = CharacterSet::Ascii});
    std::array<std::uint8_t, CellMemorySize> cells{};
    emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));
    cells[9 * RowStride + 9 * 2] = 0xC4;  // a horizontal line at 10,10
    cells[9 * RowStride + 9 * 2 + 1] = 0x07;
    emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));
    ASSERT_EQ(emulator.At(9, 9).ch, U'─');

    emulator.Feed(RestoreBytes(caps, TerminalReportsMouse(caps)));
    const VTermPos at = emulator.Cursor();
    ASSERT_LE(at.col, ScreenColumns - 3);
    emulator.Feed("lqk");
    EXPECT_EQ(emulator.At(at.row, at.col).ch, U'l');
    EXPECT_EQ(emulator.At(at.row, at.col + 1).ch, U'q');
    EXPECT_EQ(emulator.At(at.row, at.col + 2).ch, U'k');
  }
}

bool HasMouseModeByte(const std::string& bytes) {
  for (const char* mode : {"?1000", "?1002", "?1006", "?1003", "?1005", "?1015", "?9h", "?9l"}) {
    if (bytes.find(mode) != std::string::npos) return true;
  }
  return false;
}

// With mouse reports the set-up asks for them after everything else and the restore turns them
// off before anything else; without, not one mouse byte is in either.
TEST(SessionBytes, MouseReportsOnAtTheStartAndOffFirstInTheRestore) {
  for (const char* term : {"xterm-256color", "screen", "tmux-256color", "linux", "vt220"}) {
    SCOPED_TRACE(term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    const std::string set_up = caps.enter_ca_mode + caps.enable_alt_charset;
    EXPECT_EQ(SetUpBytes(caps, true), set_up + std::string(MouseReportsOn));
    EXPECT_EQ(SetUpBytes(caps, false), set_up);
    EXPECT_FALSE(HasMouseModeByte(SetUpBytes(caps, false)));

    const std::string restore = RestoreBytes(caps, false);
    EXPECT_FALSE(HasMouseModeByte(restore));
    EXPECT_EQ(RestoreBytes(caps, true), std::string(MouseReportsOff) + restore);
  }
  EXPECT_EQ(MouseReportsOn, "\x1b[?1000h\x1b[?1002h\x1b[?1006h");
  EXPECT_EQ(MouseReportsOff, "\x1b[?1006l\x1b[?1002l\x1b[?1000l");
}

}  // namespace
}  // namespace velkarn::platform::terminal
