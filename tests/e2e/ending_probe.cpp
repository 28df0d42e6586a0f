// A small program on the real terminal for the tests of how it ends: shows "ready", then reads
// keys and shows the last one in hexadecimal. 'q' quits, 'x' ends with a run-time error, 'e'
// writes a line on standard error, 'a' aborts. Its arguments:
//   save        a last action that writes "saved <signal>" to the file "saved"
//   ask         a last action that asks "save? y/n" on the screen and saves on 'y'
//   ctrl-c-key  Ctrl+C is read as a key
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/runtime_error.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/terminal/program_end.h"
#include "platform/terminal/terminal.h"

using namespace velkarn;

namespace {

void WriteLine(int y, const std::string& text) {
  platform::CurrentColor = 0x07;
  platform::MoveCursor(1, y);
  platform::WriteText(text);
  platform::ClearToEndOfLine();
}

void Save(int sig) {
  std::FILE* file = std::fopen("saved", "w");
  if (file == nullptr) return;
  std::fprintf(file, "saved %d\n", sig);
  std::fclose(file);
}

void AskThenSave(int sig) {
  WriteLine(3, "save? y/n");
  if (platform::ReadKey() == 'y') Save(sig);
  WriteLine(3, "");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "save") platform::terminal::SetBeforeEndAction(Save);
    if (argument == "ask") platform::terminal::SetBeforeEndAction(AskThenSave);
    if (argument == "ctrl-c-key") platform::terminal::SetCtrlCAsKey(true);
  }
  std::string why;
  if (!platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "ending_probe: %s\n", why.c_str());
    return 1;
  }
  platform::CurrentColor = 0x07;
  platform::ClearWindow();
  WriteLine(1, "ready pid " + std::to_string(getpid()));
  for (int count = 1;; ++count) {
    const std::uint8_t ch = platform::ReadKey();
    if (ch == 'q') platform::Halt(0);
    if (ch == 'x') platform::RunTimeError(platform::ErrorCode::DiskReadError, "test");
    if (ch == 'e') std::fputs("message on standard error\n", stderr);
    if (ch == 'a') std::abort();
    char line[32];
    std::snprintf(line, sizeof line, "keys %d last %02X", count, ch);
    WriteLine(2, line);
  }
}
