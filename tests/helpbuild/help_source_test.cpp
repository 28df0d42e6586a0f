// Help sources against the records written, and their errors with the source line.
#include "helpbuild/help_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "helpbuild/command_line.h"
#include "helpbuild/help_compile.h"
#include "helpbuild/help_header.h"
#include "helpbuild/help_pages.h"
#include "helpbuild_fixture.h"
#include "toolkit/help/stock_help_pages.h"

namespace velkarn::helpbuild_test {
namespace {

struct ExpectedPage {
  std::int16_t Link;
  std::vector<std::string> Lines;  // in code page 437
};

// One source text that must compile without error, with the records it should give. The count
// includes record 0, so a highest page number of 6 means 7 records.
struct SourceCase {
  const char* what;
  std::string source;
  std::size_t record_count;
  std::map<std::size_t, ExpectedPage> pages;  // every other record but 0 is empty, link 0
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SourceCase. It makes a parameter show as its description.
void PrintTo(const SourceCase& test, std::ostream* out) { *out << test.what; }

// Builds the whole expected file from the few pages a case lists. Record 0 is the first stock
// record whatever the source says; the others start out value-initialized, so lines and links a
// case leaves out are expected empty and 0. The at() calls throw if a case names a page beyond
// record_count or too many lines.
std::vector<toolkit::HelpRecord> ExpectedRecords(const SourceCase& test) {
  std::vector<toolkit::HelpRecord> records(test.record_count);
  records[0] = toolkit::StockHelpRecords()[0];
  for (const auto& [number, page] : test.pages) {
    toolkit::SetHelpLink(records.at(number), page.Link);
    for (std::size_t line = 0; line < page.Lines.size(); ++line)
      records[number].Lines.at(line) = page.Lines[line];
  }
  return records;
}

// Views the vector's contiguous records as one run of bytes, which is the form the help file is
// expected to have: record after record, with nothing before or between them.
std::vector<std::uint8_t> BytesOf(const std::vector<toolkit::HelpRecord>& records) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(records.data());
  return std::vector<std::uint8_t>(first, first + records.size() * sizeof(toolkit::HelpRecord));
}

// The longest line that fits. It and Repeated are used while the case tables below are
// initialized, so Seventy must stay defined above them in this file.
const std::string Seventy(70, 'x');
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int n = 0; n < times; ++n) out += text;
  return out;
}

// A topic's first page takes the topic's own number; further pages are numbered from one past the
// highest number in the source, and each page links to the next, the last one to 0. In "further
// pages follow", topics 2 and 1 have 5 and 9 lines: topic 2 continues on page 3, then topic 1 on
// pages 4 and 5, so links run 2 to 3 and 1 to 4 to 5, six records in all. Empty lines count as
// text only inside a topic, and comment lines do not count at all.
const std::vector<SourceCase> SourceCases = {
    {"a topic of exactly four lines is one page",
     "= 1 Four\na\nb\nc\nd\n",
     2,
     {{1, {0, {"a", "b", "c", "d"}}}}},
    {"a fifth line starts a page after the highest number",
     "= 1 Five\na\nb\nc\nd\ne\n",
     3,
     {{1, {2, {"a", "b", "c", "d"}}}, {2, {0, {"e"}}}}},
    {"--- ends a page early",
     "= 2 Split\na\n---\nb\n= 1 Other\nx\n",
     4,
     {{1, {0, {"x"}}}, {2, {3, {"a"}}}, {3, {0, {"b"}}}}},
    {"--- where no page is begun makes no page",
     "= 1 Full\na\nb\nc\nd\n---\n---\ne\n",
     3,
     {{1, {2, {"a", "b", "c", "d"}}}, {2, {0, {"e"}}}}},
    {"gaps in the numbering hold empty pages",
     "= 3 Three\nx\n= 6 Six\ny\n",
     7,
     {{3, {0, {"x"}}}, {6, {0, {"y"}}}}},
    {"the highest number 32767", "= 32767 Last\nz\n", 32768, {{32767, {0, {"z"}}}}},
    {"a topic with no text is one empty page", "= 2 Empty\n= 1 Full\nf\n", 3, {{1, {0, {"f"}}}}},
    {"further pages follow in the order of the topics",
     "= 2 First\n1\n2\n3\n4\n5\n= 1 Second\n6\n7\n8\n9\n10\n11\n12\n13\n14\n",
     6,
     {{2, {3, {"1", "2", "3", "4"}}},
      {3, {0, {"5"}}},
      {1, {4, {"6", "7", "8", "9"}}},
      {4, {5, {"10", "11", "12", "13"}}},
      {5, {0, {"14"}}}}},
    {"comments, empty lines and CR LF",
     "\n# intro\n\r\n= 1 Topic\r\n# inside\r\n\r\nsecond\r\n",
     2,
     {{1, {0, {"", "second"}}}}},
    {"UTF-8 becomes code page 437; 70 characters fit",
     "= 1 Chars\n\xC3\xA9\xE2\x94\x80\xE2\x96\x91\xE2\x98\xBA\n" + Seventy + "\n" +
         Repeated("\xC3\xA9", 70) + "\n",
     2,
     {{1, {0, {"\x82\xC4\xB0\x01", Seventy, std::string(70, '\x82')}}}}},
    {"a topic line may space its words", "=   7\tSpaced  \n", 8, {}},
};

