// The real helpbuild program, run in a scratch directory with no keyboard input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <regex>
#include <string>

#include "helpbuild/help_file_writer.h"
#include "helpbuild_fixture.h"
#include "stopped_program.h"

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

// The names in the directory besides the help file's.
std::set<std::string> Temporaries(const fs::path& directory) {
  std::set<std::string> names = EntryNames(directory);
  names.erase("velkarn.hlp");
  return names;
}

// Stopped as it writes the finished temporary through to the disk (every record written, the
// rename still to come), helpbuild is ended by each of the signals that end it: the temporary
// goes, the old help file stays, and the program dies by that very signal.
TEST_F(HelpbuildProgramTest, AnEndingSignalRemovesTheTemporaryAndEndsTheProgramByIt) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
    SCOPED_TRACE(::strsignal(signal));
    WriteFileText("velkarn.hlp", "the old pages");
    std::set<std::string> at_stop;
    const StoppedProgram run = RunStoppedAtSystemCall(
        HELPBUILD_PATH, SYS_fsync, [&] { at_stop = Temporaries(Scratch()); }, signal);
    if (!run.traced) GTEST_SKIP() << "ptrace is not permitted here";
    ASSERT_TRUE(run.reached) << "helpbuild never wrote its file through to the disk";
    EXPECT_EQ(at_stop.size(), 1u);
    EXPECT_TRUE(WIFSIGNALED(run.wait_status)) << run.wait_status;
    EXPECT_EQ(WTERMSIG(run.wait_status), signal);
    EXPECT_EQ(Temporaries(Scratch()), std::set<std::string>{});
    const auto bytes = FileBytes("velkarn.hlp");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the old pages");
  }
}

// Started with a signal ignored (as nohup does with SIGHUP), helpbuild keeps it ignored.
TEST_F(HelpbuildProgramTest, ASignalIgnoredAtTheStartStaysIgnored) {
  const StoppedProgram run =
      RunStoppedAtSystemCall(HELPBUILD_PATH, SYS_fsync, [] {}, SIGHUP, SIGHUP);
  if (!run.traced) GTEST_SKIP() << "ptrace is not permitted here";
  ASSERT_TRUE(run.reached);
  EXPECT_TRUE(WIFEXITED(run.wait_status) && WEXITSTATUS(run.wait_status) == 0)
      << run.wait_status;
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"velkarn.hlp"});
  EXPECT_EQ(fs::file_size("velkarn.hlp"), 4576u);
}

// A write past the file size limit raises SIGXFSZ in the middle of the records: the partly
// written temporary goes too.
TEST_F(HelpbuildProgramTest, AWritePastTheFileSizeLimitLeavesNoTemporary) {
  WriteFileText("velkarn.hlp", "the old pages");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    for (int stream = 0; stream <= 2; ++stream) ::dup2(null, stream);
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    rlimit size{};
    ::getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::execl(HELPBUILD_PATH, HELPBUILD_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Temporaries(Scratch()), std::set<std::string>{});
  const auto bytes = FileBytes("velkarn.hlp");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the old pages");
}

}  // namespace
}  // namespace helpbuild_test
