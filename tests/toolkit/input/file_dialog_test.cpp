/*
 * Drives ChooseFileToOpen and ChooseFileToSave with scripted keys and clicks on a virtual screen
 * and checks what they draw, return and write into FileChoice. A script that ends the dialog lets
 * a test compare the result and the choice; a script that runs out throws from the key wait, and
 * ListOnScreen then reads the still open list back from the screen cells. The fixtures build small
 * directory trees whose rows the key scripts count, so adding an entry to a tree shifts the keys
 * of the tests that use it.
 */
#include "toolkit/input/file_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/memory_pool.h"
#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "tests/support/unprivileged_child.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"
#include "working_directory.h"

namespace velkarn::toolkit_test {
namespace {

namespace fs = std::filesystem;
using toolkit::ChooseFileToOpen;
using toolkit::ChooseFileToSave;
using toolkit::FileChoice;
using toolkit::FileDialogResult;

enum class Form { Open, Save };

FileDialogResult Choose(Form form, FileChoice& choice) {
  return form == Form::Open ? ChooseFileToOpen(choice) : ChooseFileToSave(choice);
}

const char* NameOf(Form form) { return form == Form::Open ? "Open" : "Save"; }

// The list as the screen shows it: its frame (found by its top-left corner on row 2), its title
// and the text of each interior row, trimmed, up to the last row that holds any.
struct ShownList {
  // Frame columns count from 1; 0 means the corner was not found, since npos cast to int is -1 and
  // ListOnScreen adds 1.
  int left = 0;
  int right = 0;
  std::string title;
  std::vector<std::string> rows;
  int highlighted = -1;  // the row, from 0, drawn in the highlight's colours
};

// Both rows belong to the frame, so entries can stand on rows 3 to 18: 16 at once.
constexpr int ListTop = 2;
constexpr int ListBottom = 19;

// In a text of blanks the first search gives npos, so everything is erased; the second then finds
// nothing and an empty string comes back, where substr from npos would throw.
std::string Trimmed(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

ShownList ListOnScreen() {
  ShownList shown;
  const std::string top = virt::RowBytes(ListTop);
  shown.left = static_cast<int>(top.find('\xDA')) + 1;
  shown.right = static_cast<int>(top.find('\xBF')) + 1;
  if (shown.left == 0 || shown.right == 0) return shown;
  // A column counted from 1, used as an index from 0, points one cell past the corner: with left 1
  // and right 80 this takes the 78 cells of columns 2 to 79.
  std::string title = top.substr(shown.left, shown.right - shown.left - 1);
  std::erase(title, '\xC4');
  shown.title = title;
  const std::uint8_t high = Attribute(toolkit::HighForeColor, toolkit::HighBackColor);
  for (int y = ListTop + 1; y < ListBottom; ++y) {
    const std::string row = virt::RowBytes(y).substr(shown.left, shown.right - shown.left - 1);
    shown.rows.push_back(Trimmed(row));
    if (virt::AttrAt(shown.left + 1, y) == high) shown.highlighted = y - ListTop - 1;
  }
  while (!shown.rows.empty() && shown.rows.back().empty()) shown.rows.pop_back();
  return shown;
}

// Each test works in a fresh temporary directory of its own, the current directory while the
// test runs; names are spelt in UTF-8.
class FileDialogTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::DefineStandardWindows();
    toolkit::SetUpToolkitMenus();
    toolkit::PendingCommand = toolkit::cmdNone;
    platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8);
  }
  void TearDown() override { platform::ResetFileSide(); }

  // A name ending in "/" makes a directory, and directories on the way to a nested name are made
  // too.
  void Create(const std::string& name) const { directory_.Create(name); }
  std::string At(const std::string& relative) const { return directory_.At(relative); }

  // Runs the dialog on `keys` (a key script) until it waits for a key the script lacks, which
  // leaves it on the screen: a screen cleared first, since a dialog stopped so is never closed.
  static void RunAndStop(Form form, FileChoice& choice, std::string_view keys) {
    // A dialog stopped earlier may have left a smaller output window, so the whole screen is set
    // before it is cleared.
    platform::SetOutputWindow(1, 1, 80, 25);
    platform::ClearWindow();
    PushKeyScript(keys);
    // The exception leaves the dialog before it stores anything in the choice, so a test can run
    // the same choice again and start from the same directory.
    EXPECT_THROW(Choose(form, choice), virt::KeysExhausted) << keys;
  }

  WorkingDirectory directory_{"file-dialog"};
  // Initialised from directory_, so it has to be declared after it.
  const std::string root_ = directory_.Root().string();
};

// --- The listing -----------------------------------------------------------------------------

