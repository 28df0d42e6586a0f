#include "toolkit/help/help_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/backend.h"
#include "platform/files/files.h"
#include "platform/virtual/watching_backend.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/stock_help_pages.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

namespace fs = std::filesystem;
using namespace toolkit;

constexpr std::uint8_t HelpInteriorColor = 0x4F;
constexpr std::string_view LongFooter = "<N> - next, <B> - back, <Esc> - Return";
constexpr std::string_view ShortFooter = "<Esc> - Return";

// The help window's interior: columns 6..75 of rows 6..11.
std::string InteriorRow(int row) { return virt::RowBytes(5 + row).substr(5, 70); }

std::string Padded(std::string_view text) {
  std::string padded(text);
  padded.resize(70, ' ');
  return padded;
}

// The six interior rows, as a page with its footer should show them.
std::vector<std::string> PageRows(const std::array<std::string_view, 4>& lines,
                                  std::string_view footer) {
  return {Padded(lines[0]), Padded(lines[1]), Padded(lines[2]),
          Padded(lines[3]), Padded(""),       Padded(footer)};
}

std::vector<std::string> StockPage(std::size_t record, std::string_view footer) {
  return PageRows(StockHelpPages[record].Lines, footer);
}

std::vector<std::string> Interior() {
  std::vector<std::string> rows;
  for (int row = 1; row <= 6; ++row) rows.push_back(InteriorRow(row));
  return rows;
}

// Passes everything on to the installed back end and notes the help window's interior each
// time a key is read, so every page the viewer waited on can be checked afterwards.
class PageWatcher : public platform::virt::WatchingBackend {
 public:
  std::vector<std::vector<std::string>> pages_at_keys;

 private:
  void BeforeKeyRead() override { pages_at_keys.push_back(Interior()); }
};

// A help file in a fresh temporary directory (the current directory while the test runs),
// found and opened the way start-up does it.
class HelpViewerTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    DefineStandardWindows();
    start_directory_ = fs::current_path();
    std::string name = "velkarn_viewer_test_";
    name += std::to_string(::getpid());
    name += "_";
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    directory_ = fs::temp_directory_path() / name;
    fs::remove_all(directory_);
    fs::create_directories(directory_ / "root");
    fs::current_path(directory_);
    platform::SetRootDirectory((directory_ / "root").string());

    PaintDistinctScreen();
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
    platform::CurrentColor = 0x2B;
    HelpNumber = 1;
  }
  void TearDown() override {
    if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
    fs::current_path(start_directory_);
    fs::remove_all(directory_);
  }

  static void WriteBytes(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out("velkarn.hlp", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> Bytes(const std::vector<HelpRecord>& records) {
    std::vector<std::uint8_t> bytes(records.size() * HelpRecordSize);
    for (std::size_t n = 0; n < records.size(); ++n) {
      const auto* raw = reinterpret_cast<const std::uint8_t*>(&records[n]);
      std::copy(raw, raw + HelpRecordSize, bytes.begin() + n * HelpRecordSize);
    }
    return bytes;
  }
  static std::vector<HelpRecord> StockRecords() {
    const auto stock = StockHelpRecords();
    return std::vector<HelpRecord>(stock.begin(), stock.end());
  }
  static void LocateHelp() {
    HelpAvailable = LocateHelpFile(HelpPath, HelpFileName);
    ASSERT_TRUE(HelpAvailable);
  }
  void InstallHelpFile(const std::vector<std::uint8_t>& bytes) {
    WriteBytes(bytes);
    LocateHelp();
    before_ = ScreenState::Take();
  }

  // Runs ShowHelp on `keys` and checks what every call must give back.
  void ShowHelpOn(std::string_view keys, std::uint8_t scan_after = 0) {
    virt::PushText(keys);
    if (scan_after != 0) virt::PushExtended(scan_after);
    const std::int16_t number = HelpNumber;
    ShowHelp();
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before_));
    EXPECT_EQ(HelpNumber, number);
    EXPECT_EQ(platform::CurrentColor, 0x2B);
  }

  fs::path start_directory_;
  fs::path directory_;
  ScreenState before_ = ScreenState::Take();
};

