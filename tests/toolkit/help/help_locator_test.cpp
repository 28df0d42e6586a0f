/*
 * Checks the search for the help file against real directories, with the screen and keyboard
 * virtual. LocateHelpFile tries the current directory, the given path, the root and the quiet
 * places, and then asks at a prompt; FindHelpFileIn and OpenHelpFileIn go through a list of places
 * and never ask. Tests write files with different record counts, so that HelpRecordCount tells
 * which one was opened. The fixture's two screen checks tell a search that left the screen alone
 * from one that opened and closed its window. HelpFile is global, so a test that searches again
 * closes it first.
 */
#include "toolkit/help/help_locator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/backend.h"
#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "platform/virtual/watching_backend.h"
#include "tests/support/deadline.h"
#include "tests/support/unprivileged_child.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/help/stock_help_pages.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/upper_case.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

namespace fs = std::filesystem;
using namespace toolkit;

constexpr std::uint8_t HelpInteriorColor = 0x4F;
// Differs from HelpInteriorColor on purpose: the help window leaves its own colour in CurrentColor
// when it closes, so the colour found afterwards tells whether it was opened.
constexpr std::uint8_t StartColor = 0x2B;
constexpr std::string_view NotFound = "Help file NOT found...";
constexpr std::string_view NewPath = "New path, (<esc> to stop trying):  ";

// The help window's interior: columns 6..75 of rows 6..11.
std::string InteriorRow(int row) { return virt::RowBytes(5 + row).substr(5, 70); }

// InteriorRow hands back 70 characters with trailing blanks, so expected texts are filled to the
// same width.
std::string Padded(std::string_view text) {
  std::string padded(text);
  padded.resize(70, ' ');
  return padded;
}

// What the screen showed each time a key was read.
struct KeyMoment {
  std::vector<std::string> rows;  // the help window's interior
  std::uint8_t color;             // CurrentColor
  ScreenState screen;
};

// Records one moment for each key read, taken before the key is handed over. So moments[0] shows
// the prompt before anything is typed, and the last moment shows the screen that the closing Enter
// or Esc was given to.
class KeyWatcher : public platform::virt::WatchingBackend {
 public:
  std::vector<KeyMoment> moments;

 private:
  void BeforeKeyRead() override {
    // Copies the state, because the screen and CurrentColor go on changing after the read.
    KeyMoment moment{{}, platform::CurrentColor, ScreenState::Take()};
    for (int row = 1; row <= 6; ++row) moment.rows.push_back(InteriorRow(row));
    moments.push_back(moment);
  }
};

// A fresh temporary directory holding "cwd" (the current directory during the test), "root"
// (the root directory of the file side) and "elsewhere".
class HelpLocatorTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    DefineStandardWindows();
    // Must be noted before the change below, as TearDown returns to it.
    start_directory_ = fs::current_path();
    std::string name = "velkarn_locator_test_";
    // The process number and the test's name keep test processes that run at the same time out of
    // each other's directories.
    name += std::to_string(::getpid());
    name += "_";
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    directory_ = fs::temp_directory_path() / name;
    // Process numbers are used again, so an earlier run that was cut short may have left a
    // directory of this name.
    fs::remove_all(directory_);
    for (const char* sub : {"cwd", "root", "elsewhere"}) fs::create_directories(directory_ / sub);
    fs::current_path(directory_ / "cwd");
    // For LocateHelpFile's path and for FileExists, a name starting with a slash now means a place
    // under "root": "/atroot.dat" is root/atroot.dat. The places given to FindHelpFileIn are paths
    // of the real file system instead.
    platform::SetRootDirectory((directory_ / "root").string());

    PaintDistinctScreen();
    platform::SetOutputWindow(1, 1, 80, 25);
    platform::MoveCursor(1, 7);
    platform::CurrentColor = StartColor;
    // Taken last, so that it holds the painted cells together with the window and cursor set
    // above.
    before_ = ScreenState::Take();
  }
  void TearDown() override {
    // A descriptor below 0 means that no file is open; tests may end in either state.
    if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
    // Leaves "cwd" before the tree that contains it is removed.
    fs::current_path(start_directory_);
    fs::remove_all(directory_);
  }

  // The stock help file cut or padded to `size` bytes.
  static void WriteHelpFile(const fs::path& path, std::size_t size = 16 * HelpRecordSize) {
    // The default size is 16 records; a smaller multiple of HelpRecordSize gives a file that its
    // record count tells apart from the others.
    const auto records = StockHelpRecords();
    std::string bytes(reinterpret_cast<const char*>(records.data()),
                      records.size() * HelpRecordSize);
    bytes.resize(size, 'x');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Reads through the global HelpFile, so a search must have opened it first. It shows that the
  // descriptor really yields the file's records, beyond the count being right, and it moves the
  // file position.
  static std::int16_t LinkOfRecord(std::int64_t n) {
    HelpRecord record{};
    platform::MustSeekRecord(HelpFile, n);
    platform::MustReadRecord(HelpFile, platform::RecordBytes(record));
    return HelpLink(record);
  }

  void ExpectNoPrompt() {
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before_));
    // The colour is the telling check: a window opened and closed again would restore the cells
    // but leave HelpInteriorColor here.
    EXPECT_EQ(platform::CurrentColor, StartColor);
    EXPECT_TRUE(virt::Tones().empty());
  }
  // After a prompt: the screen as before, the window's colours left, the cursor hidden.
  void ExpectPromptClosed() {
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before_));
    EXPECT_EQ(platform::CurrentColor, HelpInteriorColor);
    EXPECT_FALSE(platform::GetScreenCursor().visible);
    EXPECT_FALSE(HelpWindowInUse);
  }

  fs::path start_directory_;
  fs::path directory_;
  // The value taken at construction only fills the member; SetUp replaces it once the screen is
  // painted.
  ScreenState before_ = ScreenState::Take();
};