// The rows a listing shows after the save form's "<New name>".
std::vector<std::string> WithFirstRow(Form form, std::vector<std::string> rows) {
  // The extra row moves the other entries of the save form down by one, so its key scripts need
  // one more {Down} than the open form's.
  if (form == Form::Save) rows.insert(rows.begin(), "<New name>");
  return rows;
}

// The mask filters files only: with "*.TXT" the directory old.dat/ stays and the file a.dat goes.
// It ignores case, so b.txt and notes.TXT both match. Directories and files are each in byte
// order, capitals first, which puts Zeta/ before alpha/; names beginning with a dot are left out.
TEST_F(FileDialogTest, ListsTheParentThenDirectoriesThenTheFilesTheMaskMatches) {
  for (const char* name : {"notes.TXT", "b.txt", "a.dat", "README", "Zeta/", "alpha/", "DATA.TXT/",
                           "old.dat/", ".hidden.txt", ".config/"}) {
    Create(name);
  }
  struct Case {
    const char* mask;
    std::vector<std::string> rows;
  };
  // An empty mask lists the same files as "*.*", and "*.*" also takes README, which has no dot.
  const Case cases[] = {
      {"*.TXT", {"../", "DATA.TXT/", "Zeta/", "alpha/", "old.dat/", "b.txt", "notes.TXT"}},
      {"*.dat", {"../", "DATA.TXT/", "Zeta/", "alpha/", "old.dat/", "a.dat"}},
      {"*.*",
       {"../", "DATA.TXT/", "Zeta/", "alpha/", "old.dat/", "README", "a.dat", "b.txt",
        "notes.TXT"}},
      {"",
       {"../", "DATA.TXT/", "Zeta/", "alpha/", "old.dat/", "README", "a.dat", "b.txt",
        "notes.TXT"}},
      {"*.none", {"../", "DATA.TXT/", "Zeta/", "alpha/", "old.dat/"}},
  };
  for (Form form : {Form::Open, Form::Save}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(form)) + " \"" + c.mask + '"');
      FileChoice choice;
      choice.Mask = c.mask;
      RunAndStop(form, choice, "");
      const ShownList shown = ListOnScreen();
      EXPECT_EQ(shown.rows, WithFirstRow(form, c.rows));
      EXPECT_EQ(shown.highlighted, 0);
      EXPECT_EQ(shown.title, std::string(form == Form::Open ? "Open " : "Save As ") + root_);
    }
  }
}

TEST_F(FileDialogTest, HiddenNamesAreListedOnlyWhenAskedFor) {
  for (const char* name : {"shown.txt", ".hidden.txt", ".config/"}) Create(name);
  FileChoice choice;
  choice.ShowHidden = true;
  RunAndStop(Form::Open, choice, "");
  EXPECT_EQ(ListOnScreen().rows,
            (std::vector<std::string>{"../", ".config/", ".hidden.txt", "shown.txt"}));
}

// Only the first row is checked, because what the root directory holds depends on the machine;
// front() needs the assertion that there is a row.
TEST_F(FileDialogTest, TheRootListsNoParent) {
  FileChoice choice;
  choice.Directory = "/";
  RunAndStop(Form::Open, choice, "");
  const ShownList shown = ListOnScreen();
  ASSERT_FALSE(shown.rows.empty());
  EXPECT_NE(shown.rows.front(), "../");
  EXPECT_EQ(shown.title, "Open /");
}

// With "../" there are 201 entries for 16 rows: the first view holds "../" and 15 files, so it
// ends at F014, and {End} shows F184 to F199.
TEST_F(FileDialogTest, TwoHundredFilesScrollToTheLast) {
  for (int i = 0; i < 200; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.TXT", i);
    Create(name);
  }
  FileChoice choice;
  choice.Mask = "*.TXT";
  RunAndStop(Form::Open, choice, "");
  ShownList shown = ListOnScreen();
  ASSERT_EQ(shown.rows.size(), 16u);
  EXPECT_EQ(shown.rows.front(), "../");
  EXPECT_EQ(shown.rows.back(), "F014.TXT");
  EXPECT_EQ(virt::CharAt(shown.right, ListBottom - 1), 0x1F);  // more below

  RunAndStop(Form::Open, choice, "{End}");
  shown = ListOnScreen();
  ASSERT_EQ(shown.rows.size(), 16u);
  EXPECT_EQ(shown.rows.front(), "F184.TXT");
  EXPECT_EQ(shown.rows.back(), "F199.TXT");
  EXPECT_EQ(shown.highlighted, 15);
  EXPECT_EQ(virt::CharAt(shown.right, ListTop + 1), 0x1E);  // more above

  struct Case {
    const char* keys;
    const char* name;
  };
  // {PgDn} moves a whole view of 16: four of them go from entry 0 to entry 64, which is F063
  // because "../" is entry 0 and F000 entry 1.
  for (const Case& c : {Case{"{End}\r", "F199.TXT"}, Case{"{End}{Up}\r", "F198.TXT"},
                        Case{"{PgDn}{PgDn}{PgDn}{PgDn}\r", "F063.TXT"}}) {
    FileChoice chosen;
    chosen.Mask = "*.TXT";
    PushKeyScript(c.keys);
    EXPECT_EQ(ChooseFileToOpen(chosen), FileDialogResult::Chosen) << c.keys;
    EXPECT_EQ(chosen.Name, c.name) << c.keys;
    EXPECT_EQ(chosen.Path, At(c.name)) << c.keys;
  }
}

