// Opening and closing the window the demonstration procedures run in.
#include <benchmark/benchmark.h>

#include "bench_program.h"
#include "toolkit/screen/popup_window.h"

using namespace velkarn;

namespace {

void BM_OpenCloseProcedureWindow(benchmark::State& state) {
  bench::DefineProgram();
  toolkit::PopupWindow& window = *shell::ProcedureWindow;
  for (auto _ : state) {
    toolkit::OpenWindow(window);
    toolkit::CloseWindow(window);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpenCloseProcedureWindow);

}  // namespace

BENCHMARK_MAIN();
