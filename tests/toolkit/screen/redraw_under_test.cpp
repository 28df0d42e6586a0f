#include "toolkit/screen/redraw_under.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/core/console.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/reset_toolkit_globals.h"
#include "toolkit/screen/open_popups.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/toolkit_state.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::PopupStackCapacity;
using toolkit::RedrawResult;
using toolkit::RedrawUnderPopups;

// The program's new screen, painting number `seed`: no cell of it has a character of
// PaintDistinctScreen's (those lie in 21h..7Ah), and two paintings differ in every cell.
std::uint8_t NewChar(int x, int y, int seed) {
  return static_cast<std::uint8_t>(0x80 + (x + 3 * y + 17 * seed) % 100);
}
std::uint8_t NewAttr(int x, int y, int seed) {
  return static_cast<std::uint8_t>((x * 5 + y * 11 + seed) & 0x7F);
}

std::vector<std::uint8_t> NewScreen(int seed) {
  std::vector<std::uint8_t> cells(platform::CellMemorySize);
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      const std::size_t at = static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
      cells[at] = NewChar(x, y, seed);
      cells[at + 1] = NewAttr(x, y, seed);
    }
  }
  return cells;
}

// Draws painting `seed` through the console, cell by cell at window-relative places: it lands
// where NewScreen says only when the output window is the whole screen.
void PaintNewScreen(int seed) {
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      platform::MoveCursor(x, y);
      platform::CurrentColor = NewAttr(x, y, seed);
      platform::WriteCharInPlace(NewChar(x, y, seed));
    }
  }
}

// A pop-up of a test: a window of Width x Height inside, or a pull-down of Height items.
enum class Kind { Window, PullDown };
struct PopupSpec {
  Kind kind;
  std::uint8_t x, y, width, height;
  // The frame's cells; every pop-up of these tests stands wholly on the screen.
  bool Covers(int cx, int cy) const {
    return cx >= x && cx <= x + width + 1 && cy >= y && cy <= y + height + 1;
  }
};

// The pop-ups a test opens, kept by place in the order of opening.
class Popups {
 public:
  void Open(const PopupSpec& spec) {
    specs_.push_back(spec);
    if (spec.kind == Kind::Window) {
      toolkit::PopupWindow& window = windows_.emplace_back();
      window.X = spec.x;
      window.Y = spec.y;
      window.Width = spec.width;
      window.Height = spec.height;
      window.Title = "Form";
      window.Buffer = toolkit::NewScreenBuffer(2 * (spec.width + 2) * (spec.height + 2));
      window.FrameBack = 5;
      window.FrameFore = 14;
      window.TextFore = 15;
      window.TextBack = 4;
      toolkit::OpenWindow(window);
      platform::WriteText("Name: Anna Berg");
    } else {
      toolkit::PullDownMenu& menu = menus_.emplace_back();
      for (std::uint8_t i = 0; i < spec.height; ++i) menu.Items[i] = "Item";
      menu.Count = spec.height;
      menu.Current = 1;
      menu.X = spec.x;
      menu.Y = spec.y;
      menu.Width = spec.width;
      menu.ItemWidth = static_cast<std::uint8_t>(spec.width - 2);
      menu.Title = "Edit";
      menu.Buffer = toolkit::NewScreenBuffer(2 * (spec.width + 2) * (spec.height + 2));
      menu.FrameBack = 1;
      menu.FrameFore = 14;
      menu.ItemFore = 7;
      menu.HighBack = 2;
      menu.HighFore = 15;
      menu.ItemBack = 3;
      menu.WindowBack = 3;
      toolkit::OpenPullDown(menu);
    }
    index_.push_back(spec.kind == Kind::Window ? windows_.size() - 1 : menus_.size() - 1);
    open_.push_back(true);
  }