TEST_F(FileDialogTest, LongNamesShowWholeAndALongDirectoryGivesUpItsBeginningInTheTitle) {
  const std::string long_name = std::string(60, 'n') + ".txt";
  // The loop adds 17 characters at a time and stops at 102, so the path cannot fit a title on an
  // 80-column screen, while the 64-character file name still fits a row.
  std::string nested;
  while (nested.size() < 90) nested += "level-of-nesting/";
  Create(nested + long_name);
  const std::string directory = At(nested.substr(0, nested.size() - 1));

  FileChoice choice;
  choice.Directory = directory;
  RunAndStop(Form::Open, choice, "");
  const ShownList shown = ListOnScreen();
  EXPECT_EQ(shown.rows, (std::vector<std::string>{"../", long_name}));
  // The frame is the screen's width: the title holds "Open ..." and the directory's end.
  EXPECT_EQ(shown.left, 1);
  EXPECT_EQ(shown.right, 80);
  // The first 8 characters are "Open ...", and the 68 after them must be the end of the path. The
  // 76 in all are the 80 columns less two corners and one line character at each side.
  ASSERT_TRUE(shown.title.starts_with("Open ...")) << shown.title;
  EXPECT_TRUE(directory.ends_with(shown.title.substr(8))) << shown.title;
  EXPECT_EQ(shown.title.size(), 76u);
}

TEST_F(FileDialogTest, TheProgramsOwnTitleStandsAsGiven) {
  Create("a.txt");
  FileChoice choice;
  choice.Title = "Open a contact list";
  RunAndStop(Form::Open, choice, "");
  EXPECT_EQ(ListOnScreen().title, "Open a contact list");
}

// --- Moving between directories ----------------------------------------------------------------

class FileDialogTreeTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    // Rows the scripts count from 0: at the top "../", "Outer/", "top.txt"; in Outer "../",
    // "Another/", "Inner/", "mid.txt"; in Inner "../", "deep.txt". The save form has "<New name>"
    // before them.
    for (const char* name :
         {"Outer/Inner/deep.txt", "Outer/mid.txt", "Outer/Another/", "top.txt"}) {
      Create(name);
    }
  }
};

TEST_F(FileDialogTreeTest, ChoosingADirectoryEntersItAndTheParentGoesBackUp) {
  FileChoice choice;
  RunAndStop(Form::Open, choice, "{Down}\r");
  ShownList shown = ListOnScreen();
  EXPECT_EQ(shown.rows, (std::vector<std::string>{"../", "Another/", "Inner/", "mid.txt"}));
  EXPECT_EQ(shown.highlighted, 0);
  EXPECT_EQ(shown.title, "Open " + At("Outer"));

  // Starts from the top again, since the stopped run left the choice's Directory empty: row 1 is
  // Outer/, then row 2 in it is Inner/.
  RunAndStop(Form::Open, choice, "{Down}\r{Down}{Down}\r");
  shown = ListOnScreen();
  EXPECT_EQ(shown.rows, (std::vector<std::string>{"../", "deep.txt"}));
  EXPECT_EQ(shown.title, "Open " + At("Outer/Inner"));

  // Up again: the directory come from is highlighted.
  RunAndStop(Form::Open, choice, "{Down}\r{Down}{Down}\r\r");
  shown = ListOnScreen();
  EXPECT_EQ(shown.rows, (std::vector<std::string>{"../", "Another/", "Inner/", "mid.txt"}));
  EXPECT_EQ(shown.highlighted, 2);
  // Enters Outer, then takes the highlighted "../" at once, so the list at the top opens with
  // Outer/ highlighted, not its first row.
  RunAndStop(Form::Open, choice, "{Down}\r\r");
  shown = ListOnScreen();
  EXPECT_EQ(shown.rows, (std::vector<std::string>{"../", "Outer/", "top.txt"}));
  EXPECT_EQ(shown.highlighted, 1);
}

struct OpenCase {
  const char* what;
  const char* start;  // below the test's directory; "" for the current directory
  const char* keys;
  FileDialogResult result;
  const char* directory;  // where the dialog ended, below the test's directory
  const char* name;       // chosen, or "" when Name and Path stay as they were
  bool back_to_main;
  friend void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.what; }
};

