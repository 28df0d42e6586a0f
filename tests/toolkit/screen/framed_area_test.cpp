#include "toolkit/screen/framed_area.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <utility>

#include "frame_checks.h"
#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::FramedArea;
using toolkit::ScreenRect;

constexpr std::uint8_t FrameAttribute = 0x5E;     // yellow on magenta
constexpr std::uint8_t InteriorAttribute = 0x2F;  // white on green

bool IsFrameCharacter(std::uint8_t ch) {
  return std::string_view("\xC4\xB3\xDA\xBF\xC0\xD9").find(static_cast<char>(ch)) !=
         std::string_view::npos;
}

bool Contains(const ScreenRect& r, int x, int y) {
  return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

// An area asked for with `columns` x `rows` inside at (x, y): where its frame stands and which
// cells of the screen are its interior.
struct AreaCase {
  std::string_view name;
  int x, y, columns, rows;
  Corners frame;
  ScreenRect interior;
};

void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

class FramedAreaTest : public ToolkitTest, public ::testing::WithParamInterface<AreaCase> {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
  }
};

// The interior is exactly the cells of the frame's part on the screen that its lines leave
// free: it is the output window of the open, every other shown cell of the frame is a line, and
// nothing outside the frame changes. The close puts back every cell and the caller's window.
TEST_P(FramedAreaTest, InteriorIsTheShownInsideAndCloseRestoresCellsAndWindow) {
  const AreaCase& c = GetParam();
  const FramedArea area = toolkit::PlaceFramedArea(c.x, c.y, c.columns, c.rows);
  EXPECT_EQ(area.frame.x1, c.frame.x1);
  EXPECT_EQ(area.frame.y1, c.frame.y1);
  EXPECT_EQ(area.frame.x2, c.frame.x2);
  EXPECT_EQ(area.frame.y2, c.frame.y2);
  EXPECT_EQ(area.interior.x1, c.interior.x1);
  EXPECT_EQ(area.interior.y1, c.interior.y1);
  EXPECT_EQ(area.interior.x2, c.interior.x2);
  EXPECT_EQ(area.interior.y2, c.interior.y2);

  const ScreenState before = ScreenState::Take();
  const platform::OutputWindow caller = platform::GetOutputWindow();
  toolkit::SavedOutputWindow saved{};
  const toolkit::ScreenBuffer buffer =
      toolkit::NewScreenBuffer(2 * static_cast<std::size_t>((c.columns + 2) * (c.rows + 2)));
  toolkit::OpenFramedArea(area, {14, 5, ""}, buffer, saved);
  EXPECT_EQ(saved, (toolkit::SavedOutputWindow{2, 3, 59, 19}));

  const bool has_inside = c.interior.x1 <= c.interior.x2 && c.interior.y1 <= c.interior.y2;
  if (has_inside) {
    const platform::OutputWindow window = platform::GetOutputWindow();
    EXPECT_EQ(window.x1, c.interior.x1);
    EXPECT_EQ(window.y1, c.interior.y1);
    EXPECT_EQ(window.x2, c.interior.x2);
    EXPECT_EQ(window.y2, c.interior.y2);
    EXPECT_EQ(platform::CursorColumn(), 1);
    EXPECT_EQ(platform::CursorRow(), 1);
    EXPECT_EQ(platform::CurrentColor, FrameAttribute);
    platform::CurrentColor = InteriorAttribute;
    platform::ClearWindow();
  }
  for (int y = c.frame.y1; y <= c.frame.ShownBottom(); ++y) {
    for (int x = c.frame.x1; x <= c.frame.ShownRight(); ++x) {
      if (Contains(c.interior, x, y)) {
        ASSERT_EQ(virt::CharAt(x, y), ' ') << x << "," << y;
        ASSERT_EQ(virt::AttrAt(x, y), InteriorAttribute) << x << "," << y;
      } else {
        ASSERT_TRUE(IsFrameCharacter(virt::CharAt(x, y))) << x << "," << y;
        ASSERT_EQ(virt::AttrAt(x, y), FrameAttribute) << x << "," << y;
      }
    }
  }
  ExpectUnchangedOutside(before, c.frame);

  toolkit::CloseFramedArea(area, buffer, saved);
  EXPECT_EQ(ScreenState::Take().cells, before.cells);
  const platform::OutputWindow window = platform::GetOutputWindow();
  EXPECT_EQ(window.x1, caller.x1);
  EXPECT_EQ(window.y1, caller.y1);
  EXPECT_EQ(window.x2, caller.x2);
  EXPECT_EQ(window.y2, caller.y2);
  EXPECT_EQ(platform::CursorColumn(), 1);
  EXPECT_EQ(platform::CursorRow(), 1);
}