TEST_F(HelpLocatorTest, FoundInTheCurrentDirectoryEmptiesThePath) {
  WriteHelpFile("velkarn.hlp");
  // A second, shorter file in the root: a count of 3 instead of 16 would mean that the wrong place
  // had won.
  WriteHelpFile(directory_ / "root" / "velkarn.hlp", 3 * HelpRecordSize);
  // A path that leads nowhere, to show that it is emptied when the current directory answers.
  String<50> path = "SOMEWHERE/";
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path, "");
  EXPECT_EQ(HelpRecordCount, 16);
  EXPECT_EQ(LinkOfRecord(1), 15);
  ExpectNoPrompt();
}

TEST_F(HelpLocatorTest, GivenPathIsTriedAsWritten) {
  WriteHelpFile(directory_ / "elsewhere" / "velkarn.hlp");
  // Lower case on purpose: a path passed in comes back unchanged, whereas one typed at the prompt
  // comes back in capitals.
  const std::string given = "../elsewhere/";
  String<50> path = given;
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path.view(), given);
  EXPECT_EQ(HelpRecordCount, 16);
  ExpectNoPrompt();
}

TEST_F(HelpLocatorTest, OnlyInTheRootFoundThroughTheEmptyPath) {
  WriteHelpFile(directory_ / "root" / "velkarn.hlp", 3 * HelpRecordSize);
  String<50> path;
  // No key is queued, so a prompt here would throw KeysExhausted instead of returning.
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path, "/");
  EXPECT_EQ(HelpRecordCount, 3);
  // The window was opened and closed at once: the screen is back, in the window's colours.
  ExpectPromptClosed();
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

struct CountCase {
  std::size_t bytes;
  std::int32_t records;
};

TEST_F(HelpLocatorTest, RecordCountDropsAPartRecord) {
  // A record takes 286 bytes, and the count is the size divided by that, rounded down: 4576 is 16
  // * 286, 4861 is one byte short of 17 records and still gives 16, and 4862 gives 17. An empty
  // file counts as found, with 0 records.
  for (const CountCase c :
       {CountCase{0, 0}, CountCase{285, 0}, CountCase{286, 1}, CountCase{4576, 16},
        CountCase{4577, 16}, CountCase{4861, 16}, CountCase{4862, 17}}) {
    SCOPED_TRACE(c.bytes);
    // The pass before left its file open in the same global.
    if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
    WriteHelpFile("velkarn.hlp", c.bytes);
    String<50> path;
    EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
    EXPECT_EQ(HelpRecordCount, c.records);
  }
}

