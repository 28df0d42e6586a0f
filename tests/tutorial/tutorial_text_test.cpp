// docs/tutorial.md quotes the step files under docs/tutorial/ as they stand. A code block names
// its file on the line before it: "[docs/tutorial/STEP/FILE](tutorial/STEP/FILE):" for the whole
// file, "From [docs/tutorial/STEP/FILE](tutorial/STEP/FILE):" for consecutive lines of it. Only
// the shell commands (```sh) name none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = TUTORIAL_SOURCE_DIR;

// A file that can't be opened gives an empty string, as an empty one does; callers check for that
// before they compare.
std::string Read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The lines come without their newlines, and a newline at the end adds no empty line: "a\nb\n" and
// "a\nb" both give two.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Block {
  int line = 0;          // of the opening fence in tutorial.md, from 1
  std::string language;  // after the fence: cpp, cmake, text, sh
  std::string marker;    // the last line that is not blank before the fence
  std::vector<std::string> lines;
};

// Walks the lines once, remembering the last one with text until a fence opens a block.
std::vector<Block> BlocksOf(const std::vector<std::string>& lines) {
  std::vector<Block> blocks;
  std::string last_text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("```")) {
      if (!lines[i].empty()) last_text = lines[i];
      continue;
    }
    Block block{static_cast<int>(i + 1), lines[i].substr(3), last_text, {}};
    // Stops on the closing fence, which the outer loop's ++i then passes, so it isn't taken for an
    // opening one. A block never closed runs to the end of the text.
    for (++i; i < lines.size() && lines[i] != "```"; ++i) block.lines.push_back(lines[i]);
    blocks.push_back(block);
    // A marker serves one block only: a second block straight after the first has an empty marker
    // and so names no file.
    last_text.clear();
  }
  return blocks;
}

// The file a block quotes, from its marker; empty when the marker names none.
struct Quote {
  std::string path;  // from the source directory: docs/tutorial/...
  bool whole = false;
};

// The link's target must be the shown path without "docs/", as tutorial.md itself lies in docs.
// "From [docs/tutorial/step1_window/people.h](tutorial/step1_window/people.h):" gives that docs/
// path with whole false; without "From " the first group is unmatched and whole is true.
Quote QuoteOf(const Block& block) {
  static const std::regex marker(R"(^(From )?\[(docs/(tutorial/[^\]]+))\]\(([^)]+)\):$)");
  std::smatch match;
  if (!std::regex_match(block.marker, match, marker) || match[3] != match[4]) return {};
  return {match[2], !match[1].matched};
}

std::string LanguageOf(const std::string& path) {
  // Must come before the test for ".txt", which this name ends in too.
  if (path.ends_with("CMakeLists.txt")) return "cmake";
  if (path.ends_with(".txt")) return "text";
  return "cpp";
}

class TutorialTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text = Read(SourceDir / "docs/tutorial.md");
    // A fatal failure here keeps the test's body from running on an empty list of blocks.
    ASSERT_FALSE(text.empty()) << "no docs/tutorial.md under " << SourceDir;
    blocks_ = BlocksOf(Lines(text));
  }
  std::vector<Block> blocks_;
};

TEST_F(TutorialTextTest, EveryCodeBlockButTheCommandsNamesItsFile) {
  for (const Block& block : blocks_) {
    if (block.language == "sh") continue;
    const Quote quote = QuoteOf(block);
    EXPECT_FALSE(quote.path.empty())
        << "tutorial.md:" << block.line << ": the block names no file: \"" << block.marker << "\"";
    // The missing name is already reported; an empty path would count as cpp below.
    if (quote.path.empty()) continue;
    EXPECT_EQ(block.language, LanguageOf(quote.path)) << "tutorial.md:" << block.line;
  }
}

TEST_F(TutorialTextTest, EveryBlockIsTheFileItNamesOrLinesOfIt) {
  // Counted so that the test can't pass by finding nothing to compare.
  int quotes = 0;
  for (const Block& block : blocks_) {
    const Quote quote = QuoteOf(block);
    if (quote.path.empty()) continue;
    ++quotes;
    const std::string file = Read(SourceDir / quote.path);
    ASSERT_FALSE(file.empty()) << "tutorial.md:" << block.line << ": no file " << quote.path;
    const std::vector<std::string> lines = Lines(file);
    if (quote.whole) {
      const auto [shown, in_file] = std::ranges::mismatch(block.lines, lines);
      EXPECT_TRUE(shown == block.lines.end() && in_file == lines.end())
          << "tutorial.md:" << block.line << " is not " << quote.path
          << " as it stands; from its line " << (in_file - lines.begin() + 1) << ": \""
          << (in_file == lines.end() ? "" : *in_file) << "\", shown: \""
          << (shown == block.lines.end() ? "" : *shown) << "\"";
    } else {
      // search returns an empty range for an empty pattern as well as for no match; this check
      // tells the two apart.
      EXPECT_FALSE(block.lines.empty()) << "tutorial.md:" << block.line;
      EXPECT_FALSE(std::ranges::search(lines, block.lines).empty())
          << "tutorial.md:" << block.line << ": these lines are not in " << quote.path
          << " as it stands, one after the other";
    }
  }
  EXPECT_GT(quotes, 0) << "tutorial.md quotes no file";
}

TEST_F(TutorialTextTest, EveryStepIsQuoted) {
  std::set<std::string> quoted;
  for (const Block& block : blocks_) {
    const Quote quote = QuoteOf(block);
    // The directory's name is the step: docs/tutorial/step1_window/people.h gives step1_window.
    // One quoted file is enough for its step.
    if (!quote.path.empty()) quoted.insert(fs::path(quote.path).parent_path().filename());
  }
  int steps = 0;
  for (const auto& entry : fs::directory_iterator(SourceDir / "docs/tutorial")) {
    if (!entry.is_directory()) continue;
    ++steps;
    EXPECT_TRUE(quoted.contains(entry.path().filename()))
        << "tutorial.md shows nothing of " << entry.path();
  }
  EXPECT_GT(steps, 0);
}

// What the text says stays as it was in the steps after.
TEST(TutorialStepsTest, FilesTheTextSaysAreUnchangedAreTheSame) {
  // Each file is given where it first appears, with the later steps that must hold the same bytes
  // under the same file name.
  const struct {
    const char* file;
    std::vector<const char*> in_steps;
  } unchanged[] = {
      {"step1_window/main.cpp",
       {"step2_menus", "step3_form", "step4_list", "step5_help", "step6_files", "step7_test"}},
      {"step1_window/people.h",
       {"step2_menus", "step3_form", "step4_list", "step5_help", "step6_files", "step7_test"}},
      {"step6_files/people.cpp", {"step7_test"}},
      {"step6_files/person.h", {"step7_test"}},
      {"step6_files/people_file.h", {"step7_test"}},
      {"step6_files/people_file.cpp", {"step7_test"}},
      {"step6_files/people_help.txt", {"step7_test"}},
  };
  const fs::path tutorial = SourceDir / "docs/tutorial";
  for (const auto& file : unchanged) {
    const std::string first = Read(tutorial / file.file);
    // Without this, a file missing from both steps would compare equal, as two empty strings.
    ASSERT_FALSE(first.empty()) << file.file;
    for (const char* step : file.in_steps) {
      const fs::path later = tutorial / step / fs::path(file.file).filename();
      EXPECT_EQ(Read(later), first) << later << " differs from " << file.file;
    }
  }
}

}  // namespace
