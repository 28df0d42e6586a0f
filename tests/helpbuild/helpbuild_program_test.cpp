// The real helpbuild program, run in a scratch directory with no keyboard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>
#include <string>

#include "helpbuild/help_file_writer.h"
#include "helpbuild_fixture.h"

namespace helpbuild_test {
namespace {

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Runs helpbuild in the current directory with stdin from /dev/null and stdout to `stdout_to`
// (a file beside it when empty).
ProgramRun RunHelpbuild(const fs::path& scratch, const std::string& stdout_to = "") {
  const fs::path out = scratch / ".." / (scratch.filename().string() + ".out");
  const fs::path err = scratch / ".." / (scratch.filename().string() + ".err");
  const std::string command = "'" HELPBUILD_PATH "' </dev/null >'" +
                              (stdout_to.empty() ? out.string() : stdout_to) + "' 2>'" +
                              err.string() + "'";
  const int raw = std::system(command.c_str());
  ProgramRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
  const auto out_bytes = FileBytes(out), err_bytes = FileBytes(err);
  run.out.assign(out_bytes.begin(), out_bytes.end());
  run.err.assign(err_bytes.begin(), err_bytes.end());
  fs::remove(out);
  fs::remove(err);
  return run;
}

using HelpbuildProgramTest = ScratchDirectoryTest;

TEST_F(HelpbuildProgramTest, WritesTheSameFileAsTheWriterAndExitsZero) {
  const ProgramRun run = RunHelpbuild(Scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::regex_match(run.out, std::regex("Disk Available = [0-9]+\n"
                                                   "Disk Needed = 4794\n"
                                                   "Help file being created = velkarn.hlp\n")))
      << run.out;
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"velkarn.hlp"});

  fs::create_directory("reference");
  helpbuild::WriteHelpFile("reference/velkarn.hlp");
  const auto written = FileBytes("velkarn.hlp");
  EXPECT_EQ(written.size(), 4576u);
  EXPECT_EQ(written, FileBytes("reference/velkarn.hlp"));
}

TEST_F(HelpbuildProgramTest, FailingOutputEndsWithRunTimeErrorStatus) {
  const ProgramRun run = RunHelpbuild(Scratch(), "/dev/full");
  EXPECT_EQ(run.status, 101);
  EXPECT_NE(run.err.find("Runtime error 101"), std::string::npos) << run.err;
  EXPECT_TRUE(EntryNames(Scratch()).empty());
}

}  // namespace
}  // namespace helpbuild_test