TEST_F(HelpLocatorTest, PromptAsksForADirectoryAndFindsItCaseInsensitively) {
  fs::create_directories("Help Files");
  WriteHelpFile(fs::path("Help Files") / "velkarn.hlp");
  // Typed in small letters, the name comes back as "HELP FILES/": the field turns it into
  // capitals, the search adds the slash, and the directory "Help Files" matches regardless of
  // case.
  virt::PushText("help files\r");
  KeyWatcher watcher;
  String<50> path;
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path, "HELP FILES/");
  EXPECT_EQ(HelpRecordCount, 16);
  EXPECT_EQ(LinkOfRecord(2), 14);

  // Ten characters and Enter.
  ASSERT_EQ(watcher.moments.size(), 11u);
  const KeyMoment& first = watcher.moments.front();
  EXPECT_EQ(first.rows[0], Padded(NotFound));
  EXPECT_EQ(first.rows[1], Padded(NewPath));
  EXPECT_EQ(first.rows[2], Padded(""));
  EXPECT_EQ(first.color, InputBackColor << 4 | InputForeColor);
  // The field: 30 cells after the prompt, in the input colours; the rest in the window's.
  const int field_x = 6 + static_cast<int>(NewPath.size());
  for (int x = 6; x <= 75; ++x) {
    // The attribute byte of a cell in screen row 7, the interior's second row; the character
    // stands one byte before it.
    const std::size_t attr = (7 - 1) * platform::RowStride + (x - 1) * 2 + 1;
    const bool in_field = x >= field_x && x < field_x + 30;
    EXPECT_EQ(first.screen.cells[attr], in_field ? 0x1E : HelpInteriorColor) << x;
  }
  EXPECT_EQ(first.screen.window.x1, 6);
  EXPECT_EQ(first.screen.window.y2, 11);
  // The cursor column counts from the window's left edge at column 6, so screen column 41 is
  // column 36 there.
  EXPECT_EQ(first.screen.cursor_column, field_x - 5);
  // The last moment comes before Enter is read, so the whole answer is still in the field.
  EXPECT_EQ(watcher.moments.back().rows[1], Padded(std::string(NewPath) + "HELP FILES"));
  ExpectPromptClosed();
}

TEST_F(HelpLocatorTest, CursorShowsWhileThePromptWaits) {
  String<50> path;
  // Running out of keys breaks off the search while the prompt is open, which is the only moment
  // at which the cursor can be seen to show.
  EXPECT_THROW(LocateHelpFile(path, "velkarn.hlp"), virt::KeysExhausted);
  EXPECT_TRUE(platform::GetScreenCursor().visible);
  EXPECT_EQ(platform::GetCursorShape().start_line, CursorStartLine);
}

TEST_F(HelpLocatorTest, TypedPathWithSeparatorOrFromTheRoot) {
  fs::create_directories(directory_ / "root" / "Docs");
  WriteHelpFile(directory_ / "root" / "Docs" / "velkarn.hlp");
  // The three spellings lead to the same directory: without a closing separator, with a slash, and
  // with backslashes throughout.
  for (std::string_view typed : {"/docs", "/docs/", "\\docs\\"}) {
    SCOPED_TRACE(typed);
    // The pass before left the window's colour behind; without this reset ExpectPromptClosed could
    // pass on that old value.
    platform::CurrentColor = StartColor;
    virt::PushText(typed);
    virt::PushText("\r");
    String<50> path;
    EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
    std::string expected(typed);
    for (char& ch : expected) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // A slash is added only where no separator of either kind ends the text: "/docs" becomes
    // "/DOCS/", while "\docs\" becomes "\DOCS\" and keeps its backslashes.
    if (expected.back() != '/' && expected.back() != '\\') expected += '/';
    EXPECT_EQ(path.view(), expected);
    EXPECT_EQ(HelpRecordCount, 16);
    ExpectPromptClosed();
    platform::CloseRecordFile(HelpFile);
  }
}

// A path typed at the prompt is screen text: its accented letters reach the file system in
// its spelling (UTF-8 here), and the path keeps what was typed.
TEST_F(HelpLocatorTest, TypedAccentedLettersFindTheirDirectory) {
  platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8);
  // The name as the file system spells it: two bytes of UTF-8 for the accented letter, where the
  // typed text has one byte of the screen's character set.
  fs::create_directories("caf\xC3\xA9");
  WriteHelpFile(fs::path("caf\xC3\xA9") / "velkarn.hlp");
  fs::create_directories(directory_ / "root" / "\xC3\xA9t\xC3\xA9");
  WriteHelpFile(directory_ / "root" / "\xC3\xA9t\xC3\xA9" / "velkarn.hlp");
  // Bytes 0x82 and 0x90 are the small and the capital form of the same letter on the screen, so
  // both must find the one directory, under the current directory and under the root.
  for (std::string_view typed : {"CAF\x82", "caf\x90", "/\x82T\x82", "\\\x90T\x90\\"}) {
    SCOPED_TRACE(typed);
    platform::CurrentColor = StartColor;
    virt::PushText(typed);
    virt::PushText("\r");
    String<50> path;
    EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
    std::string expected(typed);
    // The toolkit's own UpperCase is needed here, since std::toupper in the plain C locale leaves
    // bytes above 0x7F as they are.
    for (char& ch : expected) ch = static_cast<char>(UpperCase(static_cast<std::uint8_t>(ch)));
    if (expected.back() != '\\') expected += '/';
    EXPECT_EQ(path.view(), expected);
    EXPECT_EQ(HelpRecordCount, 16);
    ExpectPromptClosed();
    if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
  }
  platform::ResetFileSide();
}

