// The real helpbuild program, run in a scratch directory with no keyboard input.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "helpbuild/help_file_writer.h"
#include "helpbuild_fixture.h"
#include "stopped_program.h"

namespace velkarn::helpbuild_test {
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

struct LinkInSharedDirectory {
  const char* what;
  uid_t link_owner;
  int status;
  std::string err;
};

// In a sticky directory writable by everyone, helpbuild follows a link named velkarn.hlp only
// when it is the caller's own (or the directory owner's): a link another user planted there to
// a file of the superuser's is refused before anything is made.
TEST_F(HelpbuildProgramTest, ALinkAnotherUserPlantedInASharedDirectoryIsNotFollowed) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only the superuser can plant a link in another user's name";
  }
  const LinkInSharedDirectory cases[] = {
      {"planted by another user", 65534, 5,
       "Runtime error 5: creating velkarn.hlp: a symbolic link of another user in a sticky "
       "directory writable by everyone is not followed\n"},
      {"the caller's own", 0, 0, ""},
  };
  const fs::path shared = Scratch() / "shared";
  for (const LinkInSharedDirectory& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileText(Scratch() / "victim", "root's own");
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    fs::create_symlink(Scratch() / "victim", shared / "velkarn.hlp");
    ASSERT_EQ(::lchown((shared / "velkarn.hlp").c_str(), c.link_owner, c.link_owner), 0);
    fs::current_path(shared);
    const ProgramRun run = RunHelpbuild(Scratch());
    fs::current_path(Scratch());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(EntryNames(shared), std::set<std::string>{"velkarn.hlp"});
    EXPECT_TRUE(fs::is_symlink(shared / "velkarn.hlp"));
    EXPECT_EQ(EntryNames(Scratch()), (std::set<std::string>{"shared", "victim"}));
    const auto victim = FileBytes(Scratch() / "victim");
    if (c.status == 0) {
      EXPECT_EQ(victim.size(), 4576u);
    } else {
      EXPECT_TRUE(std::string(victim.begin(), victim.end()) == "root's own")
          << "the file behind the link now holds " << victim.size() << " bytes";
    }
    fs::remove_all(shared);
  }
}

