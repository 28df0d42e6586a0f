// What the terminal presenter sends for xterm-256color, and how long it takes: a typical change
// (the highlight of the open Data Entry pull-down moving down one row) and a one-row change,
// each looking only at the cells the console marked and, for comparison, at every cell; against
// a full repaint of the 80 x 25 screen. In time and in bytes per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench_program.h"
#include "helpbuild/help_file_writer.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/presenter.h"
#include "platform/virtual/watching_backend.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tests/support/fresh_start.h"
#include "toolkit/help/help_locator.h"

using namespace velkarn;

namespace {

namespace virt = platform::virt;
namespace term = platform::terminal;

struct Screen {
  std::array<std::uint8_t, platform::CellMemorySize> cells{};
  platform::ScreenCursor cursor{};
  // The cells the console marked since the screen before.
  platform::ChangedCells changed{};

  static Screen Take() {
    Screen screen;
    std::memcpy(screen.cells.data(), platform::CellMemory(), platform::CellMemorySize);
    screen.cursor = platform::GetScreenCursor();
    screen.changed = platform::TakeChangedCells();
    return screen;
  }
};

// The screen at every key read of the program.
class ScreenAtEachRead : public virt::WatchingBackend {
 public:
  std::vector<Screen> screens;

 private:
  void BeforeKeyRead() override { screens.push_back(Screen::Take()); }
};

// The program's screens after start-up, Esc and D (the main screen with the Data Entry
// pull-down open) and after one Down more.
std::vector<Screen> DataEntryScreens() {
  test_support::FreshProcess(3);
  virt::PushText("\r\r\x1b"
                 "D");
  virt::PushExtended(platform::scan::Down);
  ScreenAtEachRead recorder;
  try {
    shell::RunStartUp();
    shell::RunMainLoop();
  } catch (const virt::KeysExhausted&) {
  }
  if (toolkit::HelpFile.descriptor >= 0) platform::CloseRecordFile(toolkit::HelpFile);
  const std::size_t count = recorder.screens.size();
  return {recorder.screens[count - 2], recorder.screens[count - 1]};
}

// `from` with one row written over through the console, as a status line or a field is.
Screen WithOneRowWritten(const Screen& from) {
  std::memcpy(platform::CellMemory(), from.cells.data(), platform::CellMemorySize);
  platform::TakeChangedCells();
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::MoveCursor(20, 12);
  platform::CurrentColor = 0x1E;
  platform::WriteText("one row written over: 40 cells");
  Screen screen = Screen::Take();
  screen.cursor = from.cursor;
  return screen;
}

struct Fixture {
  term::TerminalCapabilities caps;
  Screen before, after, row_written;
  std::string why;
  bool loaded = false;

  Fixture() {
    loaded = term::LoadCapabilities("xterm-256color", caps, why);
    bench::ScratchDirectory scratch;
    helpbuild::WriteHelpFile("velkarn.hlp");
    const std::vector<Screen> screens = DataEntryScreens();
    before = screens[0];
    after = screens[1];
    row_written = WithOneRowWritten(before);
  }
};

const Fixture& Screens() {
  static const Fixture fixture;
  return fixture;
}

void ReportBytes(benchmark::State& state, const term::Presenter& presenter,
                 const term::PresenterStats& start) {
  const term::PresenterStats& end = presenter.Stats();
  const double frames = static_cast<double>(state.iterations());
  state.counters["bytes_per_frame"] =
      static_cast<double>(end.bytes_written - start.bytes_written) / frames;
  state.counters["cells_per_frame"] =
      static_cast<double>(end.cells_changed - start.cells_changed) / frames;
  state.SetBytesProcessed(static_cast<std::int64_t>(end.bytes_written - start.bytes_written));
}

// Alternates between two screens, so every frame makes the same change one way or the other.
// The cells that differ are the same both ways, so the marks of the change serve both.
void PresentAlternating(benchmark::State& state, const Screen& from, const Screen& to,
                        bool tracked) {
  const Fixture& screens = Screens();
  if (!screens.loaded) {
    state.SkipWithError(screens.why.c_str());
    return;
  }
  term::Presenter presenter(screens.caps, term::PresenterOptions{});
  benchmark::DoNotOptimize(presenter.Frame(from.cells.data(), from.cursor));
  const term::PresenterStats start = presenter.Stats();
  bool at_to = false;
  for (auto _ : state) {
    const Screen& next = at_to ? from : to;
    at_to = !at_to;
    if (tracked) {
      benchmark::DoNotOptimize(presenter.Frame(next.cells.data(), next.cursor, to.changed));
    } else {
      benchmark::DoNotOptimize(presenter.Frame(next.cells.data(), next.cursor));
    }
  }
  ReportBytes(state, presenter, start);
}

void BM_PresentHighlightMove(benchmark::State& state) {
  PresentAlternating(state, Screens().before, Screens().after, true);
}
BENCHMARK(BM_PresentHighlightMove);

void BM_PresentHighlightMoveComparingAll(benchmark::State& state) {
  PresentAlternating(state, Screens().before, Screens().after, false);
}
BENCHMARK(BM_PresentHighlightMoveComparingAll);

void BM_PresentOneRowChange(benchmark::State& state) {
  PresentAlternating(state, Screens().before, Screens().row_written, true);
}
BENCHMARK(BM_PresentOneRowChange);

void BM_PresentOneRowChangeComparingAll(benchmark::State& state) {
  PresentAlternating(state, Screens().before, Screens().row_written, false);
}
BENCHMARK(BM_PresentOneRowChangeComparingAll);

void BM_PresentFullRepaint(benchmark::State& state) {
  const Fixture& screens = Screens();
  if (!screens.loaded) {
    state.SkipWithError(screens.why.c_str());
    return;
  }
  term::Presenter presenter(screens.caps, term::PresenterOptions{});
  const term::PresenterStats start = presenter.Stats();
  for (auto _ : state) {
    presenter.Invalidate();
    benchmark::DoNotOptimize(presenter.Frame(screens.before.cells.data(), screens.before.cursor));
  }
  ReportBytes(state, presenter, start);
}
BENCHMARK(BM_PresentFullRepaint);

}  // namespace

BENCHMARK_MAIN();