TEST_F(HelpLocatorTest, EscAtThePromptGivesUp) {
  virt::PushText("ABC\x1b");
  // Giving up empties the path too, so neither the caller's text nor the typed "ABC" remains in
  // it.
  String<50> path = "NOWHERE/";
  EXPECT_FALSE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path, "");
  EXPECT_LT(HelpFile.descriptor, 0);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  ExpectPromptClosed();
}

// Enter with nothing typed tries the root again; the next messages follow on from where the
// edit left the cursor, and the window scrolls once its rows are full.
TEST_F(HelpLocatorTest, EmptyAnswersRetryTheRootAndScrollTheWindow) {
  // Five empty answers and an Esc make six reads, one more than the window can show without
  // scrolling.
  virt::PushText("\r\r\r\r\r\x1b");
  KeyWatcher watcher;
  String<50> path;
  EXPECT_FALSE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path, "");

  // An empty answer leaves the cursor where the field began, so the next "not found" message lands
  // on the same row, right after the prompt: 35 and 22 characters, 57 of the 70 columns.
  const std::string answered = Padded(std::string(NewPath) + std::string(NotFound));
  ASSERT_EQ(watcher.moments.size(), 6u);
  for (std::size_t pass = 0; pass < 5; ++pass) {
    SCOPED_TRACE(pass);
    std::vector<std::string> expected(6, Padded(""));
    expected[0] = Padded(NotFound);
    // At pass 2, row 0 holds the first message, rows 1 and 2 the answered prompts and row 3 the
    // open one; at pass 4 the open prompt is on the sixth and last row.
    for (std::size_t row = 1; row <= pass; ++row) expected[row] = answered;
    expected[pass + 1] = Padded(NewPath);
    EXPECT_EQ(watcher.moments[pass].rows, expected);
  }
  // The sixth prompt has pushed the rows up by one: the first message is gone, and five answered
  // prompts stand above the open one.
  std::vector<std::string> scrolled(5, answered);
  scrolled.push_back(Padded(NewPath));
  EXPECT_EQ(watcher.moments[5].rows, scrolled);
  ExpectPromptClosed();
}

// F1 at the prompt: the help window opens over the prompt (HelpAvailable is still false, so
// it shows the notice), Esc closes it onto the prompt exactly as it was, typing goes on in the
// input colours, and the prompt's close restores what was under it.
TEST_F(HelpLocatorTest, HelpAtThePromptOpensOverItAndBothCloseCleanly) {
  fs::create_directories("ab");
  WriteHelpFile(fs::path("ab") / "velkarn.hlp");
  // Shown in the notice as "Help number = 9", and must still be 9 when the search is over.
  HelpNumber = 9;
  virt::PushText("a");
  virt::PushExtended(platform::scan::F1);
  // The x goes to the open help window, which answers with a beep; Esc then closes that window and
  // not the prompt.
  virt::PushText("x\x1b");
  virt::PushText("b");
  virt::PushExtended(platform::scan::F1);
  virt::PushText("\x1b\r");
  KeyWatcher watcher;
  String<50> path;
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp"));
  EXPECT_EQ(path, "AB/");
  EXPECT_EQ(HelpNumber, 9);

  // Reads: a, F1, x, Esc, b, F1, Esc, Enter.
  ASSERT_EQ(watcher.moments.size(), 8u);
  // A moment precedes its key: moments[1] has "A" typed and F1 about to come, moments[2] has the
  // help window open, and moments[4] is the prompt again, before "b".
  const KeyMoment& before_help = watcher.moments[1];
  const KeyMoment& in_help = watcher.moments[2];
  const KeyMoment& after_help = watcher.moments[4];
  EXPECT_EQ(in_help.rows[0], Padded("Help file was not found upon initialization.."));
  EXPECT_EQ(in_help.rows[1], Padded("Help number = 9"));
  EXPECT_EQ(in_help.rows[3], Padded("Hit <Esc> to continue"));
  EXPECT_EQ(after_help.screen, before_help.screen);
  EXPECT_EQ(after_help.color, before_help.color);
  EXPECT_EQ(watcher.moments[7].rows[1], Padded(std::string(NewPath) + "AB"));
  const int field_x = 6 + static_cast<int>(NewPath.size());
  // Index field_x * 2 + 1 is the attribute of column field_x + 1, the field's second cell, where
  // the B was typed after the first help window had closed.
  EXPECT_EQ(watcher.moments[7].screen.cells[(7 - 1) * platform::RowStride + field_x * 2 + 1], 0x1E);
  EXPECT_EQ(virt::Tones().size(), 1u);  // the x
  ExpectPromptClosed();
}

