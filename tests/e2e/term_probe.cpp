// A small program on the real terminal for the end-to-end tests: shows a known screen, then
// reads keys and shows the last one as its hexadecimal bytes, or a mouse event as
// probe_screen::MouseText writes it. 'q' quits, 'x' ends with a run-time
// error (saying "test", or the probe's first argument), 'b' sounds a short tone, 'd' waits a
// minute, 'h' hides the cursor, '!' crashes by touching memory that may not be read, 't' reads
// one more key within probe_screen::TimedReadMs and says how that read ended.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>

#include "platform/base/runtime_error.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/core/speaker.h"
#include "platform/terminal/terminal.h"
#include "probe_screen.h"

using namespace velkarn;

namespace {

void WriteAt(int x, int y, std::uint8_t attribute, const std::string& text) {
  platform::CurrentColor = attribute;
  platform::MoveCursor(x, y);
  platform::WriteText(text);
}

std::deque<std::string> recent_keys;

void ShowLastKey(int count, const char* key) {
  char line[64];
  std::snprintf(line, sizeof line, "keys %d last %s", count, key);
  WriteAt(1, probe_screen::KeyRow, 0x07, line);
  platform::ClearToEndOfLine();
  if (count > 0) {
    recent_keys.push_back(key);
    if (recent_keys.size() > 8) recent_keys.pop_front();
  }
  std::string recent = "recent";
  for (const std::string& each : recent_keys) recent += " " + each;
  WriteAt(1, probe_screen::RecentRow, 0x07, recent);
  platform::ClearToEndOfLine();
  platform::MoveCursor(probe_screen::CursorX, probe_screen::CursorY);
}

std::string MouseText(const platform::MouseEvent& event) {
  static constexpr const char* Actions[] = {"P", "R", "D", "U", "W"};
  static constexpr const char* Buttons[] = {"L", "M", "R", "-"};
  std::string text = std::string(Actions[static_cast<int>(event.action)]) +
                     Buttons[static_cast<int>(event.button)] + "@" + std::to_string(event.x) + "," +
                     std::to_string(event.y);
  if (event.modifiers & platform::MouseShift) text += "+S";
  if (event.modifiers & platform::MouseAlt) text += "+A";
  if (event.modifiers & platform::MouseCtrl) text += "+C";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string failure = argc > 1 ? argv[1] : "test";
  std::string why;
  if (!platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "term_probe: %s\n", why.c_str());
    return 1;
  }
  platform::CurrentColor = 0x07;
  platform::ClearWindow();
  for (const probe_screen::Run& run : probe_screen::Runs) {
    WriteAt(run.x, run.y, run.attribute, run.cp437);
  }
  WriteAt(1, probe_screen::PidRow, 0x07, "pid " + std::to_string(getpid()));
  ShowLastKey(0, "-");

  for (int count = 1;; ++count) {
    char key[32];
    std::uint8_t ch = 0;
    platform::MouseEvent mouse;
    if (platform::ReadKeyOrMouse(ch, mouse)) {
      std::snprintf(key, sizeof key, "%s", MouseText(mouse).c_str());
    } else if (ch == 0) {
      std::snprintf(key, sizeof key, "00 %02X", platform::ReadKey());
    } else {
      if (ch == 'q') platform::Halt(0);
      if (ch == 'x') platform::RunTimeError(platform::ErrorCode::DiskReadError, failure);
      if (ch == '!') {
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) ch = *static_cast<volatile std::uint8_t*>(page);
      }
      if (ch == 'd') {
        WriteAt(1, probe_screen::DelayRow, 0x07, "delaying");
        platform::Delay(60'000);
        WriteAt(1, probe_screen::DelayRow, 0x07, "        ");
      }
      if (ch == 'h') platform::SetCursorShape(0x20, 0);
      if (ch == 't') {
        WriteAt(1, probe_screen::DelayRow, 0x07, "reading");
        platform::ClearToEndOfLine();
        std::uint8_t timed = 0;
        platform::MouseEvent timed_mouse;
        char line[32] = "timed out";
        switch (platform::ReadKeyOrMouseWithin(probe_screen::TimedReadMs, timed, timed_mouse)) {
          case platform::TimedRead::Key:
            std::snprintf(line, sizeof line, "in time %02X", timed);
            break;
          case platform::TimedRead::Mouse:
            std::snprintf(line, sizeof line, "in time %s", MouseText(timed_mouse).c_str());
            break;
          case platform::TimedRead::TimeOut:
            break;
        }
        WriteAt(1, probe_screen::DelayRow, 0x07, line);
        platform::ClearToEndOfLine();
      }
      if (ch == 'b') {
        platform::StartTone(440);
        platform::Delay(30);
        platform::StopTone();
      }
      std::snprintf(key, sizeof key, "%02X", ch);
    }
    ShowLastKey(count, key);
  }
}