class FileDialogOpenTest : public FileDialogTreeTest,
                           public ::testing::WithParamInterface<OpenCase> {};

// Name and Path get marker values first, so a cancelled dialog that touched them would show.
// Directory is different: it is compared on cancelling too, and has to hold the full path of the
// directory the user had reached. No key may be left over, and one too few would throw.
TEST_P(FileDialogOpenTest, ResultDirectoryNameAndPath) {
  const OpenCase& c = GetParam();
  FileChoice choice;
  choice.Directory = c.start;
  choice.Name = "before";
  choice.Path = "before-path";
  PushKeyScript(c.keys);
  EXPECT_EQ(ChooseFileToOpen(choice), c.result);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_EQ(toolkit::BackToMain, c.back_to_main);
  EXPECT_EQ(choice.Directory, *c.directory == '\0' ? root_ : At(c.directory));
  if (*c.name == '\0') {
    EXPECT_EQ(choice.Name, "before");
    EXPECT_EQ(choice.Path, "before-path");
  } else {
    EXPECT_EQ(choice.Name, c.name);
    EXPECT_EQ(choice.Path, choice.Directory + "/" + c.name);
  }
}

// The names become test names, so they may hold only letters, digits and underscores. In
// DownUpAndDownAgain the script enters Outer and Inner, the next Enter takes "../" and returns to
// Outer with Inner/ highlighted, the one after that enters Inner again, and {End} reaches
// deep.txt. The relative start ends as "Outer/Inner": dots are resolved and the spelling on disk
// replaces the given one.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileDialogOpenTest,
    ::testing::Values(
        OpenCase{"FileInTheStartingDirectory", "", "{Down}{Down}\r", FileDialogResult::Chosen, "",
                 "top.txt", false},
        OpenCase{"FileTwoLevelsDown", "", "{Down}\r{Down}{Down}\r{Down}\r",
                 FileDialogResult::Chosen, "Outer/Inner", "deep.txt", false},
        OpenCase{"DownUpAndDownAgain", "", "{Down}\r{Down}{Down}\r\r\r{End}\r",
                 FileDialogResult::Chosen, "Outer/Inner", "deep.txt", false},
        OpenCase{"RelativeStartFoundWithoutRegardToCase", "outer/./inner/../INNER", "{End}\r",
                 FileDialogResult::Chosen, "Outer/Inner", "deep.txt", false},
        OpenCase{"LetterJumpsToTheFile", "Outer", "m\r", FileDialogResult::Chosen, "Outer",
                 "mid.txt", false},
        OpenCase{"EscAfterEnteringADirectory", "", "{Down}\r\x1b", FileDialogResult::Cancelled,
                 "Outer", "", false},
        OpenCase{"EscAtOnce", "Outer", "\x1b", FileDialogResult::Cancelled, "Outer", "", false},
        OpenCase{"F10", "", "{Down}\r{F10}", FileDialogResult::BackToMain, "Outer", "", true}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.what; });

