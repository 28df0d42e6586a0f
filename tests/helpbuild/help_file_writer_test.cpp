/*
 * Checks the help file byte by byte and the way it takes the place of an earlier one. The layout
 * tests decode records by fixed offsets and compare them with literal texts and with the stock
 * pages. The replacement tests prepare a file, link, directory or permission in the scratch
 * directory, call the writer, and look at the names, contents and modes left behind. Failures
 * arrive as ProcessEnded exceptions, after which the directory must look as it did before.
 */
#include "helpbuild/help_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "helpbuild_fixture.h"
#include "tests/support/unprivileged_child.h"
#include "toolkit/help/stock_help_pages.h"

namespace velkarn::helpbuild_test {
namespace {

using platform::virt::ProcessEnded;

// A two-byte link and four lines of 71 bytes: 2 + 4 * 71 = 286.
constexpr std::size_t BytesPerRecord = 286;
// One length byte, then room for 70 characters.
constexpr std::size_t BytesPerLine = 71;

// A record read straight from the file's bytes, by the layout's offsets.
struct DecodedRecord {
  int link = 0;
  std::array<std::string, 4> lines;
  bool tails_zero = true;
  bool lengths_fit = true;
};

DecodedRecord DecodeRecord(const std::vector<std::uint8_t>& file, std::size_t n) {
  DecodedRecord record;
  const std::size_t base = n * BytesPerRecord;
  // The low byte comes first; the cast to 16 bits gives a link with its top bit set its negative
  // value.
  record.link = static_cast<std::int16_t>(file.at(base) | (file.at(base + 1) << 8));
  for (std::size_t line = 0; line < 4; ++line) {
    const std::size_t start = base + 2 + line * BytesPerLine;
    const std::size_t length = file.at(start);
    // A longer length would carry the text into the next line's bytes, so the line is left empty
    // and only flagged.
    if (length > 70) {
      record.lengths_fit = false;
      continue;
    }
    record.lines[line].assign(reinterpret_cast<const char*>(file.data() + start + 1), length);
    // Starts just past the text and runs to the line's last byte; a full line of 70 characters has
    // no tail to check.
    for (std::size_t i = 1 + length; i < BytesPerLine; ++i)
      if (file.at(start + i) != 0) record.tails_zero = false;
  }
  return record;
}

using HelpFileWriterTest = ScratchDirectoryTest;

TEST_F(HelpFileWriterTest, WritesSixteenRecordsAndLeavesNoTemporaryFile) {
  helpbuild::WriteHelpFile("velkarn.hlp");
  EXPECT_EQ(fs::file_size("velkarn.hlp"), 4576u);
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"velkarn.hlp"});
}

struct ExpectedRecord {
  std::size_t number;
  int link;
  std::array<std::string, 4> lines;
};

TEST_F(HelpFileWriterTest, RecordsHoldTheirLinksAndTexts) {
  // Written out here and not taken from the stock pages, so a mistake in that table shows up too.
  const ExpectedRecord expected[] = {
      {0, 0, {"70", "4", "5", ""}},
      {1,
       15,
       {"Welcome to the Kestrova Computing Tessarune",
        "This Help utility <F1> provides information on the", "current choices available",
        "Select an item, and try <F1> again"}},
      {2,
       14,
       {"Menu Data-Entry Demo", "Entries written in Black cannot be selected",
        "until the mask is changed", "hit <Enter> on the variable of your choice"}},
      // clang-format off
      {14, 0,
       {"These Variables can be used by your programs", "when executed from the Execute Menu",
        "", ""}},
      {15, 0,
       // clang-format on
       {"\"Execute\"     - Sample User executable routines",
        "\"File Select\" - Sample Pick file/Pick Color", "\"Data Entry\"  - Sample Data Entry",
        "\"Quit\"        - Exit to Dos"}},
  };
  helpbuild::WriteHelpFile("velkarn.hlp");
  const auto file = FileBytes("velkarn.hlp");
  // DecodeRecord uses checked access, which throws on a short file; stopping here gives a clearer
  // failure.
  ASSERT_EQ(file.size(), 16 * BytesPerRecord);
  for (const ExpectedRecord& want : expected) {
    SCOPED_TRACE(want.number);
    const DecodedRecord got = DecodeRecord(file, want.number);
    EXPECT_EQ(got.link, want.link);
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_TRUE(got.tails_zero);
  }
}

