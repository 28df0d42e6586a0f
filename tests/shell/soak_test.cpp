// Seeded random keys driven through the whole program, restarted after every confirmed Quit.
// Between two passes of the main loop, where the menu bar is about to wait for its key, every
// pull-down, list and box must have been put back: rows 2 to 24 bare, row 25 the status line.
// At every key read the program must be in its start directory.
//
// SOAK_KEYS (total keys, default 20000), SOAK_SEEDS (default 5) and SOAK_FIRST_SEED (default 1)
// choose the run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/base/backend.h"
#include "platform/core/keyboard.h"
#include "platform/files/files.h"
#include "platform/virtual/watching_backend.h"
#include "scenario_driver.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::shell_test {
namespace {

using platform::PcKey;
namespace scan = platform::scan;

struct WeightedKey {
  PcKey key;
  unsigned weight;
};

// Heavy on the keys that make the program travel: Enter, Esc, arrows and the hot letters of
// the bar, the pull-downs and the confirm box.
std::vector<WeightedKey> KeyTable() {
  std::vector<WeightedKey> table;
  auto ext = [&](std::uint8_t code, unsigned weight) {
    table.push_back({platform::ExtendedKey(code), weight});
  };
  auto chars = [&](std::string_view text, unsigned weight) {
    for (char ch : text) {
      table.push_back({platform::CharKey(static_cast<std::uint8_t>(ch)), weight});
    }
  };
  chars("\r", 40);
  chars("\x1b", 22);
  ext(scan::Up, 12);
  ext(scan::Down, 14);
  ext(scan::Left, 10);
  ext(scan::Right, 10);
  for (std::uint8_t code : {scan::Home, scan::End, scan::PgUp, scan::PgDn, scan::Ins, scan::Del})
    ext(code, 3);
  chars("\b", 4);
  ext(scan::F1, 3);
  ext(scan::F10, 4);
  chars("EFDQ", 6);           // the bar
  chars("USGBTRVILAPWY", 3);  // pull-downs and the confirm box
  chars("N", 2);
  chars("efdqusgbyxzhjkmoc", 1);
  chars("0123456789", 1);
  chars(".-+*/ ,:;!?", 1);
  return table;
}

std::vector<PcKey> RandomKeys(std::uint32_t seed, std::size_t count) {
  const std::vector<WeightedKey> table = KeyTable();
  std::vector<unsigned> weights;
  for (const WeightedKey& entry : table) weights.push_back(entry.weight);
  std::mt19937 engine(seed);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::vector<PcKey> keys;
  keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) keys.push_back(table[pick(engine)].key);
  return keys;
}

std::size_t EnvironmentCount(const char* name, std::size_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

// Where the program broke an invariant, and how.
struct SoakViolation {
  std::string what;
};

// Passes everything on and, at every key read, insists the program is in its start directory
// (a File Path edit may enter another one, but returns before the next key).
class DirectoryGuard : public platform::virt::WatchingBackend {
 public:
  explicit DirectoryGuard(std::string start_directory) : start_(std::move(start_directory)) {}

 private:
  void BeforeKeyRead() override {
    const std::string now = platform::CurrentDirectory();
    if (now != start_) throw SoakViolation{"waits for a key in directory " + now};
  }

  std::string start_;
};

// What is wrong with the screen the menu bar is about to read on, or empty.
std::string MainScreenFault() {
  const Snapshot screen = Snapshot::Take();
  const std::uint8_t bare = Attribute(toolkit::ScreenForeColor, toolkit::ScreenBackColor);
  for (int y = 2; y < platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      if (screen.Char(x, y) != ' ' || screen.Attr(x, y) != bare) {
        return "row " + std::to_string(y) + " column " + std::to_string(x) + " is not bare:\n" +
               virt::ScreenText();
      }
    }
  }
  std::string status(shell::StatusLineText);
  status.resize(platform::ScreenColumns, ' ');
  const std::uint8_t status_attr = Attribute(toolkit::StatusForeColor, toolkit::StatusBackColor);
  if (screen.Text(platform::ScreenRows) != status ||
      !screen.AllAttr(platform::ScreenRows, 1, platform::ScreenColumns, status_attr)) {
    return "row 25 is not the status line:\n" + virt::ScreenText();
  }
  return {};
}