// The first run only finds where the frame stands. Screen row ListTop + 1 is entry 0, so ListTop +
// 2 is Outer/, and in the list that replaces it ListTop + 4 is entry 3, mid.txt. Both clicks are
// queued before the dialog runs.
TEST_F(FileDialogTreeTest, AClickOnAnEntryChoosesItAndOneOutsideTheListCancels) {
  FileChoice choice;
  RunAndStop(Form::Open, choice, "");
  const ShownList shown = ListOnScreen();
  ASSERT_EQ(shown.rows, (std::vector<std::string>{"../", "Outer/", "top.txt"}));

  virt::PushClick(shown.left + 3, ListTop + 2);  // "Outer/"
  virt::PushClick(shown.left + 3, ListTop + 4);  // "mid.txt" in Outer
  EXPECT_EQ(ChooseFileToOpen(choice), FileDialogResult::Chosen);
  EXPECT_EQ(choice.Path, At("Outer/mid.txt"));

  virt::PushClick(shown.left - 1 > 0 ? shown.left - 1 : 80, 10);
  EXPECT_EQ(ChooseFileToOpen(choice), FileDialogResult::Cancelled);
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(FileDialogTreeTest, TheScreenAndOutputWindowAreBackWhenTheDialogEnds) {
  PaintDistinctScreen();
  platform::SetOutputWindow(5, 3, 60, 20);
  const ScreenState before = ScreenState::Take();
  struct Case {
    Form form;
    const char* keys;
  };
  // The third script declines to replace top.txt, types a refused name, and then needs three
  // {Esc}: one for the error box, one for the name field and one for the list. Each box on the way
  // has to give back the cells it covered.
  for (const Case& c : {Case{Form::Open, "{Down}\r{End}\r"}, Case{Form::Save, "\rnew.txt\r"},
                        Case{Form::Save, "{End}\rN{Home}\rx/y\r{Esc}{Esc}{Esc}"},
                        Case{Form::Open, "{Down}\r\x1b"}}) {
    FileChoice choice;
    PushKeyScript(c.keys);
    Choose(c.form, choice);
    EXPECT_EQ(virt::KeysLeft(), 0u) << c.keys;
    const ScreenState after = ScreenState::Take();
    EXPECT_TRUE(SameCells(after.cells, before.cells)) << c.keys;
    EXPECT_EQ(after.window.x1, 5) << c.keys;
    EXPECT_EQ(after.window.y1, 3) << c.keys;
    EXPECT_EQ(after.window.x2, 60) << c.keys;
    EXPECT_EQ(after.window.y2, 20) << c.keys;
  }
}

TEST_F(FileDialogTreeTest, DialogsTakeNothingFromThePool) {
  // Free bytes must return to this figure after each dialog, so a window opened and not released
  // on one of these paths shows here.
  const std::size_t free = platform::PoolFreeBytes();
  FileChoice choice;
  PushKeyScript("\rfirst.txt\r");
  ASSERT_EQ(ChooseFileToSave(choice), FileDialogResult::Chosen);
  EXPECT_EQ(platform::PoolFreeBytes(), free);

  // Through directories whose lists are of other widths, and the name window again.
  PushKeyScript("{Down}{Down}\r{Down}{Down}{Down}\r{Down}\r{Home}\rsecond.txt\r");
  // The script went through Outer/ into Inner/, back by "../", then by {Home} to "<New name>";
  // typing replaced the suggested first.txt, left in Name by the dialog before.
  ASSERT_EQ(ChooseFileToSave(choice), FileDialogResult::Chosen);
  EXPECT_EQ(choice.Path, At("Outer/second.txt"));
  // Starts in Outer, where the last dialog ended. Another/ is empty, so both {Down} stay on its
  // only row, "../", and Enter goes back up.
  PushKeyScript("{Down}\r{Down}{Down}\r\x1b");
  EXPECT_EQ(ChooseFileToOpen(choice), FileDialogResult::Cancelled);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
}

// No key is pushed, so a dialog that waited for one would throw. Directory must stay the relative
// "Outer", whereas an ordinary cancel replaces it with the full path.
TEST_F(FileDialogTreeTest, SuppressedWindowsShowNothingReadNoKeyAndLeaveTheChoice) {
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  toolkit::SuppressWindows = true;
  const std::size_t free = platform::PoolFreeBytes();
  for (Form form : {Form::Open, Form::Save}) {
    FileChoice choice;
    choice.Directory = "Outer";
    choice.Name = "kept";
    EXPECT_EQ(Choose(form, choice), FileDialogResult::Cancelled) << NameOf(form);
    EXPECT_EQ(choice.Directory, "Outer");
    EXPECT_EQ(choice.Name, "kept");
    EXPECT_TRUE(choice.Path.empty());
  }
  EXPECT_EQ(platform::PoolFreeBytes(), free);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

// --- The save form -----------------------------------------------------------------------------

struct SaveCase {
  const char* what;
  const char* start;      // below the test's directory; "" for the current directory
  const char* suggested;  // Name before the dialog
  const char* keys;
  FileDialogResult result;
  const char* directory;  // where the dialog ended, below the test's directory
  const char* name;       // chosen, or "" when Name and Path stay as they were
  bool back_to_main;
  std::size_t errors_shown;
  friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.what; }
};

class FileDialogSaveTest : public FileDialogTreeTest,
                           public ::testing::WithParamInterface<SaveCase> {};

// The list at the start: "<New name>", "../", "Outer/", "top.txt".
TEST_P(FileDialogSaveTest, ResultDirectoryNameAndPath) {
  const SaveCase& c = GetParam();
  FileChoice choice;
  choice.Directory = c.start;
  choice.Name = c.suggested;
  choice.Path = "before-path";
  PushKeyScript(c.keys);
  EXPECT_EQ(ChooseFileToSave(choice), c.result);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_EQ(toolkit::BackToMain, c.back_to_main);
  EXPECT_EQ(CountBadBeeps(), c.errors_shown);  // the error box beeps once
  EXPECT_EQ(choice.Directory, *c.directory == '\0' ? root_ : At(c.directory));
  if (*c.name == '\0') {
    EXPECT_EQ(choice.Name, c.suggested);
    EXPECT_EQ(choice.Path, "before-path");
  } else {
    EXPECT_EQ(choice.Name, c.name);
    EXPECT_EQ(choice.Path, choice.Directory + "/" + c.name);
  }
}

constexpr auto Chosen = FileDialogResult::Chosen;
constexpr auto Cancelled = FileDialogResult::Cancelled;
// Not the flag toolkit::BackToMain, which this file writes with its namespace.
constexpr auto BackToMain = FileDialogResult::BackToMain;

// Typing at once replaces the suggested name; after {End} it adds to it, so "notes" becomes
// notes.txt. A typed directory is entered and the suggestion survives: "\rOuter\r\r\r" types
// Outer, reopens the field from "<New name>" and accepts x.txt. After a refusal {Esc} closes the
// error box and the field returns with the refused text: "ab/c" less two characters plus ".txt"
// gives ab.txt, and in TwoRefusals Enter submits the same "/" a second time.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileDialogSaveTest,
    ::testing::Values(
        SaveCase{"SuggestedNameTaken", "", "contacts.txt", "\r\r", Chosen, "", "contacts.txt",
                 false, 0},
        SaveCase{"TypedNameKeepsItsCase", "", "contacts.txt", "\rAnna Berg.txt\r", Chosen, "",
                 "Anna Berg.txt", false, 0},
        SaveCase{"SuggestionEdited", "", "notes", "\r{End}.txt\r", Chosen, "", "notes.txt", false,
                 0},
        SaveCase{"NewNameInADirectoryEntered", "", "x.txt", "{Down}{Down}\r\r\r", Chosen, "Outer",
                 "x.txt", false, 0},
        SaveCase{"ExistingFileInTheListReplacedOnYes", "", "", "{End}\rY", Chosen, "", "top.txt",
                 false, 0},
        SaveCase{"ExistingFileInTheListNoGoesBackToTheList", "", "kept", "{End}\rN{Esc}", Cancelled,
                 "", "", false, 0},
        SaveCase{"ExistingFileInTheListEscIsNo", "", "kept", "{End}\r{Esc}{Esc}", Cancelled, "", "",
                 false, 0},
        SaveCase{"ExistingFileTypedReplacedOnYesInItsOwnSpelling", "", "", "\rTOP.TXT\rY", Chosen,
                 "", "top.txt", false, 0},
        SaveCase{"ExistingFileTypedNoGoesBackToTheList", "", "kept", "\rtop.txt\rN{Esc}", Cancelled,
                 "", "", false, 0},
        SaveCase{"ExistingFileTypedNoThenANewName", "", "kept", "\rtop.txt\rN\rother.txt\r", Chosen,
                 "", "other.txt", false, 0},
        SaveCase{"F10InTheQuestion", "", "kept", "{End}\r{F10}", BackToMain, "", "", true, 0},
        SaveCase{"F10InTheQuestionOfATypedName", "Outer", "kept", "\rMID.txt\r{F10}", BackToMain,
                 "Outer", "", true, 0},
        SaveCase{"F10InTheList", "", "kept", "{Down}{Down}\r{F10}", BackToMain, "Outer", "", true,
                 0},
        SaveCase{"EscInTheList", "Outer", "kept", "{Esc}", Cancelled, "Outer", "", false, 0},
        SaveCase{"EscInTheNameFieldGoesBackToTheList", "", "kept", "\rabc{Esc}{Esc}", Cancelled, "",
                 "", false, 0},
        SaveCase{"TypedDirectoryIsEntered", "", "x.txt", "\rOuter\r\r\r", Chosen, "Outer", "x.txt",
                 false, 0},
        SaveCase{"TypedDirectoryFoundWithoutRegardToCase", "", "x.txt", "\router\r\r\r", Chosen,
                 "Outer", "x.txt", false, 0},
        SaveCase{"TypedParentGoesUp", "Outer", "x.txt", "\r..\r\r\r", Chosen, "", "x.txt", false,
                 0},
        SaveCase{"TypedDotStays", "Outer", "x.txt", "\r.\r\r\r", Chosen, "Outer", "x.txt", false,
                 0},
        SaveCase{"SlashRefusedAndAskedAgain", "", "", "\rOuter/new.txt\r{Esc}ok.txt\r", Chosen, "",
                 "ok.txt", false, 1},
        SaveCase{"BackslashRefused", "", "", "\rOuter\\new.txt\r{Esc}ok.txt\r", Chosen, "",
                 "ok.txt", false, 1},
        SaveCase{"EmptyNameRefused", "", "", "\r\r{Esc}ok.txt\r", Chosen, "", "ok.txt", false, 1},
        SaveCase{"BlanksRefused", "", "", "\r   \r{Esc}ok.txt\r", Chosen, "", "ok.txt", false, 1},
        SaveCase{"RefusedTextIsAskedAgainFrom", "", "",
                 "\rab/c\r{Esc}{End}{Backspace}{Backspace}.txt\r", Chosen, "", "ab.txt", false, 1},
        SaveCase{"TwoRefusals", "", "", "\r/\r{Esc}\r{Esc}ok\r", Chosen, "", "ok", false, 2}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.what; });