TEST_F(HelpFileWriterTest, EveryRecordFollowsThePagesInOrderWithZeroTails) {
  helpbuild::WriteHelpFile("velkarn.hlp");
  const auto file = FileBytes("velkarn.hlp");
  ASSERT_EQ(file.size(), toolkit::StockHelpPageCount * BytesPerRecord);
  for (std::size_t n = 0; n < toolkit::StockHelpPageCount; ++n) {
    SCOPED_TRACE(n);
    const DecodedRecord got = DecodeRecord(file, n);
    const toolkit::StockHelpPage& page = toolkit::StockHelpPages[n];
    // Needed beside the text comparison: a line with a bad length decodes as empty and would match
    // a page line that is empty.
    EXPECT_TRUE(got.lengths_fit);
    EXPECT_TRUE(got.tails_zero);
    EXPECT_EQ(got.link, page.Link);
    for (std::size_t line = 0; line < 4; ++line) EXPECT_EQ(got.lines[line], page.Lines[line]);
  }
}

TEST_F(HelpFileWriterTest, ReplacesWhateverFileHadTheName) {
  fs::create_directory("reference");
  helpbuild::WriteHelpFile("reference/velkarn.hlp");
  const auto reference = FileBytes("reference/velkarn.hlp");
  // Two of these are longer than the 4576 bytes of a help file, 10000 and 5016, so a writer that
  // overwrote without cutting the file would leave a tail. The others are shorter and empty.
  const std::string earlier_contents[] = {std::string(10000, 'x'), "short", "",
                                          "not a help file\n" + std::string(5000, '\0')};
  for (const std::string& earlier : earlier_contents) {
    SCOPED_TRACE(earlier.size());
    WriteFileText("velkarn.hlp", earlier);
    helpbuild::WriteHelpFile("velkarn.hlp");
    EXPECT_EQ(FileBytes("velkarn.hlp"), reference);
    EXPECT_EQ(EntryNames(Scratch()), (std::set<std::string>{"reference", "velkarn.hlp"}));
  }
}

TEST_F(HelpFileWriterTest, ExistingFileKeepsItsPermissionBits) {
  // Since the old file is replaced by a new one, its bits have to be carried over. 0755 has
  // execute bits, which the usual mode of a new file lacks.
  for (const fs::perms mode : {fs::perms(0640), fs::perms(0604), fs::perms(0755)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    WriteFileText("velkarn.hlp", "old");
    fs::permissions("velkarn.hlp", mode);
    helpbuild::WriteHelpFile("velkarn.hlp");
    EXPECT_EQ(fs::status("velkarn.hlp").permissions() & fs::perms::mask, mode);
    EXPECT_EQ(fs::file_size("velkarn.hlp"), 4576u);
  }
}

TEST_F(HelpFileWriterTest, SymbolicLinkIsKeptAndItsFileReplaced) {
  fs::create_directory("pages");
  WriteFileText("pages/real.hlp", std::string(9000, 'o'));
  fs::permissions("pages/real.hlp", fs::perms(0600));
  fs::create_symlink("pages/real.hlp", "velkarn.hlp");

  helpbuild::WriteHelpFile("velkarn.hlp");

  ASSERT_TRUE(fs::is_symlink("velkarn.hlp"));
  EXPECT_EQ(fs::read_symlink("velkarn.hlp"), fs::path("pages/real.hlp"));
  EXPECT_EQ(fs::file_size("pages/real.hlp"), 4576u);
  EXPECT_EQ(fs::status("pages/real.hlp").permissions() & fs::perms::mask, fs::perms(0600));
  // No temporary file may stay beside the link's target either.
  EXPECT_EQ(EntryNames(Scratch() / "pages"), std::set<std::string>{"real.hlp"});
  EXPECT_EQ(DecodeRecord(FileBytes("velkarn.hlp"), 1).link, 15);
}

// Caps the size of files this process may write, for the length of a test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default this signal ends the process; ignored, it lets the write past the limit fail with
    // an error the writer can report. It has to be in place before the limit is.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit goes down. The hard limit stays, so a process without special rights can
    // raise the soft one again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted first, so there is no moment when it applies with the signal's earlier
    // handling back.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  // A copy would put the saved settings back a second time, when the copy ended.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST_F(HelpFileWriterTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  WriteFileText("velkarn.hlp", "the old pages");
  try {
    // 1000 bytes is less than the 4576 to be written but more than the old file holds. The limit
    // ends with the try block, so it is already lifted when the catch block runs.
    FileSizeLimit limit(1000);
    helpbuild::WriteHelpFile("velkarn.hlp");
    FAIL() << "a write past the size limit went through";
  } catch (const ProcessEnded& ended) {
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.status, 101);
    EXPECT_NE(ended.message.find("velkarn.hlp"), std::string::npos) << ended.message;
  }
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"velkarn.hlp"});
  const auto bytes = FileBytes("velkarn.hlp");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the old pages");
}

