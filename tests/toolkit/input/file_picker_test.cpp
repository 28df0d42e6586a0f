/*
 * Checks PickFile, which lists the entries a mask finds in a directory in rows of five cells and
 * hands back the name in the highlighted one. The listing lives in the global DirectoryList: an
 * empty first cell, up to 49 names, a title and the highlight's position, which carries over to
 * the next call, so several tests set it back to 1 between calls. Tests queue scan codes and text
 * ahead of the call, or let the keys run out so that the open list stays on the screen to be read.
 */
#include "toolkit/input/file_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit_fixture.h"
#include "working_directory.h"

namespace velkarn::toolkit_test {
namespace {

namespace fs = std::filesystem;
namespace scan = platform::scan;
using toolkit::DirectoryList;
using toolkit::PickFile;
using toolkit::String;

// Each test works in a fresh temporary directory of its own, which is the current directory
// while the test runs.
class FilePickerTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::SetUpToolkitMenus();
    toolkit::PendingCommand = toolkit::cmdNone;
    platform::SetRootDirectory(root_.string());
    platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8);
  }
  void TearDown() override { platform::ResetFileSide(); }

  void Create(const std::string& name) const { directory_.Create(name); }

  WorkingDirectory directory_{"file-picker"};
  const fs::path root_ = directory_.Root();
};

// The names DirectoryList holds after its empty first cell.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  // Cells count from 1 and Items from 0: k = 2 is Items[1], the first name after the empty cell.
  for (int k = 2; k <= DirectoryList->Count; ++k) {
    names.emplace_back(DirectoryList->Items[static_cast<std::size_t>(k - 1)].view());
  }
  return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Row y of the screen from column x1 to x2 as code page 437 bytes.
std::string Cells(int x1, int x2, int y) { return virt::RowBytes(y).substr(x1 - 1, x2 - x1 + 1); }

// A list cell is 14 columns wide and a name in it at most 13, so at least one blank comes first;
// text longer than the cell passes uncut.
std::string RightAligned(std::string_view text) {
  std::string cell(text.size() < 14 ? 14 - text.size() : 0, ' ');
  cell.append(text);
  return cell;
}

// Runs PickFile until it waits for a key the script lacks, which leaves the list open on the
// screen.
void PickFileAndStopInTheList(std::string_view mask, std::string_view directory) {
  String<12> file_name;
  std::uint8_t result = 9;
  EXPECT_THROW(PickFile(file_name, String<12>(mask), directory, result), virt::KeysExhausted);
}

TEST_F(FilePickerTest, ListShowsAnEmptyFirstCellThenTheNamesFound) {
  for (const char* name : {"B.TXT", "A.TXT", "C.DAT", "D.TXT"}) Create(name);
  DirectoryList->Items[0] = "LEFT OVER";  // from an earlier listing
  PickFileAndStopInTheList("*.TXT", "");

  EXPECT_EQ(DirectoryList->Count, 4);
  EXPECT_EQ(DirectoryList->Items[0], "");
  // The order is left open here, so the names are compared sorted, and the row below is built from
  // the order the list really has.
  EXPECT_EQ(Sorted(ListedNames()), (std::vector<std::string>{"A.TXT", "B.TXT", "D.TXT"}));
  // One row of cells, the empty one first and highlighted.
  std::string row = "\xB3" + RightAligned("");
  for (const std::string& name : ListedNames()) row += RightAligned(name);
  // Four cells are filled; one more cell of 14 and a spare column complete the 71 columns between
  // the borders: 5 * 14 + 1.
  row.append(14 + 1, ' ');
  row += '\xB3';
  EXPECT_EQ(Cells(1, 73, 14), row);
  // The first cell covers columns 2 to 15, so the highlight must reach column 15 and stop before
  // 16.
  EXPECT_EQ(virt::AttrAt(2, 14), virt::AttrAt(15, 14));
  EXPECT_NE(virt::AttrAt(2, 14), virt::AttrAt(16, 14));
  EXPECT_EQ(virt::CharAt(1, 15), 0xC0);
  EXPECT_EQ(virt::CharAt(73, 15), 0xD9);
}

