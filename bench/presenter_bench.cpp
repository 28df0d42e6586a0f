// What the terminal presenter sends for xterm-256color: a typical change (the highlight of the
// open Data Entry pull-down moving down one row) against a full repaint of the 80 x 25 screen,
// in time and in bytes per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "bench_program.h"
#include "helpbuild/help_file_writer.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/presenter.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "toolkit/help/help_locator.h"

namespace {

namespace virt = platform::virt;
namespace term = platform::terminal;

struct Screen {
  std::array<std::uint8_t, platform::CellMemorySize> cells{};
  platform::ScreenCursor cursor{};
};

// The program's screen while it waits after start-up, Esc, D and `downs` Down keys: the main
// screen with the Data Entry pull-down open.
Screen DataEntryScreen(int downs) {
  virt::Reset();
  toolkit::ResetToolkitGlobals();
  virt::PushText("\r\r\x1b" "D");
  for (int i = 0; i < downs; ++i) virt::PushExtended(platform::scan::Down);
  try {
    shell::RunStartUp();
    shell::RunMainLoop();
  } catch (const virt::KeysExhausted&) {
  }
  if (toolkit::HelpFile.descriptor >= 0) platform::CloseRecordFile(toolkit::HelpFile);
  Screen screen;
  std::memcpy(screen.cells.data(), platform::CellMemory(), platform::CellMemorySize);
  screen.cursor = platform::GetScreenCursor();
  return screen;
}

struct Fixture {
  term::TerminalCapabilities caps;
  Screen before, after;
  std::string why;
  bool loaded = false;

  Fixture() {
    loaded = term::LoadCapabilities("xterm-256color", caps, why);
    bench::ScratchDirectory scratch;
    helpbuild::WriteHelpFile("velkarn.hlp");
    before = DataEntryScreen(0);
    after = DataEntryScreen(1);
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

// Alternates between the two screens, so every frame moves the highlight by one row.
void BM_PresentHighlightMove(benchmark::State& state) {
  const Fixture& screens = Screens();
  if (!screens.loaded) {
    state.SkipWithError(screens.why.c_str());
    return;
  }
  term::Presenter presenter(screens.caps, term::PresenterOptions{});
  benchmark::DoNotOptimize(presenter.Frame(screens.before.cells.data(), screens.before.cursor));
  const term::PresenterStats start = presenter.Stats();
  bool at_after = false;
  for (auto _ : state) {
    const Screen& next = at_after ? screens.before : screens.after;
    at_after = !at_after;
    benchmark::DoNotOptimize(presenter.Frame(next.cells.data(), next.cursor));
  }
  ReportBytes(state, presenter, start);
}
BENCHMARK(BM_PresentHighlightMove);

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