struct BlockedTarget {
  const char* what;
  // A plain function pointer, which the lambdas convert to because they capture nothing; they use
  // relative names and so need the scratch directory to be current.
  void (*prepare)();
  // The run-time error expected: 3 where the path leads into a missing directory, 5 where the
  // target refuses replacement.
  int status;
};

TEST_F(HelpFileWriterTest, TargetThatCannotBeReplacedEndsWithItsErrorAndLeavesNoTrace) {
  const BlockedTarget cases[] = {
      {"a directory of that name",
       [] {
         fs::create_directory("velkarn.hlp");
         WriteFileText("velkarn.hlp/inside", "kept");
       },
       5},
      {"a link into a missing directory",
       [] { fs::create_symlink("missing/velkarn.hlp", "velkarn.hlp"); }, 3},
      {"a FIFO of that name", [] { ::mkfifo("velkarn.hlp", 0644); }, 5},
      {"a file without write permission",
       [] {
         WriteFileText("velkarn.hlp", "kept");
         // Renaming a new file over this one would need rights on the directory only, so the
         // refusal has to come from the file's own mode.
         fs::permissions("velkarn.hlp", fs::perms(0444));
       },
       5},
      {"a link to a file without write permission",
       [] {
         fs::create_directory("pages");
         WriteFileText("pages/real.hlp", "kept");
         fs::permissions("pages/real.hlp", fs::perms(0400));
         fs::create_symlink("pages/real.hlp", "velkarn.hlp");
       },
       5},
  };
  for (const BlockedTarget& blocked : cases) {
    SCOPED_TRACE(blocked.what);
    // The cases share one scratch directory and reuse the same names, so each starts from an empty
    // one.
    for (const auto& entry : fs::directory_iterator(Scratch())) fs::remove_all(entry.path());
    blocked.prepare();
    const auto before = EntryNames(Scratch());
    // Looks at the link itself and not at what it points to, so a link replaced by a regular file
    // would be noticed.
    const fs::file_status kind_before = fs::symlink_status("velkarn.hlp");
    try {
      helpbuild::WriteHelpFile("velkarn.hlp");
      ADD_FAILURE() << "the help file was written";
    } catch (const ProcessEnded& ended) {
      EXPECT_TRUE(ended.runtime_error);
      EXPECT_EQ(ended.status, blocked.status);
    }
    EXPECT_EQ(EntryNames(Scratch()), before);
    EXPECT_EQ(fs::symlink_status("velkarn.hlp").type(), kind_before.type());
    // These two tests follow links, so a link to a kept file is checked through its target. The
    // FIFO and the dangling link match neither branch; opening a FIFO to read could wait for a
    // writer for ever.
    if (fs::is_directory("velkarn.hlp")) {
      EXPECT_EQ(FileBytes("velkarn.hlp/inside").size(), 4u);
    } else if (fs::is_regular_file("velkarn.hlp")) {
      EXPECT_EQ(FileBytes("velkarn.hlp").size(), 4u);
    }
  }
}

