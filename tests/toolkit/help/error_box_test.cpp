/*
 * Drives the error box on a virtual screen and keyboard and compares cells, attributes, tones and
 * remaining state with what stood there before. The fixture defines the windows, fills the message
 * table and paints a distinct screen, so that anything the box leaves behind shows. To look at the
 * open box, a test queues keys without Esc and lets KeysExhausted break out of ShowError in
 * mid-wait. To look at the closing, it queues Esc and compares a ScreenState taken before with one
 * taken after.
 */
#include "toolkit/help/error_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/backend.h"
#include "platform/core/console.h"
#include "platform/virtual/watching_backend.h"
#include "toolkit/reset_toolkit_globals.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::ErrorMessages;
using toolkit::ErrorNumber;
using toolkit::ShowError;

// The box's interior: columns 6..75 of rows 11..15.
std::string InteriorRow(int row) { return virt::RowBytes(10 + row).substr(5, 70); }

// InteriorRow hands back exactly 70 characters, trailing blanks included, so an expected text must
// be filled to that width before the two can be equal.
std::string Padded(std::string text) {
  text.resize(70, ' ');
  return text;
}

// Nothing outside the frame (columns 5..76, rows 10..16) differs from `before`.
void ExpectOutsideTheFrameAsBefore(const ScreenState& before) {
  const ScreenState open = ScreenState::Take();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      if (x >= 5 && x <= 76 && y >= 10 && y <= 16) continue;
      // Two bytes a cell, the character first and then its attribute: the cell at column 5, row 10
      // starts at 9 * RowStride + 8.
      const std::size_t cell = (y - 1) * platform::RowStride + (x - 1) * 2;
      // ASSERT leaves this function at the first differing cell, so a misplaced box gives one
      // message instead of hundreds; the calling test itself goes on.
      ASSERT_EQ(open.cells[cell], before.cells[cell]) << x << "," << y;
      ASSERT_EQ(open.cells[cell + 1], before.cells[cell + 1]) << x << "," << y;
    }
  }
}

// Passes everything on to the installed back end and notes the frame's top line at each tone.
class ToneWatcher : public platform::virt::WatchingBackend {
 public:
  std::vector<std::string> top_lines_at_tones;

 private:
  // Row 10 is where the frame's top line goes, so its bytes at this moment tell whether the box
  // was already drawn.
  void BeforeTone(unsigned) override { top_lines_at_tones.push_back(virt::RowBytes(10)); }
};

class ErrorBoxTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::DefineStandardWindows();
    toolkit::FillErrorMessages();
    PaintDistinctScreen();
    // This window, cursor and colour differ from those of the box (columns 6..75, attribute 0x4F),
    // so state that was not put back cannot pass by coincidence.
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
    platform::CurrentColor = 0x2B;
  }

  // Shows the box on keys that never include Esc, so it is still open afterwards.
  void ShowBoxWithout(std::string_view keys) {
    // Once these keys are used up the next read throws, which leaves ShowError without its closing
    // steps: the box stays drawn and ErrorNumber stays set.
    virt::PushText(keys);
    EXPECT_THROW(ShowError(), virt::KeysExhausted);
  }
};

TEST_F(ErrorBoxTest, MessageTableHoldsTheStandardTexts) {
  EXPECT_EQ(ErrorMessages.Text(1), "Invalid Input, Ignored");
  EXPECT_EQ(ErrorMessages.Text(2), "Path not Found, Ignored");
  EXPECT_EQ(ErrorMessages.Text(3), "File not found");
  EXPECT_EQ(ErrorMessages.Text(4), "");
  // Numbers the table does not have read as the empty text.
  EXPECT_EQ(ErrorMessages.Text(0), "");
  EXPECT_EQ(ErrorMessages.Text(-1), "");
  // The range is left on both sides: 0 and -1 lie below the first number, Capacity + 1 lies past
  // the end.
  EXPECT_EQ(ErrorMessages.Text(toolkit::ErrorMessageTable::Capacity + 1), "");
}

TEST_F(ErrorBoxTest, ResetEmptiesTheTableAndClearsThePendingError) {
  // A nonzero start, and a table that SetUp has filled, make both checks below depend on the
  // reset.
  ErrorNumber = 2;
  toolkit::ResetToolkitGlobals();
  EXPECT_EQ(ErrorNumber, 0);
  EXPECT_EQ(ErrorMessages.Text(1), "");
}

TEST_F(ErrorBoxTest, ShowsNumberTextAndFooterInTheBoxColours) {
  const ScreenState before = ScreenState::Take();
  ErrorNumber = 1;
  ShowBoxWithout("");

  // With no key queued the first read already throws, so the single tone is the one that announces
  // the box.
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>{BadBeepTone});
  EXPECT_EQ(InteriorRow(1), Padded("Error # 1"));
  EXPECT_EQ(InteriorRow(2), Padded("Invalid Input, Ignored"));
  EXPECT_EQ(InteriorRow(3), Padded("Hit <Esc> to continue..."));
  EXPECT_EQ(InteriorRow(4), Padded(""));
  EXPECT_EQ(InteriorRow(5), Padded(""));
  // Attribute 0x4F is bright white on red; the frame's 0x0E below is yellow on black, so the two
  // areas cannot be confused.
  for (int y = 11; y <= 15; ++y) {
    for (int x = 6; x <= 75; ++x) ASSERT_EQ(virt::AttrAt(x, y), 0x4F) << x << "," << y;
  }

  // Yellow frame lines on black, the title in the top line from column 29.
  EXPECT_EQ(virt::CharAt(5, 10), 0xDA);
  EXPECT_EQ(virt::CharAt(76, 10), 0xBF);
  EXPECT_EQ(virt::CharAt(5, 16), 0xC0);
  EXPECT_EQ(virt::CharAt(76, 16), 0xD9);
  EXPECT_EQ(virt::CharAt(5, 12), 0xB3);
  EXPECT_EQ(virt::AttrAt(5, 10), 0x0E);
  EXPECT_EQ(virt::AttrAt(76, 16), 0x0E);
  // The title's 23 characters fill columns 29..51, which leaves 24 columns of the 72-wide top line
  // on its left and 25 on its right.
  EXPECT_EQ(virt::RowBytes(10).substr(28, 23), "Error!  <esc> to resume");
  EXPECT_EQ(virt::AttrAt(29, 10), 0x0E);
  ExpectOutsideTheFrameAsBefore(before);
}