  // Closes the i-th pop-up opened.
  void Close(std::size_t i) {
    if (specs_[i].kind == Kind::Window) {
      toolkit::CloseWindow(windows_[index_[i]]);
    } else {
      toolkit::ClosePullDown(menus_[index_[i]]);
    }
    open_[i] = false;
  }

  // Whether a pop-up still open covers the cell.
  bool OpenOneCovers(int x, int y) const {
    for (std::size_t i = 0; i < specs_.size(); ++i) {
      if (open_[i] && specs_[i].Covers(x, y)) return true;
    }
    return false;
  }

 private:
  std::vector<PopupSpec> specs_;
  std::vector<std::size_t> index_;
  std::vector<bool> open_;
  std::deque<toolkit::PopupWindow> windows_;
  std::deque<toolkit::PullDownMenu> menus_;
};

// `drawn`, with the cells where `keep` holds taken from `before`.
std::vector<std::uint8_t> Combined(const std::vector<std::uint8_t>& before,
                                   const std::vector<std::uint8_t>& drawn,
                                   const std::function<bool(int, int)>& keep) {
  std::vector<std::uint8_t> cells = drawn;
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      if (!keep(x, y)) continue;
      const std::size_t at = static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
      cells[at] = before[at];
      cells[at + 1] = before[at + 1];
    }
  }
  return cells;
}

// The screen as it must show while the pop-ups are open: their cells from `before`, every other
// cell from `drawn`.
std::vector<std::uint8_t> WhileOpen(const Popups& popups, const std::vector<std::uint8_t>& before,
                                    const std::vector<std::uint8_t>& drawn) {
  return Combined(before, drawn, [&](int x, int y) { return popups.OpenOneCovers(x, y); });
}

std::vector<std::uint8_t> Cells() { return ScreenState::Take().cells; }

bool NoPopupOpen() { return toolkit::open_popups_state == toolkit::OpenPopupsState{}; }

class RedrawUnderPopupsTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    program_screen_ = Cells();
  }

  // The screen the program had before any pop-up opened.
  std::vector<std::uint8_t> program_screen_;
  Popups popups_;
};

// Pop-ups opened in order, and the order they close in after the redraw.
struct StackCase {
  std::string_view name;
  std::vector<PopupSpec> opened;
  std::vector<std::size_t> close_order;
};

void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class RedrawStackTest : public RedrawUnderPopupsTest,
                        public ::testing::WithParamInterface<StackCase> {};

// `draw` finds the screen as it lay under every pop-up, in the whole screen as its window; the
// pop-ups then show what they showed before while every other cell shows the new drawing, and
// once all are closed the screen is the new drawing, cell for cell.
TEST_P(RedrawStackTest, DrawSeesTheScreenUnderThemAndClosingShowsTheNewDrawing) {
  const StackCase& c = GetParam();
  for (const PopupSpec& spec : c.opened) popups_.Open(spec);
  const std::vector<std::uint8_t> before = Cells();

  std::vector<std::uint8_t> under;
  platform::OutputWindow window_in_draw{};
  const RedrawResult result = RedrawUnderPopups([&] {
    under = Cells();
    window_in_draw = platform::GetOutputWindow();
    PaintNewScreen(1);
  });

  EXPECT_EQ(result, RedrawResult::Redrawn);
  EXPECT_TRUE(SameCells(under, program_screen_)) << "what draw found under the pop-ups";
  EXPECT_EQ(window_in_draw.x1, 1);
  EXPECT_EQ(window_in_draw.y1, 1);
  EXPECT_EQ(window_in_draw.x2, platform::ScreenColumns);
  EXPECT_EQ(window_in_draw.y2, platform::ScreenRows);
  EXPECT_TRUE(SameCells(Cells(), WhileOpen(popups_, before, NewScreen(1))))
      << "the pop-ups as before, the rest new";

  for (const std::size_t i : c.close_order) popups_.Close(i);
  EXPECT_TRUE(SameCells(Cells(), NewScreen(1))) << "after closing every pop-up";
  EXPECT_TRUE(NoPopupOpen());
}

