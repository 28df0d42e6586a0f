// The Data Entry pull-down: one Down key through RunPullDown (read, decode, move the highlight),
// and drawing the values beside its items.
#include <benchmark/benchmark.h>

#include "bench_program.h"
#include "platform/core/keyboard.h"
#include "toolkit/menus/data_entry.h"
#include "toolkit/menus/pull_down_menu.h"

using namespace velkarn;

namespace {

// Each run takes Down, which moves the highlight one row (wrapping at the last item), and Esc,
// which leaves the menu open with the highlight where it is.
void BM_PullDownDownKey(benchmark::State& state) {
  bench::DefineProgram();
  toolkit::PullDownMenu& menu = *shell::DataEntryMenu;
  toolkit::OpenPullDown(menu);
  for (auto _ : state) {
    platform::virt::PushExtended(platform::scan::Down);
    platform::virt::PushText("\x1b");
    benchmark::DoNotOptimize(toolkit::RunPullDown(menu));
  }
  toolkit::ClosePullDown(menu);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PullDownDownKey);

void BM_DrawEntryValues(benchmark::State& state) {
  bench::DefineProgram();
  toolkit::PullDownMenu& menu = *shell::DataEntryMenu;
  toolkit::OpenPullDown(menu);
  for (auto _ : state) {
    toolkit::DrawEntryValues(menu);
    benchmark::ClobberMemory();
  }
  toolkit::ClosePullDown(menu);
}
BENCHMARK(BM_DrawEntryValues);

}  // namespace

BENCHMARK_MAIN();
