// Drives demoshell through a fixed session in an 80 x 25 pseudo-terminal and prints what each key
// costs: the bytes written in answer, next to those of a full repaint, the time from writing the
// key until the last byte of the update has been read back, and the program's peak memory.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/e2e/pty_session.h"
#include "tests/support/e2e/shell_session.h"

using namespace velkarn;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono_literals::operator""ms;

// An update is complete once the program has written nothing for this long.
constexpr auto Quiet = 100ms;

struct Update {
  std::size_t bytes = 0;
  double milliseconds = 0;  // from the key (or signal) to the last byte of the update
};

// Reads until `shown` holds, when given, and then until the program has been quiet for a while.
Update ReadUpdate(e2e::PtySession& session, Clock::time_point start,
                  const std::function<bool()>& shown = nullptr) {
  const std::size_t before = session.Output().size();
  std::size_t seen = before;
  Clock::time_point last = start;
  if (shown) {
    session.WaitFor(shown);
    seen = session.Output().size();
    last = Clock::now();
  }
  session.WaitFor(
      [&] {
        const Clock::time_point now = Clock::now();
        if (session.Output().size() != seen) {
          seen = session.Output().size();
          last = now;
        }
        return now - last >= Quiet;
      },
      e2e::Patience);
  return {seen - before, std::chrono::duration<double, std::milli>(last - start).count()};
}

Update SendKey(e2e::PtySession& session, std::string_view bytes,
               const std::function<bool()>& shown = nullptr) {
  const Clock::time_point start = Clock::now();
  session.Send(bytes);
  return ReadUpdate(session, start, shown);
}

// A full repaint: the presenter redraws every cell after a window-size signal. The kernel sends
// none for a resize to the same size, so the signal goes to the program directly.
Update ForceRepaint(e2e::PtySession& session) {
  const Clock::time_point start = Clock::now();
  kill(session.Pid(), SIGWINCH);
  return ReadUpdate(session, start);
}

long PeakResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

struct Key {
  std::string name;
  std::string bytes;
};

std::vector<Key> Script() {
  const Key down{"Down", "\x1b[B"}, up{"Up", "\x1b[A"}, right{"Right", "\x1b[C"},
      left{"Left", "\x1b[D"};
  std::vector<Key> keys;
  auto repeat = [&](const Key& key, int times) {
    for (int i = 0; i < times; ++i) keys.push_back(key);
  };
  repeat(down, 4);
  repeat(up, 4);
  keys.push_back(right);
  keys.push_back(down);
  keys.push_back(up);
  keys.push_back(right);
  repeat(down, 8);
  for (const char* text : {"I", "1", "2", "3"}) keys.push_back({text, text});
  keys.push_back({"Enter", "\r"});
  keys.push_back({"F1", "\x1bOP"});
  keys.push_back({"N", "N"});
  keys.push_back({"B", "B"});
  keys.push_back({"Esc", "\x1b"});
  keys.push_back(left);
  keys.push_back(left);
  keys.push_back({"Esc", "\x1b"});  // back to the bar, where Q chooses Quit
  return keys;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank =
      static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

bool IsArrow(const Key& key) {
  return key.name == "Down" || key.name == "Up" || key.name == "Right" || key.name == "Left";
}

// A lone Esc counts as the key only after the decoder's wait for a longer sequence.
bool IsLoneEsc(const Key& key) { return key.bytes == "\x1b"; }

}  // namespace