const PopupSpec FormWindow{Kind::Window, 20, 5, 30, 6};
const PopupSpec EditPullDown{Kind::PullDown, 10, 4, 16, 3};

INSTANTIATE_TEST_SUITE_P(
    Stacks, RedrawStackTest,
    ::testing::Values(StackCase{"OneWindow", {FormWindow}, {0}},
                      StackCase{"OnePullDown", {EditPullDown}, {0}},
                      StackCase{"WindowOverAPullDown", {EditPullDown, FormWindow}, {1, 0}},
                      StackCase{"PullDownOverAWindow", {FormWindow, EditPullDown}, {1, 0}},
                      // Apart from each other, the bottom one may close first.
                      StackCase{"TwoApartClosedBottomFirst",
                                {EditPullDown, PopupSpec{Kind::Window, 40, 15, 20, 4}},
                                {0, 1}},
                      StackCase{"ThreeStacked",
                                {EditPullDown, FormWindow, PopupSpec{Kind::Window, 30, 8, 30, 8}},
                                {2, 1, 0}}),
    CaseName<StackCase>);

// An area closed from the middle of the list is off it: what lay under it takes the new drawing
// at once, and the ones left still come and go as they should.
TEST_F(RedrawUnderPopupsTest, AnAreaClosedOutOfOrderIsNoLongerTakenOff) {
  popups_.Open(EditPullDown);
  popups_.Open(PopupSpec{Kind::Window, 50, 16, 20, 4});  // apart from the other two
  popups_.Open(FormWindow);
  popups_.Close(1);
  const std::vector<std::uint8_t> before = Cells();

  EXPECT_EQ(RedrawUnderPopups([] { PaintNewScreen(1); }), RedrawResult::Redrawn);
  EXPECT_TRUE(SameCells(Cells(), WhileOpen(popups_, before, NewScreen(1))));

  popups_.Close(2);
  popups_.Close(0);
  EXPECT_TRUE(SameCells(Cells(), NewScreen(1)));
  EXPECT_TRUE(NoPopupOpen());
}

