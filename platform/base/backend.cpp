#include "platform/base/backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/base/error_report.h"

namespace velkarn::platform {
namespace {

// Stands in until a program installs its back end: there is no screen and no keyboard, so
// anything that needs one ends the program with a report.
class NoBackend final : public Backend {
 public:
  void Present() override {}
  bool KeyWaiting() override { return false; }
  InputItem ReadInput() override {
    Fail(ErrorCode::DiskReadError, "no console to read a key from");
  }
  // The inherited version would poll until the time is up and return nothing; this one fails at
  // once, as ReadInput does.
  std::optional<InputItem> ReadInputWithin(unsigned) override { return ReadInput(); }
  void StartTone(unsigned) override {}
  void StopTone() override {}
  void Delay(unsigned) override {}
  std::uint8_t VideoMode() override { return 3; }
  [[noreturn]] void Exit(int status) override { std::exit(status); }
  [[noreturn]] void Fail(ErrorCode code, std::string_view what) override {
    std::fputs(RunTimeErrorReport(code, what).c_str(), stderr);
    std::exit(ExitStatusOf(code));
  }
};

NoBackend no_backend;
// Not owned: an installed back end has to outlive its use through CurrentBackend.
Backend* current = &no_backend;

}  // namespace

std::uint64_t Backend::NowMs() {
  // Counted from the clock's own epoch, so only differences between two readings mean anything.
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

std::optional<InputItem> Backend::ReadInputWithin(unsigned milliseconds) {
  constexpr unsigned Step = 10;
  // For 25 ms the delays are 10, 10 and 5, with a last look for input before giving up. With 0 it
  // looks once and does not wait.
  for (unsigned waited = 0; !KeyWaiting(); waited += Step) {
    if (waited >= milliseconds) return std::nullopt;
    Delay(milliseconds - waited < Step ? milliseconds - waited : Step);
  }
  return ReadInput();
}

void InstallBackend(Backend& backend) { current = &backend; }
Backend& CurrentBackend() { return *current; }

}  // namespace velkarn::platform