TEST_F(FilePickerTest, SixtyEntriesGiveTheFirstFortyNineNamesInTenRows) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.TXT", i);
    names.emplace_back(name);
    Create(name);
  }
  PickFileAndStopInTheList("F*.TXT", root_.string());

  // The empty cell takes one of the 50 places, which leaves 49 names; at five cells a row that is
  // ten rows, 14 to 23 on the screen.
  EXPECT_EQ(DirectoryList->Count, 50);
  EXPECT_EQ(DirectoryList->Items[0], "");
  const std::vector<std::string> listed = ListedNames();
  ASSERT_EQ(listed.size(), 49u);
  for (const std::string& name : listed) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  const std::vector<std::string> sorted = Sorted(listed);
  // In a sorted list equal names stand side by side, so finding no such pair proves that no file
  // is listed twice.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  // Frame from row 13 to row 24, columns 1 to 73; the last row holds items 46 to 50.
  EXPECT_EQ(virt::CharAt(1, 13), 0xDA);
  EXPECT_EQ(virt::CharAt(73, 13), 0xBF);
  EXPECT_EQ(virt::CharAt(1, 24), 0xC0);
  EXPECT_EQ(virt::CharAt(73, 24), 0xD9);
  std::string last_row = "\xB3";
  for (int k = 46; k <= 50; ++k) last_row += RightAligned(DirectoryList->Items[k - 1]);
  last_row += " \xB3";
  EXPECT_EQ(Cells(1, 73, 23), last_row);
}

struct NothingFoundCase {
  const char* mask;
  const char* directory;
  friend void PrintTo(const NothingFoundCase& c, std::ostream* out) {
    *out << '"' << c.mask << "\" in \"" << c.directory << '"';
  }
};

class FilePickerNothingFound : public FilePickerTest,
                               public ::testing::WithParamInterface<NothingFoundCase> {};

// A directory that is missing, or that is really a file, counts as nothing found, like a mask
// without a match. DirectoryList gets a recognisable Count first because the earlier listing must
// survive such a call.
TEST_P(FilePickerNothingFound, ReturnsTwoAndShowsNothing) {
  Create("A.TXT");
  Create("SUB/");
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  DirectoryList->Count = 7;
  const String<60> title = DirectoryList->Title;

  String<12> file_name = "KEPT.TXT";
  // 9 is not a result these tests expect, so it would show if PickFile stored nothing, while the
  // name must survive unchanged.
  std::uint8_t result = 9;
  PickFile(file_name, String<12>(GetParam().mask), GetParam().directory, result);  // reads no key

  // A uint8_t would be printed as a character in a failure message; int{} makes it a number.
  EXPECT_EQ(int{result}, int{toolkit::NoFileFound});
  EXPECT_EQ(file_name, "KEPT.TXT");
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(DirectoryList->Count, 7);
  EXPECT_EQ(DirectoryList->Title, title);
}

INSTANTIATE_TEST_SUITE_P(MaskOrDirectory, FilePickerNothingFound,
                         ::testing::Values(NothingFoundCase{"*.DAT", ""},
                                           NothingFoundCase{"*.DAT", "SUB"},
                                           NothingFoundCase{"*.*", "NO-SUCH-DIR"},
                                           NothingFoundCase{"*.*", "A.TXT"}));

struct LeavingCase {
  const char* name;
  std::vector<std::uint8_t> moves;  // scan codes before the last key
  const char* last_key;             // an ordinary key, or "" for F10
  std::uint8_t result;
  // Expected name, or "?" for whichever name is highlighted; an empty string is a real result,
  // given by Enter on the first cell.
  const char* file_name;
  bool back_to_main;
  friend void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }
};

