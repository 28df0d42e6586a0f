// A program run in a pseudo-terminal whose output is read into a terminal emulator (libvterm),
// so tests see the screen as a user would: characters, colours, attributes, cursor and modes.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkarn::e2e {

// How long a test waits for the screen or the program before it gives up.
inline constexpr std::chrono::milliseconds Patience{5000};

struct Launch {
  std::vector<std::string> argv;  // argv[0] is the program's path
  bool no_color = false;          // NO_COLOR=1, otherwise NO_COLOR unset
  bool no_mouse = false;          // VELKARN_NO_MOUSE=1, otherwise VELKARN_NO_MOUSE unset
  std::string term = "xterm-256color";
  std::string directory;           // working directory, when not empty
  std::string locale = "C.UTF-8";  // LANG and LC_ALL
  std::string locale_path;         // LOCPATH, when not empty; otherwise LOCPATH unset
  // The terminal reads the program's bytes as Latin-1 (latin1_terminal.h), not as UTF-8.
  bool latin1_terminal = false;
  int columns = 80, rows = 25;
};

class PtySession {
 public:
  explicit PtySession(const Launch& launch);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t Pid() const { return pid_; }
  void Send(std::string_view bytes);
  // Changes the window size of the terminal and of the emulator; the program gets SIGWINCH.
  void Resize(int columns, int rows);
  // Blanks the emulator's screen as a terminal may do on its own, so only a repaint by the
  // program brings the cells back.
  void ForgetScreen();
  // Fills the emulator's alternate screen with something else, the normal one shown, so only a
  // repaint by the program brings its cells back once it takes the alternate screen again.
  void SpoilAlternateScreen();
  // Bytes into the emulator as if another program had written them to the terminal.
  void WriteToEmulator(std::string_view bytes);
  // Hangs the terminal up.
  void CloseMaster();

  // Reads output until `done` holds or the patience runs out; false on timeout.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience = Patience);
  // Reads output for a while, whatever comes.
  void Pump(std::chrono::milliseconds duration);
  // Waits for the program to end, reading its output meanwhile; the raw wait status.
  std::optional<int> WaitForExit(std::chrono::milliseconds patience = Patience);

  // Row y (1-based) as UTF-8, trailing blanks removed.
  std::string RowText(int y) const;
  bool ScreenContains(std::string_view text) const;
  std::string Dump() const;                  // the whole screen, for failure messages
  VTermScreenCell Cell(int x, int y) const;  // 1-based
  VTermPos CursorPosition() const;           // 0-based, as libvterm gives it
  // The terminal's current modes (the master side reports those of the program's side); they
  // can still be read after the program has ended.
  termios Modes() const;
  // The modes of the new terminal, before the program started.
  const termios& InitialModes() const { return initial_modes_; }

  bool AltScreen() const { return alt_screen_; }
  bool AltScreenSeen() const { return alt_screen_seen_; }
  bool CursorVisible() const { return cursor_visible_; }
  // The mouse tracking the program asked for (VTERM_PROP_MOUSE_NONE, _CLICK, _DRAG, _MOVE), and
  // whether it ever asked for any.
  int MouseTracking() const { return mouse_tracking_; }
  bool MouseTrackingSeen() const { return mouse_tracking_seen_; }
  int Bells() const { return bells_; }
  const std::string& Output() const { return output_; }  // every byte the program wrote

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
  static int OnBell(void* self);
  void ReadAvailable(int timeout_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  bool latin1_terminal_;
  int columns_, rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool alt_screen_ = false;
  bool alt_screen_seen_ = false;
  bool cursor_visible_ = true;
  int mouse_tracking_ = VTERM_PROP_MOUSE_NONE;
  bool mouse_tracking_seen_ = false;
  int bells_ = 0;
  std::string output_;
  termios initial_modes_{};
};

bool SameModes(const termios& a, const termios& b);
std::string DescribeModes(const termios& modes);
// Whether the terminal's modes are those it had at the start; if not, both described.
::testing::AssertionResult ModesGivenBack(const PtySession& session);

// A temporary directory removed with everything in it at the end of the test.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  const std::string& Path() const { return path_; }
  std::string Read(const std::string& name) const;  // a file's contents, empty when missing

 private:
  std::string path_;
};

// A step of a case table done to a running session: keys typed, a signal sent.
using SessionAction = std::function<void(PtySession&)>;
SessionAction Typing(std::string bytes);  // sends `bytes` as the terminal's keys
SessionAction Signalling(int sig);        // sends the program the signal `sig`

// How a program is to end, as its parent's waitpid sees it.
struct Ending {
  enum class Kind { Exit, Signal, Failure } kind;
  int number = 0;  // the exit status or the signal
};
inline Ending ExitsWith(int status) { return {Ending::Kind::Exit, status}; }
inline Ending DiesOf(int sig) { return {Ending::Kind::Signal, sig}; }
// A crash, perhaps reported by a sanitizer, which then exits with a status of its own.
inline constexpr Ending AnyFailure{Ending::Kind::Failure};
// Whether the program whose wait status is `wait_status` ended as `expected`.
::testing::AssertionResult EndedAs(int wait_status, const Ending& expected);

// Exit status as a shell reports it: the status, or 128 + the signal that ended the program.
int ShellStatus(int wait_status);
// "exit status N" or "killed by signal N (name)", for failure messages.
std::string DescribeWaitStatus(int wait_status);

}  // namespace velkarn::e2e
