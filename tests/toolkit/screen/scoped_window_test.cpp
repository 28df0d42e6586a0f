/*
 * Checks that a window tied to a C++ scope opens on construction and puts the screen back when the
 * scope ends, by a normal exit, an early close or an exception. The fixture paints a known screen,
 * and the tests compare a snapshot taken before the window opens with one taken after it is gone.
 * The shared count of open pop-ups and the pool's free bytes show whether a window left anything
 * behind.
 */
#include "toolkit/screen/scoped_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/core/memory_pool.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/open_popups.h"
#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::ScopedWindow;

class ScopedWindowTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    // A window smaller than the screen, with the cursor away from its corner, gives the tests a
    // starting state that differs from a full-screen default.
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
  }
};

// What a handler that shows a note on every call does: open, write, leave the scope.
void ShowNote() {
  ScopedWindow note(20, 8, 40, 3, "Note");
  platform::WriteText(" Saved.");
}

TEST_F(ScopedWindowTest, OpensInTheSchemeColoursAndItsScopePutsTheScreenBack) {
  const ScreenState before = ScreenState::Take();
  {
    ScopedWindow note(20, 8, 40, 3, "Note");
    EXPECT_TRUE(note.IsOpen());
    const ScreenState open = ScreenState::Take();
    EXPECT_EQ(open.Char(20, 8), 0xDA);
    // The frame adds one cell on each side: 20 + 40 + 1 = 61 and 8 + 3 + 1 = 12, so the interior
    // is 21..60 by 9..11.
    EXPECT_EQ(open.Char(61, 12), 0xD9);
    EXPECT_NE(open.Text(8, 20, 61).find("Note"), std::string::npos);
    EXPECT_EQ(open.Attr(20, 8), Attribute(toolkit::FrameForeColor, toolkit::FrameBackColor));
    EXPECT_EQ(open.Attr(30, 10), Attribute(toolkit::ListForeColor, toolkit::ListBackColor));
    const platform::OutputWindow interior = platform::GetOutputWindow();
    EXPECT_EQ(interior.x1, 21);
    EXPECT_EQ(interior.y1, 9);
    EXPECT_EQ(interior.x2, 60);
    EXPECT_EQ(interior.y2, 11);
    EXPECT_EQ(toolkit::open_popups_state.Count, 1u);
  }
  EXPECT_EQ(toolkit::open_popups_state.Count, 0u);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(ScopedWindowTest, ARecordGivesPlaceTitleAndColoursButNotItsBuffer) {
  toolkit::PopupWindow record{};
  record.X = 5;
  record.Y = 3;
  record.Width = 10;
  record.Height = 2;
  record.Title = "Ask";
  record.FrameFore = 14;
  record.FrameBack = 5;
  record.TextFore = 15;
  record.TextBack = 4;
  const ScreenState before = ScreenState::Take();
  const std::size_t free = platform::PoolFreeBytes();
  {
    ScopedWindow window(record);
    EXPECT_EQ(virt::AttrAt(5, 3), Attribute(14, 5));
    // The interior starts at 6, 4, so this cell shows the text colours while the corner at 5, 3
    // shows the frame's.
    EXPECT_EQ(virt::AttrAt(8, 4), Attribute(15, 4));
    EXPECT_EQ(window.Window().Title.view(), "Ask");
    EXPECT_EQ(record.Buffer.bytes, nullptr);  // the program's record is left as it was
  }
  EXPECT_EQ(platform::PoolFreeBytes(), free);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(ScopedWindowTest, CloseEarlyPutsTheScreenBackAndTheScopeThenLeavesItAlone) {
  const ScreenState before = ScreenState::Take();
  ScreenState drawn;
  {
    ScopedWindow note(20, 8, 40, 3);
    note.Close();
    EXPECT_FALSE(note.IsOpen());
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
    // The program draws where the window was; leaving the scope must not put old cells back.
    platform::MoveCursor(20, 6);
    // Places count from the restored output window at 3, 4, so 20, 6 is screen column 22, row 9,
    // inside the closed window's old area.
    platform::WriteText("drawn after the close");
    drawn = ScreenState::Take();
  }
  EXPECT_TRUE(SameScreen(ScreenState::Take(), drawn));
}

TEST_F(ScopedWindowTest, AnExceptionLeavingTheScopeClosesTheWindow) {
  const ScreenState before = ScreenState::Take();
  // The macro catches the exception outside the inner block, so unwinding has already destroyed
  // the window when the checks below run.
  EXPECT_THROW(
      {
        ScopedWindow note(20, 8, 40, 3, "Note");
        throw std::runtime_error("the save failed");
      },
      std::runtime_error);
  EXPECT_EQ(toolkit::open_popups_state.Count, 0u);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(ScopedWindowTest, TenThousandOpensTakeNothingFromThePool) {
  const ScreenState before = ScreenState::Take();
  const std::size_t free = platform::PoolFreeBytes();
  for (int open = 0; open < 10'000; ++open) {
    ShowNote();
    // Checked after each call, so a loss stops the loop at the first open that causes it.
    ASSERT_EQ(platform::PoolFreeBytes(), free) << "after open " << open;
  }
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

}  // namespace
}  // namespace velkarn::toolkit_test
