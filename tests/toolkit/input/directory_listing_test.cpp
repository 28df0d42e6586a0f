/*
 * Runs the directory listing and typed-name functions against real entries in a temporary
 * directory and compares the paths, entries, kinds and status codes they return. The fixture sets
 * the file name encoding before each test, and the tests that need entries then create them
 * relative to that directory. Expected paths are built from the same root, so the checks do not
 * depend on where the temporary directory lies.
 */
#include "toolkit/input/directory_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "tests/support/unprivileged_child.h"
#include "toolkit/input/typed_file_name.h"
#include "working_directory.h"

namespace velkarn::toolkit {
namespace {

namespace fs = std::filesystem;

// A fresh temporary directory that is the current one while the test runs.
class DirectoryListingTest : public ::testing::Test {
 protected:
  // The expected names below are spelt in UTF-8 bytes, such as C3 A9 for one accented letter, so
  // the encoding is fixed here instead of relying on whatever was set before.
  void SetUp() override { platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8); }
  void TearDown() override { platform::ResetFileSide(); }

  void Create(const std::string& name) const { directory_.Create(name); }
  std::string At(const std::string& relative) const { return directory_.At(relative); }

  // Must stay declared before root_: members are initialized in declaration order, and root_ calls
  // directory_.Root().
  toolkit_test::WorkingDirectory directory_{"listing"};
  const std::string root_ = directory_.Root().string();
};

// The entries as the dialog shows them: directories with a "/" after the name.
std::vector<std::string> Shown(const DirectoryListing& listing) {
  std::vector<std::string> shown;
  for (const ListedEntry& entry : listing.Entries) {
    shown.push_back(entry.Name + (entry.IsDirectory ? "/" : ""));
  }
  return shown;
}

TEST_F(DirectoryListingTest, StartingDirectoryIsAWholePathWithoutDotsAsTheFileSystemSpellsIt) {
  Create("Sub/Inner/");
  struct Case {
    std::string given;
    std::string expected;
  };
  // Relative input starts from the current directory, which is root_. Parts that exist take their
  // spelling on disk, so "sub/inner" gives Sub/Inner, while parts that do not exist stay as given.
  // A backslash separates like a slash, and ".." at "/" stays at "/".
  const Case cases[] = {
      {"", root_},
      {".", root_},
      {"Sub", At("Sub")},
      {"sub/inner", At("Sub/Inner")},
      {"./Sub//Inner/", At("Sub/Inner")},
      {"Sub/../Sub/./Inner/..", At("Sub")},
      {root_ + "/SUB", At("Sub")},
      {"Sub\\Inner", At("Sub/Inner")},
      {"Missing/Part", At("Missing/Part")},
      {"/", "/"},
      {"/..", "/"},
      {"/../..//.", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(StartingDirectory(c.given), c.expected) << c.given;
}

TEST_F(DirectoryListingTest, ParentDirectoryStopsAtTheRoot) {
  EXPECT_EQ(ParentDirectory("/a/b/c"), "/a/b");
  EXPECT_EQ(ParentDirectory("/a"), "/");
  EXPECT_EQ(ParentDirectory("/"), "/");
  EXPECT_EQ(PathInDirectory("/a", "x.txt"), "/a/x.txt");
  // The root already ends in its separator, so joining adds none; otherwise this would give
  // "//x.txt".
  EXPECT_EQ(PathInDirectory("/", "x.txt"), "/x.txt");
}

struct ListingCase {
  const char* mask;
  bool hidden;
  std::vector<std::string> shown;
};

// Directories always, whatever the mask; files only where the mask matches them.
TEST_F(DirectoryListingTest, ParentFirstThenDirectoriesThenTheFilesTheMaskMatches) {
  for (const char* name : {"notes.txt", "B.TXT", "a.dat", "README", ".hidden.txt", "zeta/",
                           "Alpha/", "data.d/", ".config/", "x\xC3\xA9.txt"}) {
    Create(name);
  }
  // This name would match "*.txt", yet it is in none of the expected lists: a link without a
  // target is left out. The link to zeta is listed as a directory under its own name.
  fs::create_symlink("nowhere", At("broken.txt"));
  fs::create_symlink("zeta", At("link-to-zeta"));
  // An empty mask lists the same as "*.*", and both take in README, which has no extension,
  // whereas "*" alone matches only such names. Matching ignores case, and "?" stands for one
  // character, not one byte: "X?.TXT" finds the name whose second letter takes two bytes. Within
  // directories and within files the order is by byte value, so B.TXT and README come before
  // a.dat.
  const ListingCase cases[] = {
      {"*.*",
       false,
       {"../", "Alpha/", "data.d/", "link-to-zeta/", "zeta/", "B.TXT", "README", "a.dat",
        "notes.txt", "x\xC3\xA9.txt"}},
      {"",
       false,
       {"../", "Alpha/", "data.d/", "link-to-zeta/", "zeta/", "B.TXT", "README", "a.dat",
        "notes.txt", "x\xC3\xA9.txt"}},
      {"*.TXT",
       false,
       {"../", "Alpha/", "data.d/", "link-to-zeta/", "zeta/", "B.TXT", "notes.txt",
        "x\xC3\xA9.txt"}},
      {"*", false, {"../", "Alpha/", "data.d/", "link-to-zeta/", "zeta/", "README"}},
      {"X?.TXT", false, {"../", "Alpha/", "data.d/", "link-to-zeta/", "zeta/", "x\xC3\xA9.txt"}},
      {"*.none", false, {"../", "Alpha/", "data.d/", "link-to-zeta/", "zeta/"}},
      {"*.txt",
       true,
       {"../", ".config/", "Alpha/", "data.d/", "link-to-zeta/", "zeta/", ".hidden.txt", "B.TXT",
        "notes.txt", "x\xC3\xA9.txt"}},
  };
  for (const ListingCase& c : cases) {
    const DirectoryListing listing = ListDirectory(root_, c.mask, c.hidden);
    EXPECT_EQ(listing.Status, platform::ErrorCode::None) << c.mask;
    EXPECT_EQ(Shown(listing), c.shown) << c.mask << (c.hidden ? " with hidden names" : "");
  }
}

TEST_F(DirectoryListingTest, TheRootHasNoParentEntry) {
  const DirectoryListing listing = ListDirectory("/", "*.*", false);
  ASSERT_EQ(listing.Status, platform::ErrorCode::None);
  // What the root holds differs between machines, so only the two dot names are checked; without
  // this line an empty listing would pass the loop unnoticed.
  ASSERT_FALSE(listing.Entries.empty());
  for (const ListedEntry& entry : listing.Entries) {
    EXPECT_NE(entry.Name, "..");
    EXPECT_NE(entry.Name, ".");
  }
}

TEST_F(DirectoryListingTest, AnEmptyDirectoryListsItsParentAlone) {
  Create("empty/");
  // Hidden names are asked for, which shows that "." stays out even then and that ".." is listed
  // just once.
  const DirectoryListing listing = ListDirectory(At("empty"), "*.*", true);
  EXPECT_EQ(listing.Status, platform::ErrorCode::None);
  EXPECT_EQ(Shown(listing), std::vector<std::string>{"../"});
}

TEST_F(DirectoryListingTest, ADirectoryThatIsNotThereOrIsAFileFailsWithNoEntries) {
  Create("file.txt");
  for (const std::string& directory : {At("absent"), At("file.txt")}) {
    const DirectoryListing listing = ListDirectory(directory, "*.*", false);
    EXPECT_EQ(listing.Status, platform::ErrorCode::PathNotFound) << directory;
    EXPECT_TRUE(listing.Entries.empty()) << directory;
    EXPECT_EQ(ListingFailure(listing.Status), "no such directory");
  }
}

TEST_F(DirectoryListingTest, ADirectoryThatMayNotBeReadFailsWithAccessDenied) {
  Create("locked/inside.txt");
  // The unprivileged user has to pass through this directory to reach locked, so it needs search
  // permission for everyone.
  fs::permissions(root_, fs::perms(0755));
  // Mode 0311 gives nobody read permission but keeps search permission, so the directory can be
  // reached and only listing it is refused.
  fs::permissions(At("locked"), fs::perms(0311));
  const std::string locked = At("locked");
  // Permission bits do not hold back root, hence the run without privileges. The lambda reports by
  // number: PermissionsDoNotBind if the directory can be listed after all, 1 for a wrong status, 2
  // for entries despite the failure, 0 for success.
  const int status = test_support::RunUnprivileged([&locked] {
    if (test_support::MayList(locked)) return test_support::PermissionsDoNotBind;
    const DirectoryListing listing = ListDirectory(locked, "*.*", false);
    if (listing.Status != platform::ErrorCode::AccessDenied) return 1;
    if (!listing.Entries.empty()) return 2;
    return 0;
  });
  if (status == test_support::CouldNotDropRights || status == test_support::PermissionsDoNotBind) {
    GTEST_SKIP() << "no user here whom the permission bits bind";
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ListingFailure(platform::ErrorCode::AccessDenied), "access denied");
}

TEST_F(DirectoryListingTest, TypedNamesStandForWhatTheDirectoryHolds) {
  Create("Notes.txt");
  Create("Sub/");
  Create("caf\xC3\xA9.txt");
  fs::create_symlink("Sub", At("link"));
  fs::create_symlink("nowhere", At("broken"));
  struct Case {
    std::string typed;
    TypedNameKind kind;
    std::string name;
  };
  // Lookup ignores case, accented letters included, and gives back the spelling on disk. Files
  // come back as bare names but directories as whole paths, and a link to a directory keeps its
  // own path instead of its target's. A link that leads nowhere counts as a new file.
  const Case cases[] = {
      {"Notes.txt", TypedNameKind::ExistingFile, "Notes.txt"},
      {"NOTES.TXT", TypedNameKind::ExistingFile, "Notes.txt"},
      {"CAF\xC3\x89.TXT", TypedNameKind::ExistingFile, "caf\xC3\xA9.txt"},
      {"new.txt", TypedNameKind::NewFile, "new.txt"},
      {"New File.TXT", TypedNameKind::NewFile, "New File.TXT"},
      {"broken", TypedNameKind::NewFile, "broken"},
      {"Sub", TypedNameKind::Directory, At("Sub")},
      {"sub", TypedNameKind::Directory, At("Sub")},
      {"link", TypedNameKind::Directory, At("link")},
      {".", TypedNameKind::Directory, root_},
      {"..", TypedNameKind::Directory, fs::path(root_).parent_path().string()},
  };
  for (const Case& c : cases) {
    const TypedFileName typed = ExamineTypedName(root_, c.typed);
    EXPECT_EQ(typed.Kind, c.kind) << c.typed;
    EXPECT_EQ(typed.Name, c.name) << c.typed;
    EXPECT_TRUE(typed.Refusal.empty()) << c.typed;
  }
}

TEST_F(DirectoryListingTest, EmptyNamesAndNamesWithSeparatorsAreRefused) {
  Create("Sub/x.txt");
  // Sub/x.txt exists, so it is the separator that gets it refused. Names made only of blanks count
  // as empty.
  for (const std::string typed : {"", " ", "   ", "Sub/x.txt", "/x.txt", "Sub\\x.txt", "x\\"}) {
    const TypedFileName examined = ExamineTypedName(root_, typed);
    EXPECT_EQ(examined.Kind, TypedNameKind::Refused) << '"' << typed << '"';
    EXPECT_FALSE(examined.Refusal.empty()) << '"' << typed << '"';
    EXPECT_TRUE(examined.Name.empty()) << '"' << typed << '"';
  }
}

TEST_F(DirectoryListingTest, AnAcceptedTextKeepsTheSuggestedSpellingWhereItWasNotChanged) {
  struct Case {
    std::string text;  // screen text
    std::string suggested;
    std::string name;
  };
  // Screen text holds one byte per character. If it equals what the suggested name looks like on
  // screen, the suggested name is returned, so "?.txt" keeps its euro sign. Otherwise the text
  // itself is converted: in the fourth case byte 82 becomes C3 A9 and the typed TXT stays in
  // capitals.
  const Case cases[] = {
      {"caf\x82.txt", "caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},  // shown as it is spelt
      {"?.txt", "\xE2\x82\xAC.txt", "\xE2\x82\xAC.txt"},      // the euro sign shows as "?"
      {"??.txt", "\xE2\x82\xAC.txt", "??.txt"},               // changed: taken as typed
      {"caf\x82.TXT", "caf\xC3\xA9.txt", "caf\xC3\xA9.TXT"},
      {"new.txt", "", "new.txt"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOfAcceptedText(c.text, c.suggested), c.name) << c.text;
  }
}

}  // namespace
}  // namespace velkarn::toolkit
