/// \file
/// The narrow interface between the platform and whatever shows the cells and gives the keys:
/// the real terminal, or the virtual back end of the tests. Programs install one at start.
/// \ingroup base
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "velkarn/platform/base/error_code.h"
#include "velkarn/platform/base/pc_key.h"

namespace velkarn::platform {
/// \addtogroup base
/// @{

class Backend {
 public:
  virtual ~Backend() = default;
  /// Brings the cell memory and the cursor onto the screen; called where the program would
  /// block: at a key read that finds no key waiting, and before every tone and delay.
  virtual void Present() = 0;
  /// Whether a read would find a key or a mouse event without waiting (what the terminal has sent
  /// so far is taken in first, without waiting for more).
  virtual bool KeyWaiting() = 0;
  /// Blocks until a key or a mouse event comes.
  virtual InputItem ReadInput() = 0;
  /// The same, for at most `milliseconds`: nothing when they pass with no key or mouse event.
  /// By default it looks between delays of at most 10 ms.
  virtual std::optional<InputItem> ReadInputWithin(unsigned milliseconds);
  virtual void StartTone(unsigned frequency_hz) = 0;
  virtual void StopTone() = 0;
  virtual void Delay(unsigned milliseconds) = 0;
  /// 7 for a monochrome display, 3 for colour.
  virtual std::uint8_t VideoMode() = 0;
  /// Milliseconds of a clock that never goes back: the system's monotonic clock unless the back
  /// end keeps a clock of its own (the virtual one's fake clock).
  virtual std::uint64_t NowMs();
  /// End the process; the terminal is given back first. A run-time error ends it with the
  /// code's exit status (ExitStatusOf).
  [[noreturn]] virtual void Exit(int status) = 0;
  [[noreturn]] virtual void Fail(ErrorCode code, std::string_view what) = 0;
};

/// Until a program installs a back end, every call that needs one is a run-time error.
void InstallBackend(Backend& backend);
Backend& CurrentBackend();

/// @}

}  // namespace velkarn::platform
