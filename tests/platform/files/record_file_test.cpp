/*
 * Exercises files of fixed-size records from opening or creating through seeking, reading, writing
 * and counting to closing. The earlier tests use calls that hand back an ErrorCode; the last ones
 * use the Must calls, which end the program on failure. A RecordFile carries the descriptor from
 * one call to the next and holds -1 when nothing is open. Files are made as raw bytes where a test
 * needs a size that is not whole records, and otherwise through the record functions themselves.
 * The virtual backend turns the end of the program into a thrown ProcessEnded, so a test can catch
 * it and look at status and message.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"
#include "scratch_directory.h"
#include "tests/support/deadline.h"

namespace velkarn::platform {
namespace {

constexpr std::size_t RecordSize = 286;
using Record = std::array<std::byte, RecordSize>;

// One repeated byte fills the record, so comparing whole records tells which one was read.
Record Filled(unsigned char value) {
  Record record;
  record.fill(std::byte{value});
  return record;
}

class RecordFileTest : public ScratchDirectoryTest {
 protected:
  // A file of the given records, written through the record file itself.
  void WriteRecords(const std::string& name, const std::vector<Record>& records) {
    RecordFile file;
    // A failed ASSERT returns from this helper only. The calling test goes on, so its own checks
    // have to notice a file that was not written in full.
    ASSERT_EQ(CreateRecordFile(file, name, RecordSize), ErrorCode::None);
    for (const Record& record : records) ASSERT_EQ(WriteRecord(file, record), ErrorCode::None);
    ASSERT_EQ(CloseRecordFile(file), ErrorCode::None);
  }
};

TEST_F(RecordFileTest, TheRecordCountIsTheSizeInWholeRecords) {
  // Bytes behind the last whole record do not count: 4576 is 16 x 286, 4577 leaves one byte over
  // and still gives 16, and 4575 is one byte short of 16 records and gives 15.
  const std::pair<std::size_t, std::int64_t> cases[] = {{4576, 16}, {4577, 16}, {4575, 15},
                                                        {286, 1},   {285, 0},   {0, 0}};
  for (auto [bytes, records] : cases) {
    // The same name is used in each round; opening the stream truncates the file, so its size is
    // exactly the one in the table.
    MakeFile("sized.hlp", std::string(bytes, 'x'));
    RecordFile file;
    ASSERT_EQ(OpenRecordFile(file, "sized.hlp", RecordSize), ErrorCode::None);
    // No case expects -1, so a count that was never filled in fails the comparison.
    std::int64_t count = -1;
    EXPECT_EQ(RecordCount(file, count), ErrorCode::None);
    EXPECT_EQ(count, records) << bytes << " bytes";
    EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
  }
}

TEST_F(RecordFileTest, RecordsWrittenInOrderAreReadBackWhereverSought) {
  WriteRecords("pages.hlp", {Filled(0), Filled(1), Filled(2)});
  EXPECT_EQ(std::filesystem::file_size(At("pages.hlp")), 3 * RecordSize);

  RecordFile file;
  ASSERT_EQ(OpenRecordFile(file, "PAGES.HLP", RecordSize), ErrorCode::None);
  Record record{};
  ASSERT_EQ(SeekRecord(file, 2), ErrorCode::None);
  ASSERT_EQ(ReadRecord(file, record), ErrorCode::None);
  EXPECT_EQ(record, Filled(2));
  ASSERT_EQ(SeekRecord(file, 0), ErrorCode::None);
  ASSERT_EQ(ReadRecord(file, record), ErrorCode::None);
  EXPECT_EQ(record, Filled(0));
  // There is no seek here: reading record 0 left the position at record 1.
  ASSERT_EQ(ReadRecord(file, record), ErrorCode::None);
  EXPECT_EQ(record, Filled(1));
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
}

TEST_F(RecordFileTest, CreatingTruncatesAnExistingFileWithAnyCaseOfItsName) {
  // Much longer than one record, so content left over from the old file would show in the size.
  MakeFile("velkarn.hlp", std::string(10000, 'z'));
  WriteRecords("VELKARN.HLP", {Filled(7)});
  EXPECT_EQ(std::filesystem::file_size(At("velkarn.hlp")), RecordSize);
  // On a case-sensitive file system a second file spelt in capitals would make this 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(RecordFileTest, ANewFileGetsTheUsualModeLessTheUmask) {
  // The umask belongs to the whole process, so it is put back right after the file is made and
  // before any check in this test can return.
  const mode_t previous = ::umask(027);
  WriteRecords("fresh.hlp", {Filled(1)});
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat(At("fresh.hlp").c_str(), &info), 0);
  // 0666 less the bits of 027 leaves 0640.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(RecordFileTest, ReadingAndWritingOpensLetARecordBeReplaced) {
  WriteRecords("pages.hlp", {Filled(0), Filled(1)});
  RecordFile file;
  ASSERT_EQ(OpenRecordFile(file, "pages.hlp", RecordSize, RecordAccess::ReadWrite),
            ErrorCode::None);
  ASSERT_EQ(SeekRecord(file, 1), ErrorCode::None);
  ASSERT_EQ(WriteRecord(file, Filled(9)), ErrorCode::None);
  // The write moved the position past record 1, so reading it back needs another seek.
  ASSERT_EQ(SeekRecord(file, 1), ErrorCode::None);
  Record record{};
  ASSERT_EQ(ReadRecord(file, record), ErrorCode::None);
  EXPECT_EQ(record, Filled(9));
  std::int64_t count = 0;
  ASSERT_EQ(RecordCount(file, count), ErrorCode::None);
  // Still two records: the write replaced record 1 and did not append a third.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
}

TEST_F(RecordFileTest, AShortReadIsADiskReadErrorAndStaysInTheBuffer) {
  // One whole record followed by 100 bytes of a second.
  MakeFile("short.hlp", std::string(RecordSize + 100, 'a'));
  RecordFile file;
  ASSERT_EQ(OpenRecordFile(file, "short.hlp", RecordSize), ErrorCode::None);
  // The buffer holds more than a record: what lies behind the record stays untouched.
  std::array<std::byte, RecordSize + 16> buffer;
  buffer.fill(std::byte{0xEE});
  ASSERT_EQ(ReadRecord(file, buffer), ErrorCode::None);
  EXPECT_EQ(buffer[RecordSize - 1], std::byte{'a'});
  EXPECT_EQ(buffer[RecordSize], std::byte{0xEE});
  // This read starts at byte 286 and finds 100 of the 286 bytes it needs. The marker behind the
  // record must survive the failed read as well.
  EXPECT_EQ(ReadRecord(file, buffer), ErrorCode::DiskReadError);
  EXPECT_EQ(buffer[RecordSize], std::byte{0xEE});
  // Seeking past the end succeeds; record 40 would begin at byte 11440 of a 386-byte file, and
  // only the read reports it.
  ASSERT_EQ(SeekRecord(file, 40), ErrorCode::None);
  EXPECT_EQ(ReadRecord(file, buffer), ErrorCode::DiskReadError);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
}

TEST_F(RecordFileTest, ABufferSmallerThanARecordIsRefusedUntouched) {
  WriteRecords("pages.hlp", {Filled(5)});
  RecordFile file;
  ASSERT_EQ(OpenRecordFile(file, "pages.hlp", RecordSize, RecordAccess::ReadWrite),
            ErrorCode::None);
  // One byte less than a record, the largest size that must be refused.
  std::array<std::byte, RecordSize - 1> small;
  small.fill(std::byte{0xEE});
  EXPECT_EQ(ReadRecord(file, small), ErrorCode::DiskReadError);
  EXPECT_EQ(small[0], std::byte{0xEE});
  EXPECT_EQ(WriteRecord(file, small), ErrorCode::DiskWriteError);
  EXPECT_EQ(std::filesystem::file_size(At("pages.hlp")), RecordSize);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
}

TEST_F(RecordFileTest, AFileCutShortAfterOpeningGivesADiskReadError) {
  WriteRecords("pages.hlp", {Filled(0), Filled(1), Filled(2)});
  RecordFile file;
  ASSERT_EQ(OpenRecordFile(file, "pages.hlp", RecordSize), ErrorCode::None);
  // Cut by name while the descriptor stays open: record 0 remains whole and record 1 keeps 10 of
  // its bytes.
  std::filesystem::resize_file(At("pages.hlp"), RecordSize + 10);
  Record record{};
  ASSERT_EQ(SeekRecord(file, 1), ErrorCode::None);
  EXPECT_EQ(ReadRecord(file, record), ErrorCode::DiskReadError);
  ASSERT_EQ(SeekRecord(file, 0), ErrorCode::None);
  // A failed read does not spoil the open file; after a seek, a whole record can still be read.
  EXPECT_EQ(ReadRecord(file, record), ErrorCode::None);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
}

TEST_F(RecordFileTest, FailuresGiveThePcsCodes) {
  MakeDirectory("folder");
  MakeFile("present.hlp", std::string(RecordSize, 'p'));
  RecordFile file;
  // A missing name in an existing directory is FileNotFound. A missing directory, or a plain file
  // used as one, is PathNotFound, and a directory in place of the file is AccessDenied.
  EXPECT_EQ(OpenRecordFile(file, "absent.hlp", RecordSize), ErrorCode::FileNotFound);
  EXPECT_EQ(OpenRecordFile(file, "nowhere/absent.hlp", RecordSize), ErrorCode::PathNotFound);
  EXPECT_EQ(OpenRecordFile(file, "present.hlp/absent.hlp", RecordSize), ErrorCode::PathNotFound);
  EXPECT_EQ(OpenRecordFile(file, "folder", RecordSize), ErrorCode::AccessDenied);
  EXPECT_EQ(CreateRecordFile(file, "nowhere/new.hlp", RecordSize), ErrorCode::PathNotFound);
  EXPECT_EQ(CreateRecordFile(file, "folder", RecordSize), ErrorCode::AccessDenied);
  // The failed openings leave the file closed, which the FileNotOpen checks below depend on.
  EXPECT_EQ(file.descriptor, -1);

  Record record = Filled(1);
  std::int64_t count = 0;
  EXPECT_EQ(RecordCount(file, count), ErrorCode::FileNotOpen);
  EXPECT_EQ(SeekRecord(file, 0), ErrorCode::FileNotOpen);
  EXPECT_EQ(ReadRecord(file, record), ErrorCode::FileNotOpen);
  EXPECT_EQ(WriteRecord(file, record), ErrorCode::FileNotOpen);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::FileNotOpen);

  ASSERT_EQ(OpenRecordFile(file, "present.hlp", RecordSize), ErrorCode::None);
  // Without a RecordAccess argument the file is open for reading only.
  EXPECT_EQ(WriteRecord(file, record), ErrorCode::AccessDenied);
  // A negative record number is refused by the seek itself, unlike one past the end.
  EXPECT_EQ(SeekRecord(file, -1), ErrorCode::DiskReadError);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::FileNotOpen);
}

TEST_F(RecordFileTest, AWriteTheFileSystemRefusesIsADiskWriteError) {
  RecordFile file;
  ASSERT_EQ(CreateRecordFile(file, "limited.hlp", RecordSize), ErrorCode::None);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise a lowered hard
  // limit again. The first record fills the 286 bytes exactly, and the second would start at the
  // limit.
  limit.rlim_cur = RecordSize;
  // By default SIGXFSZ ends the process. With the signal ignored, the write beyond the limit fails
  // with an error instead, so this has to come before the limit is set.
  void (*previous_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // Both results are kept and checked later, once the limit and the handler, which affect the
  // whole process, are restored.
  const ErrorCode first = WriteRecord(file, Filled(1));
  const ErrorCode second = WriteRecord(file, Filled(2));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_EQ(first, ErrorCode::None);
  EXPECT_EQ(second, ErrorCode::DiskWriteError);
  EXPECT_EQ(CloseRecordFile(file), ErrorCode::None);
}

// Opening never waits for the other end of a FIFO or a device: whatever is not a regular file
// is refused at once. (Before, a FIFO with nobody writing to it kept the open waiting forever;
// each opening has a deadline of its own, so such a wait fails here within seconds.)
TEST_F(RecordFileTest, NamesThatAreNotRegularFilesAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(At("lonely.fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(At("busy.fifo").c_str(), 0600), 0);
  // Opening a FIFO for reading and writing does not wait on Linux and holds both ends. An open of
  // busy.fifo therefore has a partner, while lonely.fifo has none.
  const int other_end = ::open(At("busy.fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(other_end, 0);
  std::filesystem::create_symlink("lonely.fifo", At("link.hlp"));
  MakeDirectory("folder.hlp");

  using Opening = std::function<ErrorCode(RecordFile&, const std::string&)>;
  const std::pair<const char*, Opening> openings[] = {
      {"reading", [](RecordFile& file,
                     const std::string& path) { return OpenRecordFile(file, path, RecordSize); }},
      {"reading and writing",
       [](RecordFile& file, const std::string& path) {
         return OpenRecordFile(file, path, RecordSize, RecordAccess::ReadWrite);
       }},
      {"creating",
       [](RecordFile& file, const std::string& path) {
         return CreateRecordFile(file, path, RecordSize);
       }},
  };
  // LINK.HLP is found as link.hlp without regard to case and leads on to lonely.fifo.
  for (const char* path : {"/dev/null", "busy.fifo", "folder.hlp", "lonely.fifo", "LINK.HLP"}) {
    for (const auto& [how, opening] : openings) {
      SCOPED_TRACE(std::string(how) + " " + path);
      RecordFile file;
      // Starts as None, so an opening that sets no code fails the check below.
      ErrorCode code = ErrorCode::None;
      EXPECT_TRUE(test_support::ReturnsWithin(test_support::NoWaitDeadline,
                                              [&] { code = opening(file, path); }));
      EXPECT_EQ(code, ErrorCode::AccessDenied);
      EXPECT_EQ(file.descriptor, -1);
      if (file.descriptor >= 0) CloseRecordFile(file);
    }
  }
  ::close(other_end);
  // Creating must not have replaced the FIFO with a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(At("lonely.fifo")));
}

class CheckedRecordFileTest : public RecordFileTest {
 protected:
  void SetUp() override {
    // The base makes scratch_, so it runs first. The root is set again after the reset, so the
    // test has the scratch directory as root whatever the reset does to that setting.
    RecordFileTest::SetUp();
    virt::Reset();
    SetRootDirectory(scratch_.string());
  }

  // How the program ended inside action, which must end it.
  template <class Action>
  virt::ProcessEnded Ending(Action action) {
    try {
      action();
    } catch (const virt::ProcessEnded& ended) {
      return ended;
    }
    // ASSERT macros cannot be used in a function that returns a value. The failure is recorded and
    // an empty result returned, so the remaining cases still run.
    ADD_FAILURE() << "the program went on";
    return {};
  }
};

TEST_F(CheckedRecordFileTest, FailuresEndTheProgramWithTheCodeAndTheFileName) {
  MakeFile("short.hlp", std::string(RecordSize + 3, 's'));
  struct Case {
    const char* what;
    std::function<void()> action;
    int status;
    std::string message_part;
  };
  // Shared by the actions through capture by reference; an action that ends half way leaves it
  // open for the loop to close.
  RecordFile file;
  Record record{};
  // Failures that give FileNotFound, PathNotFound, DiskReadError, AccessDenied and FileNotOpen in
  // the tests above end the program here with status 2, 3, 100, 5 and 103.
  const Case cases[] = {
      {"open a missing file", [&] { MustOpenRecordFile(file, "absent.hlp", RecordSize); }, 2,
       "absent.hlp"},
      {"create in a missing directory",
       [&] { MustCreateRecordFile(file, "nowhere/new.hlp", RecordSize); }, 3, "nowhere/new.hlp"},
      {"read past the end",
       [&] {
         MustOpenRecordFile(file, "short.hlp", RecordSize);
         // The file has 289 bytes, so record 1 has only 3. The seek still succeeds and the read
         // ends the program; the message counts records from 0.
         MustSeekRecord(file, 1);
         MustReadRecord(file, record);
       },
       100, "record 1 of short.hlp"},
      {"write to a file open for reading",
       [&] {
         MustOpenRecordFile(file, "short.hlp", RecordSize);
         MustWriteRecord(file, record);
       },
       5, "short.hlp"},
      {"close a closed file",
       [&] {
         MustOpenRecordFile(file, "short.hlp", RecordSize);
         MustCloseRecordFile(file);
         // The first close succeeds and the second ends the program. The name is expected in the
         // message even though the file is closed by then.
         MustCloseRecordFile(file);
       },
       103, "short.hlp"},
      {"count the records of a closed file", [&] { MustRecordCount(RecordFile{}); }, 103, ""},
  };
  for (const Case& c : cases) {
    virt::ProcessEnded ended = Ending(c.action);
    EXPECT_TRUE(ended.runtime_error) << c.what;
    EXPECT_EQ(ended.status, c.status) << c.what;
    EXPECT_NE(ended.message.find(c.message_part), std::string::npos)
        << c.what << ": " << ended.message;
    // Closed here so that the next case starts with no file open.
    if (file.descriptor >= 0) CloseRecordFile(file);
  }
}

// A char array needs no padding, so the struct is exactly one record long.
struct Page {
  char text[RecordSize];
};

TEST_F(CheckedRecordFileTest, SucceedingOperationsGoOnWithRecordsAsPlainStructs) {
  RecordFile file;
  Page page{};
  std::fill(std::begin(page.text), std::end(page.text), 'q');
  MustCreateRecordFile(file, "good.hlp", RecordSize);
  MustWriteRecord(file, RecordBytes(page));
  MustWriteRecord(file, RecordBytes(page));
  MustCloseRecordFile(file);
  MustOpenRecordFile(file, "good.hlp", RecordSize);
  EXPECT_EQ(MustRecordCount(file), 2);
  MustSeekRecord(file, 1);
  Page back{};
  // RecordBytes gives access to the struct's own bytes, so the read fills back directly.
  MustReadRecord(file, RecordBytes(back));
  // The text has no terminating zero, so its length is passed explicitly.
  EXPECT_EQ(std::string(back.text, RecordSize), std::string(RecordSize, 'q'));
  MustCloseRecordFile(file);
}

}  // namespace
}  // namespace velkarn::platform
