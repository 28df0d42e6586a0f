#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/files/file_name_encoding.h"
#include "platform/files/file_name_text.h"
#include "platform/files/files.h"
#include "scenario_driver.h"
#include "shell/app_variables.h"
#include "shell/menu_definitions.h"
#include "shell/value_lists.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"

namespace velkarn::shell_test {
namespace {

namespace scan = platform::scan;

bool Shows(const Snapshot& screen, int row, std::string_view text) {
  return screen.Text(row).find(text) != std::string::npos;
}

// Rows y1..y2 hold nothing but blanks in the screen colours.
bool BlankRows(const Snapshot& screen, int y1, int y2) {
  const std::uint8_t colours = Attribute(toolkit::ScreenForeColor, toolkit::ScreenBackColor);
  for (int y = y1; y <= y2; ++y) {
    if (screen.Text(y) != std::string(platform::ScreenColumns, ' ')) return false;
    if (!screen.AllAttr(y, 1, platform::ScreenColumns, colours)) return false;
  }
  return true;
}

bool ShowsQuitQuestion(const Snapshot& screen) {
  return screen.Text(5, 57, 72).find("Quit?") != std::string::npos;
}

long CountOf(const std::vector<virt::Tone>& tones, const virt::Tone& tone) {
  return std::count(tones.begin(), tones.end(), tone);
}

using MainLoopTest = ScenarioTest;

// Right from Data Entry and Left from Execute (wrapping round) both reach Quit, whose question
// opens without a key.
TEST_F(MainLoopTest, ArrowsOutOfAPullDownOpenTheQuitQuestionAtOnce) {
  struct Case {
    const char* name;
    std::string keys;
    std::uint8_t arrow;
  };
  for (const Case& c : {Case{"Right in Data Entry",
                             "\x1b"
                             "D",
                             scan::Right},
                        Case{"Left in Execute", "", scan::Left}}) {
    SCOPED_TRACE(c.name);
    Restart();
    PassStartUp();
    Keys(c.keys);
    Key(c.arrow);
    const std::size_t keys_given = virt::KeysLeft();
    ASSERT_TRUE(Run().keys_exhausted);

    EXPECT_EQ(recorder_->at_key.size(), keys_given + 1) << "no key between arrow and question";
    EXPECT_TRUE(ShowsQuitQuestion(Waiting()));
    EXPECT_TRUE(BlankRows(Waiting(), 12, 24)) << "the pull-down is closed";
    EXPECT_EQ(shell::MainMenuBar->Current, shell::QuitEntry);
    EXPECT_EQ(toolkit::ConfirmMenu->Current, 2) << "\"No \" first";
    ASSERT_FALSE(virt::Tones().empty());
    EXPECT_EQ(virt::Tones().back(), BadBeepTone);
  }
}

TEST_F(MainLoopTest, NoToQuitLeavesTheBarOnQuitAndTheBoxTitledConfirm) {
  PassStartUp();
  Key(scan::Left);
  Keys("\r");  // "No "
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_EQ(shell::MainMenuBar->Current, shell::QuitEntry);
  EXPECT_TRUE(BlankRows(Waiting(), 2, 24));
  EXPECT_EQ(Waiting().Attr(40, 1), Attribute(toolkit::HighForeColor, toolkit::HighBackColor));
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_EQ(toolkit::ConfirmMenu->Title.view(), "Confirm?");

  // The Execute items ask in the box under its own title, "Yes " first.
  Restart();
  PassStartUp();
  Key(scan::Left);
  Keys("\r"
       "E"
       "G");
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_NE(Waiting().Text(5, 57, 72).find("Confirm?"), std::string::npos);
  EXPECT_EQ(toolkit::ConfirmMenu->Current, 1);
  EXPECT_EQ(CountOf(virt::Tones(), GoodBeepTone), 0);
}

// Pick Num is masked until Set Mask chooses "Full Mask".
constexpr std::string_view OpenNumbersMenu = "\x1b"
                                             "D"
                                             "S";

TEST_F(MainLoopTest, F10InTheNumbersMenuReturnsToTheBarEscOnlyToDataEntry) {
  for (const bool f10 : {true, false}) {
    SCOPED_TRACE(f10 ? "F10" : "Esc");
    Restart();
    PassStartUp();
    Keys(OpenNumbersMenu);
    Key(scan::Right);
    Keys("\r"
         "P");
    if (f10) {
      Key(scan::F10);
    } else {
      Keys("\x1b");
    }
    ASSERT_TRUE(Run().keys_exhausted);
    const Snapshot& numbers_open = recorder_->at_key[recorder_->at_key.size() - 2];
    ASSERT_FALSE(BlankRows(numbers_open, 13, 22)) << "the numbers menu was open";

    if (f10) {
      EXPECT_TRUE(BlankRows(Waiting(), 2, 24));
      EXPECT_EQ(shell::MainMenuBar->Current, shell::DataEntryEntry);
    } else {
      EXPECT_TRUE(Shows(Waiting(), 3, "Set Mask"));
      EXPECT_TRUE(BlankRows(Waiting(), 13, 24));
    }
    EXPECT_EQ(shell::PickNum, 1000);
  }
}

TEST_F(MainLoopTest, AutoModeDecidesWhetherGoodBeepAsksFirst) {
  struct Case {
    const char* name;
    std::string keys;
    bool asks;
    long good_beeps;
  };
  // clang-format off
  for (const Case& c : {Case{"Off asks", "G", true, 0},
                        Case{"Off, Esc in the box", "G\x1b", false, 0},
                        Case{"Off, No in the box", "GN", false, 0},
                        Case{"Off, Yes in the box", "G\r", false, 1},
                        Case{"On runs at once", "\x1b" "DA\x1b" "EG", false, 1}}) {
    // clang-format on
    SCOPED_TRACE(c.name);
    Restart();
    PassStartUp();
    Keys(c.keys);
    ASSERT_TRUE(Run().keys_exhausted);
    EXPECT_EQ(Waiting().Text(5, 57, 72).find("Confirm?") != std::string::npos, c.asks);
    EXPECT_EQ(CountOf(virt::Tones(), GoodBeepTone), c.good_beeps);
    EXPECT_TRUE(Shows(Waiting(), 5, "Good Beep")) << "the Execute pull-down stays open";
  }
  Restart();
  PassStartUp();
  Keys("\x1b"
       "DA");
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_TRUE(shell::AutoMode);
  EXPECT_EQ((*shell::DataEntryValues)[6].Text.view(), "On");
}

// File Path from a start directory longer than any fixed-size text: whatever the edit does,
// FilePath keeps or gets a directory that passes the test, and the process is back in the
// start directory. The editor starts from the path's first 80 characters; Enter on that text
// as it started keeps the whole path, also after a character was changed and changed back.
TEST_F(MainLoopTest, FilePathTestsTheDirectoryAndUndoesOneThatCannotBeEntered) {
  struct Case {
    const char* name;
    std::string typed;  // a key script: extended keys by name in braces
    bool path_error;
    const char* new_path;  // nullptr: the start directory, whole
  };
  // To the "/" before the long name, which is within the field: "-" over it, then "/" again.
  std::string changed_back;
  for (std::size_t i = 0; i < base_.string().size(); ++i) changed_back += "{Right}";
  changed_back += "-{Left}/\r";
  const std::string shortened = "{End}\b\r";  // its 79th character deleted
  for (const Case& c : {Case{"missing directory", "NOSUCH\r", true, nullptr},
                        Case{"Enter on the starting text", "\r", false, nullptr},
                        Case{"changed and changed back", changed_back, false, nullptr},
                        Case{"starting text shortened", shortened, true, nullptr},
                        Case{"cancelled edit", "\x1b", false, nullptr},
                        Case{"existing directory", "SUB\r", false, "SUB"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    UseStartDirectory(LongDirectory());
    std::filesystem::create_directory("sub");
    PassStartUp();
    Keys("\x1b"
         "FP");
    PushKeyScript(c.typed);
    Keys("\x1b");  // leaves the error box, or the File Select pull-down
    ASSERT_TRUE(Run().keys_exhausted);
    const Snapshot& before_edit = recorder_->at_key[4];
    const Snapshot& at_last_esc = recorder_->at_key[recorder_->at_key.size() - 2];

    EXPECT_EQ(Shows(at_last_esc, 11, "Error # ") && Shows(at_last_esc, 11, "2") &&
                  Shows(at_last_esc, 12, "Path not Found, Ignored"),
              c.path_error)
        << at_last_esc.Text(11) << "\n"
        << at_last_esc.Text(12);
    if (c.path_error) {
      EXPECT_TRUE(Shows(at_last_esc, 3, "File Path")) << "the box stands over the pull-down";
      EXPECT_EQ(Waiting().Text(3), before_edit.Text(3)) << "the old text is back";
      EXPECT_TRUE(Shows(Waiting(), 3, "File Path"));
    } else {
      EXPECT_TRUE(BlankRows(Waiting(), 2, 24)) << "Esc left the pull-down";
    }
    EXPECT_EQ(shell::FilePath, c.new_path ? std::string(c.new_path) : start_directory_);
    EXPECT_EQ(toolkit::ErrorNumber, 0);
    EXPECT_EQ(platform::CurrentDirectory(), start_directory_);
  }
}

// File Path shows the start directory as the screen shows names and takes a typed path in the
// file system's spelling (UTF-8 here): an accented letter typed as the screen has it enters
// the directory of that name, and Enter on the text as it started keeps the directory whole,
// also where the screen shows "?" for it.
TEST_F(MainLoopTest, FilePathShowsAndTakesNamesAsTheScreenShowsThem) {
  struct Case {
    const char* name;
    std::string start;  // below the temporary directory
    std::string typed;
    const char* new_path;  // nullptr: the start directory, whole
  };
  for (const Case& c : {Case{"typed small accented letter", "start", "CAF\x82\r", "CAF\xC3\xA9"},
                        Case{"typed capital accented letter", "start", "CAF\x90\r", "CAF\xC3\x89"},
                        Case{"Enter on an accented start directory", "caf\xC3\xA9", "\r", nullptr},
                        Case{"Enter on a start directory shown with ?", "a\xFF", "\r", nullptr}}) {
    SCOPED_TRACE(c.name);
    Restart();
    platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8);
    UseStartDirectory(base_ / c.start);
    std::filesystem::create_directory("caf\xC3\xA9");
    PassStartUp();
    Keys("\x1b"
         "FP");
    Keys(c.typed);
    Keys("\x1b");
    ASSERT_TRUE(Run().keys_exhausted);
    const Snapshot& editing = recorder_->at_key[5];  // the editor reads its first key
    const std::string shown = platform::ScreenTextOfName(start_directory_);
    bool start_shown = false;
    for (int row = 1; row <= platform::ScreenRows; ++row) {
      start_shown = start_shown || Shows(editing, row, shown);
    }
    EXPECT_TRUE(start_shown) << "the editor starts from " << shown;

    EXPECT_TRUE(BlankRows(Waiting(), 2, 24)) << "no error box: Esc left the pull-down\n"
                                             << virt::ScreenText();
    EXPECT_EQ(toolkit::ErrorNumber, 0);
    EXPECT_EQ(shell::FilePath, c.new_path ? std::string(c.new_path) : start_directory_);
    EXPECT_EQ(platform::CurrentDirectory(), start_directory_);
  }
}

// A file chosen by Get File is shown in code page 437 by the row and by User Procedure #1,
// and its name as the file system spells it is kept beside.
TEST_F(MainLoopTest, GetFileShowsTheChosenNameAsTheScreenShowsIt) {
  platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8);
  std::ofstream("caf\xC3\xA9.txt") << "x";
  PassStartUp();
  // The list: the empty cell, ".", "..", then the file.
  Keys("\x1b"
       "FG");
  for (int i = 0; i < 3; ++i) Key(scan::Right);
  Keys("\r"
       "\x1b"
       "EU"
       "\r");
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_EQ(shell::SelectedFile, "caf\x82.txt");
  EXPECT_EQ(shell::SelectedFileName, "caf\xC3\xA9.txt");
  EXPECT_EQ((*shell::FileValues)[2].Text, "caf\x82.txt");
  bool shown = false;
  for (int row = 1; row <= platform::ScreenRows; ++row) {
    shown = shown || Shows(Waiting(), row, "The current file selected = caf\x82.txt");
  }
  EXPECT_TRUE(shown) << virt::ScreenText();
}

TEST_F(MainLoopTest, GetFileListsALongStartDirectoryAndEscKeepsTheSelection) {
  UseStartDirectory(LongDirectory());
  std::ofstream("data.txt") << "x";
  PassStartUp();
  Keys("\x1b"
       "FG"
       "\x1b");
  ASSERT_TRUE(Run().keys_exhausted);
  const Snapshot& listing = recorder_->at_key[recorder_->at_key.size() - 2];
  bool listed = false;
  for (int row = 13; row <= 24; ++row) listed = listed || Shows(listing, row, "data.txt");
  EXPECT_TRUE(listed) << virt::ScreenText();
  EXPECT_TRUE(BlankRows(Waiting(), 13, 24)) << "the list is closed";
  EXPECT_TRUE(Shows(Waiting(), 3, "File Path")) << "the pull-down waits";
  EXPECT_TRUE(shell::SelectedFile.empty());
  EXPECT_TRUE((*shell::FileValues)[2].Text.empty());
}

// Rows of the colour list whose frame starts at row 13.
std::string ColourListText(const Snapshot& screen) {
  std::string text;
  for (int row = 13; row <= 19; ++row) text += screen.Text(row, 1, 59) + "\n";
  return text;
}

TEST_F(MainLoopTest, BgColorOffersEightColoursAndFgColorSixteenAfterwards) {
  PassStartUp();
  Keys("\x1b"
       "FB"
       "\x1b"
       "F");
  ASSERT_TRUE(Run().keys_exhausted);
  // Read while the Bg Color list was open: the Esc that closed it.
  const std::string background = ColourListText(recorder_->at_key[recorder_->at_key.size() - 3]);
  const std::string foreground = ColourListText(Waiting());

  EXPECT_NE(background.find("LightGray"), std::string::npos) << background;
  EXPECT_EQ(background.find("DarkGray"), std::string::npos) << background;
  EXPECT_EQ(background.substr(4 * 60, 59), std::string(59, ' ')) << "frame ends on row 16";
  for (std::string_view name : {"Black", "LightGray", "DarkGray", "White"}) {
    EXPECT_NE(foreground.find(name), std::string::npos) << name << "\n" << foreground;
  }
  EXPECT_EQ(shell::ColorList->Count, 16);
}

// A click on a colour chooses it as Enter does; a double click chooses it once, and its second
// click, on a cell outside the File Select pull-down once the list has closed, does not close
// the pull-down too.
TEST_F(MainLoopTest, DoubleClickOnAColourChoosesItAndKeepsThePullDown) {
  for (const int clicks : {1, 2}) {
    SCOPED_TRACE(clicks);
    Restart();
    PassStartUp();
    Keys("\x1b"
         "FF");
    ASSERT_TRUE(Run().keys_exhausted);
    const std::string list = ColourListText(Waiting());
    const std::size_t red = list.find("Red");
    ASSERT_NE(red, std::string::npos) << list;
    const int x = static_cast<int>(red % 60) + 1;
    const int y = static_cast<int>(red / 60) + 13;

    Restart();
    PassStartUp();
    Keys("\x1b"
         "FF");
    for (int k = 0; k < clicks; ++k) virt::PushClick(x, y);
    ASSERT_TRUE(Run().keys_exhausted);
    EXPECT_EQ(shell::FileMenu->ValueFore, 4);
    EXPECT_EQ((*shell::FileValues)[3].Text.view(), "Red");
    EXPECT_TRUE(Shows(Waiting(), 3, "File Path")) << "the pull-down waits";
    EXPECT_EQ(ColourListText(Waiting()).find("Red"), std::string::npos) << "the list is closed";
  }
}

TEST_F(MainLoopTest, ChosenColoursRecolourTheFileSelectValues) {
  PassStartUp();
  Keys("\x1b"
       "FF");
  Key(scan::Down);  // Black -> Red, one row of four further
  Keys("\r"
       "B");
  Key(scan::Right);  // the list keeps its current item: Red -> Magenta
  Keys("\r");
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_EQ(shell::FileMenu->ValueFore, 4);
  EXPECT_EQ(shell::FileMenu->WindowBack, 5);
  EXPECT_EQ((*shell::FileValues)[3].Text.view(), "Red");
  EXPECT_EQ((*shell::FileValues)[4].Text.view(), "Magenta");
  EXPECT_EQ(shell::ColorList->Count, 16);
  const Snapshot& screen = Waiting();
  const std::size_t red = screen.Text(6, 1, 30).find("Red");
  ASSERT_NE(red, std::string::npos) << screen.Text(6);
  EXPECT_EQ(screen.Attr(static_cast<int>(red) + 1, 6), Attribute(4, 5));
}

// The help page F1 would show at each place the program waits. The keys are a key script:
// extended keys by name in braces.
TEST_F(MainLoopTest, HelpNumberFollowsTheDispatchTables) {
  struct Case {
    const char* place;
    std::string keys;
    std::int16_t help_number;
  };
  // clang-format off
  const std::string full_mask = "\x1b" "DS{Right}\r";
  for (const Case& c : {Case{"menu bar", "\x1b", 1},
                        Case{"Execute", "", 8},
                        Case{"User 1 confirmation", "U", 10},
                        Case{"User 2 confirmation", "S", 11},
                        Case{"Good Beep confirmation", "G", 12},
                        Case{"Bad Beep confirmation", "B", 13},
                        Case{"File Select", "\x1b" "F", 4},
                        Case{"colour list", "\x1b" "FF", 4},
                        Case{"Data Entry", "\x1b" "D", 2},
                        Case{"mask list", "\x1b" "DS", 5},
                        Case{"Int Var edit", "\x1b" "DI", 2},
                        Case{"numbers menu", full_mask + "P", 3}}) {
    // clang-format on
    SCOPED_TRACE(c.place);
    Restart();
    PassStartUp();
    PushKeyScript(c.keys);
    ASSERT_TRUE(Run().keys_exhausted);
    EXPECT_EQ(toolkit::HelpNumber, c.help_number);
  }
}

}  // namespace
}  // namespace velkarn::shell_test