class SoakTest : public ScenarioTest {
 protected:
  struct RunEnd {
    std::size_t keys_used = 0;
    bool quit = false;  // a confirmed Quit
    std::optional<std::string> failure;
  };

  // One run of the program from start-up on `keys`, checking before every pass of the main loop.
  RunEnd RunOnce(const std::vector<PcKey>& keys, std::uint8_t video_mode) {
    recorder_.reset();  // a snapshot at every key read is more than a long soak needs
    virt::SetVideoMode(video_mode);
    for (const PcKey& key : keys) virt::PushKey(key);
    RunEnd end;
    {
      DirectoryGuard guard(start_directory_);
      try {
        shell::RunStartUp();
        for (;;) {
          if (std::string fault = MainScreenFault(); !fault.empty()) throw SoakViolation{fault};
          shell::RunMainLoopPass();
        }
      } catch (const virt::ProcessEnded& ended) {
        if (ended.runtime_error || ended.status != 0) {
          end.failure = "the program ended with status " + std::to_string(ended.status) +
                        (ended.runtime_error ? " (run-time error: " + ended.message + ")" : "");
        } else {
          end.quit = true;
        }
      } catch (const virt::KeysExhausted&) {
      } catch (const SoakViolation& violation) {
        end.failure = violation.what;
      }
    }
    end.keys_used = keys.size() - virt::KeysLeft();
    return end;
  }
};

TEST_F(SoakTest, RandomKeysKeepTheMainScreenWholeAndEndOnlyThroughQuit) {
  const std::size_t total_keys = EnvironmentCount("SOAK_KEYS", 20000);
  const std::size_t seeds = std::max<std::size_t>(1, EnvironmentCount("SOAK_SEEDS", 5));
  const std::size_t first_seed = EnvironmentCount("SOAK_FIRST_SEED", 1);
  // A run that goes on this long without Quit ends with the script and starts again.
  constexpr std::size_t MaxKeysPerRun = 3000;

  std::size_t restarts = 0;
  std::size_t quits = 0;
  for (std::size_t s = 0; s < seeds; ++s) {
    const auto seed = static_cast<std::uint32_t>(first_seed + s);
    const std::uint8_t video_mode = seed % 2 == 0 ? MonochromeDisplay : ColourDisplay;
    const std::vector<PcKey> keys = RandomKeys(seed, total_keys / seeds);
    std::size_t position = 0;
    while (position < keys.size()) {
      const std::size_t length = std::min(MaxKeysPerRun, keys.size() - position);
      const auto first = keys.begin() + static_cast<std::ptrdiff_t>(position);
      const std::vector<PcKey> run_keys(first, first + static_cast<std::ptrdiff_t>(length));
      const RunEnd end = RunOnce(run_keys, video_mode);
      if (end.failure) {
        FAIL() << "seed " << seed << ", after key " << position + end.keys_used
               << " (run started at key " << position << ", display mode "
               << static_cast<int>(video_mode) << "): " << *end.failure << "\nkeys of this run: "
               << test_support::KeyScript(std::span(run_keys).first(end.keys_used));
      }
      // A run that used no key could never move on.
      ASSERT_GT(end.keys_used, 0u) << "seed " << seed << " at key " << position;
      position += end.keys_used;
      quits += end.quit ? 1 : 0;
      ++restarts;
      Restart();
    }
  }
  RecordProperty("restarts", static_cast<int>(restarts));
  RecordProperty("quits", static_cast<int>(quits));
  std::printf("soak: %zu keys over %zu seeds, %zu runs, %zu confirmed quits\n", total_keys, seeds,
              restarts, quits);
}

}  // namespace
}  // namespace velkarn::shell_test
