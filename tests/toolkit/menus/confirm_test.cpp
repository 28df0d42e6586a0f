/*
 * Checks the yes/no box from key to answer: what Confirm returns, which row is highlighted, how
 * the title is laid out, and that the screen comes back when the box closes. Tests queue keys
 * first, then call Confirm; a key script that ends without an answer makes it throw KeysExhausted,
 * which leaves the open box on screen for inspection. Confirm draws through the shared
 * ConfirmMenu, so tests that change its title or abandon a box start up again before reusing it.
 * The last suites cover asking with no menus set up, and the values SetUpToolkitMenus gives both
 * of its objects.
 */
#include "toolkit/menus/confirm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frame_checks.h"
#include "platform/core/keyboard.h"
#include "platform/core/memory_pool.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::Confirm;
using toolkit::ConfirmMenu;

// The box spans columns 57..72 and rows 5..9.
std::string BoxRow(int y) { return virt::RowBytes(y).substr(56, 16); }

// Samples column 58, the first cell inside the frame. The answers are right-aligned, so this cell
// is a blank left of the text, and the check shows that the bar fills the row rather than just the
// word. It also lies inside the widened boxes.
bool Highlighted(int y) {
  return virt::AttrAt(58, y) == Attribute(toolkit::HighForeColor, toolkit::HighBackColor);
}

class ConfirmTest : public ToolkitTest {
 protected:
  // The order matters: SetUpToolkitMenus leaves cmdEnter pending, so PendingCommand is cleared
  // after it, and the screen is painted before a test takes its snapshot.
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::SetUpToolkitMenus();
    toolkit::PendingCommand = toolkit::cmdNone;
    PaintDistinctScreen();
    // With a window that starts at 2,2, the tests also show that the box is placed in screen
    // coordinates: it is expected at column 57, row 5, not shifted by the window's origin.
    platform::SetOutputWindow(2, 2, 79, 24);
  }

  // Runs Confirm on keys that end before a choice, so the box stays on screen.
  void ShowBox(bool default_yes, std::initializer_list<std::string_view> keys = {}) {
    PushKeys(keys);
    // The exception is the proof that Confirm was still waiting. Had one of the keys answered the
    // box, it would return and this check would fail.
    EXPECT_THROW(Confirm(default_yes, false), virt::KeysExhausted);
  }
};

// Both defaults are tried because skip overrides the default: with default No the result is still
// true. No keys are queued, so an attempt to read one would throw.
TEST_F(ConfirmTest, SkipGivesYesWithoutShowingOrReadingAnything) {
  const ScreenState before = ScreenState::Take();
  EXPECT_TRUE(Confirm(false, true));
  EXPECT_TRUE(Confirm(true, true));
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

// One key press and its expected outcome. back_to_main is separate from result because Esc and F10
// both answer No, but F10 also sets BackToMain.
struct Answer {
  bool default_yes;
  std::string_view key;
  bool result;
  bool back_to_main;
};
void PrintTo(const Answer& a, std::ostream* out) {
  *out << a.key << " with default " << (a.default_yes ? "Yes" : "No");
}

class ConfirmAnswerTest : public ConfirmTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConfirmAnswerTest, GivesYesOnlyWhenYesIsChosenAndRestoresTheScreen) {
  const Answer& a = GetParam();
  const std::vector<std::uint8_t> before = ScreenState::Take().cells;
  PushKeys({a.key});
  EXPECT_EQ(Confirm(a.default_yes, false), a.result);
  EXPECT_EQ(toolkit::BackToMain, a.back_to_main);
  // An empty queue shows that the key was read, and since only one was queued, that it was enough:
  // Y, y and n answer at once, without Enter.
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before));
  EXPECT_TRUE(virt::Tones().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfirmAnswerTest,
    ::testing::Values(Answer{true, "Enter", true, false}, Answer{false, "Enter", false, false},
                      Answer{false, "Y", true, false}, Answer{false, "y", true, false},
                      Answer{true, "n", false, false}, Answer{true, "Esc", false, false},
                      Answer{false, "Esc", false, false}, Answer{true, "F10", false, true}));

// The question form answers as the plain one and leaves ConfirmMenu's own title as it was.
TEST_P(ConfirmAnswerTest, QuestionFormGivesTheSameAnswerAndKeepsTheMenuTitle) {
  const Answer& a = GetParam();
  const std::vector<std::uint8_t> before = ScreenState::Take().cells;
  PushKeys({a.key});
  // The queued key is the same as for the plain form, so any difference in the answer would come
  // from the question argument.
  EXPECT_EQ(Confirm("Delete Anna Berg?", a.default_yes, false), a.result);
  EXPECT_EQ(toolkit::BackToMain, a.back_to_main);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before));
  EXPECT_EQ(ConfirmMenu->Title, "Confirm?");
}

