// Copying a 72 x 15 rectangle of the screen's cells to a buffer and back.
#include <benchmark/benchmark.h>

#include "bench_program.h"
#include "toolkit/screen/screen_buffer.h"

using namespace velkarn;

namespace {

constexpr std::uint8_t X1 = 5, Y1 = 6, X2 = 76, Y2 = 20;  // 72 columns, 15 rows
// Two bytes for each cell, so 2160 in all. The 72 and 15 repeat the inclusive corners above (76 -
// 5 + 1 and 20 - 6 + 1) and have to change with them.
constexpr std::size_t AreaBytes = 2 * 72 * 15;

void BM_SaveScreenArea(benchmark::State& state) {
  bench::DefineProgram();
  const toolkit::ScreenBuffer buffer = toolkit::NewScreenBuffer(AreaBytes);
  for (auto _ : state) {
    toolkit::SaveScreenArea(X1, Y1, X2, Y2, buffer);
    // Makes the compiler assume the copied bytes are read, so it cannot drop the stores.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * AreaBytes));
}
BENCHMARK(BM_SaveScreenArea);

void BM_RestoreScreenArea(benchmark::State& state) {
  bench::DefineProgram();
  const toolkit::ScreenBuffer buffer = toolkit::NewScreenBuffer(AreaBytes);
  // Filled once, outside the timing, so the loop writes back the cells the screen had at the
  // start.
  toolkit::SaveScreenArea(X1, Y1, X2, Y2, buffer);
  for (auto _ : state) {
    toolkit::RestoreScreenArea(X1, Y1, X2, Y2, buffer);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * AreaBytes));
}
BENCHMARK(BM_RestoreScreenArea);

}  // namespace

BENCHMARK_MAIN();