// Someone who may write into the directory plants a symbolic link where a temporary file of a
// predictable name would go; the help file is written all the same and the link's file stays
// untouched.
TEST_F(HelpFileWriterTest, ALinkPlantedWhereATemporaryCouldGoIsNeverFollowed) {
  WriteFileText("victim", "not to be overwritten");
  // The writer runs in this same process, so the process number matches the one it would use in
  // such a name.
  const std::string planted = ".velkarn.hlp." + std::to_string(::getpid()) + ".tmp";
  fs::create_symlink("victim", planted);
  helpbuild::WriteHelpFile("velkarn.hlp");
  const auto victim = FileBytes("victim");
  EXPECT_EQ(std::string(victim.begin(), victim.end()), "not to be overwritten");
  // The planted link must survive as well: it is neither written through nor removed to make way.
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_FALSE(fs::is_symlink("velkarn.hlp"));
  EXPECT_EQ(fs::file_size("velkarn.hlp"), 4576u);
  EXPECT_EQ(EntryNames(Scratch()), (std::set<std::string>{planted, "velkarn.hlp", "victim"}));
}

TEST_F(HelpFileWriterTest, ANewHelpFileGetsTheUsualModeLessTheUmask) {
  const mode_t previous = ::umask(027);
  helpbuild::WriteHelpFile("velkarn.hlp");
  ::umask(previous);
  // 0666 without the bits of 027 is 0640.
  EXPECT_EQ(fs::status("velkarn.hlp").permissions() & fs::perms::mask, fs::perms(0640));
}

struct RefusedDirectory {
  const char* what;
  bool file_there;      // a help file the user may write is already in the directory
  std::string message;  // of the run-time error 5
};

// The help file is always made anew beside the old one, so a directory that may not be written
// refuses it, even where the old file may be written; the message says why. Run as a user whom
// the permission bits bind, who reports each case's message through a pipe.
TEST_F(HelpFileWriterTest, ADirectoryThatMayNotBeWrittenIsRefusedWithTheReason) {
  const RefusedDirectory cases[] = {
      {"a writable help file there", true,
       "creating locked/velkarn.hlp: the directory may not be written (the file is replaced by "
       "a new one made beside it)"},
      {"no help file there", false,
       "creating locked/velkarn.hlp: the directory may not be written"},
  };
  // The other user needs the execute bit to pass through this directory to the one inside.
  fs::permissions(Scratch(), fs::perms(0711));
  for (const RefusedDirectory& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directory("locked");
    if (c.file_there) {
      WriteFileText("locked/velkarn.hlp", "kept");
      // Everyone may write the old file, so a refusal can come only from the directory.
      fs::permissions("locked/velkarn.hlp", fs::perms(0666));
    }
    // Locked after the old file is in place, as nothing could be created in it afterwards by a
    // user bound by the bits.
    fs::permissions("locked", fs::perms(0555));
    const auto before = EntryNames("locked");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const int status = test_support::RunUnprivileged([&] {
      ::close(report[0]);
      // If the directory is still writable for this user, the case proves nothing, and the special
      // status makes the parent skip.
      if (::access("locked", W_OK) == 0) return test_support::PermissionsDoNotBind;
      try {
        helpbuild::WriteHelpFile("locked/velkarn.hlp");
      } catch (const ProcessEnded& ended) {
        // An exception does not cross from the child to the parent, so status and message travel
        // as one line, such as "5 creating locked/velkarn.hlp: ...".
        const std::string line = std::to_string(ended.status) + " " + ended.message;
        return ::write(report[1], line.data(), line.size()) == static_cast<ssize_t>(line.size())
                   ? 0
                   : 1;
      }
      return 2;
    });
    ::close(report[1]);
    std::string reported;
    char chunk[512];
    // Reads until end of file, which comes only once every write end is closed; the parent
    // therefore closes its own copy first, or this loop would wait for ever.
    for (ssize_t got; (got = ::read(report[0], chunk, sizeof chunk)) > 0;) {
      reported.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    // Comes before the skip and the checks, so that the directory can be emptied again whichever
    // way the test goes.
    fs::permissions("locked", fs::perms(0755));
    if (status == test_support::CouldNotDropRights ||
        status == test_support::PermissionsDoNotBind) {
      GTEST_SKIP() << "no user here whom the permission bits bind";
    }
    EXPECT_EQ(status, 0) << "1: the report was not written; 2: the help file was written";
    EXPECT_EQ(reported, "5 " + c.message);
    EXPECT_EQ(EntryNames("locked"), before);
    if (c.file_there) {
      EXPECT_EQ(FileBytes("locked/velkarn.hlp").size(), 4u);
    }
    // The next case creates the directory anew and counts on finding no help file in it.
    fs::remove_all("locked");
  }
}

}  // namespace
}  // namespace velkarn::helpbuild_test
