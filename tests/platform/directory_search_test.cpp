/*
 * Checks FindFirst and FindNext against a scratch directory that the fixture fills again for each
 * test. SearchAll runs a whole search through one SearchRec, and NamesOf drops the attributes
 * where names alone matter. Relative patterns count on the scratch directory being the current
 * one. Codes are plain integers: 0 for an entry found, 18 when nothing more matches, 3 when the
 * directory part cannot be searched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "scratch_directory.h"

namespace platform {
namespace {

using Listing = std::vector<std::pair<std::string, std::uint8_t>>;

// Every entry a search finds, with its attributes; the code of the first step where it failed.
struct SearchResult {
  int first_code;
  Listing entries;
};

// FindNext overwrites rec, so each name and its attributes are copied out before the next step. A
// nonzero code from FindFirst skips the loop and leaves entries empty.
SearchResult SearchAll(std::string_view pattern, std::uint8_t attr) {
  SearchRec rec;
  SearchResult result{FindFirst(pattern, attr, rec), {}};
  for (int code = result.first_code; code == 0; code = FindNext(rec)) {
    result.entries.emplace_back(rec.Name, rec.Attr);
  }
  return result;
}

std::vector<std::string> NamesOf(const SearchResult& result) {
  std::vector<std::string> names;
  for (const auto& [name, attr] : result.entries) names.push_back(name);
  return names;
}

class DirectorySearchTest : public ScratchDirectoryTest {
 protected:
  // The files are made in an order that is not the name order, so a listing in order of creation
  // would fail the order test.
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    MakeFile("b.txt", "bb");
    MakeFile("a.txt", "a");
    MakeFile("C.TXT", "ccc");
    MakeFile("readme");
    MakeFile(".hidden");
    MakeFile("locked.txt");
    // The mode becomes 0400; with no write bit left, the searches report the file as faReadOnly.
    std::filesystem::permissions(At("locked.txt"), std::filesystem::perms::owner_read);
    MakeDirectory("sub");
    MakeFile("sub/inner.txt", "12345");
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  }
};

// Names sort by byte value, so "C.TXT" (0x43) comes before "a.txt" (0x61). "*.*" also takes names
// without a dot, such as "readme".
TEST_F(DirectorySearchTest, AnyFileListsEverythingInNameOrderWithDotEntriesFirst) {
  SearchResult all = SearchAll("*.*", faAnyFile);
  ASSERT_EQ(all.first_code, 0);
  EXPECT_EQ(NamesOf(all), (std::vector<std::string>{".", "..", ".hidden", "C.TXT", "a.txt",
                                                    "b.txt", "locked.txt", "pipe", "readme",
                                                    "sub"}));
  EXPECT_EQ(all.entries, (Listing{{".", faDirectory},
                                  {"..", faDirectory},
                                  {".hidden", faHidden | faArchive},
                                  {"C.TXT", faArchive},
                                  {"a.txt", faArchive},
                                  {"b.txt", faArchive},
                                  {"locked.txt", faReadOnly | faArchive},
                                  {"pipe", faSysFile},
                                  {"readme", faArchive},
                                  {"sub", faDirectory}}));
}

TEST_F(DirectorySearchTest, SizesAreReportedForFilesAndZeroForDirectories) {
  SearchRec rec;
  ASSERT_EQ(FindFirst("C.TXT", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Size, 3);
  ASSERT_EQ(FindFirst("sub", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Size, 0);
  EXPECT_EQ(rec.Attr, faDirectory);
}

// The mask adds kinds to the plain files instead of selecting one kind: faDirectory still lists
// the five plain names. "locked.txt" appears even with mask 0.
TEST_F(DirectorySearchTest, HiddenSystemAndDirectoryEntriesNeedTheirBitReadOnlyAndArchiveNever) {
  const std::vector<std::string> plain = {"C.TXT", "a.txt", "b.txt", "locked.txt", "readme"};
  struct Case {
    std::uint8_t attr;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0, plain},
      {faReadOnly, plain},
      {faArchive, plain},
      {faReadOnly | faArchive, plain},
      {faHidden, {".hidden", "C.TXT", "a.txt", "b.txt", "locked.txt", "readme"}},
      {faSysFile, {"C.TXT", "a.txt", "b.txt", "locked.txt", "pipe", "readme"}},
      {faDirectory, {".", "..", "C.TXT", "a.txt", "b.txt", "locked.txt", "readme", "sub"}},
      {faDirectory | faHidden,
       {".", "..", ".hidden", "C.TXT", "a.txt", "b.txt", "locked.txt", "readme", "sub"}},
  };
  for (const Case& c : cases) {
    // Without the cast the mask would be printed as a character, since std::uint8_t is a character
    // type to a stream.
    EXPECT_EQ(NamesOf(SearchAll("*.*", c.attr)), c.names) << "attribute mask " << int(c.attr);
  }
}

TEST_F(DirectorySearchTest, AVolumeLabelSearchFindsNothing) {
  EXPECT_EQ(SearchAll("*.*", faVolumeID).first_code, 18);
}

TEST_F(DirectorySearchTest, MasksAndDirectoryPartsSelectWhatIsListed) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  // "*" takes names without an extension, so ".hidden" drops out while "." and ".." stay. The last
  // pattern swaps the leading slash of a full path for a backslash.
  const Case cases[] = {
      {"*.txt", {"C.TXT", "a.txt", "b.txt", "locked.txt"}},
      {"?.TXT", {"C.TXT", "a.txt", "b.txt"}},
      {"*", {".", "..", "pipe", "readme", "sub"}},
      {"sub/*.*", {".", "..", "inner.txt"}},
      {"SUB/*.TXT", {"inner.txt"}},
      {"./sub/inner.txt", {"inner.txt"}},
      {At("sub") + "/*.*", {".", "..", "inner.txt"}},
      {At("SUB") + "/INNER.TXT", {"inner.txt"}},
      {"sub\\*.txt", {"inner.txt"}},
      {"\\" + At("sub\\inner.txt").substr(1), {"inner.txt"}},
  };
  for (const Case& c : cases) {
    SearchResult result = SearchAll(c.pattern, faAnyFile);
    EXPECT_EQ(NamesOf(result), c.names) << c.pattern;
  }
}

// No directory "odd" or "back" exists, so taking the backslash for a separator would find nothing.
TEST_F(DirectorySearchTest, ADirectoryNamedWithABackslashIsSearchedAsWritten) {
  MakeDirectory("odd\\name");
  MakeFile("odd\\name/x.dat");
  EXPECT_EQ(NamesOf(SearchAll("odd\\name/*.dat", faAnyFile)), std::vector<std::string>{"x.dat"});
  MakeFile("back\\slash.txt");
  EXPECT_EQ(NamesOf(SearchAll("back\\slash.txt", faAnyFile)),
            std::vector<std::string>{"back\\slash.txt"});
}

TEST_F(DirectorySearchTest, FailuresGiveTheirCodes) {
  EXPECT_EQ(SearchAll("*.doc", faAnyFile).first_code, 18);
  // The directory exists but the mask after it is empty, which counts as nothing found, not as a
  // bad path.
  EXPECT_EQ(SearchAll("sub/", faAnyFile).first_code, 18);
  EXPECT_EQ(SearchAll("missing/*.*", faAnyFile).first_code, 3);
  EXPECT_EQ(SearchAll("a.txt/*.*", faAnyFile).first_code, 3);
  EXPECT_EQ(SearchAll(At("missing") + "/deeper/*.*", faAnyFile).first_code, 3);

  SearchRec rec;
  ASSERT_EQ(FindFirst("a.txt", faAnyFile, rec), 0);
  EXPECT_EQ(FindNext(rec), 18);
  EXPECT_EQ(FindNext(rec), 18);
}

TEST_F(DirectorySearchTest, ASearchRecordCanStartANewSearch) {
  SearchRec rec;
  ASSERT_EQ(FindFirst("*.*", faAnyFile, rec), 0);
  // The first search still has entries to give; if any were carried over, the last FindNext would
  // not return 18.
  ASSERT_EQ(FindFirst("sub/*.txt", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Name, "inner.txt");
  EXPECT_EQ(FindNext(rec), 18);
}

}  // namespace
}  // namespace platform
