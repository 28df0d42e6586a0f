#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/backend.h"
#include "platform/base/error_report.h"
#include "platform/core/console.h"
#include "platform/text/cp437.h"
#include "platform/web/page_input.h"
#include "platform/web/web.h"

// The page's side of each call is Module.velkarnPage (web/page/backend_link.js).

// Their bodies are JavaScript, which clang-format would lay out as C++.
// clang-format off
EM_JS(void, PageSetGlyphs, (const std::uint32_t* table), {
  Module.velkarnPage.setGlyphs(HEAPU32.slice(table >> 2, (table >> 2) + 256));
});

EM_JS(void, PagePresent, (const std::uint8_t* cells, int cursor_x, int cursor_y, int cursor_visible,
                          int cursor_start, int cursor_end), {
  Module.velkarnPage.present(HEAPU8.subarray(cells, cells + 4000),
                             {x: cursor_x, y: cursor_y, visible: cursor_visible !== 0,
                              start: cursor_start, end: cursor_end});
});

// The next thing the page was given: 0 for nothing, the byte count of a key's bytes (written to
// buffer), or -1 for a mouse event (action, button, x, y, modifiers in buffer[0..4]).
EM_JS(int, PageNextInput, (std::uint8_t* buffer, int size), {
  return Module.velkarnPage.nextInput(HEAPU8, buffer, size);
});

// Ctrl+C given since the last call, wherever it waits among the page's items: 1 or 0.
EM_JS(int, PageTakeBreak, (), { return Module.velkarnPage.takeBreak() ? 1 : 0; });

// Until the page gives something, or (within_ms >= 0) that many milliseconds pass.
EM_ASYNC_JS(void, PageWaitForInput, (int within_ms), {
  await Module.velkarnPage.inputArrived(within_ms);
});

EM_ASYNC_JS(void, PageWait, (unsigned milliseconds), {
  await new Promise(resolve => setTimeout(resolve, milliseconds));
});

EM_JS(void, PageStartTone, (unsigned frequency_hz), { Module.velkarnPage.startTone(frequency_hz); });
EM_JS(void, PageStopTone, (), { Module.velkarnPage.stopTone(); });
EM_JS(int, PageMonochrome, (), { return Module.velkarnPage.monochrome ? 1 : 0; });

EM_JS(void, PageEnded, (int status, const char* report), {
  Module.velkarnPage.ended(status, UTF8ToString(report));
});

// Leaves the program suspended for good: the page drops it and offers a new start. (An exit
// would unwind through the page's event handling as an uncaught exception.)
EM_ASYNC_JS(void, PageHalt, (), { await new Promise(() => {}); });
// clang-format on

namespace velkarn::platform::web {
namespace {

constexpr int KeyBufferSize = 64;
// What the terminal rings its bell for, a typed character the screen cannot show, is the
// toolkit's bad beep on the page.
constexpr unsigned BadKeyToneHz = 200, BadKeyToneMs = 150;
// The status of a program ended by Ctrl+C, as on the terminal (128 + SIGINT).
constexpr int BreakStatus = 130;

class WebBackend final : public Backend {
 public:
  void Present() override {
    const ScreenCursor cursor = GetScreenCursor();
    const CursorShape shape = GetCursorShape();
    TakeChangedCells();  // the page compares each frame with the last one itself
    PagePresent(CellMemory(), cursor.x, cursor.y, cursor.visible ? 1 : 0, shape.start_line,
                shape.end_line);
  }

  bool KeyWaiting() override {
    TakePageInput();
    return input_.HasItem();
  }

  InputItem ReadInput() override {
    for (;;) {
      TakePageInput();
      if (input_.HasItem()) return input_.Pop();
      PageWaitForInput(-1);
    }
  }

  // The page's wait itself ends at the time limit: no polling between delays.
  std::optional<InputItem> ReadInputWithin(unsigned milliseconds) override {
    const std::uint64_t until = NowMs() + milliseconds;
    for (;;) {
      TakePageInput();
      if (input_.HasItem()) return input_.Pop();
      const std::uint64_t now = NowMs();
      if (now >= until) return std::nullopt;
      PageWaitForInput(static_cast<int>(std::min<std::uint64_t>(until - now, 60'000)));
    }
  }

  void StartTone(unsigned frequency_hz) override { PageStartTone(frequency_hz); }
  void StopTone() override { PageStopTone(); }
  // Keys given meanwhile wait with the page; Ctrl+C ends the program once the delay is over.
  void Delay(unsigned milliseconds) override {
    PageWait(milliseconds);
    EndOnBreak();
  }
  std::uint8_t VideoMode() override { return PageMonochrome() ? 7 : 3; }

  [[noreturn]] void Exit(int status) override {
    Present();
    End(status, "");
  }

  [[noreturn]] void Fail(ErrorCode code, std::string_view what) override {
    Present();
    End(ExitStatusOf(code), RunTimeErrorReport(code, what));
  }

 private:
  [[noreturn]] static void End(int status, const std::string& report) {
    std::fflush(nullptr);
    PageEnded(status, report.c_str());
    PageHalt();
    std::abort();  // the page never resumes a halted program
  }

  // Ctrl+C ends the program at once, even behind keys not yet read, unless the program takes
  // it as a key (a program on the page says so with SetCtrlCAsKey of web.h).
  void EndOnBreak() {
    if (PageTakeBreak() == 0 || CtrlCAsKey()) return;
    Present();
    End(BreakStatus, "");
  }

  // Takes what the page was given while the key queue has room, as the terminal's key reader
  // does; the rest waits with the page for the next read.
  void TakePageInput() {
    EndOnBreak();
    std::array<std::uint8_t, KeyBufferSize> buffer{};
    while (input_.HasRoom()) {
      const int got = PageNextInput(buffer.data(), KeyBufferSize);
      if (got == 0) break;
      if (got < 0) {
        input_.TakeMouse(MouseEvent{static_cast<MouseAction>(buffer[0]),
                                    static_cast<MouseButton>(buffer[1]), buffer[2], buffer[3],
                                    buffer[4]});
      } else {
        input_.TakeKeyBytes(std::string_view(reinterpret_cast<const char*>(buffer.data()),
                                             static_cast<std::size_t>(got)));
      }
    }
    if (input_.TakeRefusedCharacters() > 0) {
      PageStartTone(BadKeyToneHz);
      PageWait(BadKeyToneMs);
      PageStopTone();
    }
  }

  PageInput input_;
};

WebBackend backend;
bool ctrl_c_as_key = false;

}  // namespace

void SetCtrlCAsKey(bool as_key) { ctrl_c_as_key = as_key; }
bool CtrlCAsKey() { return ctrl_c_as_key; }

void StartWebBackend() {
  std::array<std::uint32_t, 256> glyphs{};
  for (unsigned code = 0; code < glyphs.size(); ++code) {
    glyphs[code] = static_cast<std::uint32_t>(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
  }
  PageSetGlyphs(glyphs.data());
  InstallBackend(backend);
}

}  // namespace velkarn::platform::web