// What an open area shows at a cell of the screen: its cleared interior, one of its frame lines,
// or the cell as it was. The painted screen has no blank and no line character, so the three
// cannot be mistaken for one another.
toolkit::AreaPart ShownPart(const ScreenState& before, int x, int y) {
  const std::uint8_t ch = virt::CharAt(x, y);
  const std::uint8_t attribute = virt::AttrAt(x, y);
  if (ch == ' ' && attribute == InteriorAttribute) return toolkit::AreaPart::Interior;
  if (IsFrameCharacter(ch) && attribute == FrameAttribute) return toolkit::AreaPart::Frame;
  const std::size_t at = static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
  EXPECT_EQ(ch, before.cells[at]) << x << "," << y;
  EXPECT_EQ(attribute, before.cells[at + 1]) << x << "," << y;
  return toolkit::AreaPart::Outside;
}

// PartAt names, for every cell of the screen, the part of the open area that is drawn there.
TEST_P(FramedAreaTest, PartAtNamesWhatTheOpenAreaShowsAtEveryCell) {
  const AreaCase& c = GetParam();
  const FramedArea area = toolkit::PlaceFramedArea(c.x, c.y, c.columns, c.rows);
  const ScreenState before = ScreenState::Take();
  toolkit::SavedOutputWindow saved{};
  const toolkit::ScreenBuffer buffer =
      toolkit::NewScreenBuffer(2 * static_cast<std::size_t>((c.columns + 2) * (c.rows + 2)));
  toolkit::OpenFramedArea(area, {14, 5, ""}, buffer, saved);
  if (area.interior.x1 <= area.interior.x2 && area.interior.y1 <= area.interior.y2) {
    platform::CurrentColor = InteriorAttribute;
    platform::ClearWindow();
  }
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      ASSERT_EQ(toolkit::PartAt(area, x, y), ShownPart(before, x, y)) << x << "," << y;
    }
  }
  // Cells off the screen belong to no part, even under a frame that runs past its edge.
  for (const auto& [x, y] : {std::pair{0, c.y + 1}, std::pair{c.x + 1, 0},
                             std::pair{platform::ScreenColumns + 1, c.y + 1},
                             std::pair{c.x + 1, platform::ScreenRows + 1}}) {
    EXPECT_EQ(toolkit::PartAt(area, x, y), toolkit::AreaPart::Outside) << x << "," << y;
  }
  toolkit::CloseFramedArea(area, buffer, saved);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, FramedAreaTest,
    // clang-format off
    ::testing::Values(
        AreaCase{"fits", 10, 5, 20, 4, {10, 5, 31, 10}, {11, 6, 30, 9}},
        AreaCase{"moved left and up", 75, 24, 10, 3, {69, 21, 80, 25}, {70, 22, 79, 24}},
        AreaCase{"corner at 0", 0, 0, 10, 3, {1, 1, 12, 5}, {2, 2, 11, 4}},
        AreaCase{"too wide: the inside runs to the last column", 6, 3, 90, 4, {6, 3, 97, 8},
                 {7, 4, 80, 7}},
        AreaCase{"too tall: the inside runs to the last row", 10, 4, 20, 30, {10, 4, 31, 35},
                 {11, 5, 30, 25}},
        AreaCase{"too large from off the screen: one cell of inside", 85, 30, 100, 40,
                 {79, 24, 180, 65}, {80, 25, 80, 25}},
        AreaCase{"no inside columns", 10, 5, 0, 3, {10, 5, 11, 9}, {11, 6, 10, 8}},
        AreaCase{"no inside rows", 10, 5, 6, 0, {10, 5, 17, 6}, {11, 6, 16, 5}}),
    // clang-format on
    CaseName<AreaCase>);

}  // namespace
}  // namespace velkarn::toolkit_test