// What `draw` may do besides painting: the result is the same as a plain painting.
struct DrawCase {
  std::string_view name;
  std::function<void()> draw;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class RedrawDrawTest : public RedrawUnderPopupsTest,
                       public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RedrawDrawTest, DrawingThatOpensOrRedrawsItselfLeavesThePopupsAsTheyWere) {
  popups_.Open(EditPullDown);
  popups_.Open(FormWindow);
  const std::vector<std::uint8_t> before = Cells();

  EXPECT_EQ(RedrawUnderPopups(GetParam().draw), RedrawResult::Redrawn);
  EXPECT_TRUE(SameCells(Cells(), WhileOpen(popups_, before, NewScreen(1))));

  popups_.Close(1);
  popups_.Close(0);
  EXPECT_TRUE(SameCells(Cells(), NewScreen(1)));
  EXPECT_TRUE(NoPopupOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, RedrawDrawTest,
    ::testing::Values(DrawCase{"PaintsOnly", [] { PaintNewScreen(1); }},
                      // Inside `draw` no pop-up is open: the inner call paints the bare screen.
                      DrawCase{"PaintsThroughANestedRedraw",
                               [] {
                                 EXPECT_EQ(RedrawUnderPopups([] { PaintNewScreen(1); }),
                                           RedrawResult::Redrawn);
                               }},
                      DrawCase{"PaintsThenOpensAndClosesAWindowOfItsOwn",
                               [] {
                                 toolkit::PopupWindow note{};
                                 note.X = 12;
                                 note.Y = 5;
                                 note.Width = 20;
                                 note.Height = 2;
                                 note.Buffer = toolkit::NewScreenBuffer(2 * 22 * 4);
                                 PaintNewScreen(1);
                                 toolkit::OpenWindow(note);
                                 toolkit::CloseWindow(note);
                               }}),
    CaseName<DrawCase>);

// A pop-up `draw` leaves open is one of the open ones afterwards: the next redraw takes it off
// and puts it back with the others.
TEST_F(RedrawUnderPopupsTest, APopupThatDrawLeavesOpenCountsAsOpenAfterwards) {
  popups_.Open(EditPullDown);
  const PopupSpec note{Kind::Window, 45, 14, 20, 3};  // apart from the pull-down
  RedrawUnderPopups([&] {
    PaintNewScreen(1);
    popups_.Open(note);
  });
  const std::vector<std::uint8_t> before = Cells();

  EXPECT_EQ(RedrawUnderPopups([] { PaintNewScreen(2); }), RedrawResult::Redrawn);
  EXPECT_TRUE(SameCells(Cells(), WhileOpen(popups_, before, NewScreen(2))));
  popups_.Close(1);
  popups_.Close(0);
  EXPECT_TRUE(SameCells(Cells(), NewScreen(2)));
}

// The output window, the cursor's place, shape and visibility, and CurrentColor are back as
// they were, whatever `draw` did to them; and no present happened in between.
struct ConsoleCase {
  std::string_view name;
  std::uint8_t cursor_start, cursor_end;  // the shape before; `draw` sets the other one
  std::uint8_t color;
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class RedrawConsoleTest : public RedrawUnderPopupsTest,
                          public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(RedrawConsoleTest, WindowCursorAndColourAreKeptAndNothingIsPresented) {
  const ConsoleCase& c = GetParam();
  popups_.Open(EditPullDown);
  popups_.Open(FormWindow);
  platform::MoveCursor(4, 3);
  platform::SetCursorShape(c.cursor_start, c.cursor_end);
  platform::CurrentColor = c.color;
  const ScreenState before = ScreenState::Take();
  const platform::CursorShape shape = platform::GetCursorShape();
  const std::uint64_t presents = virt::PresentCount();

  RedrawUnderPopups([&] {
    PaintNewScreen(1);
    platform::SetOutputWindow(2, 2, 9, 9);
    platform::MoveCursor(3, 3);
    platform::SetCursorShape(c.cursor_start == 0x20 ? 6 : 0x20, c.cursor_start == 0x20 ? 7 : 0);
    platform::CurrentColor = static_cast<std::uint8_t>(~c.color);
  });

  const ScreenState after = ScreenState::Take();
  EXPECT_EQ(after.window.x1, before.window.x1);
  EXPECT_EQ(after.window.y1, before.window.y1);
  EXPECT_EQ(after.window.x2, before.window.x2);
  EXPECT_EQ(after.window.y2, before.window.y2);
  EXPECT_EQ(after.cursor_column, before.cursor_column);
  EXPECT_EQ(after.cursor_row, before.cursor_row);
  EXPECT_EQ(after.cursor.x, before.cursor.x);
  EXPECT_EQ(after.cursor.y, before.cursor.y);
  EXPECT_EQ(after.cursor.visible, before.cursor.visible);
  EXPECT_EQ(platform::GetCursorShape().start_line, shape.start_line);
  EXPECT_EQ(platform::GetCursorShape().end_line, shape.end_line);
  EXPECT_EQ(platform::CurrentColor, c.color);
  EXPECT_EQ(virt::PresentCount(), presents);
}

INSTANTIATE_TEST_SUITE_P(Cursors, RedrawConsoleTest,
                         ::testing::Values(ConsoleCase{"VisibleCursor", 6, 7, 0x1E},
                                           ConsoleCase{"HiddenCursor", 0x20, 0, 0x4F}),
                         CaseName<ConsoleCase>);

// Past the capacity the areas opened last are not on the list: while one of them is open the
// redraw does nothing at all, and once they are closed it works again.
struct CapacityCase {
  std::string_view name;
  std::size_t opened;
  std::size_t closed_before;  // the last ones opened, closed before the redraw
  RedrawResult result;
};

void PrintTo(const CapacityCase& c, std::ostream* out) { *out << c.name; }

class RedrawCapacityTest : public RedrawUnderPopupsTest,
                           public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(RedrawCapacityTest, PastTheCapacityNothingIsRedrawnUntilTheExtraOnesClose) {
  const CapacityCase& c = GetParam();
  // Small windows side by side, eight to a band of rows.
  for (std::size_t i = 0; i < c.opened; ++i) {
    popups_.Open(PopupSpec{Kind::Window, static_cast<std::uint8_t>(1 + (i % 8) * 10),
                           static_cast<std::uint8_t>(1 + (i / 8) * 5), 6, 2});
  }
  for (std::size_t i = 0; i < c.closed_before; ++i) popups_.Close(c.opened - 1 - i);
  const std::vector<std::uint8_t> before = Cells();

  bool drawn = false;
  EXPECT_EQ(RedrawUnderPopups([&] {
              drawn = true;
              PaintNewScreen(1);
            }),
            c.result);

  if (c.result == RedrawResult::TooManyPopups) {
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(SameCells(Cells(), before));
    return;
  }
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(SameCells(Cells(), WhileOpen(popups_, before, NewScreen(1))));
  for (std::size_t i = c.opened - c.closed_before; i-- > 0;) popups_.Close(i);
  EXPECT_TRUE(SameCells(Cells(), NewScreen(1)));
  EXPECT_TRUE(NoPopupOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Capacity, RedrawCapacityTest,
    ::testing::Values(
        CapacityCase{"AsManyAsItHolds", PopupStackCapacity, 0, RedrawResult::Redrawn},
        CapacityCase{"OneMore", PopupStackCapacity + 1, 0, RedrawResult::TooManyPopups},
        CapacityCase{"ThreeMoreTwoClosed", PopupStackCapacity + 3, 2, RedrawResult::TooManyPopups},
        CapacityCase{"ThreeMoreAllClosed", PopupStackCapacity + 3, 3, RedrawResult::Redrawn}),
    CaseName<CapacityCase>);

// A window opened while SuppressWindows is set was never drawn: the cells where it would stand
// take the new drawing like any other.
TEST_F(RedrawUnderPopupsTest, AWindowOpenedWhileSuppressedIsNotTakenOff) {
  const PopupSpec suppressed{Kind::Window, 45, 14, 20, 3};
  toolkit::SuppressWindows = true;
  popups_.Open(suppressed);
  toolkit::SuppressWindows = false;
  popups_.Open(EditPullDown);
  const std::vector<std::uint8_t> before = Cells();

  RedrawUnderPopups([] { PaintNewScreen(1); });

  const std::vector<std::uint8_t> expected =
      Combined(before, NewScreen(1), [](int x, int y) { return EditPullDown.Covers(x, y); });
  EXPECT_TRUE(SameCells(Cells(), expected));
}

// The reset forgets every open area, even ones past the capacity: afterwards `draw` paints a
// bare screen and nothing is put back over it.
TEST_F(RedrawUnderPopupsTest, ResetForgetsTheOpenAreas) {
  for (std::size_t i = 0; i <= PopupStackCapacity; ++i) {
    popups_.Open(PopupSpec{Kind::Window, static_cast<std::uint8_t>(1 + (i % 8) * 10),
                           static_cast<std::uint8_t>(1 + (i / 8) * 5), 6, 2});
  }
  ASSERT_FALSE(NoPopupOpen());

  toolkit::ResetToolkitGlobals();

  EXPECT_TRUE(toolkit::toolkit_state == toolkit::ToolkitState{});
  EXPECT_EQ(RedrawUnderPopups([] { PaintNewScreen(1); }), RedrawResult::Redrawn);
  EXPECT_TRUE(SameCells(Cells(), NewScreen(1)));
}

}  // namespace
}  // namespace velkarn::toolkit_test