class FilePickerLeaving : public FilePickerTest,
                          public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(FilePickerLeaving, ResultFileNameAndBackToMain) {
  const LeavingCase& c = GetParam();
  for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"}) Create(name);
  // Moves are sent as scan codes, and so is F10, since it has no text; the last key ends the call.
  for (std::uint8_t move : c.moves) virt::PushExtended(move);
  if (*c.last_key != '\0') {
    virt::PushText(c.last_key);
  } else {
    virt::PushExtended(scan::F10);
  }

  String<12> file_name = "BEFORE";
  std::uint8_t result = 9;
  PickFile(file_name, "*.TXT", "", result);

  EXPECT_EQ(int{result}, int{c.result});
  EXPECT_EQ(toolkit::BackToMain, c.back_to_main);
  if (c.result == toolkit::FileChosen && *c.file_name == '?') {
    // The highlighted item after the moves, whatever order the names came in.
    EXPECT_EQ(file_name, DirectoryList->Items[DirectoryList->Current - 1]);
    EXPECT_FALSE(file_name.empty());
  } else {
    EXPECT_EQ(file_name, c.file_name);
  }
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

// The wrapping case goes Left from cell 1 to cell 4, the last of one empty cell and three names,
// and Right back to cell 1, whose empty name still counts as chosen with result 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, FilePickerLeaving,
    ::testing::Values(
        LeavingCase{"EscLeavesTheName", {scan::Right}, "\x1b", 1, "BEFORE", false},
        LeavingCase{"F10LeavesTheNameAndGoesBackToMain", {scan::Right}, "", 1, "BEFORE", true},
        LeavingCase{"EnterOnANameChoosesIt", {scan::Right, scan::Right}, "\r", 0, "?", false},
        LeavingCase{"EnterOnTheEmptyCellGivesAnEmptyName", {}, "\r", 0, "", false},
        LeavingCase{
            "EnterAfterWrappingToTheFirstCell", {scan::Left, scan::Right}, "\r", 0, "", false}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

TEST_F(FilePickerTest, EnterReturnsTheNameOfTheHighlightedCell) {
  for (const char* name : {"ALPHA.TXT", "BETA.TXT"}) Create(name);
  PickFileAndStopInTheList("*.TXT", "");
  const std::vector<std::string> listed = ListedNames();
  ASSERT_EQ(listed.size(), 2u);

  for (std::size_t i = 0; i < listed.size(); ++i) {
    // The call before left the highlight where it was, so it is put back on the empty cell; then i
    // + 1 moves reach cell i + 2, which holds listed[i].
    DirectoryList->Current = 1;
    for (std::size_t move = 0; move <= i; ++move) virt::PushExtended(scan::Right);
    virt::PushText("\r");
    String<12> file_name;
    std::uint8_t result = 9;
    PickFile(file_name, "*.TXT", "", result);
    EXPECT_EQ(int{result}, int{toolkit::FileChosen});
    EXPECT_EQ(file_name, listed[i]);
  }
}

TEST_F(FilePickerTest, HighlightStartsOnTheItemLeftLastUnlessTheListIsShorter) {
  for (const char* name : {"A1.TXT", "A2.TXT", "A3.TXT", "B1.DAT"}) Create(name);
  String<12> file_name;
  std::uint8_t result = 9;

  virt::PushExtended(scan::End);
  virt::PushText("\x1b");
  PickFile(file_name, "*.TXT", "", result);
  ASSERT_EQ(DirectoryList->Current, 4);
  const String<13> last = DirectoryList->Items[3];

  // Enter alone, without a move: the four cells of "A*.TXT" still include cell 4, so its name is
  // chosen.
  virt::PushText("\r");
  PickFile(file_name, "A*.TXT", "", result);
  EXPECT_EQ(int{result}, int{toolkit::FileChosen});
  EXPECT_EQ(file_name, last);

  virt::PushText("\r");
  PickFile(file_name, "*.DAT", "", result);  // two items: the highlight starts on the first
  EXPECT_EQ(int{result}, int{toolkit::FileChosen});
  EXPECT_EQ(file_name, "");
}

struct PatternCase {
  const char* directory;         // below the test's directory; "." for the test's directory itself
  const char* expected_pattern;  // the same, "." standing for the test's directory
  friend void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << '"' << c.directory << "\" gives \"" << c.expected_pattern << '"';
  }
};

class FilePickerPattern : public FilePickerTest,
                          public ::testing::WithParamInterface<PatternCase> {};

TEST_P(FilePickerPattern, TitleNamesThePatternWithOneSeparator) {
  Create("SUB/X.TXT");
  Create("X.TXT");
  // Only a leading "." stands for the test's directory: "./SUB" gives its full path plus "/SUB",
  // while "SUB" stays relative and has to appear so in the title.
  auto expand = [this](std::string text) {
    return text.starts_with(".") ? root_.string() + text.substr(1) : text;
  };
  const std::string directory =
      std::string(GetParam().directory) == "" ? "" : expand(GetParam().directory);
  const std::string pattern = expand(GetParam().expected_pattern);
  // "Directory of " takes 13 of the title's 60 characters; a longer pattern would be cut and the
  // comparison below would fail for a reason other than the separator.
  ASSERT_LE(pattern.size(), 60u - 13u) << "the temporary directory's path is too long";

  virt::PushText("\x1b");
  String<12> file_name;
  std::uint8_t result = 9;
  PickFile(file_name, "*.TXT", directory, result);

  EXPECT_EQ(int{result}, int{toolkit::FilePickLeft});
  EXPECT_EQ(DirectoryList->Title, "Directory of " + pattern);
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"X.TXT"});
}

