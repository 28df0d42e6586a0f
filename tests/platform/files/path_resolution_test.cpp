#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "scratch_directory.h"

namespace velkarn::platform {
namespace {

std::string Canonical(const std::filesystem::path& path) {
  return std::filesystem::canonical(path).string();
}

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class PathResolutionTest : public ScratchDirectoryTest {};

TEST_F(PathResolutionTest, ComponentsAreFoundWithoutRegardToCase) {
  MakeDirectory("docs/notes");
  MakeFile("docs/notes/today.txt");
  EXPECT_EQ(ResolvePath("DOCS/NOTES/TODAY.TXT"), "docs/notes/today.txt");
  EXPECT_EQ(ResolvePath("Docs/notes/"), "docs/notes");
  EXPECT_EQ(ResolvePath(At("DOCS") + "/Notes"), At("docs/notes"));
  EXPECT_EQ(ResolvePath("./DOCS/../DOCS"), "./docs/../docs");
}

TEST_F(PathResolutionTest, AnExactMatchWinsOtherwiseTheFirstInNameOrder) {
  MakeDirectory("Data");
  MakeDirectory("data");
  MakeDirectory("dATA");
  EXPECT_EQ(ResolvePath("data"), "data");
  EXPECT_EQ(ResolvePath("dATA"), "dATA");
  EXPECT_EQ(ResolvePath("DATA"), "Data");
}

TEST_F(PathResolutionTest, MissingComponentsAreKeptAsWritten) {
  MakeDirectory("docs");
  EXPECT_EQ(ResolvePath("DOCS/New File.TXT"), "docs/New File.TXT");
  EXPECT_EQ(ResolvePath("Missing/DOCS"), "Missing/DOCS");
}

TEST_F(PathResolutionTest, BackslashesSeparateOnlyWhereThePathAsWrittenDoesNotExist) {
  MakeDirectory("docs/notes");
  MakeDirectory("odd\\name");
  EXPECT_EQ(ResolvePath("DOCS\\NOTES"), "docs/notes");
  EXPECT_EQ(ResolvePath("docs\\notes\\"), "docs/notes");
  EXPECT_EQ(ResolvePath("odd\\name"), "odd\\name");
  EXPECT_EQ(ResolvePath("ODD\\NAME"), "odd\\name");
  EXPECT_EQ(ResolvePath("docs\\missing"), "docs/missing");
  // A leading backslash names the file system's root.
  EXPECT_EQ(ResolvePath(WithBackslashes(At("docs\\notes"))), At("docs/notes"));
}

TEST_F(PathResolutionTest, TheRootDirectorySettingDoesNotReRootAbsolutePaths) {
  MakeDirectory("docs");
  SetRootDirectory(At("docs"));
  EXPECT_EQ(ResolvePath(At("docs")), At("docs"));
  EXPECT_EQ(RootDirectory(), At("docs"));
}

// Typed paths reach the file side upper-cased where the editor upper-cases (ASCII letters),
// and as typed elsewhere: accented and Greek letters are found without regard to case too,
// while bytes that are no part of a character match only themselves.
TEST_F(PathResolutionTest, LettersBeyondAsciiAreFoundWithoutRegardToCase) {
  struct Case {
    FileNameEncoding encoding;
    std::string entry;
    std::string typed;
    std::string resolved;  // the entry, or the typed text where nothing matches
  };
  const Case cases[] = {
      {FileNameEncoding::Utf8, "caf\xC3\xA9", "CAF\xC3\xA9", "caf\xC3\xA9"},  // CAFe acute
      {FileNameEncoding::Utf8, "caf\xC3\xA9", "CAF\xC3\x89", "caf\xC3\xA9"},  // CAFE acute
      {FileNameEncoding::Utf8, "\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", "\xC3\x89t\xC3\xA9"},
      {FileNameEncoding::Utf8, "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
       "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1"},
      {FileNameEncoding::Utf8, "\xD0\xB4\xD0\xBE\xD0\xBC", "\xD0\x94\xD0\x9E\xD0\x9C",
       "\xD0\xB4\xD0\xBE\xD0\xBC"},
      // clang-format off
      {FileNameEncoding::Utf8, "\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9",
       "\xC5\x82\xC3\xB3" "d\xC5\xBA"},
      // clang-format on
      {FileNameEncoding::Utf8, "a\xFF", "A\xFF", "a\xFF"},
      {FileNameEncoding::Utf8, "a\xFF", "A\xFE", "A\xFE"},
      {FileNameEncoding::Utf8, "caf\xC3\xA9", "CAFE", "CAFE"},
      {FileNameEncoding::Latin1, "caf\xE9", "CAF\xC9", "caf\xE9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetFileNameEncoding(c.encoding);
    MakeDirectory(c.entry);
    MakeFile(c.entry + "/inner.txt");
    EXPECT_EQ(ResolvePath(c.typed), c.resolved);
    const bool found = c.resolved == c.entry;
    EXPECT_EQ(ResolvePath(c.typed + "/INNER.TXT"),
              c.resolved + (found ? "/inner.txt" : "/INNER.TXT"));
    std::filesystem::remove_all(At(c.entry));
  }
}

// Past the length the system takes whole, every component is still looked up in the directory
// before it: found without regard to case, "\\" a separator where the name as written is not
// there, a missing one kept as written.
TEST_F(PathResolutionTest, ComponentsPastThePathLimitAreFoundWithoutRegardToCase) {
  const std::string relative = EnterChainPastThePathLimit();
  ASSERT_EQ(::mkdir("Last", 0755), 0);
  ASSERT_EQ(::chdir(scratch_.c_str()), 0);
  std::string typed = relative;
  std::transform(typed.begin(), typed.end(), typed.begin(), ::toupper);
  const struct {
    std::string typed;
    std::string resolved;
  } cases[] = {
      {typed + "/LAST", relative + "/Last"},
      {At(typed) + "/last/New.TXT", At(relative) + "/Last/New.TXT"},
      {typed + "\\LAST\\", relative + "/Last"},
      {typed + "/MISSING/LAST", relative + "/MISSING/LAST"},
  };
  // Paths this long are compared whole and shown by their last components.
  const auto tail = [](const std::string& path) { return "..." + path.substr(path.size() - 220); };
  for (const auto& c : cases) {
    const std::string resolved = ResolvePath(c.typed);
    EXPECT_TRUE(resolved == c.resolved) << tail(c.typed) << "\n resolved to " << tail(resolved)
                                        << "\n expected    " << tail(c.resolved);
  }
}

class CurrentDirectoryTest : public ScratchDirectoryTest {};

TEST_F(CurrentDirectoryTest, ChangingByATypedPathEntersTheDirectoryItResolvesTo) {
  MakeDirectory("work/project");
  ASSERT_EQ(ChangeDirectory("WORK\\PROJECT"), ErrorCode::None);
  EXPECT_EQ(CurrentDirectory(), Canonical(At("work/project")));
  ASSERT_EQ(ChangeDirectory(".."), ErrorCode::None);
  EXPECT_EQ(CurrentDirectory(), Canonical(At("work")));
}

TEST_F(CurrentDirectoryTest, FailedChangesLeaveTheCurrentDirectory) {
  MakeFile("plain.txt");
  const std::string before = CurrentDirectory();
  EXPECT_EQ(ChangeDirectory(""), ErrorCode::PathNotFound);
  EXPECT_EQ(ChangeDirectory("missing"), ErrorCode::PathNotFound);
  EXPECT_EQ(ChangeDirectory("plain.txt"), ErrorCode::PathNotFound);
  EXPECT_EQ(ChangeDirectory("plain.txt/deeper"), ErrorCode::PathNotFound);
  EXPECT_EQ(CurrentDirectory(), before);
}

TEST_F(CurrentDirectoryTest, LongPathsAreReportedAndEnteredInFull) {
  std::string relative;
  for (int level = 0; level < 5; ++level) {
    relative += (level == 0 ? "" : "/") + std::string(50, static_cast<char>('a' + level));
  }
  MakeDirectory(relative);
  std::string typed = relative;
  std::transform(typed.begin(), typed.end(), typed.begin(), ::toupper);
  ASSERT_EQ(ChangeDirectory(typed), ErrorCode::None);
  const std::string current = CurrentDirectory();
  EXPECT_GT(current.size(), 250u);
  EXPECT_EQ(current, Canonical(At(relative)));

  MakeFile(relative + "/deep.txt");
  SearchRec rec;
  ASSERT_EQ(FindFirst(At(typed) + "/*.TXT", faAnyFile, rec), ErrorCode::None);
  EXPECT_EQ(rec.Name, "deep.txt");
}

// Paths longer than the system takes whole (4096 bytes) are entered too, absolute or relative;
// one that fails half way leaves the current directory where it was.
TEST_F(CurrentDirectoryTest, PathsPastTheSystemLimitAreEnteredComponentByComponent) {
  const std::string start = CurrentDirectory();
  std::string relative;
  for (int level = 0; level < 24; ++level) {
    const std::string name(200, static_cast<char>('a' + level));
    ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(name.c_str()), 0);
    relative += (level == 0 ? "" : "/") + name;
  }
  const std::string deep = CurrentDirectory();
  ASSERT_GT(deep.size(), 4096u);
  ASSERT_EQ(::chdir(start.c_str()), 0);

  const struct {
    std::string path;
    ErrorCode code;
    std::string ends_in;
  } cases[] = {
      {deep, ErrorCode::None, deep},
      {relative, ErrorCode::None, deep},
      {deep + "/missing", ErrorCode::PathNotFound, start},
      {relative + "/../../missing/" + std::string(200, 'x'), ErrorCode::PathNotFound, start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.size());
    EXPECT_EQ(ChangeDirectory(c.path), c.code);
    EXPECT_EQ(CurrentDirectory(), c.ends_in);
    ASSERT_EQ(::chdir(start.c_str()), 0);
  }
}

// A path taken as written is entered only where it exists so spelt: no component is found
// without regard to case, and a "\\" is no separator, whatever the path's length. A typed path
// (ChangeDirectory) finds them all.
TEST_F(CurrentDirectoryTest, APathAsWrittenIsEnteredOnlyWhereItExistsSoSpelt) {
  MakeDirectory("work/project");
  MakeFile("plain.txt");
  ASSERT_EQ(::chdir("work"), 0);
  const std::string deep_relative = EnterChainPastThePathLimit();
  const std::string deep = CurrentDirectory();
  ASSERT_EQ(::chdir(scratch_.c_str()), 0);
  const std::string start = CurrentDirectory();
  std::string deep_typed = "work/" + deep_relative;
  std::transform(deep_typed.begin(), deep_typed.end(), deep_typed.begin(), ::toupper);
  const struct {
    std::string path;
    ErrorCode as_written;
    ErrorCode typed;
    std::string ends_in;  // where the path as written leads; the start where it fails
  } cases[] = {
      {"work/project", ErrorCode::None, ErrorCode::None, Canonical(At("work/project"))},
      {At("work/project"), ErrorCode::None, ErrorCode::None, Canonical(At("work/project"))},
      {"WORK/Project", ErrorCode::PathNotFound, ErrorCode::None, start},
      {"work\\project", ErrorCode::PathNotFound, ErrorCode::None, start},
      {deep, ErrorCode::None, ErrorCode::None, deep},
      {"work/" + deep_relative, ErrorCode::None, ErrorCode::None, deep},
      {deep_typed, ErrorCode::PathNotFound, ErrorCode::None, start},
      {"plain.txt", ErrorCode::PathNotFound, ErrorCode::PathNotFound, start},
      {"", ErrorCode::PathNotFound, ErrorCode::PathNotFound, start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 40) + " (" + std::to_string(c.path.size()) + " bytes)");
    EXPECT_EQ(EnterDirectoryAsWritten(c.path), c.as_written);
    EXPECT_EQ(CurrentDirectory(), c.ends_in);
    ASSERT_EQ(::chdir(start.c_str()), 0);
    EXPECT_EQ(ChangeDirectory(c.path), c.typed);
    ASSERT_EQ(::chdir(start.c_str()), 0);
  }
}

}  // namespace
}  // namespace velkarn::platform
