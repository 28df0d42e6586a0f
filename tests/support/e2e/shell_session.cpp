/*
 * Starts the two programs under test and reads what they leave on the screen and in /proc.
 * helpbuild runs to its end on a pipe, while demoshell is only described by a Launch, which a
 * PtySession then runs under a shell. The checks look at the emulator's cells as they stand, so a
 * test lets Settle or another reading call bring them up to date first.
 */
#include "tests/support/e2e/shell_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text/utf8.h"

namespace velkarn::e2e {

using std::chrono_literals::operator""ms;

// Returns the raw wait status, so exit status 1 comes back as 256, or -1 when the pipe or the fork
// fails. Standard error is not captured.
int RunHelpbuild(const std::string& directory, std::string* output) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    if (null < 0 || dup2(null, 0) < 0 || dup2(pipe_ends[1], 1) < 0) _exit(126);
    close(pipe_ends[0]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execl(HELPBUILD_PATH, HELPBUILD_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  // As long as the parent held the write end, the read loop below would never see the end of the
  // output.
  close(pipe_ends[1]);
  std::string text;
  char bytes[512];
  // All output is read before waitpid, because a child blocked on a full pipe would not end.
  for (ssize_t count; (count = read(pipe_ends[0], bytes, sizeof bytes)) > 0;) {
    text.append(bytes, static_cast<std::size_t>(count));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output != nullptr) *output = text;
  return status;
}

Launch DemoshellLaunch(const std::string& directory, bool no_color) {
  Launch launch;
  // The argument after the script becomes $0, so the path reaches the shell without being parsed.
  // Commands follow demoshell, so the shell stays its parent; `echo $?` has to come right after it
  // to get its status.
  launch.argv = {"/bin/sh", "-c",
                 "stty -g > before; \"$0\"; echo $? > status; pwd > where; stty -g > after",
                 DEMOSHELL_PATH};
  launch.directory = directory;
  launch.no_color = no_color;
  return launch;
}

// Takes the first child listed. While the shell runs stty, that is stty, so ask once demoshell is
// known to be up.
pid_t ChildPid(pid_t shell) {
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  pid_t child = -1;
  if (!(children >> child)) return -1;
  return child;
}

std::string WorkingDirectory(pid_t pid) {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd", error);
  // Empty when the process is gone or its link cannot be read.
  return error ? std::string() : path.string();
}

namespace {

int PcColour(const VTermColor& colour) {
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  // ANSI and PC numbers have the red and blue bits swapped, and brightness adds 8 in both: ANSI 12
  // gives Pc[4] + 8 = 9.
  static constexpr int Pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int ansi = colour.indexed.idx;
  if (ansi > 15) return -1;
  return Pc[ansi & 7] + (ansi & 8);
}

}  // namespace

int ForegroundOf(const VTermScreenCell& cell) {
  // Tested first because a default colour also carries an ordinary colour value, which could pass
  // for one the program chose.
  return VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? -1 : PcColour(cell.fg);
}

int BackgroundOf(const VTermScreenCell& cell) {
  return VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? -1 : PcColour(cell.bg);
}

bool ShowsAt(const PtySession& session, int x, int y, std::string_view text) {
  int columns = 0;
  // Counts characters by skipping UTF-8 continuation bytes, one column for each: a two-byte letter
  // is one column.
  for (char byte : text) columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  std::string row;
  // Text that would run past column 80 is compared with a shorter row and so does not match.
  for (int column = x; column < x + columns && column <= 80; ++column) {
    const uint32_t ch = session.Cell(column, y).chars[0];
    platform::AppendUtf8(row, ch == 0 ? U' ' : static_cast<char32_t>(ch));
  }
  return row == text;
}

::testing::AssertionResult ColoursAt(const PtySession& session, int x, int y, int width, int fore,
                                     int back) {
  for (int column = x; column < x + width; ++column) {
    const VTermScreenCell cell = session.Cell(column, y);
    if (ForegroundOf(cell) != fore || BackgroundOf(cell) != back) {
      return ::testing::AssertionFailure()
             << "cell " << column << "," << y << " is " << ForegroundOf(cell) << " on "
             << BackgroundOf(cell) << ", wanted " << fore << " on " << back;
    }
  }
  return ::testing::AssertionSuccess();
}

// Quiet means 200 ms without a new byte. A program that keeps writing is given up on after
// Patience, with no sign to the caller.
void Settle(PtySession& session) {
  const auto until = std::chrono::steady_clock::now() + Patience;
  std::size_t seen = session.Output().size();
  do {
    session.Pump(200ms);
    if (session.Output().size() == seen) return;
    seen = session.Output().size();
  } while (std::chrono::steady_clock::now() < until);
}

void SendEsc(PtySession& session) {
  session.Send("\x1b");
  session.Pump(150ms);
}

}  // namespace velkarn::e2e