// Each pair with and without the final "/" expects the same title. An empty directory shows the
// full path of the current one.
INSTANTIATE_TEST_SUITE_P(
    Directories, FilePickerPattern,
    ::testing::Values(PatternCase{"", "./*.TXT"},  // the current directory
                      PatternCase{"./", "./*.TXT"}, PatternCase{".", "./*.TXT"},
                      PatternCase{"./SUB", "./SUB/*.TXT"}, PatternCase{"./SUB/", "./SUB/*.TXT"},
                      PatternCase{"SUB", "SUB/*.TXT"}, PatternCase{"SUB/", "SUB/*.TXT"}));

TEST_F(FilePickerTest, TitleOnScreenIsCentredInTheTopLine) {
  Create("SUB/X.TXT");
  PickFileAndStopInTheList("*.*", "SUB/");
  const std::string title = "Directory of SUB/*.*";
  // Corners at columns 1 and 73: the title starts at column 1 + (73 - 1 - 20) / 2 = 27.
  EXPECT_EQ(Cells(27, 27 + static_cast<int>(title.size()) - 1, 13), title);
}

TEST_F(FilePickerTest, LongDirectoryIsSearchedInFullAndItsTitleCutToSixty) {
  // Each turn adds 23 characters, so the loop ends at 115, well past the title's 60.
  std::string nested;
  while (nested.size() <= 100) nested += "nested-directory-level/";
  Create(nested + "FOUND.TXT");
  const std::string directory = (root_ / nested).string();
  ASSERT_GT(directory.size(), 100u);
  const std::string pattern = directory + "*.TXT";  // the directory already ends in "/"

  // The same title is expected in both rounds: for an empty directory the current one is spelt
  // out, with its separator.
  for (const std::string& given : {directory, std::string()}) {
    fs::current_path(root_ / nested);  // for the empty directory
    // The first round leaves the highlight on cell 2 of 2; a Right from there would wrap to the
    // empty cell.
    DirectoryList->Current = 1;
    virt::PushExtended(scan::Right);
    virt::PushText("\r");
    String<12> file_name;
    std::uint8_t result = 9;
    PickFile(file_name, "*.TXT", given, result);

    EXPECT_EQ(int{result}, int{toolkit::FileChosen}) << given;
    EXPECT_EQ(file_name, "FOUND.TXT") << given;
    const std::string expected_title = ("Directory of " + pattern).substr(0, 60);
    EXPECT_EQ(DirectoryList->Title, expected_title) << given;
  }
}