// Only F10 in the question ends the dialog with BackToMain, whatever BackToMain was before.
TEST_F(FileDialogTreeTest, NoToTheQuestionGoesBackToTheListAlsoWithBackToMainLeftSet) {
  // With the flag already set, a dialog that read it to learn how the question ended would take N
  // for F10. The flag must also still be set afterwards.
  toolkit::BackToMain = true;
  FileChoice choice;
  PushKeyScript("{End}\rN{Home}\rnew.txt\r");
  EXPECT_EQ(ChooseFileToSave(choice), FileDialogResult::Chosen);
  EXPECT_EQ(choice.Name, "new.txt");
  EXPECT_TRUE(toolkit::BackToMain);
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(FileDialogTreeTest, TheNameIsAskedForBelowTheListAndTheQuestionNamesTheFile) {
  FileChoice choice;
  choice.Name = "contacts.txt";
  RunAndStop(Form::Save, choice, "\r");
  EXPECT_EQ(ListOnScreen().rows,
            (std::vector<std::string>{"<New name>", "../", "Outer/", "top.txt"}));
  std::string top = virt::RowBytes(21);
  EXPECT_EQ(top.front(), '\xDA');
  EXPECT_EQ(top.back(), '\xBF');
  std::erase(top, '\xC4');
  // The literal is split because the F of "File" would otherwise be read as a third hexadecimal
  // digit of \xDA.
  EXPECT_EQ(top, "\xDA"
                 "File name\xBF");
  EXPECT_EQ(virt::RowBytes(22), "\xB3 contacts.txt" + std::string(65, ' ') + "\xB3");
  const std::uint8_t input = Attribute(toolkit::InputForeColor, toolkit::InputBackColor);
  EXPECT_EQ(virt::AttrAt(3, 22), input);
  EXPECT_EQ(virt::AttrAt(78, 22), input);

  // The question is the box's title, whole: the box widens from column 72 to the left to hold it.
  Create("a.txt");
  // These 18 characters end at column 72, so they start at index 72 - 18 = 54.
  const std::string top_line = "\xDA\xC4Replace a.txt?\xC4\xBF";
  RunAndStop(Form::Save, choice, "{Down}{Down}{Down}\r");
  EXPECT_EQ(virt::RowBytes(5).substr(72 - top_line.size(), top_line.size()), top_line)
      << virt::RowText(5);
  // Typed in capitals, yet the question gives the name as it is on disk.
  RunAndStop(Form::Save, choice, "\rA.TXT\r");
  EXPECT_EQ(virt::RowBytes(5).substr(72 - top_line.size(), top_line.size()), top_line);
}

TEST_F(FileDialogTreeTest, ARefusedNameShowsWhyInTheErrorBox) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"a/b", "A file name may not hold \"/\" or \"\\\""},
                        Case{"a\\b", "A file name may not hold \"/\" or \"\\\""},
                        Case{"  ", "Type a name for the file"}}) {
    FileChoice choice;
    RunAndStop(Form::Save, choice, std::string("\r") + c.typed + "\r");
    // The script ends with the error box open, waiting for a key. Its message starts at column 6
    // of row 11, which is index 5.
    EXPECT_EQ(virt::RowBytes(11).substr(5, std::string_view(c.shown).size()), c.shown)
        << virt::RowText(11);
  }
}

