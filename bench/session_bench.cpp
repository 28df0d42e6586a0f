// A whole scripted session of the demonstration program on the virtual back end: start-up,
// every pull-down, an edit, help, and Quit, measured in keys per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "bench_program.h"
#include "helpbuild/help_file_writer.h"
#include "platform/core/keyboard.h"
#include "shell/app_variables.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tests/support/fresh_start.h"
#include "toolkit/help/help_locator.h"

using namespace velkarn;

namespace {

namespace virt = platform::virt;
namespace scan = platform::scan;

// A 0 byte is followed by the scan code of an extended key.
std::string SessionKeys() {
  const auto extended = [](std::uint8_t code) { return std::string(1, '\0') + char(code); };
  return std::string("\r\r")  // past the report and the welcome window
         + extended(scan::Down) + extended(scan::Down) + "\x1b"        // Execute
         + "F" + extended(scan::Down) + "\x1b"                         // File Select
         + "D" + extended(scan::Down) + "I" + "\b\b\b\b\b\b" + "42\r"  // Data Entry: Int Var
         + extended(scan::F1) + "\x1b"  // help on the Data Entry pull-down
         + "\x1b"
           "QY";  // Quit, confirmed
}

std::size_t QueueKeys(const std::string& keys) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < keys.size(); ++i, ++count) {
    if (keys[i] == '\0') {
      virt::PushExtended(static_cast<std::uint8_t>(keys[++i]));
    } else {
      virt::PushText(keys.substr(i, 1));
    }
  }
  return count;
}

// Runs one session; true when the program stored the edit and quit normally with every key read.
bool RunSession(const std::string& keys, std::size_t& key_count) {
  test_support::FreshProcess(3);
  shell::IntVar = 0;
  key_count = QueueKeys(keys);
  bool quit = false;
  try {
    shell::RunStartUp();
    shell::RunMainLoop();
  } catch (const virt::ProcessEnded& ended) {
    quit = ended.status == 0 && !ended.runtime_error;
  } catch (const virt::KeysExhausted&) {
  }
  if (toolkit::HelpFile.descriptor >= 0) platform::CloseRecordFile(toolkit::HelpFile);
  return quit && virt::KeysLeft() == 0 && shell::IntVar == 42;
}

void BM_ScriptedSession(benchmark::State& state) {
  bench::ScratchDirectory scratch;
  helpbuild::WriteHelpFile("velkarn.hlp");
  const std::string keys = SessionKeys();
  std::size_t key_count = 0;
  if (!RunSession(keys, key_count)) {
    state.SkipWithError("the scripted session did not store the edit and end in a confirmed Quit");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunSession(keys, key_count));
  }
  state.counters["keys"] = benchmark::Counter(static_cast<double>(state.iterations() * key_count),
                                              benchmark::Counter::kIsRate);
  state.counters["keys_per_session"] = static_cast<double>(key_count);
}
BENCHMARK(BM_ScriptedSession);

}  // namespace

BENCHMARK_MAIN();
