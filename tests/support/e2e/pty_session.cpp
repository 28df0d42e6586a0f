/*
 * Forks a program onto a new pseudo-terminal and feeds what it writes both to a raw byte log and
 * to a libvterm screen. Nothing reads in the background: output moves only while WaitFor, Pump or
 * WaitForExit runs, each through ReadAvailable, so the screen, the cursor and the flags set by the
 * callbacks are as old as the last of these calls. A test therefore sends input, waits for a
 * condition, and then looks at cells or modes. The rest turns wait statuses and terminal modes
 * into test results and gives tests a scratch directory.
 */
#include "tests/support/e2e/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/text/utf8.h"
#include "tests/support/e2e/latin1_terminal.h"

namespace velkarn::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as a wait without end.
int MillisecondsLeft(Clock::time_point until) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Runs in the forked child and must not return, or a second copy of the test would go on. It
// leaves by _exit so that the parent's exit handlers and buffered output are not run or written
// twice. Status 126 means the terminal or directory could not be set up, 127 that the program
// could not be started.
[[noreturn]] void StartChild(const Launch& launch) {
  // Tests end programs by signals that would dump core.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  setenv("TERM", launch.term.c_str(), 1);
  setenv("LANG", launch.locale.c_str(), 1);
  setenv("LC_ALL", launch.locale.c_str(), 1);
  if (launch.locale_path.empty()) {
    unsetenv("LOCPATH");
  } else {
    setenv("LOCPATH", launch.locale_path.c_str(), 1);
  }
  // Each variable is either set or removed, so the environment the tests run in cannot change the
  // outcome.
  if (launch.no_color) {
    setenv("NO_COLOR", "1", 1);
  } else {
    unsetenv("NO_COLOR");
  }
  if (launch.no_mouse) {
    setenv("VELKARN_NO_MOUSE", "1", 1);
  } else {
    unsetenv("VELKARN_NO_MOUSE");
  }
  // ncurses, for one, lets these override its Esc delay and the window size that the
  // pseudo-terminal reports.
  unsetenv("ESCDELAY");
  unsetenv("COLUMNS");
  unsetenv("LINES");
  // The directory is changed before execv, so a relative argv[0] is looked up from
  // launch.directory. There is no search of PATH.
  if (!launch.directory.empty() && chdir(launch.directory.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  for (const std::string& arg : launch.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  // execv needs the closing null pointer. The others point into the strings of `launch`, which
  // live until the program replaces this process.
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

PtySession::PtySession(const Launch& launch)
    : latin1_terminal_(launch.latin1_terminal), columns_(launch.columns), rows_(launch.rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    // The tests' ctest entries take this message for a skip: a build without ptys (a chroot
    // without /dev/pts) cannot run them, which is not a fault of the program.
    throw std::runtime_error(std::string("no pseudo-terminal can be opened (openpty: ") +
                             std::strerror(errno) + "); the test is skipped");
  }
  // Taken before the fork, so the program cannot have changed the modes yet; ModesGivenBack
  // compares against this copy.
  tcgetattr(slave, &initial_modes_);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // A master end left open in the child would keep the terminal alive after CloseMaster, and the
    // program would get no hangup.
    close(master_);
    // Starts a new session with the slave as controlling terminal and as standard input, output
    // and error, which is what makes SIGWINCH and SIGHUP reach the program.
    if (login_tty(slave) != 0) _exit(126);
    StartChild(launch);
  }
  // With the parent's copy closed, reading the master fails once the program's side has no holder
  // left, instead of waiting for more.
  close(slave);

  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // The callbacks are in place before the reset below, so the properties it reports are recorded
  // as well. libvterm keeps the pointer to callbacks_ and to this object, which is why a session
  // cannot be copied.
  callbacks_.settermprop = OnTermProp;
  callbacks_.bell = OnBell;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  // G1 starts as the plain set, as on terminals whose line drawing the program has to enable.
  WriteToEmulator("\x1b)B");
}

// The program is killed only if WaitForExit has not collected it: after that its pid may belong to
// another process. The waitpid here keeps a zombie from staying behind.
PtySession::~PtySession() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

// The plain flags follow the current state, while the "seen" flags stay true once set, so a test
// can tell that a mode was used even after the program has switched it off.
int PtySession::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto* session = static_cast<PtySession*>(self);
  if (prop == VTERM_PROP_ALTSCREEN) {
    session->alt_screen_ = value->boolean;
    if (value->boolean) session->alt_screen_seen_ = true;
  } else if (prop == VTERM_PROP_CURSORVISIBLE) {
    session->cursor_visible_ = value->boolean;
  } else if (prop == VTERM_PROP_MOUSE) {
    session->mouse_tracking_ = value->number;
    if (value->number != VTERM_PROP_MOUSE_NONE) session->mouse_tracking_seen_ = true;
  }
  return 1;
}

int PtySession::OnBell(void* self) {
  ++static_cast<PtySession*>(self)->bells_;
  return 1;
}

// A write may take only part of the bytes, so the loop drops what went through and sends the rest;
// a signal during the write only repeats it.
void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("writing to the terminal failed");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Output not yet read is drawn at the new size, since the emulator changes at once. The kernel
// signals the program only when the size really differs.
void PtySession::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::ForgetScreen() { WriteToEmulator("\x1b[H\x1b[2J"); }

void PtySession::SpoilAlternateScreen() {
  // One X fewer than there are cells, 1999 for 80 by 25, so the fill cannot scroll. The switch
  // passes through OnTermProp too, so AltScreenSeen() is true afterwards whatever the program did.
  WriteToEmulator("\x1b[?1049h\x1b[H" + std::string(columns_ * rows_ - 1, 'X') + "\x1b[?1049l");
}

// Bytes given here directly change the screen but are not added to Output(), which ReadAvailable
// alone extends.
void PtySession::WriteToEmulator(std::string_view bytes) {
  if (latin1_terminal_) {
    const std::string read = Latin1TerminalAsUtf8(bytes);
    vterm_input_write(vt_, read.data(), read.size());
  } else {
    vterm_input_write(vt_, bytes.data(), bytes.size());
  }
}

void PtySession::CloseMaster() {
  close(master_);
  // Marks the terminal as gone, so that the destructor does not close the descriptor a second time
  // and ReadAvailable only sleeps.
  master_ = -1;
}

// Does one read of at most 4096 bytes, waiting up to timeout_ms for it. Callers loop, and test
// their condition or deadline between reads.
void PtySession::ReadAvailable(int timeout_ms) {
  if (master_ < 0) {
    // A pause of 10 ms at most keeps the callers' loops from spinning while they wait for their
    // deadline.
    if (timeout_ms > 0) usleep(static_cast<useconds_t>(std::min(timeout_ms, 10)) * 1000);
    return;
  }
  pollfd readable{master_, POLLIN, 0};
  if (poll(&readable, 1, timeout_ms) <= 0) return;
  char bytes[4096];
  ssize_t count = read(master_, bytes, sizeof bytes);
  if (count > 0) {
    const std::string_view read(bytes, static_cast<std::size_t>(count));
    output_.append(read);
    WriteToEmulator(read);
  } else if (timeout_ms > 0) {
    // The other side is closed (EIO); nothing more will come, so do not spin.
    usleep(static_cast<useconds_t>(std::min(timeout_ms, 10)) * 1000);
  }
}

bool PtySession::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto until = Clock::now() + patience;
  for (;;) {
    // Tested before the deadline, so a condition that already holds succeeds with no patience at
    // all, and the last read still counts.
    if (done()) return true;
    if (Clock::now() >= until) return false;
    ReadAvailable(std::min(MillisecondsLeft(until), 50));
  }
}