TEST_F(ConfirmTest, DefaultDecidesWhichAnswerIsHighlighted) {
  ShowBox(true);
  EXPECT_TRUE(Highlighted(6));
  EXPECT_FALSE(Highlighted(7));
  // The first ShowBox ended by exception with its box still open, so the second default needs a
  // new start and newly created menus.
  StartUp(3);
  toolkit::SetUpToolkitMenus();
  // SetUpToolkitMenus has just pended cmdEnter and nothing cleared it here. ShowBox still expects
  // the key queue to run out, so a pended Enter must not answer the box.
  ShowBox(false);
  EXPECT_FALSE(Highlighted(6));
  EXPECT_TRUE(Highlighted(7));
}

TEST_F(ConfirmTest, LeftAndRightDoNothing) {
  ShowBox(false, {"Left", "Right", "Left"});
  EXPECT_TRUE(Highlighted(7));
  EXPECT_FALSE(Highlighted(6));
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);

  // The second half lets the box finish: after Right and Left, Enter must still choose the default
  // No, and no command may be left pending.
  StartUp(3);
  toolkit::SetUpToolkitMenus();
  PushKeys({"Right", "Left", "Enter"});
  EXPECT_FALSE(Confirm(false, false));
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
}

TEST_F(ConfirmTest, BoxStandsAtColumn57Row5WithItsTitleCentred) {
  ShowBox(true);
  // The literal is split because a hex escape takes in the hex digits that follow it: \xC4
  // directly before the C of Confirm would be read as one longer escape. The 8-character title
  // leaves 6 of the 14 inner columns, 3 on each side.
  EXPECT_EQ(BoxRow(5), "\xDA\xC4\xC4\xC4"
                       "Confirm?"
                       "\xC4\xC4\xC4\xBF");
  // The inner width is 14: ten blanks and the four characters of "Yes ", whose trailing blank
  // keeps the word off the frame.
  EXPECT_EQ(BoxRow(6), "\xB3" + std::string(10, ' ') + "Yes \xB3");
  EXPECT_EQ(BoxRow(7), "\xB3" + std::string(11, ' ') + "No \xB3");
  EXPECT_EQ(BoxRow(8), "\xB3" + std::string(14, ' ') + "\xB3");
  EXPECT_EQ(BoxRow(9), "\xC0" + std::string(14, '\xC4') + "\xD9");
  // Columns count from 1. The title starts after the corner at 57 and three line characters, at
  // 61; the Y stands after the frame and ten blanks, at 68.
  EXPECT_EQ(virt::CharAt(61, 5), 'C');
  EXPECT_EQ(virt::CharAt(68, 6), 'Y');
  // The empty third row is masked.
  for (int x = 58; x <= 71; ++x) {
    EXPECT_EQ(virt::AttrAt(x, 8), Attribute(toolkit::MaskedForeColor, toolkit::ListBackColor)) << x;
  }
  // Nothing outside the box changed.
  EXPECT_NE(virt::CharAt(56, 5), ' ');
  EXPECT_NE(virt::CharAt(73, 9), ' ');
  EXPECT_NE(virt::CharAt(57, 10), ' ');
}

TEST_F(ConfirmTest, CallerTitleIsCentredToo) {
  ConfirmMenu->Title = "Quit?";
  ShowBox(false);
  // Five characters leave 9 of 14 columns, and the odd one goes to the right: 4 before, 5 after.
  // The title thus starts at column 62, which is offset 61 in the row string, and column 61 still
  // holds the frame line.
  EXPECT_EQ(virt::RowBytes(5).substr(61, 5), "Quit?");
  EXPECT_EQ(virt::CharAt(61, 5), 0xC4);
}

// A caller's question longer than the box's top line is cut to it: 15 characters from the
// top-left corner, the top-right corner kept; the close leaves no trace of it.
TEST_F(ConfirmTest, CallerTitleLongerThanTheBoxIsCutToItsTopLine) {
  const ScreenState before = ScreenState::Take();
  ConfirmMenu->Title = "Leave the program and lose every change?";
  ShowBox(false);
  EXPECT_EQ(BoxRow(5), "Leave the progr\xBF");
  ExpectUnchangedOutside(before, Corners{57, 5, 72, 9});

  // The box above was abandoned while open, so the closing case runs on a new start, with the long
  // title set again on the new menu.
  StartUp(3);
  toolkit::SetUpToolkitMenus();
  PaintDistinctScreen();
  const std::vector<std::uint8_t> painted = ScreenState::Take().cells;
  ConfirmMenu->Title = "Leave the program and lose every change?";
  PushKeys({"Esc"});
  EXPECT_FALSE(Confirm(true, false));
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, painted));
}

