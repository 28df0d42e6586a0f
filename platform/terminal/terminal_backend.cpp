// The real terminal as the back end: presents the cell memory where the program would block,
// reads keys and mouse reports through the key reader, rings the bell for tones, and gives the
// terminal back on every way out.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/base/backend.h"
#include "platform/base/error_report.h"
#include "platform/base/runtime_error.h"
#include "platform/core/console.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/program_end.h"
#include "platform/terminal/program_end_action.h"
#include "platform/terminal/session_bytes.h"
#include "platform/terminal/signal_handling.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/tty_mode.h"
#include "platform/text/character_set.h"
#include "platform/text/control_escaping.h"

namespace velkarn::platform::terminal {
namespace {

constexpr int InputFd = STDIN_FILENO;
constexpr int OutputFd = STDOUT_FILENO;
constexpr int BreakStatus = 130;

struct WindowSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// A terminal that does not report its size is taken to be large enough.
WindowSize QueryWindowSize() {
  winsize size{};
  if (ioctl(OutputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {ScreenColumns, ScreenRows};
  }
  return {size.ws_col, size.ws_row};
}

void WriteAll(std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(OutputFd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd writable{OutputFd, POLLOUT, 0};
        poll(&writable, 1, -1);
        continue;
      }
      return;  // the terminal is gone; the next read reports it
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The size that is there comes first, so the notice still says it when cut to a narrow width.
std::string TooSmallNotice(WindowSize size) {
  return "Terminal too small (" + std::to_string(size.columns) + " x " + std::to_string(size.rows) +
         "): this program needs " + std::to_string(ScreenColumns) + " x " +
         std::to_string(ScreenRows) + ".";
}

bool NoColorRequested() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color != nullptr && no_color[0] != '\0';
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(TerminalCapabilities caps, PresenterOptions options, bool mouse_reports)
      : caps_(std::move(caps)),
        presenter_(caps_, options),
        reader_(InputFd, EscDelayFromEnvironment(), options.character_set),
        mouse_reports_(mouse_reports) {}

  // Raw mode, standard error held, the alternate screen, the line-drawing set and mouse reports;
  // the restore bytes are ready before anything changes.
  void SetUp() {
    SetRestoreBytes(OutputFd, RestoreBytes(caps_, mouse_reports_));
    MarkTerminalSetUp();
    EnterRawMode();
    HoldStandardError();
    WriteAll(SetUpBytes(caps_, mouse_reports_));
    mouse_reports_on_ = mouse_reports_;
    presenter_.Invalidate();
    shown_notice_ = std::nullopt;
  }

  void Present() override {
    StopSignalBlock no_stop_while_writing;
    TakeEvents();
    WindowSize size = QueryWindowSize();
    if (size.columns >= ScreenColumns && size.rows >= ScreenRows) {
      if (too_small_) {
        too_small_ = false;
        shown_notice_.reset();
        reader_.SetDiscarding(false);
        presenter_.Invalidate();
      }
      presenter_.SetTerminalSize(size.columns, size.rows);
      std::string bytes = SetMouseReports(mouse_reports_);
      bytes += presenter_.Frame(CellMemory(), GetScreenCursor(), TakeChangedCells());
      WriteAll(bytes);
    } else if (!too_small_ || shown_notice_ != size) {
      // The user cannot see what keys or clicks would do, so they are dropped (and the mouse
      // left to the terminal) until the screen is back.
      too_small_ = true;
      shown_notice_ = size;
      reader_.SetDiscarding(true);
      WriteAll(SetMouseReports(false) + presenter_.Notice(TooSmallNotice(size), size.columns));
    }
  }

  // A resize or continue waiting counts as no key: the screen is presented first.
  bool KeyWaiting() override {
    for (;;) {
      BeforeInput();
      const InputEvent event = reader_.Check();
      if (event == InputEvent::KeyReady && DropMouseOffTheScreen()) continue;
      if (event == InputEvent::KeyReady) return true;
      if (event == InputEvent::TimeUp || event == InputEvent::Signal) return false;
      Handle(event);
    }
  }

  InputItem ReadInput() override { return *ReadInputUntil(std::nullopt); }

  std::optional<InputItem> ReadInputWithin(unsigned milliseconds) override {
    return ReadInputUntil(MonotonicMs() + milliseconds);
  }

  void StartTone(unsigned) override {
    StopSignalBlock no_stop_while_writing;
    WriteAll("\a");
  }

  void StopTone() override {}

  // A real sleep that still sees Ctrl+C, the suspend character, the end of input and resizes
  // while it lasts; keys typed meanwhile stay queued.
  void Delay(unsigned milliseconds) override {
    const std::uint64_t until = MonotonicMs() + milliseconds;
    for (;;) {
      BeforeInput();
      InputEvent event = reader_.Wait(until, false);
      if (event == InputEvent::TimeUp) return;
      Handle(event);
    }
  }

  // What the presenter draws is what the program is told.
  std::uint8_t VideoMode() override { return presenter_.Monochrome() ? 7 : 3; }

  [[noreturn]] void Exit(int status) override {
    RestoreTerminal();
    std::exit(status);
  }

  [[noreturn]] void Fail(ErrorCode code, std::string_view what) override {
    RestoreTerminal();
    std::fputs(RunTimeErrorReport(code, what).c_str(), stderr);
    std::exit(ExitStatusOf(code));
  }

  const PresenterStats& Stats() const { return presenter_.Stats(); }
  void SetSuspendCharacter(std::optional<char> suspend) { reader_.SetSuspendCharacter(suspend); }

 private:
  // A key or mouse event, or nothing once until_ms has passed without one.
  std::optional<InputItem> ReadInputUntil(std::optional<std::uint64_t> until_ms) {
    for (;;) {
      BeforeInput();
      if (reader_.HasInput() && !DropMouseOffTheScreen()) {
        const DecodedInput input = reader_.PopInput();
        if (!input.is_mouse) return InputItem{input.key, false, {}};
        return InputItem{PcKey{0, 0}, true, *ScreenMouseEvent(input.mouse)};
      }
      if (reader_.HasInput()) continue;
      const InputEvent event = reader_.Wait(until_ms, true);
      if (event == InputEvent::TimeUp && !reader_.HasInput()) return std::nullopt;
      Handle(event);
    }
  }

  // The bytes that turn mouse reports on or off when they are not so already.
  std::string SetMouseReports(bool on) {
    if (on == mouse_reports_on_ || (on && !mouse_reports_)) return {};
    mouse_reports_on_ = on;
    return std::string(on ? MouseReportsOn : MouseReportsOff);
  }

  std::optional<MouseEvent> ScreenMouseEvent(const TerminalMouseReport& report) const {
    return OnScreen(report, presenter_.ScreenLeft(), presenter_.ScreenTop());
  }

  // A click in the margins of a larger terminal is no event; true when the next one was such.
  bool DropMouseOffTheScreen() {
    const DecodedInput& next = reader_.NextInput();
    if (!next.is_mouse || ScreenMouseEvent(next.mouse)) return false;
    reader_.PopInput();
    return true;
  }

  // Every wait for input first takes an ending signal noted meanwhile (its wake byte may have
  // been taken by a Present already): the program's last action, then the end by the signal.
  void BeforeInput() {
    reader_.SetCtrlCAsKey(CtrlCAsKey());
    const int sig = TakeEndingSignal();
    if (sig == 0) return;
    ending_ = true;
    RunBeforeEndAction(sig);
    EndBySignal(sig);
  }

  void TakeEvents() {
    SignalEvents events = TakeSignalEvents();
    if (events.continued) SetUp();
    if (events.resized) {
      presenter_.Invalidate();
      shown_notice_ = std::nullopt;
    }
  }

  void Handle(InputEvent event) {
    switch (event) {
      case InputEvent::Signal:
        Present();
        break;
      case InputEvent::Break:
        // A Break while the last action runs ends the program at once.
        if (!ending_) {
          ending_ = true;
          BeginEnding();
          RunBeforeEndAction(SIGINT);
        }
        Exit(BreakStatus);
      case InputEvent::Suspend:
        // The stop gives the terminal back; once the program goes on it is set up again.
        SuspendProcessGroup();
        Present();
        break;
      case InputEvent::EndOfInput:
        RunTimeError(ErrorCode::DiskReadError, "end of input on the terminal");
      case InputEvent::Overflow:  // the short beep of a full keyboard buffer
      case InputEvent::Refused:   // a typed character the screen has no code for
        // The bell alone, with no wait: nothing typed is dropped unheard.
        WriteAll("\a");
        break;
      case InputEvent::KeyReady:
      case InputEvent::TimeUp:
        break;
    }
  }

  TerminalCapabilities caps_;  // the presenter refers to it
  Presenter presenter_;
  KeyReader reader_;
  const bool mouse_reports_;       // asked for while the screen is shown
  bool mouse_reports_on_ = false;  // as the terminal was last told
  bool too_small_ = false;
  bool ending_ = false;                     // the program's last action runs
  std::optional<WindowSize> shown_notice_;  // the size the notice on the screen was made for
};

std::optional<TerminalBackend> running;

}  // namespace

bool StartTerminal(std::string& why) {
  if (running) return true;
  if (!isatty(InputFd)) {
    why = "standard input is not a terminal";
    return false;
  }
  if (!isatty(OutputFd)) {
    why = "standard output is not a terminal";
    return false;
  }
  TerminalCapabilities caps;
  if (!LoadCapabilities(nullptr, caps, why)) return false;
  if (!SaveTerminalMode(InputFd)) {
    why = "cannot read the terminal's modes: " + EscapeControls(std::strerror(errno));
    return false;
  }
  // Only the character set is taken from the locale; numbers keep their C form. The screen's
  // bytes and the typed ones are both in that set.
  std::setlocale(LC_CTYPE, "");
  PresenterOptions options;
  options.character_set = LocaleCharacterSet();
  options.monochrome = !CanShowColour(caps) || NoColorRequested();
  if (!InstallSignalHandling(why)) return false;

  const bool mouse_reports = TerminalReportsMouse(caps) && !MouseTurnedOffByEnvironment();
  running.emplace(std::move(caps), options, mouse_reports);
  // Where SIGTSTP was ignored at start nothing may stop the program: the byte stays a key.
  if (StopSignalHandled()) running->SetSuspendCharacter(SavedSuspendCharacter());
  running->SetUp();
  InstallBackend(*running);
  return true;
}

PresenterStats TerminalStats() { return running ? running->Stats() : PresenterStats{}; }

}  // namespace velkarn::platform::terminal