class HelpSourceRecordsTest : public ::testing::TestWithParam<SourceCase> {};

// Takes each source through both steps, parsing to topics and then numbering into records, without
// touching a file. Either step can report an error of its own, and its result is used only once
// that error is ruled out.
TEST_P(HelpSourceRecordsTest, WritesTheRecords) {
  const SourceCase& test = GetParam();
  SCOPED_TRACE(test.what);
  const helpbuild::HelpSource source = helpbuild::ParseHelpSource(test.source);
  ASSERT_FALSE(source.Error) << source.Error->Line << ": " << source.Error->What;
  const helpbuild::HelpRecords records = helpbuild::RecordsOfTopics(source.Topics);
  ASSERT_FALSE(records.Error) << records.Error->What;
  const auto expected = ExpectedRecords(test);
  // This must stop the test on a mismatch, because the loop below indexes both vectors up to the
  // expected size.
  ASSERT_EQ(records.Records.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(toolkit::HelpLink(records.Records[n]), toolkit::HelpLink(expected[n])) << n;
    for (std::size_t line = 0; line < toolkit::HelpLinesPerRecord; ++line) {
      EXPECT_EQ(std::string_view(records.Records[n].Lines[line]),
                std::string_view(expected[n].Lines[line]))
          << "record " << n << " line " << line;
    }
    // The checks above tell which link or line differs; this one compares the records as a whole.
    EXPECT_TRUE(records.Records[n] == expected[n]) << "bytes of record " << n;
  }
}