struct Question {
  std::string_view text;
  std::string top_line;  // the box's top frame line, columns 57..72
};
void PrintTo(const Question& q, std::ostream* out) { *out << '"' << q.text << '"'; }

class ConfirmQuestionTest : public ConfirmTest, public ::testing::WithParamInterface<Question> {};

TEST_P(ConfirmQuestionTest, QuestionIsTheTitleInTheBoxPlacedAsBefore) {
  const Question& q = GetParam();
  const ScreenState before = ScreenState::Take();
  // A title other than the default "Confirm?" shows that the question form puts back what the menu
  // held, not a fixed text.
  ConfirmMenu->Title = "Quit?";
  // Down moves the bar from the default Yes to No without answering, so the box is seen responding
  // to keys while it shows the question.
  PushKeys({"Down"});
  EXPECT_THROW(Confirm(q.text, true, false), virt::KeysExhausted);
  EXPECT_EQ(BoxRow(5), q.top_line);
  EXPECT_EQ(BoxRow(6), "\xB3" + std::string(10, ' ') + "Yes \xB3");
  EXPECT_EQ(BoxRow(7), "\xB3" + std::string(11, ' ') + "No \xB3");
  EXPECT_TRUE(Highlighted(7));
  ExpectUnchangedOutside(before, Corners{57, 5, 72, 9});
  // A key read that ends the run early still puts the menu's title back.
  EXPECT_EQ(ConfirmMenu->Title, "Quit?");
}

// The lengths cover an uneven split (7 characters: 3 before, 4 after), the longest title that fits
// the normal box (12, one line character on each side) and an empty one, which leaves an unbroken
// frame line.
INSTANTIATE_TEST_SUITE_P(Texts, ConfirmQuestionTest,
                         ::testing::Values(Question{"Delete?", "\xDA\xC4\xC4\xC4"
                                                               "Delete?"
                                                               "\xC4\xC4\xC4\xC4\xBF"},
                                           Question{"Delete Anna?", "\xDA\xC4"
                                                                    "Delete Anna?"
                                                                    "\xC4\xBF"},
                                           Question{"",
                                                    "\xDA" + std::string(14, '\xC4') + "\xBF"}));

// A question longer than the box's 12 columns widens it to the left, its right edge kept at
// column 72, up to the whole screen; the answers stay right-aligned and the close leaves no trace.
TEST_F(ConfirmTest, LongQuestionWidensTheBoxToHoldIt) {
  struct Wide {
    std::string question;
    int left;  // the frame's left column
    std::string top_line;
  };
  const std::string longest(90, 'x');
  // The first question has 21 characters; with a line character on each side and two corners the
  // box is 25 wide, so it runs from 72 back to 48. The 90-character one would need more than the
  // screen has.
  const Wide cases[] = {
      {"Save notes.txt first?", 48, "\xDA\xC4Save notes.txt first?\xC4\xBF"},
      // Cut as every title is: from the top-left corner, the top-right one kept.
      {longest, 1, std::string(79, 'x') + "\xBF"},
  };
  for (const Wide& w : cases) {
    StartUp(3);
    toolkit::SetUpToolkitMenus();
    PaintDistinctScreen();
    const ScreenState before = ScreenState::Take();
    PushKeys({"Down"});
    EXPECT_THROW(Confirm(w.question, true, false), virt::KeysExhausted);
    // A box that fills the screen cannot keep its right edge at 72, so the capped case ends at
    // column 80.
    const int right = w.left == 1 ? 80 : 72;
    const int width = right - w.left + 1;
    EXPECT_EQ(virt::RowBytes(5).substr(w.left - 1, width), w.top_line) << w.question;
    // Six columns are not blank: two frame characters and "Yes ". At width 25 that leaves 19
    // blanks. "No " is one shorter, hence width - 5 below.
    EXPECT_EQ(virt::RowBytes(6).substr(w.left - 1, width),
              "\xB3" + std::string(width - 6, ' ') + "Yes \xB3");
    EXPECT_EQ(virt::RowBytes(7).substr(w.left - 1, width),
              "\xB3" + std::string(width - 5, ' ') + "No \xB3");
    EXPECT_TRUE(Highlighted(7));
    ExpectUnchangedOutside(before, Corners{w.left, 5, right, 9});

    // A second start for the same question, this time answered, so that the restore of the widened
    // area can be compared with the painted screen.
    StartUp(3);
    toolkit::SetUpToolkitMenus();
    PaintDistinctScreen();
    const std::vector<std::uint8_t> painted = ScreenState::Take().cells;
    PushKeys({"Y"});
    EXPECT_TRUE(Confirm(w.question, false, false));
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, painted));
  }
}