// Replaced by the superuser, another user's help file stays that user's, with its mode.
TEST_F(HelpbuildProgramTest, AnotherUsersHelpFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  WriteFileText("velkarn.hlp", "the old pages");
  ASSERT_EQ(::chown("velkarn.hlp", 65534, 65533), 0);
  ASSERT_EQ(::chmod("velkarn.hlp", 0664), 0);
  const ProgramRun run = RunHelpbuild(Scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(::stat("velkarn.hlp", &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65533u);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(info.st_size, 4576);
}

// The names in the directory besides the help file's.
std::set<std::string> Temporaries(const fs::path& directory) {
  std::set<std::string> names = EntryNames(directory);
  names.erase("velkarn.hlp");
  return names;
}

struct EndingSignal {
  const char* name;
  int number;
};

// Every signal whose default action ends the process, SIGPIPE apart (helpbuild ignores it).
std::vector<EndingSignal> EndingSignals() {
  std::vector<EndingSignal> signals = {
      {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM},         {"SIGHUP", SIGHUP},
      {"SIGQUIT", SIGQUIT},     {"SIGUSR1", SIGUSR1},         {"SIGUSR2", SIGUSR2},
      {"SIGALRM", SIGALRM},     {"SIGXFSZ", SIGXFSZ},         {"SIGXCPU", SIGXCPU},
      {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},         {"SIGIO", SIGIO},
      {"SIGSYS", SIGSYS},       {"SIGTRAP", SIGTRAP},         {"SIGSTKFLT", SIGSTKFLT},
      {"SIGPWR", SIGPWR},       {"SIGABRT", SIGABRT},         {"SIGILL", SIGILL},
      {"SIGBUS", SIGBUS},       {"SIGFPE", SIGFPE},           {"SIGSEGV", SIGSEGV},
      {"SIGRTMIN", SIGRTMIN},   {"SIGRTMIN+5", SIGRTMIN + 5}, {"SIGRTMAX", SIGRTMAX},
  };
  return signals;
}

// Runs helpbuild up to its fsync, has `signal` delivered there, and checks that the program
// died by it and left the old help file and no temporary.
void ExpectEndedBy(int signal, Delivery delivery) {
  const fs::path scratch = fs::current_path();
  for (const auto& entry : fs::directory_iterator(scratch)) fs::remove(entry.path());
  WriteFileText("velkarn.hlp", "the old pages");
  std::set<std::string> at_stop;
  const StoppedProgram run = RunStoppedAtSystemCall(
      HELPBUILD_PATH, SYS_fsync, [&](pid_t) { at_stop = Temporaries(scratch); }, signal, 0,
      delivery);
  if (!run.traced) GTEST_SKIP() << "ptrace is not permitted here";
  ASSERT_TRUE(run.reached) << "helpbuild never wrote its file through to the disk";
  EXPECT_EQ(at_stop.size(), 1u);
  EXPECT_FALSE(run.hung);
  EXPECT_TRUE(WIFSIGNALED(run.wait_status)) << run.wait_status;
  EXPECT_EQ(WTERMSIG(run.wait_status), signal);
  EXPECT_EQ(Temporaries(scratch), std::set<std::string>{});
  const auto bytes = FileBytes("velkarn.hlp");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the old pages");
}

// Stopped as it writes the finished temporary through to the disk (every record written, the
// rename still to come), helpbuild is ended by each of the signals that end it, sent by
// another process or by the kernel: the temporary goes, the old help file stays, and the
// program dies by that very signal.
TEST_F(HelpbuildProgramTest, AnEndingSignalRemovesTheTemporaryAndEndsTheProgramByIt) {
  for (const Delivery delivery : {Delivery::Kill, Delivery::Tracer}) {
    for (const EndingSignal& signal : EndingSignals()) {
      const char* const how = delivery == Delivery::Kill ? " by kill" : " by the kernel";
      SCOPED_TRACE(testing::Message() << signal.name << how);
      ASSERT_NO_FATAL_FAILURE(ExpectEndedBy(signal.number, delivery));
      if (IsSkipped()) return;
    }
  }
}

// Sends the stopped program's next instruction to address 0, where nothing is mapped.
bool JumpToAddressZero(pid_t pid) {
  user_regs_struct registers{};
  iovec vector{&registers, sizeof registers};
  if (::ptrace(PTRACE_GETREGSET, pid, NT_PRSTATUS, &vector) != 0) return false;
#if defined(__x86_64__)
  registers.rip = 0;
#elif defined(__aarch64__)
  registers.pc = 0;
#else
  return false;
#endif
  return ::ptrace(PTRACE_SETREGSET, pid, NT_PRSTATUS, &vector) == 0;
}

// A real fault, not a signal sent: the handler removes the temporary and returns to the
// faulting instruction, which faults again and ends the program by SIGSEGV.
TEST_F(HelpbuildProgramTest, AFaultWhileWritingRemovesTheTemporaryAndEndsTheProgramByIt) {
  WriteFileText("velkarn.hlp", "the old pages");
  bool jumped = false;
  const StoppedProgram run = RunStoppedAtSystemCall(
      HELPBUILD_PATH, SYS_fsync, [&](pid_t pid) { jumped = JumpToAddressZero(pid); }, 0);
  if (!run.traced) GTEST_SKIP() << "ptrace is not permitted here";
  ASSERT_TRUE(run.reached);
  if (!jumped) GTEST_SKIP() << "cannot set the instruction pointer on this machine";
  EXPECT_FALSE(run.hung) << "the fault came back to the handler";
  EXPECT_TRUE(WIFSIGNALED(run.wait_status)) << run.wait_status;
  EXPECT_EQ(WTERMSIG(run.wait_status), SIGSEGV);
  EXPECT_EQ(Temporaries(Scratch()), std::set<std::string>{});
  const auto bytes = FileBytes("velkarn.hlp");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the old pages");
}

struct IgnoredSignal {
  const char* name;
  int number;
  bool ignored_at_start;  // false: helpbuild ignores it of its own
};

// Started with a signal ignored (as nohup does with SIGHUP), helpbuild keeps it ignored, and
// the signal sent as it writes does nothing; so does SIGPIPE, which it ignores itself.
TEST_F(HelpbuildProgramTest, ASignalIgnoredAtTheStartStaysIgnored) {
  const IgnoredSignal cases[] = {
      {"SIGHUP", SIGHUP, true},   {"SIGQUIT", SIGQUIT, true},   {"SIGUSR1", SIGUSR1, true},
      {"SIGSEGV", SIGSEGV, true}, {"SIGRTMIN", SIGRTMIN, true}, {"SIGPIPE", SIGPIPE, false},
  };
  for (const IgnoredSignal& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("velkarn.hlp");
    const StoppedProgram run = RunStoppedAtSystemCall(
        HELPBUILD_PATH, SYS_fsync, [](pid_t) {}, c.number, c.ignored_at_start ? c.number : 0);
    if (!run.traced) GTEST_SKIP() << "ptrace is not permitted here";
    ASSERT_TRUE(run.reached);
    EXPECT_FALSE(run.hung);
    EXPECT_TRUE(WIFEXITED(run.wait_status) && WEXITSTATUS(run.wait_status) == 0) << run.wait_status;
    EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"velkarn.hlp"});
    EXPECT_EQ(fs::file_size("velkarn.hlp"), 4576u);
  }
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
}  // namespace velkarn::helpbuild_test