struct MatchCase {
  const char* mask;
  std::vector<std::string> names;
  friend void PrintTo(const MatchCase& c, std::ostream* out) { *out << '"' << c.mask << '"'; }
};

class FilePickerMatching : public FilePickerTest,
                           public ::testing::WithParamInterface<MatchCase> {};

// Directories and names beginning with a dot go through the mask like other entries.
TEST_P(FilePickerMatching, ListsTheEntriesTheMaskMatchesTheDosWay) {
  for (const char* name :
       {"README", "notes.txt", "DATA1.DAT", "DATA22.DAT", "Mixed.Txt", ".hidden", "SUBDIR/"}) {
    Create(name);
  }
  // The directory listed is a subdirectory, so "." and ".." come with "*.*" and "*".
  PickFileAndStopInTheList(GetParam().mask, "");
  EXPECT_EQ(Sorted(ListedNames()), Sorted(GetParam().names));
}

INSTANTIATE_TEST_SUITE_P(Masks, FilePickerMatching,
                         ::testing::Values(MatchCase{"*.*",
                                                     {".", "..", "README", "notes.txt", "DATA1.DAT",
                                                      "DATA22.DAT", "Mixed.Txt", ".hidden",
                                                      "SUBDIR"}},
                                           MatchCase{"*", {".", "..", "README", "SUBDIR"}},
                                           MatchCase{"*.TXT", {"notes.txt", "Mixed.Txt"}},
                                           MatchCase{"DATA?.DAT", {"DATA1.DAT"}},
                                           MatchCase{"DATA??.DAT", {"DATA1.DAT", "DATA22.DAT"}},
                                           MatchCase{"readme", {"README"}}));

TEST_F(FilePickerTest, LongNameIsCutToThirteenInTheListAndTwelveInTheChoice) {
  Create("ABCDEFGHIJKLMNOP.TXT");
  virt::PushExtended(scan::Right);
  virt::PushText("\r");
  // The list cells hold 13 characters and this name 12, so a long name is cut, and file_name no
  // longer names a file that exists; the fifth argument that later tests pass to PickFile receives
  // the whole name.
  String<12> file_name;
  std::uint8_t result = 9;
  PickFile(file_name, "ABC*.*", "", result);

  EXPECT_EQ(int{result}, int{toolkit::FileChosen});
  EXPECT_EQ(DirectoryList->Items[1], "ABCDEFGHIJKLM");
  EXPECT_EQ(file_name, "ABCDEFGHIJKL");
}

TEST_F(FilePickerTest, ScreenAndOutputWindowAreRestoredAfterTheListCloses) {
  for (int i = 0; i < 12; ++i) Create("FILE" + std::to_string(i) + ".TXT");
  PaintDistinctScreen();
  // A window that is not the whole screen, so setting it back to a default would be noticed.
  platform::SetOutputWindow(5, 3, 60, 20);
  const ScreenState before = ScreenState::Take();

  for (std::uint8_t move : {scan::Down, scan::Right, scan::Down}) virt::PushExtended(move);
  virt::PushText("\r");
  String<12> file_name;
  std::uint8_t result = 9;
  PickFile(file_name, "*.TXT", "", result);

  ASSERT_EQ(int{result}, int{toolkit::FileChosen});
  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_EQ(after.window.x1, 5);
  EXPECT_EQ(after.window.y1, 3);
  EXPECT_EQ(after.window.x2, 60);
  EXPECT_EQ(after.window.y2, 20);
}

