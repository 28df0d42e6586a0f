// helpbuild's command lines: the parsed forms, and the real program's statuses and files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "helpbuild/command_line.h"
#include "helpbuild_fixture.h"

namespace velkarn::helpbuild_test {
namespace {

using helpbuild::CommandAction;

// The expected fields are checked for every action, so a misused command line also pins what had
// been stored when parsing stopped.
struct ParseCase {
  std::vector<std::string_view> arguments;
  CommandAction action;
  std::string source, output, header;
};

// No arguments at all ask for the stock file, but --header without a source is misuse. After "--"
// a leading hyphen no longer marks an option, so -odd.src is a source. Output gets its default
// only for Compile: "help.txt --help" keeps the source and leaves it empty. An empty -o name stops
// parsing before help.txt, so Source stays empty there.
const std::vector<ParseCase> ParseCases = {
    {{}, CommandAction::StockHelpFile, "", "", ""},
    {{"help.txt"}, CommandAction::Compile, "help.txt", "help.hlp", ""},
    {{"-o", "out/x.hlp", "help.txt"}, CommandAction::Compile, "help.txt", "out/x.hlp", ""},
    {{"help.txt", "--header", "h.h", "-o", "y"}, CommandAction::Compile, "help.txt", "y", "h.h"},
    {{"--", "-odd.src"}, CommandAction::Compile, "-odd.src", "-odd.hlp", ""},
    {{"--help"}, CommandAction::ShowHelp, "", "", ""},
    {{"help.txt", "--help"}, CommandAction::ShowHelp, "help.txt", "", ""},
    {{"--version"}, CommandAction::ShowVersion, "", "", ""},
    {{"--bogus"}, CommandAction::Misused, "", "", ""},
    {{"-x", "help.txt"}, CommandAction::Misused, "", "", ""},
    {{"a.txt", "b.txt"}, CommandAction::Misused, "a.txt", "", ""},
    {{"help.txt", "-o"}, CommandAction::Misused, "help.txt", "", ""},
    {{"--header", "h.h"}, CommandAction::Misused, "", "", "h.h"},
    {{"-o", "", "help.txt"}, CommandAction::Misused, "", "", ""},
};

TEST(HelpbuildCommandLineTest, ParsesEachForm) {
  for (const ParseCase& test : ParseCases) {
    std::string shown;
    // The brackets keep an empty argument visible in the trace, as [].
    for (auto argument : test.arguments) shown += "[" + std::string(argument) + "]";
    SCOPED_TRACE(shown);
    const helpbuild::CommandLine line = helpbuild::ParseCommandLine(test.arguments);
    EXPECT_EQ(line.Action, test.action);
    EXPECT_EQ(line.Source, test.source);
    EXPECT_EQ(line.Output, test.output);
    EXPECT_EQ(line.Header, test.header);
    // Problem must hold text exactly when the action is Misused.
    EXPECT_EQ(line.Problem.empty(), test.action != CommandAction::Misused) << line.Problem;
  }
}

TEST(HelpbuildCommandLineTest, DefaultOutputReplacesTheExtension) {
  // Only the last dot of the file name starts an extension, so a.b.src gives a.b.hlp. A dot in a
  // directory name or at the start of the file name does not: dir.d/help and .help just gain .hlp.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"help.txt", "help.hlp"},         {"help", "help.hlp"},   {"a.b.src", "a.b.hlp"},
      {"dir.d/help", "dir.d/help.hlp"}, {".help", ".help.hlp"}, {"d/.help", "d/.help.hlp"},
      {"help.hlp", "help.hlp"},
  };
  for (const auto& [source, output] : cases) {
    EXPECT_EQ(helpbuild::DefaultOutputName(source), output) << source;
  }
}

struct ProgramResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the real helpbuild in the current directory; its output goes beside it.
ProgramResult RunWith(const fs::path& scratch, const std::string& arguments) {
  // Both files lie in the parent directory under the scratch directory's own name, so the checks
  // of the scratch directory's entries see only what helpbuild made.
  const fs::path out = scratch.parent_path() / (scratch.filename().string() + ".out");
  const fs::path err = scratch.parent_path() / (scratch.filename().string() + ".err");
  // HELPBUILD_PATH is a string literal joined to its neighbours. The arguments are not quoted, so
  // the shell splits them into words.
  const std::string command = "'" HELPBUILD_PATH "' " + arguments + " </dev/null >'" +
                              out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code; -1 stands for a shell that did not exit
  // normally.
  ProgramResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
  const auto out_bytes = FileBytes(out), err_bytes = FileBytes(err);
  result.out.assign(out_bytes.begin(), out_bytes.end());
  result.err.assign(err_bytes.begin(), err_bytes.end());
  fs::remove(out);
  fs::remove(err);
  return result;
}

using HelpbuildCommandProgramTest = ScratchDirectoryTest;

struct ProgramCase {
  std::string arguments;
  int status;
  bool usage_on_stdout;
  bool usage_on_stderr;
  std::string out_part;
};

// help.txt is a valid source, so a command line wrongly taken as a compile would leave a new file
// and fail the entry check. Help and version exit with 0, misuse with 2.
TEST_F(HelpbuildCommandProgramTest, AnswersWithoutWritingAFile) {
  WriteFileText("help.txt", "= 1 A\nx\n");
  const std::vector<ProgramCase> cases = {
      {"--help", 0, true, false, "= N NAME"},       {"--help help.txt", 0, true, false, "---"},
      {"--version", 0, false, false, "helpbuild "}, {"--bogus", 2, false, true, ""},
      {"--bogus help.txt", 2, false, true, ""},     {"help.txt other.txt", 2, false, true, ""},
      {"help.txt -o", 2, false, true, ""},          {"--header h.h", 2, false, true, ""},
  };
  for (const ProgramCase& test : cases) {
    SCOPED_TRACE(test.arguments);
    const ProgramResult result = RunWith(Scratch(), test.arguments);
    EXPECT_EQ(result.status, test.status) << result.err;
    // On standard output the usage must be the very first text; on standard error a message may
    // come before it.
    EXPECT_EQ(result.out.find("usage: helpbuild") == 0, test.usage_on_stdout) << result.out;
    EXPECT_EQ(result.err.find("usage: helpbuild") != std::string::npos, test.usage_on_stderr)
        << result.err;
    // An empty out_part is found in any output, so this checks only the rows that give one.
    EXPECT_NE(result.out.find(test.out_part), std::string::npos) << result.out;
    if (test.status != 0) {
      EXPECT_TRUE(result.out.empty()) << result.out;
    }
    EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"help.txt"});
  }
}

TEST_F(HelpbuildCommandProgramTest, CompilesASourceAndReportsAnError) {
  WriteFileText("help.txt", "= 2 Two\nx\n");
  ProgramResult result = RunWith(Scratch(), "--header numbers.h help.txt");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
  // Records 0 to 2 make three of 286 bytes, though the source has a single topic.
  EXPECT_EQ(FileBytes("help.hlp").size(), 3u * 286u);
  EXPECT_EQ(EntryNames(Scratch()), (std::set<std::string>{"help.txt", "help.hlp", "numbers.h"}));

  const auto before = FileBytes("help.hlp");
  WriteFileText("help.txt", "= 2 Two\nx\n= 2 Again\n");
  result = RunWith(Scratch(), "help.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "help.txt:3: help number 2 is used twice (first on line 1)\n");
  EXPECT_EQ(FileBytes("help.hlp"), before);
}

}  // namespace
}  // namespace velkarn::helpbuild_test