TEST_F(HelpViewerTest, StockTopicOfTwoPagesPagesForwardAndBack) {
  InstallHelpFile(Bytes(StockRecords()));
  PageWatcher watcher;
  ShowHelpOn("NnBb\x1b");

  const std::vector<std::vector<std::string>> expected = {
      StockPage(1, LongFooter),   // N: on to page 15
      StockPage(15, LongFooter),  // n: the last page, a beep
      StockPage(15, LongFooter),  // B: back to page 1
      StockPage(1, LongFooter),   // b: nothing to go back to, a beep
      StockPage(1, LongFooter),   // Esc
  };
  EXPECT_EQ(watcher.pages_at_keys, expected);
  EXPECT_EQ(CountBadBeeps(), 2u);
}

// The footer stands on screen row 11 from column 6: "<N>" at 6..8, "<B>" at 18..20 and "<Esc>"
// at 30..34 on a page with more to come, "<Esc>" at 6..10 on a single page.
TEST_F(HelpViewerTest, ClicksOnTheFootersKeyNamesPageAsTheKeysDo) {
  InstallHelpFile(Bytes(StockRecords()));
  PageWatcher watcher;
  virt::PushClick(8, 11);   // <N>: on to page 15
  virt::PushClick(6, 11);   // <N> on the last page: a beep, as N gives
  virt::PushClick(40, 8);   // the page's text: nothing, no beep
  virt::PushClick(19, 11);  // <B>: back to page 1
  virt::PushClick(20, 11);  // <B> with nothing to go back to: a beep
  virt::PushClick(33, 11);  // <Esc>
  ShowHelpOn("");

  std::vector<std::vector<std::string>> pages;
  for (const std::vector<std::string>& page : watcher.pages_at_keys) {
    if (pages.empty() || pages.back() != page) pages.push_back(page);
  }
  EXPECT_EQ(pages,
            (std::vector<std::vector<std::string>>{
                StockPage(1, LongFooter), StockPage(15, LongFooter), StockPage(1, LongFooter)}));
  EXPECT_EQ(CountBadBeeps(), 2u);
}

TEST_F(HelpViewerTest, SinglePageClosesOnlyByAClickOnItsEsc) {
  InstallHelpFile(Bytes(StockRecords()));
  HelpNumber = 8;
  virt::PushClick(20, 11);  // past the footer
  virt::PushClick(30, 8);
  virt::PushClick(10, 11);  // <Esc>
  ShowHelpOn("");
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(HelpViewerTest, PageUsesTheWindowColoursAndTouchesNothingOutsideIt) {
  InstallHelpFile(Bytes(StockRecords()));
  HelpNumber = 2;
  virt::PushText("N");
  EXPECT_THROW(ShowHelp(), virt::KeysExhausted);

  EXPECT_EQ(Interior(), StockPage(14, LongFooter));
  EXPECT_EQ(virt::RowBytes(5).substr(28, 23), "Help on Current Choices");
  const ScreenState open = ScreenState::Take();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      const std::size_t cell = (y - 1) * platform::RowStride + (x - 1) * 2;
      if (x >= 6 && x <= 75 && y >= 6 && y <= 11) {
        ASSERT_EQ(open.cells[cell + 1], HelpInteriorColor) << x << "," << y;
      } else if (x < 5 || x > 76 || y < 5 || y > 12) {
        ASSERT_EQ(open.cells[cell], before_.cells[cell]) << x << "," << y;
        ASSERT_EQ(open.cells[cell + 1], before_.cells[cell + 1]) << x << "," << y;
      }
    }
  }
}

TEST_F(HelpViewerTest, SinglePageShowsTheShortFooterAndOnlyEscCloses) {
  InstallHelpFile(Bytes(StockRecords()));
  HelpNumber = 8;
  PageWatcher watcher;
  virt::PushText("NB");
  virt::PushExtended(platform::scan::F1);
  ShowHelpOn("\r \x1b");

  ASSERT_EQ(watcher.pages_at_keys.size(), 6u);
  for (const std::vector<std::string>& page : watcher.pages_at_keys) {
    EXPECT_EQ(page, StockPage(8, ShortFooter));
  }
  EXPECT_EQ(CountBadBeeps(), 6u);  // N, B, F1's two bytes, Enter, the blank
}

struct RangeCase {
  std::int16_t number;
  bool shown;
};