TEST_F(ConfirmTest, QuestionFormWithSkipShowsNothingAndKeepsTheTitle) {
  const ScreenState before = ScreenState::Take();
  EXPECT_TRUE(Confirm("Quit now?", false, true));
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(ConfirmMenu->Title, "Confirm?");
}

TEST_F(ConfirmTest, FrameAndTitleBlink) {
  for (std::uint8_t mode : {3, 7}) {
    StartUp(mode);
    toolkit::SetUpToolkitMenus();
    ShowBox(true);
    // Bit 7 of a text-mode attribute selects blinking; the set-up adds it as 128 to the frame's
    // foreground colour. The title's cells lie in row 5, so the loop below covers them too.
    const std::uint8_t frame = static_cast<std::uint8_t>(
        0x80 | Attribute(toolkit::FrameForeColor, toolkit::FrameBackColor));
    for (int x = 57; x <= 72; ++x) {
      EXPECT_EQ(virt::AttrAt(x, 5), frame) << "mode " << int(mode) << " column " << x;
      EXPECT_EQ(virt::AttrAt(x, 9), frame) << "mode " << int(mode) << " column " << x;
    }
    for (int y = 6; y <= 8; ++y) {
      EXPECT_EQ(virt::AttrAt(57, y), frame) << "mode " << int(mode) << " row " << y;
      EXPECT_EQ(virt::AttrAt(72, y), frame) << "mode " << int(mode) << " row " << y;
    }
    // The items do not blink.
    EXPECT_EQ(virt::AttrAt(68, 7) & 0x80, 0);
  }
}

// A program that never set up the toolkit's menus (its own screens, a last action asking on
// Ctrl+C) still gets the box: in ConfirmMenu's place, in the colours the set-up would give it.
TEST(ConfirmWithoutMenusTest, BothFormsAskInTheSchemeColours) {
  // Gives both overloads one signature so the same steps run on each; the lambdas capture nothing
  // and therefore convert to plain function pointers.
  struct Form {
    const char* name;
    bool (*ask)(bool default_yes);
    std::string top_line;
  };
  const Form forms[] = {
      {"question", [](bool yes) { return Confirm("Save?", yes, false); },
       "\xDA\xC4\xC4\xC4\xC4Save?\xC4\xC4\xC4\xC4\xC4\xBF"},
      {"menu's", [](bool yes) { return Confirm(yes, false); },
       "\xDA\xC4\xC4\xC4"
       "Confirm?\xC4\xC4\xC4\xBF"},
  };
  for (const Form& form : forms) {
    test_support::FreshStart(3);
    // The precondition of the whole test: if a menu already existed, the fallback would not be
    // exercised, so the test stops here.
    ASSERT_EQ(ConfirmMenu, nullptr);
    PaintDistinctScreen();
    const ScreenState before = ScreenState::Take();
    PushKeys({"Down"});
    EXPECT_THROW(form.ask(true), virt::KeysExhausted) << form.name;
    EXPECT_EQ(BoxRow(5), form.top_line) << form.name;
    EXPECT_EQ(BoxRow(6), "\xB3" + std::string(10, ' ') + "Yes \xB3") << form.name;
    EXPECT_EQ(BoxRow(7), "\xB3" + std::string(11, ' ') + "No \xB3") << form.name;
    EXPECT_TRUE(Highlighted(7)) << form.name;
    EXPECT_EQ(virt::AttrAt(57, 5),
              0x80 | Attribute(toolkit::FrameForeColor, toolkit::FrameBackColor))
        << form.name;
    ExpectUnchangedOutside(before, Corners{57, 5, 72, 9});

    // The first round left its box open through the exception. This one answers twice in a row,
    // Yes by key and No by Esc, to show that the fallback can be used repeatedly and restores the
    // screen.
    test_support::FreshStart(3);
    const std::vector<std::uint8_t> painted = ScreenState::Take().cells;
    PushKeys({"Y"});
    EXPECT_TRUE(form.ask(false)) << form.name;
    PushKeys({"Esc"});
    EXPECT_FALSE(form.ask(true)) << form.name;
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, painted)) << form.name;
    // Whatever menu Confirm used to ask must not remain in the shared pointer afterwards.
    EXPECT_EQ(ConfirmMenu, nullptr) << form.name;
  }
}