// --- Names beyond ASCII ------------------------------------------------------------------------

TEST_F(FileDialogTest, NamesBeyondAsciiShowInTheScreensCodeAndKeepTheirSpelling) {
  Create("caf\xC3\xA9.txt");
  Create("\xC3\x9Cnter/na\xC3\xAFve.txt");
  FileChoice shown;
  RunAndStop(Form::Open, shown, "");
  // In code page 437 \x9A is the capital U with umlaut and \x82 the e with acute, each one cell
  // where UTF-8 takes two bytes.
  EXPECT_EQ(ListOnScreen().rows, (std::vector<std::string>{"../", "\x9Anter/", "caf\x82.txt"}));

  struct Case {
    Form form;
    const char* suggested;
    const char* keys;
    const char* directory;  // below the test's directory
    const char* name;
  };
  // Typed characters are code page 437 and the result is UTF-8. \x90 is the capital of \x82, so
  // CAF\x90.TXT finds the existing file without regard to case and takes its spelling after Y. The
  // euro sign has no place in code page 437; a suggestion accepted unedited must still come back
  // with its own bytes, not with what the field could show.
  const Case cases[] = {
      {Form::Open, "", "{Down}\r{Down}\r", "\xC3\x9Cnter", "na\xC3\xAFve.txt"},
      {Form::Open, "", "{End}\r", "", "caf\xC3\xA9.txt"},
      {Form::Save, "", "\rr\x82sum\x82.txt\r", "", "r\xC3\xA9sum\xC3\xA9.txt"},
      {Form::Save, "", "\rCAF\x90.TXT\rY", "", "caf\xC3\xA9.txt"},
      {Form::Save,
       "\xE2\x82\xAC"
       "uro.txt",
       "\r\r", "",
       "\xE2\x82\xAC"
       "uro.txt"},
      {Form::Save, "", "\r\x9Anter\r\rfile.txt\r", "\xC3\x9Cnter", "file.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FileChoice choice;
    choice.Name = c.suggested;
    PushKeyScript(c.keys);
    EXPECT_EQ(Choose(c.form, choice), FileDialogResult::Chosen);
    EXPECT_EQ(virt::KeysLeft(), 0u);
    const std::string directory = *c.directory == '\0' ? root_ : At(c.directory);
    EXPECT_EQ(choice.Directory, directory);
    EXPECT_EQ(choice.Name, c.name);
    EXPECT_EQ(choice.Path, directory + "/" + c.name);
  }
}

// --- Directories that cannot be read -----------------------------------------------------------

TEST_F(FileDialogTreeTest, AStartingDirectoryThatIsNotThereShowsTheReasonAndCancels) {
  for (Form form : {Form::Open, Form::Save}) {
    FileChoice choice;
    choice.Directory = "absent";
    RunAndStop(form, choice, "");
    // The message gives the full path although the choice holds "absent", and afterwards Directory
    // still has to be that relative name.
    EXPECT_NE(virt::RowBytes(11).find("Cannot read " + At("absent") + ": no such directory"),
              std::string::npos)
        << virt::RowText(11);

    PushKeys({"Esc"});
    EXPECT_EQ(Choose(form, choice), FileDialogResult::Cancelled);
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_EQ(choice.Directory, "absent");
  }
  // One beep for each error box: two forms, each run twice.
  EXPECT_EQ(CountBadBeeps(), 4u);
}

// As the superuser, whom permission bits do not bind, the checks run in a child as another user.
TEST_F(FileDialogTreeTest, ADirectoryThatMayNotBeReadShowsTheReasonAndTheListStays) {
  Create("locked/inside.txt");
  // The directory above gets 0755 so that the child's user can list it. The 0311 below is search
  // permission without read: the directory may be entered but not listed, and this holds for its
  // owner as well.
  fs::permissions(root_, fs::perms(0755));
  fs::permissions(At("locked"), fs::perms(0311));
  const std::string locked = At("locked");
  const std::vector<std::string> root_rows = {"../", "Outer/", "locked/", "top.txt"};
  // Runs the dialog on `keys` until they run out; whether they did.
  const auto stopped = [](const std::string& keys, FileChoice& choice) {
    PushKeyScript(keys);
    // A child process cannot add failures to the parent's test, so these checks return numbers
    // instead of using EXPECT_THROW.
    try {
      ChooseFileToOpen(choice);
    } catch (const virt::KeysExhausted&) {
      return true;
    }
    return false;
  };
  // 0 when every check holds, else the number of the first that failed.
  const int status = test_support::RunUnprivileged([&] {
    if (test_support::MayList(locked)) return test_support::PermissionsDoNotBind;
    FileChoice choice;
    if (!stopped("{Down}{Down}\r", choice)) return 1;
    if (virt::RowBytes(11).find("Cannot read " + locked + ": access denied") == std::string::npos) {
      return 2;
    }
    // The error box gone, the list is where it was.
    if (!stopped("{Down}{Down}\r{Esc}", choice)) return 3;
    const ShownList shown = ListOnScreen();
    // Row 2 is still locked/: the failed attempt neither left the directory nor moved the
    // highlight, which is why one more {Down} in the next script reaches top.txt.
    if (shown.rows != root_rows || shown.highlighted != 2) return 4;
    PushKeyScript("{Down}{Down}\r{Esc}{Down}\r");
    if (ChooseFileToOpen(choice) != FileDialogResult::Chosen) return 5;
    if (choice.Path != root_ + "/top.txt" || choice.Directory != root_) return 6;
    // Where the dialog starts in it, the dialog ends after the error box.
    FileChoice inside;
    inside.Directory = locked;
    PushKeyScript("{Esc}");
    if (ChooseFileToOpen(inside) != FileDialogResult::Cancelled) return 7;
    if (inside.Directory != locked || virt::KeysLeft() != 0) return 8;
    return 0;
  });
  if (status == test_support::CouldNotDropRights || status == test_support::PermissionsDoNotBind) {
    GTEST_SKIP() << "no user here whom the permission bits bind";
  }
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace velkarn::toolkit_test