// Test names may hold only letters, digits and underscores, so the index names the case and the
// description is left to PrintTo and the trace.
INSTANTIATE_TEST_SUITE_P(Sources, HelpSourceRecordsTest, ::testing::ValuesIn(SourceCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// One source text that must be refused, with the line the message must name, counted from 1, and a
// piece of its wording.
struct ErrorCase {
  const char* what;
  std::string source;
  int line;
  std::string message_part;
};

void PrintTo(const ErrorCase& test, std::ostream* out) { *out << test.what; }

const std::vector<ErrorCase> ErrorCases = {
    {"a line of 71 characters", "= 1 A\nok\n" + Seventy + "y\n", 3, "71 characters"},
    {"71 characters of two bytes each", "= 1 A\n" + Repeated("\xC3\xA9", 71) + "\n", 2,
     "71 characters"},
    {"a character outside the code page", "= 1 A\n\n\nprice \xE2\x82\xAC 5\n", 4, "U+20AC"},
    {"a control character", "= 1 A\na\tb\n", 2, "U+0009"},
    {"bytes that are not UTF-8", "= 1 A\n\xFF\n", 2, "not UTF-8"},
    {"a number used twice", "= 4 A\n= 4 B\n", 2, "help number 4 is used twice (first on line 1)"},
    {"a name used twice", "= 4 A\nx\n= 5 A\n", 3, "topic name A is used twice"},
    {"text before the first topic", "# c\n\nstray\n= 1 A\n", 3, "before the first topic"},
    {"number 0", "= 0 A\n", 1, "not one of 1 to 32767"},
    {"number 32768", "= 1 A\n= 32768 B\n", 2, "not one of 1 to 32767"},
    {"a number that is not one", "= 1x A\n", 1, "not one of 1 to 32767"},
    {"a name starting with a digit", "= 1 9lives\n", 1, "topic name \"9lives\""},
    {"a name with a hyphen", "= 1 a-b\n", 1, "topic name \"a-b\""},
    {"a topic line without a name", "= 1\n", 1, "= NUMBER NAME"},
    {"a topic line with three words", "= 1 A B\n", 1, "= NUMBER NAME"},
    {"pages past record 32767", "= 32767 Last\n1\n2\n3\n4\n5\n", 6, "past the highest"},
};

// The parameter comes from WithParamInterface because ScratchDirectoryTest is already a
// testing::Test; TestWithParam would bring in a second one.
class HelpSourceErrorTest : public ScratchDirectoryTest,
                            public ::testing::WithParamInterface<ErrorCase> {};

// Old outputs are put in place first, so the test can tell that a refused source leaves both files
// as they were, besides returning 1 and naming the line.
TEST_P(HelpSourceErrorTest, ReportsTheLineAndLeavesTheOutputs) {
  const ErrorCase& test = GetParam();
  SCOPED_TRACE(test.what);
  WriteFileText("help.txt", test.source);
  WriteFileText("help.hlp", "old help");
  WriteFileText("help_numbers.h", "old header");
  // No -o is given, so the output is help.hlp, the very file that already holds the old text.
  const helpbuild::CommandLine line = helpbuild::ParseCommandLine(
      std::vector<std::string_view>{"--header", "help_numbers.h", "help.txt"});
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(helpbuild::CompileHelpSource(line, err), 1);
  const std::string message = AllText(err);
  std::fclose(err);
  const std::string prefix = "help.txt:" + std::to_string(test.line) + ": ";
  EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
  EXPECT_NE(message.find(test.message_part), std::string::npos) << message;
  EXPECT_EQ(message.back(), '\n');
  EXPECT_EQ(FileBytes("help.hlp"),
            std::vector<std::uint8_t>({'o', 'l', 'd', ' ', 'h', 'e', 'l', 'p'}));
  const auto header = FileBytes("help_numbers.h");
  EXPECT_EQ(std::string(header.begin(), header.end()), "old header");
  // The exact set of names also rules out a temporary file left behind.
  EXPECT_EQ(EntryNames(Scratch()),
            (std::set<std::string>{"help.txt", "help.hlp", "help_numbers.h"}));
}

INSTANTIATE_TEST_SUITE_P(Sources, HelpSourceErrorTest, ::testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

using HelpCompileTest = ScratchDirectoryTest;

TEST_F(HelpCompileTest, WritesTheRecordsAndTheHeaderFiles) {
  const std::string text = "= 5 Contacts\nName\n= 1 Welcome\nHello\n";
  WriteFileText("demo.txt", text);
  const helpbuild::CommandLine line = helpbuild::ParseCommandLine(
      std::vector<std::string_view>{"--header", "numbers.h", "demo.txt"});
  EXPECT_EQ(helpbuild::CompileHelpSource(line, stderr), 0);
  // The expected bytes come from the same parsing and numbering that the record tests above check,
  // so this test is about what reaches the file. The highest number is 5, hence six records.
  const auto records = helpbuild::RecordsOfTopics(helpbuild::ParseHelpSource(text).Topics).Records;
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(FileBytes("demo.hlp"), BytesOf(records));
  const auto header = FileBytes("numbers.h");
  const std::string header_text(header.begin(), header.end());
  // Constants stand in the order of the source, Contacts before Welcome, not in the order of their
  // numbers.
  EXPECT_NE(header_text.find("namespace help {\n"
                             "inline constexpr std::int16_t Contacts = 5;\n"
                             "inline constexpr std::int16_t Welcome = 1;\n"
                             "}"),
            std::string::npos)
      << header_text;
  EXPECT_NE(header_text.find("#include <cstdint>"), std::string::npos);
}

// Tries both sides of the limit: 1143 free bytes are one too few for 4 * 286 = 1144 and leave no
// output, while exactly 1144 are enough.
TEST_F(HelpCompileTest, TooLittleDiskSpaceWritesNothing) {
  WriteFileText("demo.txt", "= 3 A\nx\n");
  // Four records of 286 bytes are needed.
  platform::SetDiskFreeForTests(4 * 286 - 1);
  std::FILE* err = std::tmpfile();
  const helpbuild::CommandLine line =
      helpbuild::ParseCommandLine(std::vector<std::string_view>{"demo.txt"});
  EXPECT_EQ(helpbuild::CompileHelpSource(line, err), 1);
  EXPECT_NE(AllText(err).find("1144 bytes needed, 1143 available"), std::string::npos);
  std::fclose(err);
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"demo.txt"});
  platform::SetDiskFreeForTests(4 * 286);
  EXPECT_EQ(helpbuild::CompileHelpSource(line, stderr), 0);
  EXPECT_EQ(FileBytes("demo.hlp").size(), 4u * 286u);
}

// Covers a name that does not exist and one that exists but is a directory. The message has no
// line number, since no line was read.
TEST_F(HelpCompileTest, AnUnreadableSourceIsAnError) {
  fs::create_directory("folder.txt");
  for (const char* name : {"missing.txt", "folder.txt"}) {
    std::FILE* err = std::tmpfile();
    const helpbuild::CommandLine line =
        helpbuild::ParseCommandLine(std::vector<std::string_view>{name});
    EXPECT_EQ(helpbuild::CompileHelpSource(line, err), 1) << name;
    // rfind with position 0 matches only at the start, so this is a test for a prefix.
    EXPECT_EQ(AllText(err).rfind(std::string(name) + ": cannot be read: ", 0), 0u) << name;
    std::fclose(err);
  }
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"folder.txt"});
}

}  // namespace
}  // namespace velkarn::helpbuild_test