struct ExistsCase {
  std::string_view name;
  bool exists;
};

// Files are placed in the current directory and in the root, so the cases also show that the two
// are kept apart: "/plain.txt" is not found although "plain.txt" is. A missing directory in the
// name, as in "nodir/x", gives false and no error.
TEST_F(HelpLocatorTest, FileExistsFindsEntriesOfAnyKind) {
  std::ofstream("plain.txt") << "x";
  std::ofstream(".hidden") << "x";
  fs::create_directories("Folder");
  std::ofstream(directory_ / "root" / "atroot.dat") << "x";
  for (const ExistsCase c :
       {ExistsCase{"plain.txt", true}, ExistsCase{"PLAIN.TXT", true}, ExistsCase{".hidden", true},
        ExistsCase{"Folder", true}, ExistsCase{"folder", true}, ExistsCase{"*.txt", true},
        ExistsCase{"pl?in.*", true}, ExistsCase{"*.*", true}, ExistsCase{"*.doc", false},
        ExistsCase{"missing.txt", false}, ExistsCase{"Folder/missing", false},
        ExistsCase{"nodir/x", false}, ExistsCase{"/atroot.dat", true},
        ExistsCase{"/plain.txt", false}}) {
    EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
  }
}

void EmptyDirectory(const fs::path& directory) {
  // remove_all takes away a symbolic link itself and not what it points to, which matters for the
  // links to a device made below.
  for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
}

struct OddEntry {
  const char* what;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*make)(const fs::path& path);
};