class SetUpToolkitMenusTest : public ToolkitTest, public ::testing::WithParamInterface<int> {
 protected:
  // Replaces the base set-up instead of extending it: the video mode comes from the parameter, and
  // the menus are left for the test to create so it can measure the pool before and after.
  void SetUp() override { StartUp(static_cast<std::uint8_t>(GetParam())); }
};

TEST_P(SetUpToolkitMenusTest, PendsEnterAndCreatesBothObjectsFromTheScheme) {
  const std::size_t free_before = platform::PoolFreeBytes();
  toolkit::SetUpToolkitMenus();
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdEnter);
  // A lower bound, since the two buffers of 500 and 2240 bytes need not be all that the set-up
  // takes from the pool.
  EXPECT_GE(free_before - platform::PoolFreeBytes(), 500u + 2240u);

  ASSERT_NE(toolkit::DirectoryList, nullptr);
  const toolkit::PickList& list = *toolkit::DirectoryList;
  EXPECT_EQ(toolkit::DirectoryBuffer.size, 2240u);
  EXPECT_NE(toolkit::DirectoryBuffer.bytes, nullptr);
  // The list must point at the same bytes as the global buffer, not at a second allocation; the
  // menu and ConfirmBuffer are held to the same rule below.
  EXPECT_EQ(list.Buffer.bytes, toolkit::DirectoryBuffer.bytes);
  EXPECT_EQ(list.Columns, 5);
  EXPECT_EQ(list.Current, 1);
  EXPECT_EQ(list.Y, 13);
  EXPECT_EQ(list.X, 1);
  EXPECT_EQ(list.Title, "Directory");
  EXPECT_EQ(list.FrameBack, toolkit::FrameBackColor);
  EXPECT_EQ(list.FrameFore, toolkit::FrameForeColor);
  EXPECT_EQ(list.HighFore, toolkit::HighForeColor);
  EXPECT_EQ(list.HighBack, toolkit::HighBackColor);
  EXPECT_EQ(list.ItemBack, toolkit::ListBackColor);
  EXPECT_EQ(list.ItemFore, toolkit::ListForeColor);

  ASSERT_NE(ConfirmMenu, nullptr);
  const toolkit::PullDownMenu& menu = *ConfirmMenu;
  EXPECT_EQ(toolkit::ConfirmBuffer.size, 500u);
  EXPECT_NE(toolkit::ConfirmBuffer.bytes, nullptr);
  EXPECT_EQ(menu.Buffer.bytes, toolkit::ConfirmBuffer.bytes);
  EXPECT_EQ(menu.Items[0], "Yes ");
  EXPECT_EQ(menu.Items[1], "No ");
  EXPECT_EQ(menu.Items[2], "");
  EXPECT_EQ(menu.HotKeys, "YN");
  EXPECT_EQ(menu.Count, 3);
  // The blank in position 3 masks the empty third item, so the bar can stand only on Yes or No.
  // Positions beyond Count are left selectable.
  EXPECT_EQ(menu.Mask.Positions(), "** ********");
  EXPECT_EQ(menu.Current, 1);
  EXPECT_EQ(menu.X, 57);
  EXPECT_EQ(menu.Y, 5);
  // Width equals ItemWidth, so there is no room for a value column, which agrees with the null
  // ValueList. With the two frame columns the box spans 16 columns, 57 to 72.
  EXPECT_EQ(menu.Width, 14);
  EXPECT_EQ(menu.ItemWidth, 14);
  EXPECT_EQ(menu.FrameBack, toolkit::FrameBackColor);
  EXPECT_EQ(menu.FrameFore, toolkit::FrameForeColor + 128);
  EXPECT_EQ(menu.ItemFore, toolkit::ItemForeColor);
  EXPECT_EQ(menu.MaskedFore, toolkit::MaskedForeColor);
  EXPECT_EQ(menu.HighBack, toolkit::HighBackColor);
  EXPECT_EQ(menu.HighFore, toolkit::HighForeColor);
  EXPECT_EQ(menu.ItemBack, toolkit::ListBackColor);
  EXPECT_EQ(menu.WindowBack, toolkit::ValueBackColor);
  EXPECT_EQ(menu.ValueFore, toolkit::ValueForeColor);
  EXPECT_EQ(menu.Title, "Confirm?");
  EXPECT_FALSE(menu.LeftRightAllowed);
  EXPECT_EQ(menu.ValueList, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, SetUpToolkitMenusTest, ::testing::Values(3, 7));

}  // namespace
}  // namespace velkarn::toolkit_test