int main() {
  e2e::TempDirectory directory;
  if (e2e::ShellStatus(e2e::RunHelpbuild(directory.Path())) != 0) {
    std::fprintf(stderr, "helpbuild failed in %s\n", directory.Path().c_str());
    return 1;
  }
  e2e::Launch launch;
  launch.argv = {DEMOSHELL_PATH};
  launch.directory = directory.Path();
  e2e::PtySession session(launch);

  const Update startup = ReadUpdate(session, Clock::now());
  const Update report_enter = SendKey(session, "\r");
  const Update welcome_enter = SendKey(session, "\r");
  if (!session.ScreenContains("F1-Help")) {
    std::fprintf(stderr, "the main screen did not appear:\n%s", session.Dump().c_str());
    return 1;
  }

  std::printf("%-8s %8s %10s\n", "key", "bytes", "ms");
  std::vector<double> all_times, arrow_times, times_but_esc;
  std::vector<double> all_bytes, arrow_bytes;
  for (const Key& key : Script()) {
    const Update update = SendKey(session, key.bytes);
    std::printf("%-8s %8zu %10.3f\n", key.name.c_str(), update.bytes, update.milliseconds);
    all_times.push_back(update.milliseconds);
    all_bytes.push_back(static_cast<double>(update.bytes));
    if (!IsLoneEsc(key)) times_but_esc.push_back(update.milliseconds);
    if (IsArrow(key)) {
      arrow_times.push_back(update.milliseconds);
      arrow_bytes.push_back(static_cast<double>(update.bytes));
    }
  }
  const Update repaint = ForceRepaint(session);
  const long peak_kb = PeakResidentKilobytes(session.Pid());

  // Q on the bar beeps first and opens the question after the beep.
  const Update quit = SendKey(session, "Q", [&] { return session.ScreenContains("Quit?"); });
  const bool asked = session.ScreenContains("Quit?");
  const Update yes = SendKey(session, "Y");
  const std::optional<int> status = session.WaitForExit();
  std::printf("%-8s %8zu %10.3f\n", "Q", quit.bytes, quit.milliseconds);
  std::printf("%-8s %8zu %10.3f\n", "Y", yes.bytes, yes.milliseconds);

  std::printf("\n%-40s %12s\n", "measure", "value");
  std::printf("%-40s %12zu\n", "start-up bytes (report)", startup.bytes);
  std::printf("%-40s %12zu\n", "Enter on report: bytes (welcome)", report_enter.bytes);
  std::printf("%-40s %12zu\n", "Enter on welcome: bytes (main screen)", welcome_enter.bytes);
  std::printf("%-40s %12zu\n", "full repaint (SIGWINCH): bytes", repaint.bytes);
  std::printf("%-40s %12.3f\n", "full repaint: ms to last byte", repaint.milliseconds);
  std::printf("%-40s %12.0f\n", "per key bytes: median", Percentile(all_bytes, 0.5));
  std::printf("%-40s %12.0f\n", "per key bytes: max", Percentile(all_bytes, 1.0));
  std::printf("%-40s %12.0f\n", "arrow key bytes: median", Percentile(arrow_bytes, 0.5));
  std::printf("%-40s %12.0f\n", "arrow key bytes: max", Percentile(arrow_bytes, 1.0));
  std::printf("%-40s %12.3f\n", "key-to-screen ms: median", Percentile(all_times, 0.5));
  std::printf("%-40s %12.3f\n", "key-to-screen ms: p99", Percentile(all_times, 0.99));
  std::printf("%-40s %12.3f\n", "key-to-screen ms but lone Esc: median",
              Percentile(times_but_esc, 0.5));
  std::printf("%-40s %12.3f\n", "key-to-screen ms but lone Esc: p99",
              Percentile(times_but_esc, 0.99));
  std::printf("%-40s %12.3f\n", "arrow key-to-screen ms: median", Percentile(arrow_times, 0.5));
  std::printf("%-40s %12.3f\n", "arrow key-to-screen ms: p99", Percentile(arrow_times, 0.99));
  std::printf("%-40s %12ld\n", "demoshell peak resident (VmHWM) kB", peak_kb);
  std::printf("%-40s %12zu\n", "Q on the bar (beep, Quit? box): bytes", quit.bytes);
  std::printf("%-40s %12s\n", "Quit? box shown", asked ? "yes" : "no");
  std::printf("%-40s %12zu\n", "Y bytes (screen restored on exit)", yes.bytes);
  std::printf("%-40s %12s\n", "demoshell exit status",
              status ? std::to_string(e2e::ShellStatus(*status)).c_str() : "no");
  std::printf("\ngoals: highlight move < 100 bytes, key-to-screen median < 2 ms\n");
  if (!status) {
    std::fprintf(stderr, "demoshell did not end:\n%s", session.Dump().c_str());
    return 1;
  }
  return 0;
}
