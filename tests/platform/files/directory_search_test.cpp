/*
 * Checks directory searches that report an ErrorCode and can be limited to a number of entries.
 * FindFirst starts a search and fills a SearchRec, FindNext steps through it, and SearchAll
 * gathers the whole run into a SearchResult for comparison. The fixture makes a small directory
 * with one entry of each notable kind; other tests add many entries, names beyond ASCII, a path
 * past the system's limit or a directory that may not be listed. The limited searches are judged
 * against the unlimited one, so the two must agree on order and codes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "scratch_directory.h"
#include "tests/support/unprivileged_child.h"

namespace velkarn::platform {
namespace {

using Listing = std::vector<std::pair<std::string, std::uint8_t>>;

// Every entry a search finds, with its attributes; the code of the first step where it failed.
struct SearchResult {
  // The code that ends the loop in SearchAll is not kept, so a search that breaks off later shows
  // up as missing entries.
  ErrorCode first_code;
  Listing entries;
};

// The limit goes to FindFirst alone; FindNext takes what it needs from rec. As rec is overwritten
// at each step, the name and attributes are copied out first.
SearchResult SearchAll(std::string_view pattern, std::uint8_t attr, std::size_t most = EveryEntry) {
  SearchRec rec;
  SearchResult result{FindFirst(pattern, attr, rec, most), {}};
  for (ErrorCode code = result.first_code; code == ErrorCode::None; code = FindNext(rec)) {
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
  // A fatal failure in here keeps the test body from running, so no test searches a half-made
  // directory.
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    MakeFile("b.txt", "bb");
    MakeFile("a.txt", "a");
    MakeFile("C.TXT", "ccc");
    MakeFile("readme");
    MakeFile(".hidden");
    MakeFile("locked.txt");
    // Taking away the write bits is what turns the file into a faReadOnly entry.
    std::filesystem::permissions(At("locked.txt"), std::filesystem::perms::owner_read);
    MakeDirectory("sub");
    MakeFile("sub/inner.txt", "12345");
    // The FIFO is neither a regular file nor a directory, and the searches report it as faSysFile.
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  }

  // A directory of many entries of every kind: names in both cases and with bytes above 0x7F,
  // hidden names, subdirectories, FIFOs, read-only files and links that lead nowhere.
  void MakeManyEntries(const std::string& directory) {
    const char* const stems[] = {"f", "F", "a", "Z", ".h", "_", "~", "\xC3\xA9", "DATA", "data"};
    const char* const extensions[] = {".txt", ".TXT", "", ".dat", ".Dat"};
    std::filesystem::create_directories(At(directory));
    // The factors 7 and 37 scatter stems and numbers so that names are not made in sorted order.
    // For i = 3 the stem is number 21 % 10 = 1, "F", the number 111 % 101 = 10 and the extension
    // ".dat": "F10.dat", a directory because 3 % 7 == 3.
    for (int i = 0; i < 150; ++i) {
      const std::string name =
          std::string(stems[(i * 7) % 10]) + std::to_string((i * 37) % 101) + extensions[i % 5];
      const std::string path = At(directory + "/" + name);
      // symlink_status looks at the link itself, so a link that leads nowhere counts as existing.
      if (std::filesystem::exists(std::filesystem::symlink_status(path))) continue;
      // The first matching kind wins: i = 38 fits both this test and the one for FIFOs (38 % 11 ==
      // 5), and becomes a directory.
      if (i % 7 == 3) {
        std::filesystem::create_directory(path);
      } else if (i % 11 == 5) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      } else if (i % 13 == 8) {
        std::filesystem::create_symlink("nowhere", path);
      } else {
        std::ofstream(path) << name;
        // The permission is cut down after the stream has closed, so the content is already
        // written.
        if (i % 17 == 2) std::filesystem::permissions(path, std::filesystem::perms::owner_read);
      }
    }
  }
};

// The order is that of the bytes, which puts capitals before small letters. "." and ".." lead
// because no other name here sorts before a dot.
TEST_F(DirectorySearchTest, AnyFileListsEverythingInNameOrderWithDotEntriesFirst) {
  SearchResult all = SearchAll("*.*", faAnyFile);
  ASSERT_EQ(all.first_code, ErrorCode::None);
  EXPECT_EQ(NamesOf(all), (std::vector<std::string>{".", "..", ".hidden", "C.TXT", "a.txt", "b.txt",
                                                    "locked.txt", "pipe", "readme", "sub"}));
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

// The same record serves both searches, so the zero also shows that the size 3 of the first does
// not linger.
TEST_F(DirectorySearchTest, SizesAreReportedForFilesAndZeroForDirectories) {
  SearchRec rec;
  ASSERT_EQ(FindFirst("C.TXT", faAnyFile, rec), ErrorCode::None);
  EXPECT_EQ(rec.Size, 3);
  ASSERT_EQ(FindFirst("sub", faAnyFile, rec), ErrorCode::None);
  EXPECT_EQ(rec.Size, 0);
  EXPECT_EQ(rec.Attr, faDirectory);
}

// An entry is left out when it is hidden, a system entry or a directory and the mask lacks that
// bit. faReadOnly and faArchive change nothing, so the first four masks list the same names.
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
    // The cast makes the mask print as a number and not as a character.
    EXPECT_EQ(NamesOf(SearchAll("*.*", c.attr)), c.names) << "attribute mask " << int(c.attr);
  }
}

// Unlike the other masks, faVolumeID does not bring the plain files along, and an empty result is
// NoMoreFiles.
TEST_F(DirectorySearchTest, AVolumeLabelSearchFindsNothing) {
  EXPECT_EQ(SearchAll("*.*", faVolumeID).first_code, ErrorCode::NoMoreFiles);
}

TEST_F(DirectorySearchTest, MasksAndDirectoryPartsSelectWhatIsListed) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  // "?.TXT" leaves out "locked.txt" because its stem is longer than one character. "*" without a
  // dot takes names that have no extension, so ".hidden" is not among them. The last pattern has a
  // backslash both at its start and before the file name.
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

// Names in UTF-8: the directory part is found without regard to case beyond ASCII too, "?"
// takes one character, and names that differ only in bytes that are no part of a character
// are found apart, each as it is spelt.
TEST_F(DirectorySearchTest, NamesBeyondAsciiAreSearchedCharacterByCharacter) {
  // The call names no search, so the encoding holds for the searches that follow.
  SetFileNameEncoding(FileNameEncoding::Utf8);
  MakeDirectory("caf\xC3\xA9");
  for (const char* name :
       {"\xE6\x97\xA5.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt", "a\xFE.txt", "a\xFF.txt", "ab.txt"}) {
    MakeFile(std::string("caf\xC3\xA9/") + name);
  }
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"CAF\xC3\x89/?.TXT", {"\xE6\x97\xA5.txt"}},
      {"CAF\xC3\xA9/??.TXT",
       {"ab.txt", "a\xFE.txt", "a\xFF.txt", "\xE6\x97\xA5.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt"}},
      {"caf\xC3\xA9/A?.*", {"ab.txt", "a\xFE.txt", "a\xFF.txt"}},
      {"caf\xC3\xA9/A\xFF.TXT", {"a\xFF.txt"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(SearchAll(c.pattern, faAnyFile)), c.names) << c.pattern;
  }
}

// The name as written is tried with its backslash; "odd" and "back" do not exist as directories,
// so splitting there could not succeed.
TEST_F(DirectorySearchTest, ADirectoryNamedWithABackslashIsSearchedAsWritten) {
  MakeDirectory("odd\\name");
  MakeFile("odd\\name/x.dat");
  EXPECT_EQ(NamesOf(SearchAll("odd\\name/*.dat", faAnyFile)), std::vector<std::string>{"x.dat"});
  MakeFile("back\\slash.txt");
  EXPECT_EQ(NamesOf(SearchAll("back\\slash.txt", faAnyFile)),
            std::vector<std::string>{"back\\slash.txt"});
}

// A directory whose path is longer than the system takes whole is listed all the same: from
// within it, by its full path, and by a path relative to a directory above it, the components
// on the way and the directory part before a "\\" found without regard to case.
TEST_F(DirectorySearchTest, ADirectoryPastThePathLimitIsListed) {
  // The call leaves the process in the deepest directory and returns its path relative to the
  // scratch directory.
  const std::string relative = EnterChainPastThePathLimit();
  const std::string deep = CurrentDirectory();
  ASSERT_GT(deep.size(), 4096u);
  // The files are made under short relative names, since system calls would refuse the full path.
  std::ofstream("notes.txt") << "1234";
  std::ofstream("locked.txt") << "x";
  ASSERT_EQ(::chmod("locked.txt", 0400), 0);
  ASSERT_EQ(::mkdir("inner", 0755), 0);
  std::ofstream("inner/x.dat") << "x";
  // Only the part below the scratch directory is put in upper case; At(typed) keeps the spelling
  // of the path above it.
  std::string typed = relative;
  std::transform(typed.begin(), typed.end(), typed.begin(), ::toupper);
  const Listing everything = {{".", faDirectory},
                              {"..", faDirectory},
                              {"inner", faDirectory},
                              {"locked.txt", faReadOnly | faArchive},
                              {"notes.txt", faArchive}};
  struct Case {
    const char* name;
    bool from_within;  // else from the scratch directory, the top of the chain
    std::string pattern;
    Listing entries;
  };
  const Case cases[] = {
      {"the current directory", true, "*.*", everything},
      {"its full path", true, deep + "/*.*", everything},
      {"its full path, from above", false, deep + "/*.*", everything},
      {"relative, typed in upper case",
       false,
       typed + "/*.TXT",
       {{"locked.txt", faReadOnly | faArchive}, {"notes.txt", faArchive}}},
      {"full path, typed in upper case",
       false,
       At(typed) + "/INNER/*.*",
       {{".", faDirectory}, {"..", faDirectory}, {"x.dat", faArchive}}},
      {"a \\ before the mask", false, typed + "/INNER\\*.DAT", {{"x.dat", faArchive}}},
      {"a file by its name", false, At(typed) + "/NOTES.TXT", {{"notes.txt", faArchive}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets its own starting point. ChangeDirectory is used because deep is longer than a
    // single chdir accepts.
    ASSERT_EQ(ChangeDirectory(c.from_within ? deep : scratch_.string()), ErrorCode::None);
    const SearchResult result = SearchAll(c.pattern, faAnyFile);
    EXPECT_EQ(result.first_code, ErrorCode::None);
    EXPECT_EQ(result.entries, c.entries);
  }
  SearchRec rec;
  ASSERT_EQ(FindFirst(deep + "/notes.txt", faAnyFile, rec), ErrorCode::None);
  EXPECT_EQ(rec.Size, 4);
  // The missing directory must be reported as such and not as a path that is too long.
  EXPECT_EQ(SearchAll(deep + "/missing/*.*", faAnyFile).first_code, ErrorCode::PathNotFound);
}

TEST_F(DirectorySearchTest, FailuresGiveTheirCodes) {
  EXPECT_EQ(SearchAll("*.doc", faAnyFile).first_code, ErrorCode::NoMoreFiles);
  // "sub" exists and the mask is empty, so the search finds nothing; a path error is kept for a
  // directory part that is missing or is a file.
  EXPECT_EQ(SearchAll("sub/", faAnyFile).first_code, ErrorCode::NoMoreFiles);
  EXPECT_EQ(SearchAll("missing/*.*", faAnyFile).first_code, ErrorCode::PathNotFound);
  EXPECT_EQ(SearchAll("a.txt/*.*", faAnyFile).first_code, ErrorCode::PathNotFound);
  EXPECT_EQ(SearchAll(At("missing") + "/deeper/*.*", faAnyFile).first_code,
            ErrorCode::PathNotFound);

  SearchRec rec;
  ASSERT_EQ(FindFirst("a.txt", faAnyFile, rec), ErrorCode::None);
  EXPECT_EQ(FindNext(rec), ErrorCode::NoMoreFiles);
  // A finished search stays finished: asking again gives the same code.
  EXPECT_EQ(FindNext(rec), ErrorCode::NoMoreFiles);
}

TEST_F(DirectorySearchTest, ASearchRecordCanStartANewSearch) {
  SearchRec rec;
  ASSERT_EQ(FindFirst("*.*", faAnyFile, rec), ErrorCode::None);
  // The record still has unread entries of the first search. After "inner.txt" the search must be
  // over, so none of them may remain.
  ASSERT_EQ(FindFirst("sub/*.txt", faAnyFile, rec), ErrorCode::None);
  EXPECT_EQ(rec.Name, "inner.txt");
  EXPECT_EQ(FindNext(rec), ErrorCode::NoMoreFiles);
}

// A name without wildcards is looked up as written, so a directory that may be entered but not
// listed still answers for it; a mask with wildcards needs the listing. Run as a user whom the
// permission bits bind (the superuser lists any directory).
TEST_F(DirectorySearchTest, ANameWithoutWildcardsIsFoundInADirectoryThatMayNotBeListed) {
  MakeDirectory("locked/inner");
  MakeFile("locked/velkarn.hlp", "pages");
  MakeFile("locked/.secret", "x");
  // Lets the unprivileged user pass through the scratch directory to "locked".
  std::filesystem::permissions(scratch_, std::filesystem::perms(0711));
  // Done after the entries are made, because 0111 would keep an ordinary user from creating them.
  std::filesystem::permissions(At("locked"), std::filesystem::perms(0111));
  struct Case {
    std::string pattern;
    std::uint8_t attr;
    ErrorCode code;
    std::string name;
  };
  // The attribute mask applies to a direct lookup too: "inner" and ".secret" exist but are not
  // found with mask 0. An absent name is NoMoreFiles, since its directory can be entered, while a
  // single wildcard is enough to need the listing and give AccessDenied.
  const std::vector<Case> cases = {
      {"locked/velkarn.hlp", faAnyFile, ErrorCode::None, "velkarn.hlp"},
      {At("locked") + "/velkarn.hlp", faAnyFile, ErrorCode::None, "velkarn.hlp"},
      {"locked\\velkarn.hlp", faAnyFile, ErrorCode::None, "velkarn.hlp"},
      {"locked/inner", faAnyFile, ErrorCode::None, "inner"},
      {"locked/inner", 0, ErrorCode::NoMoreFiles, ""},
      {"locked/.secret", faAnyFile, ErrorCode::None, ".secret"},
      {"locked/.secret", 0, ErrorCode::NoMoreFiles, ""},
      {"locked/absent.hlp", faAnyFile, ErrorCode::NoMoreFiles, ""},
      {"locked/*.hlp", faAnyFile, ErrorCode::AccessDenied, ""},
      {"locked/velkarn.?lp", faAnyFile, ErrorCode::AccessDenied, ""},
  };
  // The status is 0, or the number (from 1) of the first case that went wrong.
  const int status = test_support::RunUnprivileged([&] {
    // If this user can list the directory after all, the two AccessDenied cases could not hold, so
    // the test is skipped instead of failed.
    if (test_support::MayList(At("locked"))) return test_support::PermissionsDoNotBind;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SearchRec rec;
      const ErrorCode code = FindFirst(cases[i].pattern, cases[i].attr, rec);
      // The name is compared only on success, as a failed search has no entry to name.
      if (code != cases[i].code || (code == ErrorCode::None && rec.Name != cases[i].name)) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  });
  if (status == test_support::CouldNotDropRights || status == test_support::PermissionsDoNotBind) {
    GTEST_SKIP() << "no user here whom the permission bits bind";
  }
  // A negative status means there is no exit code to turn into a case number.
  ASSERT_GE(status, 0) << "the check did not end by an exit";
  // Turns the status back into an index for the message: status 5 names cases[4], "locked/inner"
  // with mask 0.
  EXPECT_EQ(status, 0) << cases[static_cast<std::size_t>(status > 0 ? status - 1 : 0)].pattern;
}

// A search that keeps at most `most` entries finds exactly the first `most` of the whole
// search, whatever the directory, the mask and the attribute mask.
TEST_F(DirectorySearchTest, ALimitedSearchFindsTheFirstEntriesOfTheWholeSearch) {
  ASSERT_NO_FATAL_FAILURE(MakeManyEntries("many"));
  // Besides masks that match many entries, the list has one that matches none and one in a missing
  // directory, so that both kinds of failing search are limited as well.
  const char* const patterns[] = {"*.*",          "*",          "many/*.*",   "many/*",
                                  "MANY/*.TXT",   "many/?1*.*", "many/f*.*",  "many/.h*.*",
                                  "many/data?.*", "many/*.doc", "missing/*.*"};
  const std::uint8_t attrs[] = {faAnyFile,
                                0,
                                faDirectory,
                                faHidden,
                                faSysFile,
                                faReadOnly,
                                faSysFile | faDirectory,
                                faDirectory | faHidden};
  // 0 keeps nothing, and 500 is more than the 150 entries made plus "." and "..", so both ends of
  // the range are covered.
  const std::size_t limits[] = {0, 1, 2, 3, 10, 49, 500};
  for (const char* pattern : patterns) {
    for (const std::uint8_t attr : attrs) {
      const SearchResult whole = SearchAll(pattern, attr);
      for (const std::size_t most : limits) {
        SCOPED_TRACE(std::string(pattern) + " attr " + std::to_string(attr) + " at most " +
                     std::to_string(most));
        const SearchResult limited = SearchAll(pattern, attr, most);
        // The smaller of the two counts keeps the end within the listing: at most 10 of 3 entries
        // is all 3.
        const Listing first(whole.entries.begin(),
                            whole.entries.begin() +
                                static_cast<std::ptrdiff_t>(std::min(most, whole.entries.size())));
        EXPECT_EQ(limited.entries, first);
        const bool failed =
            whole.first_code != ErrorCode::None && whole.first_code != ErrorCode::NoMoreFiles;
        // With limit 0 a search that would have found entries reports NoMoreFiles, just like one
        // without a match.
        EXPECT_EQ(limited.first_code, failed          ? whole.first_code
                                      : first.empty() ? ErrorCode::NoMoreFiles
                                                      : ErrorCode::None);
      }
    }
  }
}

// Looking an entry up costs a stat of its own; a search of every kind of entry keeps only what
// it finds, and looks up only that.
TEST_F(DirectorySearchTest, ASearchOfEveryKindLooksUpOnlyTheEntriesItKeeps) {
  MakeDirectory("many");
  for (int i = 0; i < 300; ++i) MakeFile("many/file" + std::to_string(i) + ".txt");
  // Both masks admit plain files and directories, so everything in "many" qualifies.
  for (const std::uint8_t attr : {faAnyFile, std::uint8_t(faSysFile | faDirectory)}) {
    SCOPED_TRACE(int(attr));
    // The counter runs on across searches, so the test looks at the difference.
    const std::uint64_t before = EntriesDescribed();
    SearchRec rec;
    ASSERT_EQ(FindFirst("many/*.*", attr, rec, 49), ErrorCode::None);
    // The directory has 302 entries with "." and "..", but only the 49 kept ones may cost a
    // lookup.
    EXPECT_EQ(EntriesDescribed() - before, 49u);
    // The entry already delivered in rec.Name still counts here: after FindFirst has returned ".",
    // pending holds 49 and not 48.
    EXPECT_EQ(rec.pending.size(), 49u);
    EXPECT_EQ(rec.Name, ".");
  }
}

}  // namespace
}  // namespace velkarn::platform