TEST_F(FilePickerTest, SuppressedWindowsLeaveEverythingAsItWas) {
  Create("A.TXT");
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  DirectoryList->Count = 3;
  DirectoryList->Items[1] = "OLD";
  toolkit::SuppressWindows = true;

  String<12> file_name = "KEPT";
  // With windows suppressed not even a result code is stored: the 7 set here must still be there,
  // and so must the listing.
  std::uint8_t result = 7;
  PickFile(file_name, "*.*", "", result);  // reads no key

  EXPECT_EQ(file_name, "KEPT");
  EXPECT_EQ(int{result}, 7);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(DirectoryList->Count, 3);
  EXPECT_EQ(DirectoryList->Items[1], "OLD");
  EXPECT_EQ(DirectoryList->Title, "Directory");
}

// A directory that already ends in "\\" gets no "/" added: the title shows one separator.
TEST_F(FilePickerTest, ATrailingBackslashCountsAsTheSeparator) {
  Create("SUB/X.TXT");
  std::string dos_root = root_.string();
  // Turns the whole absolute path to backslashes, so the search has to accept them between
  // directories too, not just at the end.
  std::replace(dos_root.begin(), dos_root.end(), '/', '\\');
  for (const std::string& directory : {std::string("SUB\\"), dos_root + "\\SUB\\"}) {
    SCOPED_TRACE(directory);
    // The title's 60 characters less 13 for "Directory of " and 5 for "*.TXT".
    ASSERT_LE(directory.size(), 60u - 13u - 5u) << "the temporary directory's path is too long";
    virt::PushText("\x1b");
    String<12> file_name;
    std::uint8_t result = 9;
    PickFile(file_name, "*.TXT", directory, result);
    EXPECT_EQ(int{result}, int{toolkit::FilePickLeft});
    EXPECT_EQ(DirectoryList->Title, "Directory of " + directory + "*.TXT");
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"X.TXT"});
  }
}

struct ListingCase {
  const char* what;
  std::vector<std::string> entries;  // a name ending in "/" is a directory
  friend void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.what; }
};

// Gives each number below count once, out of order when step is not 1; this needs step and count
// to have no common factor. With 60 and 7 the numbers run 0, 7 and so on to 56, then 63 % 60 = 3.
std::vector<std::string> Numbered(const char* format, int count, int step = 1) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, format, (i * step) % count);
    names.emplace_back(name);
  }
  return names;
}

// Builds 200 different names: a number repeats after 97 turns, when the stem has moved on by 7.
// For i = 4 the stem is ".H", 212 % 97 gives 18, the ending is ".dat" and the "/" makes it a
// directory: ".H18.dat/". Twenty names share each stem, so those first in byte order, which are
// the ones listed, begin with ".H", "B" and "DATA", all plain ASCII.
std::vector<std::string> MixedEntries() {
  std::vector<std::string> names;
  const char* const stems[] = {"b", "B", "a", "Z", ".H", "_", "~", "DATA", "data", "\xC3\xA9"};
  for (int i = 0; i < 200; ++i) {
    std::string name = std::string(stems[i % 10]) + std::to_string((i * 53) % 97) +
                       (i % 3 == 0   ? ".TXT"
                        : i % 3 == 1 ? ".dat"
                                     : "");
    if (i % 9 == 4) name += "/";
    names.push_back(name);
  }
  return names;
}

class FilePickerListing : public FilePickerTest,
                          public ::testing::WithParamInterface<ListingCase> {};