TEST_F(HelpViewerTest, OnlyNumbersOfTheFileAreShown) {
  InstallHelpFile(Bytes(StockRecords()));
  for (const RangeCase c :
       {RangeCase{15, true}, RangeCase{16, false}, RangeCase{17, false}, RangeCase{-1, false},
        RangeCase{-32768, false}, RangeCase{32767, false}, RangeCase{0, true}}) {
    SCOPED_TRACE(c.number);
    HelpNumber = c.number;
    ErrorNumber = 0;
    PageWatcher watcher;
    ShowHelpOn(c.shown ? "\x1b" : "");
    EXPECT_EQ(ErrorNumber, c.shown ? 0 : HelpRecordError);
    if (c.shown) {
      ASSERT_EQ(watcher.pages_at_keys.size(), 1u);
      EXPECT_EQ(watcher.pages_at_keys[0],
                StockPage(static_cast<std::size_t>(c.number), ShortFooter));
    }
  }
  EXPECT_EQ(CountBadBeeps(), 0u);
}

TEST_F(HelpViewerTest, FileShorterThanOneRecordHasNoPages) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, HelpRecordSize - 1}) {
    SCOPED_TRACE(size);
    if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
    std::vector<std::uint8_t> bytes = Bytes(StockRecords());
    bytes.resize(size);
    InstallHelpFile(bytes);
    EXPECT_EQ(HelpRecordCount, 0);
    for (std::int16_t number : {0, 1}) {
      HelpNumber = number;
      ErrorNumber = 0;
      ShowHelpOn("");
      EXPECT_EQ(ErrorNumber, HelpRecordError);
    }
  }
}

TEST_F(HelpViewerTest, WithoutHelpFileShowsTheNoticeUntilEsc) {
  before_ = ScreenState::Take();
  for (std::int16_t number : {7, -3}) {
    HelpNumber = number;
    PageWatcher watcher;
    ShowHelpOn("x\x1b");
    const std::string number_line = std::string("Help number = ").append(std::to_string(number));
    ASSERT_EQ(watcher.pages_at_keys.size(), 2u);
    EXPECT_EQ(watcher.pages_at_keys[1], PageRows({"Help file was not found upon initialization..",
                                                  number_line, "", "Hit <Esc> to continue"},
                                                 ""));
  }
  EXPECT_EQ(CountBadBeeps(), 2u);
  EXPECT_EQ(ErrorNumber, 0);
}

// A record with a link and a first line; the other lines are empty.
HelpRecord LinkedRecord(std::int16_t link, std::string_view first_line = "page") {
  HelpRecord record{};
  SetHelpLink(record, link);
  record.Lines[0] = first_line;
  return record;
}

TEST_F(HelpViewerTest, LengthBytesAboveTheCapacityShowSeventyCharacters) {
  std::vector<std::uint8_t> bytes = Bytes(StockRecords());
  std::uint8_t* page = bytes.data() + 3 * HelpRecordSize;
  for (std::size_t line = 0; line < 4; ++line) {
    std::uint8_t* text = page + HelpLineOffset(line);
    text[0] = line == 3 ? 255 : static_cast<std::uint8_t>(70 + line);
    for (std::size_t i = 1; i <= 70; ++i) text[i] = static_cast<std::uint8_t>('a' + line);
  }
  // The first bytes of the record after, which a line read past its end would show.
  bytes[4 * HelpRecordSize] = '#';
  InstallHelpFile(bytes);
  HelpNumber = 3;
  PageWatcher watcher;
  ShowHelpOn("\x1b");

  ASSERT_EQ(watcher.pages_at_keys.size(), 1u);
  EXPECT_EQ(watcher.pages_at_keys[0], PageRows({std::string(70, 'a'), std::string(70, 'b'),
                                                std::string(70, 'c'), std::string(70, 'd')},
                                               ShortFooter));
  for (const HelpLine& line : HelpPage.Lines) EXPECT_EQ(line.size(), 70u);
}