// Whatever bears the name without being a regular file (a FIFO, a device, a directory) is no
// help file: the search goes on to the next place at once, without waiting in an open that
// cannot end (the search has a deadline of its own), and without a run-time error.
const OddEntry OddEntries[] = {
    {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
    {"a link to a device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    {"a FIFO that nobody writes to", [](const fs::path& path) { ::mkfifo(path.c_str(), 0644); }},
    {"a link to a FIFO",
     [](const fs::path& path) {
       ::mkfifo((path.string() + ".fifo").c_str(), 0644);
       // The link's target is a bare name, which is resolved in the link's own directory, where
       // the FIFO was just made.
       fs::create_symlink(path.filename().string() + ".fifo", path);
     }},
};

TEST_F(HelpLocatorTest, ANameThatIsNoRegularFileIsPassedBy) {
  // The regular file to fall back on; its 3 records show that the search got past the odd entry.
  WriteHelpFile(directory_ / "root" / "velkarn.hlp", 3 * HelpRecordSize);
  for (const OddEntry& odd : OddEntries) {
    SCOPED_TRACE(odd.what);
    if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
    EmptyDirectory(directory_ / "cwd");  // the current directory itself stays
    odd.make(directory_ / "cwd" / "velkarn.hlp");
    platform::CurrentColor = StartColor;
    String<50> path;
    // Starts as the wrong answer, so that a search that did not finish cannot pass for one that
    // succeeded.
    bool located = false;
    EXPECT_TRUE(test_support::ReturnsWithin(
        test_support::NoWaitDeadline, [&] { located = LocateHelpFile(path, "velkarn.hlp"); }));
    EXPECT_TRUE(located);
    EXPECT_EQ(path, "/");
    EXPECT_EQ(HelpRecordCount, 3);
    ExpectPromptClosed();
  }
}

TEST_F(HelpLocatorTest, WithNoRegularFileAnywhereThePromptAsks) {
  for (const OddEntry& odd : OddEntries) {
    SCOPED_TRACE(odd.what);
    // With both places taken up by odd entries and an empty path, nothing is left but the prompt.
    for (const char* place : {"cwd", "root"}) {
      EmptyDirectory(directory_ / place);
      odd.make(directory_ / place / "velkarn.hlp");
    }
    virt::PushText("\x1b");
    KeyWatcher watcher;
    String<50> path;
    bool located = true;
    EXPECT_TRUE(test_support::ReturnsWithin(
        test_support::NoWaitDeadline, [&] { located = LocateHelpFile(path, "velkarn.hlp"); }));
    EXPECT_FALSE(located);
    // Esc is the single key read, so the search reached the prompt once and asked nothing more.
    ASSERT_EQ(watcher.moments.size(), 1u);
    EXPECT_EQ(watcher.moments[0].rows[0], Padded(NotFound));
    EXPECT_LT(HelpFile.descriptor, 0);
    ExpectPromptClosed();
  }
}

// A directory that may be entered but not listed (mode 0111) still yields the help file in it,
// which the name alone finds. Checked as a user whom the permission bits bind.
TEST_F(HelpLocatorTest, AHelpFileInADirectoryThatMayBeEnteredButNotListedIsFound) {
  fs::create_directories(directory_ / "locked");
  WriteHelpFile(directory_ / "locked" / "velkarn.hlp");
  // Execute permission without read permission: names inside can be opened, but the directory
  // cannot be listed.
  fs::permissions(directory_ / "locked", fs::perms(0111));
  // The status: 0 when all went right, else which check failed.
  const int status = test_support::RunUnprivileged([&] {
    if (test_support::MayList((directory_ / "locked").string())) {
      return test_support::PermissionsDoNotBind;
    }
    // The name is spelled just as it is on disk, and must be found without looking through the
    // directory's entries.
    if (!FileExists("../locked/velkarn.hlp")) return 1;
    if (FileExists("../locked/*.hlp")) return 2;  // a wildcard needs the listing
    String<50> path = "../locked/";
    if (!LocateHelpFile(path, "velkarn.hlp")) return 3;
    if (path.view() != "../locked/" || HelpRecordCount != 16) return 4;
    if (ScreenState::Take() != before_) return 5;  // no prompt was shown
    return 0;
  });
  // Put back before the skip below can leave the test, because TearDown has to list the directory
  // to remove it.
  fs::permissions(directory_ / "locked", fs::perms(0755));
  if (status == test_support::CouldNotDropRights || status == test_support::PermissionsDoNotBind) {
    GTEST_SKIP() << "no user here whom the permission bits bind";
  }
  EXPECT_EQ(status, 0);
}

// The help file of a program that never prompts: the first place holding a regular file of
// the name answers, with the whole path.
struct FindCase {
  // One search: which places get a file, which are asked in which order, and the path that must
  // come back.
  const char* what;
  std::vector<std::string> holding;  // the places, under the test's directory, given a file
  std::vector<std::string> places;   // as passed; "D/" stands for the test's directory
  std::string expected;              // the path answered, "D/" as above; empty: not found
};

TEST_F(HelpLocatorTest, FindHelpFileInAnswersTheFirstPlaceHoldingIt) {
  const FindCase cases[] = {
      {"the current directory alone", {"cwd"}, {""}, "velkarn.hlp"},
      {"a directory by its absolute path",
       {"elsewhere"},
       {"D/elsewhere"},
       "D/elsewhere/velkarn.hlp"},
      {"a trailing slash is not doubled",
       {"elsewhere"},
       {"D/elsewhere/"},
       "D/elsewhere/velkarn.hlp"},
      {"a relative path", {"elsewhere"}, {"../elsewhere"}, "../elsewhere/velkarn.hlp"},
      {"places without it are passed by",
       {"root"},
       {"", "D/elsewhere", "D/root"},
       "D/root/velkarn.hlp"},
      {"the first of two holding it",
       {"root", "elsewhere"},
       {"D/elsewhere", "D/root"},
       "D/elsewhere/velkarn.hlp"},
      {"in none of the places", {"root"}, {"", "D/elsewhere"}, ""},
      {"no places at all", {"cwd"}, {}, ""},
  };
  const std::string d = directory_.string() + "/";
  // Replaces a leading "D/" by the test's directory, which is not known until the test runs; ""
  // and "../elsewhere" pass through unchanged.
  const auto spelt = [&](std::string text) {
    if (text.starts_with("D/")) text.replace(0, 2, d);
    return text;
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the three directories, so files of the case before must go first.
    for (const char* place : {"cwd", "root", "elsewhere"}) EmptyDirectory(directory_ / place);
    for (const std::string& place : c.holding) WriteHelpFile(directory_ / place / "velkarn.hlp");
    std::vector<std::string> places;
    for (const std::string& place : c.places) places.push_back(spelt(place));
    const std::optional<std::string> found = FindHelpFileIn("velkarn.hlp", places);
    if (c.expected.empty()) {
      // The streamed part is evaluated only if the check fails, and then there is a value to
      // print.
      EXPECT_FALSE(found.has_value()) << *found;
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, spelt(c.expected));
    }
  }
  // One check after the loop covers the whole series, since a prompt in any case would have left
  // its colour behind.
  ExpectNoPrompt();
}

TEST_F(HelpLocatorTest, FindHelpFileInPassesByANameThatIsNoRegularFile) {
  WriteHelpFile(directory_ / "elsewhere" / "velkarn.hlp");
  // The odd entry stands in the first place and the regular file in the second, so finding the
  // latter shows that the search went on.
  const std::vector<std::string> places = {"", (directory_ / "elsewhere").string()};
  for (const OddEntry& odd : OddEntries) {
    SCOPED_TRACE(odd.what);
    EmptyDirectory(directory_ / "cwd");
    odd.make(directory_ / "cwd" / "velkarn.hlp");
    std::optional<std::string> found;
    EXPECT_TRUE(test_support::ReturnsWithin(
        test_support::NoWaitDeadline, [&] { found = FindHelpFileIn("velkarn.hlp", places); }));
    EXPECT_EQ(found.value_or("none"), (directory_ / "elsewhere" / "velkarn.hlp").string());
    // Alone, the odd entry is no help file at all.
    EXPECT_FALSE(FindHelpFileIn("velkarn.hlp", std::vector<std::string>{""}).has_value());
  }
}

TEST_F(HelpLocatorTest, OpenHelpFileInOpensTheFileFoundForTheViewer) {
  // Both later places hold a file; 4 records instead of 3 show that the earlier one was opened.
  WriteHelpFile(directory_ / "elsewhere" / "velkarn.hlp", 4 * HelpRecordSize);
  WriteHelpFile(directory_ / "root" / "velkarn.hlp", 3 * HelpRecordSize);
  const std::vector<std::string> places = {"", (directory_ / "elsewhere").string(),
                                           (directory_ / "root").string()};
  EXPECT_EQ(OpenHelpFileIn("velkarn.hlp", places).value_or("none"),
            (directory_ / "elsewhere" / "velkarn.hlp").string());
  EXPECT_TRUE(HelpAvailable);
  EXPECT_EQ(HelpRecordCount, 4);
  EXPECT_EQ(LinkOfRecord(1), 15);
  ExpectNoPrompt();

  // Closed here, so that the descriptor check below is about the failed call and not about this
  // file.
  platform::CloseRecordFile(HelpFile);
  EXPECT_FALSE(OpenHelpFileIn("other.hlp", places).has_value());
  // The call before had set this to true, so a failed one must actively take it back.
  EXPECT_FALSE(HelpAvailable);
  EXPECT_LT(HelpFile.descriptor, 0);
}

// The quiet places come after the current directory, the path and the root, and before the
// prompt; found there, the file opens by its whole path, however long.
TEST_F(HelpLocatorTest, QuietPlacesAreLookedInAfterTheRootAndBeforeThePrompt) {
  // The directory's name alone has 47 characters, so the whole path does not fit into a
  // String<50>.
  const fs::path deep =
      directory_ / "elsewhere" / "a directory name well past forty-two characters";
  fs::create_directories(deep);
  WriteHelpFile(deep / "velkarn.hlp", 5 * HelpRecordSize);
  // The first place does not exist and must simply be passed by.
  const std::vector<std::string> quiet = {(directory_ / "none").string(), deep.string()};

  String<50> path;
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp", quiet));
  // The three places hold 5, 3 and 2 records, so the count names the one that answered at each
  // step.
  EXPECT_EQ(HelpRecordCount, 5);
  // The expected text goes through the same conversion to String<50> as the path. The file was
  // opened all the same, so the open cannot have relied on this shortened text.
  EXPECT_EQ(path, String<50>(deep.string() + "/"));
  // No question was asked, but the help window was opened and closed on the way, so the colour is
  // the window's.
  ExpectPromptClosed();
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_TRUE(virt::Tones().empty());
  platform::CloseRecordFile(HelpFile);

  // The root before them.
  WriteHelpFile(directory_ / "root" / "velkarn.hlp", 3 * HelpRecordSize);
  // The path left by the search before would otherwise be tried as a given path.
  path.clear();
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp", quiet));
  EXPECT_EQ(HelpRecordCount, 3);
  EXPECT_EQ(path, "/");
  platform::CloseRecordFile(HelpFile);

  // The current directory before all.
  WriteHelpFile("velkarn.hlp", 2 * HelpRecordSize);
  path.clear();
  EXPECT_TRUE(LocateHelpFile(path, "velkarn.hlp", quiet));
  EXPECT_EQ(HelpRecordCount, 2);
  EXPECT_EQ(path, "");
}

TEST_F(HelpLocatorTest, AQuietPlaceWithNoRegularFileLeavesThePromptToAsk) {
  for (const OddEntry& odd : OddEntries) {
    SCOPED_TRACE(odd.what);
    EmptyDirectory(directory_ / "elsewhere");
    odd.make(directory_ / "elsewhere" / "velkarn.hlp");
    const std::vector<std::string> quiet = {(directory_ / "elsewhere").string()};
    // Esc is there for the prompt; if the quiet place were wrongly accepted, no key would be read
    // and the count of moments would be 0.
    virt::PushText("\x1b");
    KeyWatcher watcher;
    String<50> path;
    bool located = true;
    EXPECT_TRUE(test_support::ReturnsWithin(test_support::NoWaitDeadline, [&] {
      located = LocateHelpFile(path, "velkarn.hlp", quiet);
    }));
    EXPECT_FALSE(located);
    ASSERT_EQ(watcher.moments.size(), 1u);
    EXPECT_EQ(watcher.moments[0].rows[0], Padded(NotFound));
    ExpectPromptClosed();
  }
}

std::string ExecutableDirectoryOfTheTest() {
  // On Linux this link names the running program's file, whatever the current directory is.
  return fs::read_symlink("/proc/self/exe").parent_path().string();
}

TEST(InstalledDataDirectoriesTest, TheConfiguredPrefixThenTheOneBesideTheExecutable) {
  const std::vector<std::string> directories = InstalledDataDirectories("some-program");
  // The ".." is resolved in the text alone, so for a program in /x/bin this is
  // /x/share/some-program, comparable as a string.
  const std::string beside =
      (fs::path(ExecutableDirectoryOfTheTest()) / ".." / "share" / "some-program")
          .lexically_normal()
          .string();
  const std::string configured = std::string(INSTALL_DATA_ROOT) + "/some-program";
  // When the test runs from the configured prefix itself the two names are the same, and the
  // directory is then listed once.
  if (configured == beside) {
    EXPECT_EQ(directories, std::vector<std::string>{configured});
  } else {
    EXPECT_EQ(directories, (std::vector<std::string>{configured, beside}));
  }
}

struct VariableCase {
  const char* what;
  // Unset and empty are separate cases, as the environment tells them apart; both must add
  // nothing.
  const char* value;  // nullptr: unset
  std::vector<std::string> added;
};

TEST(DefaultHelpPlacesTest, CurrentDirectoryExecutableDataDirectoriesThenTheVariable) {
  const std::string executable_directory = ExecutableDirectoryOfTheTest();
  // The empty string stands for the current directory and comes first.
  std::vector<std::string> defaults = {"", executable_directory};
  // Taken from the function itself, because it gives one directory or two depending on where the
  // test's program stands.
  for (const std::string& directory : InstalledDataDirectories("some-program")) {
    defaults.push_back(directory);
  }
  // The variable's value is split at colons: ":/a::/b:" has three empty entries, which are
  // dropped, and leaves /a and /b. Places already in the list, from the defaults or from the
  // variable itself, are not added again.
  const VariableCase cases[] = {
      {"unset", nullptr, {}},
      {"empty", "", {}},
      {"one place", "/opt/help", {"/opt/help"}},
      {"in their order, appended", "/b:/a:rel/dir", {"/b", "/a", "rel/dir"}},
      {"empty entries skipped", ":/a::/b:", {"/a", "/b"}},
      {"a place listed once", "/a:/a", {"/a"}},
      {"a default not listed again", executable_directory.c_str(), {}},
  };
  // A name used for this test, so that settings of the user's environment do not get into the
  // result.
  constexpr const char* Variable = "VELKARN_TEST_HELP_PLACES";
  for (const VariableCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.value == nullptr) {
      ::unsetenv(Variable);
    } else {
      ::setenv(Variable, c.value, 1);
    }
    // What the variable adds comes after the defaults, so it can never take precedence over them.
    std::vector<std::string> expected = defaults;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(DefaultHelpPlaces("some-program", Variable), expected);
    // Without a variable the defaults alone.
    EXPECT_EQ(DefaultHelpPlaces("some-program"), defaults);
  }
  ::unsetenv(Variable);
}

}  // namespace
}  // namespace velkarn::toolkit_test