TEST_F(ErrorBoxTest, BeepsBeforeTheBoxIsDrawn) {
  const std::string top_line = virt::RowBytes(10);
  ErrorNumber = 1;
  {
    ToneWatcher watcher;
    ShowBoxWithout("");
    ASSERT_EQ(watcher.top_lines_at_tones.size(), 1u);
    EXPECT_EQ(watcher.top_lines_at_tones[0], top_line);
  }
  // Shows that the box does overwrite row 10; without this the equality above would also hold for
  // a box drawn somewhere else.
  EXPECT_NE(virt::RowBytes(10), top_line);
}

TEST_F(ErrorBoxTest, NumberFourShowsAnEmptySecondRow) {
  ErrorNumber = 4;
  ShowBoxWithout("");
  EXPECT_EQ(InteriorRow(1), Padded("Error # 4"));
  EXPECT_EQ(InteriorRow(2), Padded(""));
  // The footer keeps its third row although the second is empty; it does not move up.
  EXPECT_EQ(InteriorRow(3), Padded("Hit <Esc> to continue..."));
}

TEST_F(ErrorBoxTest, OtherKeysBeepWhileTheBoxStays) {
  ErrorNumber = 2;
  virt::PushText("a\r");
  virt::PushExtended(platform::scan::F10);
  EXPECT_THROW(ShowError(), virt::KeysExhausted);

  // One beep before the box, one for each byte read: "a", Enter, and the two of F10.
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>(5, BadBeepTone));
  EXPECT_EQ(InteriorRow(2), Padded("Path not Found, Ignored"));
  // Keys other than Esc leave the number pending; the next test shows that Esc sets it to 0.
  EXPECT_EQ(ErrorNumber, 2);
}

TEST_F(ErrorBoxTest, EscClosesTheBoxAndRestoresScreenNumberAndColour) {
  const ScreenState before = ScreenState::Take();
  ErrorNumber = 3;
  virt::PushText("x\x1b");
  ShowError();

  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(ErrorNumber, 0);
  EXPECT_EQ(platform::CurrentColor, 0x2B);
  // One tone for the box itself and one for the x; Esc closes without a tone.
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>(2, BadBeepTone));
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

struct OwnText {
  std::string text;
  std::string first_row;  // the interior's first row as shown
};
// GoogleTest prints parameters through this overload, so a failure names the text's length instead
// of spilling long runs of characters.
void PrintTo(const OwnText& t, std::ostream* out) { *out << t.text.size() << " characters"; }

// WithParamInterface adds just the parameter, since ErrorBoxTest already brings the test base
// class.
class ErrorBoxOwnTextTest : public ErrorBoxTest, public ::testing::WithParamInterface<OwnText> {};

// The program's text stands alone on the first row, cut to the box's 70 columns, the footer
// under it; the box beeps once and sits where the numbered one does.
TEST_P(ErrorBoxOwnTextTest, ShowsTheTextAndFooterInTheNumberedBoxsPlace) {
  const OwnText& t = GetParam();
  const ScreenState before = ScreenState::Take();
  // A pending number whose own message must not appear: row 1 would read "Error # 2" if it were
  // used.
  ErrorNumber = 2;
  virt::PushText("q");
  EXPECT_THROW(ShowError(t.text), virt::KeysExhausted);

  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>(2, BadBeepTone));
  EXPECT_EQ(InteriorRow(1), Padded(t.first_row));
  EXPECT_EQ(InteriorRow(2), Padded("Hit <Esc> to continue..."));
  EXPECT_EQ(InteriorRow(3), Padded(""));
  for (int x = 6; x <= 75; ++x) ASSERT_EQ(virt::AttrAt(x, 11), 0x4F) << x;
  EXPECT_EQ(virt::RowBytes(10).substr(28, 23), "Error!  <esc> to resume");
  ExpectOutsideTheFrameAsBefore(before);
}

// An ordinary text, an empty one, one of exactly 70 characters and one too long: 29 characters
// plus 60 dots make 89, of which 29 plus 41 remain.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxOwnTextTest,
    ::testing::Values(OwnText{"Age must be 0 to 150", "Age must be 0 to 150"}, OwnText{"", ""},
                      OwnText{std::string(70, 'w'), std::string(70, 'w')},
                      OwnText{"Could not save contacts.txt: " + std::string(60, '.'),
                              "Could not save contacts.txt: " + std::string(41, '.')}));

TEST_F(ErrorBoxTest, OwnTextEscRestoresScreenAndColourAndLeavesThePendingError) {
  const ScreenState before = ScreenState::Take();
  ErrorNumber = 3;
  virt::PushText("\x1b");
  ShowError("Name already taken");

  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  // Unlike the numbered box, which sets ErrorNumber to 0 on Esc, the box with a text of its own
  // leaves it alone.
  EXPECT_EQ(ErrorNumber, 3);
  EXPECT_EQ(platform::CurrentColor, 0x2B);
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

}  // namespace
}  // namespace velkarn::toolkit_test
