// Listing a large directory: the whole search against one that keeps the first 49 entries, as
// Get File shows them, and Get File itself. Besides the time, each run reports the most heap
// memory that one listing held at a time (peak_heap_bytes) and how many entries it looked up.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "bench_program.h"
#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"
#include "toolkit/input/file_picker.h"

using namespace velkarn;

namespace {

// Heap bytes in use, and the most of them since the last ResetPeak.
std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};

void ResetPeak() { heap_peak = heap_in_use.load(); }

// A directory of `count` empty files, made once per count and removed at exit.
const std::string& DirectoryOf(std::int64_t count) {
  static std::map<std::int64_t, std::string> made;
  if (made.empty()) {
    std::atexit([] {
      for (const auto& [count, directory] : made) std::filesystem::remove_all(directory);
    });
  }
  auto [place, fresh] = made.try_emplace(count);
  if (!fresh) return place->second;
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() /
      ("directory-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
  std::filesystem::create_directories(directory);
  for (std::int64_t i = 0; i < count; ++i) {
    // Names made out of order, so the listing order is not the order of making.
    char name[32];
    std::snprintf(name, sizeof name, "F%07lld.TXT", static_cast<long long>((i * 7919) % count));
    std::ofstream(directory / name);
  }
  place->second = directory.string();
  return place->second;
}

void Search(benchmark::State& state, std::size_t most) {
  const std::string pattern = DirectoryOf(state.range(0)) + "/*.*";
  std::size_t peak = 0;
  std::uint64_t looked_up = 0;
  for (auto _ : state) {
    const std::size_t in_use_before = heap_in_use;
    const std::uint64_t described_before = platform::EntriesDescribed();
    ResetPeak();
    platform::SearchRec rec;
    platform::ErrorCode code = platform::FindFirst(pattern, platform::faAnyFile, rec, most);
    for (std::size_t taken = 0;
         code == platform::ErrorCode::None && taken < toolkit::MostListedNames; ++taken) {
      benchmark::DoNotOptimize(rec.Name);
      code = platform::FindNext(rec);
    }
    peak = std::max(peak, heap_peak - in_use_before);
    looked_up = platform::EntriesDescribed() - described_before;
  }
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["entries_looked_up"] = static_cast<double>(looked_up);
}

void BM_SearchEveryEntryTakeFortyNine(benchmark::State& state) {
  Search(state, platform::EveryEntry);
}
BENCHMARK(BM_SearchEveryEntryTakeFortyNine)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SearchFortyNine(benchmark::State& state) {
  Search(state, static_cast<std::size_t>(toolkit::MostListedNames));
}
BENCHMARK(BM_SearchFortyNine)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Get File from its list opening to Esc.
void BM_PickFile(benchmark::State& state) {
  const std::string directory = DirectoryOf(state.range(0));
  bench::DefineProgram();
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t in_use_before = heap_in_use;
    ResetPeak();
    platform::virt::PushText("\x1b");
    toolkit::String<12> name;
    std::uint8_t result = 0;
    toolkit::PickFile(name, "*.*", directory, result);
    peak = std::max(peak, heap_peak - in_use_before);
  }
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_PickFile)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting replacements of the global allocation functions, for the heap figures above.
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = heap_in_use += ::malloc_usable_size(block);
  std::size_t peak = heap_peak;
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  heap_in_use -= ::malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

BENCHMARK_MAIN();