void PtySession::Pump(std::chrono::milliseconds duration) {
  const auto until = Clock::now() + duration;
  while (Clock::now() < until) ReadAvailable(MillisecondsLeft(until));
}

// Gives the status once: the process is then reaped, and a later call returns nothing, as a
// timeout does. Reading between the checks matters, since a program blocked on a full terminal
// would never end.
std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds patience) {
  if (exited_) return std::nullopt;
  const auto until = Clock::now() + patience;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // Whatever the program wrote last is still in the terminal.
      while (master_ >= 0) {
        pollfd readable{master_, POLLIN, 0};
        if (poll(&readable, 1, 0) <= 0) break;
        std::size_t before = output_.size();
        ReadAvailable(0);
        // A read that added nothing means the other side is closed, although poll still reports
        // the descriptor as ready.
        if (output_.size() == before) break;
      }
      return status;
    }
    if (Clock::now() >= until) return std::nullopt;
    ReadAvailable(std::min(MillisecondsLeft(until), 20));
  }
}

VTermScreenCell PtySession::Cell(int x, int y) const {
  VTermScreenCell cell{};
  // libvterm counts from 0 and takes the row first: Cell(1, 1) reads row 0, column 0.
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &cell);
  return cell;
}

std::string PtySession::RowText(int y) const {
  std::string text;
  for (int x = 1; x <= columns_; ++x) {
    VTermScreenCell cell = Cell(x, y);
    // A cell nothing was written to holds 0 and is shown as a blank. Only the first code point of
    // a cell is taken, without combining marks.
    platform::AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Looks at one row at a time, so text that wraps is not found, nor are trailing blanks at the end
// of a row.
bool PtySession::ScreenContains(std::string_view text) const {
  for (int y = 1; y <= rows_; ++y) {
    if (RowText(y).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string PtySession::Dump() const {
  std::ostringstream dump;
  dump << "screen " << columns_ << " x " << rows_ << (alt_screen_ ? " (alternate)" : "") << ":\n";
  for (int y = 1; y <= rows_; ++y) dump << '|' << RowText(y) << "\n";
  return dump.str();
}

VTermPos PtySession::CursorPosition() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position;
}

// Line speeds are not compared, only the four flag words and the control characters.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

std::string DescribeModes(const termios& modes) {
  std::ostringstream text;
  text << std::hex << "iflag " << modes.c_iflag << " oflag " << modes.c_oflag << " cflag "
       << modes.c_cflag << " lflag " << modes.c_lflag << " cc";
  // cc_t is a character type; without the cast the stream would write raw control characters.
  for (cc_t c : modes.c_cc) text << ' ' << int(c);
  return text.str();
}

::testing::AssertionResult ModesGivenBack(const PtySession& session) {
  if (SameModes(session.Modes(), session.InitialModes())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after:  " << DescribeModes(session.Modes()) << "\n"
                                       << "before: " << DescribeModes(session.InitialModes());
}

termios PtySession::Modes() const {
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "e2e-XXXXXX").string();
  // mkdtemp puts the name it chose into `pattern` itself.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // With an error code remove_all reports failure instead of throwing, which must not happen in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A missing file and an empty one give the same result.
std::string TempDirectory::Read(const std::string& name) const {
  std::ifstream file(path_ + "/" + name, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

SessionAction Typing(std::string bytes) {
  return [bytes = std::move(bytes)](PtySession& session) { session.Send(bytes); };
}

SessionAction Signalling(int sig) {
  return [sig](PtySession& session) { kill(session.Pid(), sig); };
}

::testing::AssertionResult EndedAs(int wait_status, const Ending& expected) {
  bool as_expected = false;
  switch (expected.kind) {
    case Ending::Kind::Exit:
      as_expected = WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == expected.number;
      break;
    case Ending::Kind::Signal:
      as_expected = WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == expected.number;
      break;
    case Ending::Kind::Failure:
      // Anything but exit status 0 will do, so exit status 1 passes and so does death by a signal.
      as_expected = !(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
      break;
  }
  if (as_expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the program ended with " << DescribeWaitStatus(wait_status);
}

std::string DescribeWaitStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return "exit status " + std::to_string(WEXITSTATUS(wait_status));
  if (WIFSIGNALED(wait_status)) {
    return std::string("killed by signal ") + std::to_string(WTERMSIG(wait_status)) + " (" +
           strsignal(WTERMSIG(wait_status)) + ")";
  }
  return "wait status " + std::to_string(wait_status);
}

int ShellStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  // SIGTERM, signal 15, gives 143.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

}  // namespace velkarn::e2e