// Whatever the directory holds, the list shows the first 49 of its entries in name order (byte
// order, "." and ".." first), and only those are looked up.
TEST_P(FilePickerListing, ShowsTheFirstFortyNineEntriesInNameOrder) {
  Create("LISTED/");
  for (const std::string& entry : GetParam().entries) Create("LISTED/" + entry);
  std::vector<std::string> expected;
  for (const auto& entry : fs::directory_iterator(root_ / "LISTED")) {
    expected.push_back(entry.path().filename().string());
  }
  std::sort(expected.begin(), expected.end());
  // directory_iterator leaves out "." and "..", which the list shows; they go in before the cut,
  // so they count towards the 49.
  expected.insert(expected.begin(), {".", ".."});
  if (expected.size() > 49) expected.resize(49);

  // The difference of two readings counts this listing alone; with 500 entries just 49 may be
  // looked up.
  const std::uint64_t looked_up_before = platform::EntriesDescribed();
  PickFileAndStopInTheList("*.*", (root_ / "LISTED").string());
  // The cells hold screen text and expected holds the file system's spelling; the two agree only
  // while the listed names are ASCII of at most 13 characters.
  EXPECT_EQ(ListedNames(), expected);
  EXPECT_EQ(DirectoryList->Count, static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(platform::EntriesDescribed() - looked_up_before, expected.size());
}

// Three sizes sit around the limit: with "." and ".." 46 files give 48 entries, 47 give exactly
// 49, and 48 give 50, so one is dropped.
INSTANTIATE_TEST_SUITE_P(
    Directories, FilePickerListing,
    ::testing::Values(ListingCase{"empty", {}},
                      ListingCase{"forty-six files", Numbered("F%02d.TXT", 46)},
                      ListingCase{"forty-seven files", Numbered("F%02d.TXT", 47)},
                      ListingCase{"forty-eight files", Numbered("F%02d.TXT", 48)},
                      ListingCase{"sixty files made out of order", Numbered("F%02d.TXT", 60, 7)},
                      ListingCase{"five hundred files", Numbered("N%03d", 500, 13)},
                      ListingCase{"mixed names and directories", MixedEntries()}),
    [](const ::testing::TestParamInfo<ListingCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Names as the file system spells them (UTF-8 here), as the list shows them and as a choice
// stores them in the 12-character name.
struct ScreenNameCase {
  const char* what;
  std::string name;
  std::string cell;
  std::string chosen;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenNameCase.
void PrintTo(const ScreenNameCase& c, std::ostream* out) { *out << c.what; }

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

class FilePickerScreenNames : public FilePickerTest,
                              public ::testing::WithParamInterface<ScreenNameCase> {};

// The only entry the mask finds is shown in code page 437, cut by characters, and the choice
// names the file itself, whole.
TEST_P(FilePickerScreenNames, ListShowsTheNameAndTheChoiceNamesTheFile) {
  const ScreenNameCase& c = GetParam();
  // Written under the real name and read back through chosen_name below, so the test proves that
  // the name opens this very file.
  std::ofstream(root_ / c.name) << "content of the file";
  PickFileAndStopInTheList("*.TXT", "");
  // Columns 16 to 29 are the second cell, after the empty one in 2 to 15.
  EXPECT_EQ(Cells(16, 29, 14), RightAligned(c.cell));

  DirectoryList->Current = 1;
  virt::PushExtended(scan::Right);
  virt::PushText("\r");
  String<12> file_name;
  std::string chosen_name = "left over";
  std::uint8_t result = 9;
  PickFile(file_name, "*.TXT", "", result, chosen_name);

  ASSERT_EQ(int{result}, int{toolkit::FileChosen});
  EXPECT_EQ(ListedNames(), std::vector<std::string>{c.cell});
  EXPECT_EQ(file_name, c.chosen);
  EXPECT_EQ(chosen_name, c.name);
  std::string content;
  std::getline(std::ifstream(chosen_name), content);
  EXPECT_EQ(content, "content of the file");
}

// Whatever the list cannot show as itself becomes one "?" each: a Japanese character of three
// bytes, a single invalid byte, a control character. Cutting comes after that, so 15 accented
// letters give 13 in the cell and 12 in the choice, though each takes two bytes on disk.
INSTANTIATE_TEST_SUITE_P(
    Names, FilePickerScreenNames,
    ::testing::Values(ScreenNameCase{"ascii", "notes.txt", "notes.txt", "notes.txt"},
                      ScreenNameCase{"accented", "caf\xC3\xA9.txt", "caf\x82.txt", "caf\x82.txt"},
                      ScreenNameCase{"japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt",
                                     "???.txt", "???.txt"},
                      ScreenNameCase{"invalid bytes", "a\xFF\xC3.txt", "a??.txt", "a??.txt"},
                      ScreenNameCase{"control characters", "\x01\x1B\x7F.txt", "???.txt",
                                     "???.txt"},
                      ScreenNameCase{"long accented", Repeated("\xC3\xA9", 15) + ".txt",
                                     std::string(13, '\x82'), std::string(12, '\x82')},
                      ScreenNameCase{"long japanese", Repeated("\xE6\x97\xA5", 12) + ".txt",
                                     std::string(12, '?') + ".", std::string(12, '?')}),
    [](const ::testing::TestParamInfo<ScreenNameCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Two names that differ only in bytes the screen shows as "?" look alike in the list, and
// each cell still names its own file.
TEST_F(FilePickerTest, NamesThatDifferOnlyWhereTheScreenShowsAQuestionMarkStayApart) {
  // The bytes FE and FF never occur in UTF-8, so both names are invalid there; the list keeps byte
  // order, which puts FE in the second cell and FF in the third.
  std::ofstream(root_ / "a\xFE.txt") << "FE";
  std::ofstream(root_ / "a\xFF.txt") << "FF";
  for (int cell = 1; cell <= 2; ++cell) {
    SCOPED_TRACE(cell);
    DirectoryList->Current = 1;
    for (int move = 0; move < cell; ++move) virt::PushExtended(scan::Right);
    virt::PushText("\r");
    String<12> file_name;
    std::string chosen_name;
    std::uint8_t result = 9;
    PickFile(file_name, "A*.*", "", result, chosen_name);

    ASSERT_EQ(int{result}, int{toolkit::FileChosen});
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"a?.txt", "a?.txt"}));
    EXPECT_EQ(file_name, "a?.txt");
    EXPECT_EQ(chosen_name, cell == 1 ? "a\xFE.txt" : "a\xFF.txt");
    std::string content;
    std::getline(std::ifstream(chosen_name), content);
    EXPECT_EQ(content, cell == 1 ? "FE" : "FF");
  }
}

// The mask is screen text as typed: its accented letters reach the search in the file
// system's spelling, and the title shows the pattern in code page 437.
TEST_F(FilePickerTest, TypedMaskAndTitleAreScreenText) {
  Create("caf\xC3\xA9/caf\xC3\xA9.txt");
  Create("caf\xC3\xA9/cafe.txt");
  virt::PushText("\x1b");
  String<12> file_name;
  std::uint8_t result = 9;
  // The mask is given in code page 437, the directory in UTF-8. The mask ignores the case of its
  // plain letters but must not take cafe.txt, whose e has no accent.
  PickFile(file_name, "CAF\x82.*", (root_ / "caf\xC3\xA9").string(), result);

  EXPECT_EQ(int{result}, int{toolkit::FilePickLeft});
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"caf\x82.txt"});
  EXPECT_EQ(DirectoryList->Title, "Directory of " + root_.string() + "/caf\x82/CAF\x82.*");
}

TEST_F(FilePickerTest, LeavingTheListKeepsTheChosenName) {
  Create("A.TXT");
  virt::PushText("\x1b");
  String<12> file_name = "BEFORE";
  // A value other than empty, so clearing the name on Esc would be noticed as well as storing one.
  std::string chosen_name = "before";
  std::uint8_t result = 9;
  PickFile(file_name, "*.TXT", "", result, chosen_name);
  EXPECT_EQ(int{result}, int{toolkit::FilePickLeft});
  EXPECT_EQ(chosen_name, "before");
}

}  // namespace
}  // namespace velkarn::toolkit_test