TEST_F(HelpViewerTest, LinksThatNameNoRecordEndTheChain) {
  // 1 -> 2 -> 99; 3 -> -4; 4 -> 5; 5 -> 0; 6 -> 8 (the last record); 8 -> 9 (the number of
  // records, one past the last).
  InstallHelpFile(
      Bytes({LinkedRecord(0, "header"), LinkedRecord(2, "one"), LinkedRecord(99, "two"),
             LinkedRecord(-4, "three"), LinkedRecord(5, "four"), LinkedRecord(0, "five"),
             LinkedRecord(8, "six"), LinkedRecord(0, "seven"), LinkedRecord(9, "eight")}));
  const std::vector<std::string> one = PageRows({"one", "", "", ""}, LongFooter);
  const std::vector<std::string> two = PageRows({"two", "", "", ""}, LongFooter);
  {
    HelpNumber = 1;
    PageWatcher watcher;
    ShowHelpOn("NNB\x1b");
    EXPECT_EQ(watcher.pages_at_keys, (std::vector<std::vector<std::string>>{one, two, two, one}));
    EXPECT_EQ(CountBadBeeps(), 1u);
  }
  {
    HelpNumber = 3;
    PageWatcher watcher;
    ShowHelpOn("N\x1b");
    EXPECT_EQ(watcher.pages_at_keys, (std::vector<std::vector<std::string>>(
                                         2, PageRows({"three", "", "", ""}, ShortFooter))));
  }
  {
    HelpNumber = 4;
    PageWatcher watcher;
    ShowHelpOn("N\x1b");
    EXPECT_EQ(watcher.pages_at_keys.back(), PageRows({"five", "", "", ""}, LongFooter));
  }
  {
    HelpNumber = 6;
    const std::size_t beeps = CountBadBeeps();
    PageWatcher watcher;
    ShowHelpOn("NN\x1b");
    const std::vector<std::string> eight = PageRows({"eight", "", "", ""}, LongFooter);
    EXPECT_EQ(watcher.pages_at_keys, (std::vector<std::vector<std::string>>{
                                         PageRows({"six", "", "", ""}, LongFooter), eight, eight}));
    EXPECT_EQ(CountBadBeeps(), beeps + 1);
    EXPECT_EQ(ErrorNumber, 0);
  }
}

// A chain longer than the history: B still leads back to the first page, through the newest
// pages the history could keep.
TEST_F(HelpViewerTest, LongChainKeepsTheWayBackToTheFirstPage) {
  std::vector<HelpRecord> records = {LinkedRecord(0, "header")};
  for (std::int16_t n = 1; n <= 7; ++n) {
    records.push_back(LinkedRecord(n < 7 ? static_cast<std::int16_t>(n + 1) : 0,
                                   std::string("page ").append(std::to_string(n))));
  }
  InstallHelpFile(Bytes(records));
  HelpNumber = 1;
  PageWatcher watcher;
  ShowHelpOn("NNNNNNNBBBBBN\x1b");

  std::vector<std::string> shown;
  for (const std::vector<std::string>& page : watcher.pages_at_keys) {
    shown.push_back(page[0].substr(0, page[0].find("  ")));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"page 1", "page 2", "page 3", "page 4", "page 5",
                                             "page 6", "page 7", "page 7", "page 6", "page 5",
                                             "page 4", "page 1", "page 1", "page 2"}));
  EXPECT_EQ(CountBadBeeps(), 2u);  // N on page 7, B on page 1
}

TEST_F(HelpViewerTest, RecordsAreReadAgainOnEveryPass) {
  InstallHelpFile(Bytes(StockRecords()));
  // The file changes under the open help file: page 15 gets a new first line.
  std::vector<HelpRecord> changed = StockRecords();
  changed[15].Lines[0] = "changed";
  {
    std::fstream out("velkarn.hlp", std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(15 * HelpRecordSize));
    out.write(reinterpret_cast<const char*>(&changed[15]), HelpRecordSize);
  }
  PageWatcher watcher;
  ShowHelpOn("N\x1b");
  ASSERT_EQ(watcher.pages_at_keys.size(), 2u);
  EXPECT_EQ(watcher.pages_at_keys[1][0], Padded("changed"));
}

TEST_F(HelpViewerTest, ReadPastTheEndOfAShrunkenFileIsRunTimeError100) {
  InstallHelpFile(Bytes(StockRecords()));
  fs::resize_file("velkarn.hlp", 15 * HelpRecordSize + 100);
  EXPECT_EQ(HelpRecordCount, 16);  // still the count taken at start-up
  HelpNumber = 1;
  virt::PushText("N");
  try {
    ShowHelp();
    ADD_FAILURE() << "the short read went unnoticed";
  } catch (const virt::ProcessEnded& ended) {
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.status, 100);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
