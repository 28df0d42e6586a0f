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

/// The narrow interface a back end implements: it presents the console's cells, gives keys and
/// mouse events, sounds tones, waits, tells the display kind and ends the process. The platform's
/// calls go to the one installed (InstallBackend).
class Backend {
 public:
  virtual ~Backend() = default;  ///< the platform never destroys the back end installed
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
  /// Starts a tone of `frequency_hz`, ending one still sounding; it lasts until StopTone.
  virtual void StartTone(unsigned frequency_hz) = 0;
  /// Ends the tone sounding, if any.
  virtual void StopTone() = 0;
  /// Waits `milliseconds` (a tone goes on sounding meanwhile).
  virtual void Delay(unsigned milliseconds) = 0;
  /// 7 for a monochrome display, 3 for colour.
  virtual std::uint8_t VideoMode() = 0;
  /// Milliseconds of a clock that never goes back: the system's monotonic clock unless the back
  /// end keeps a clock of its own (the virtual one's fake clock).
  virtual std::uint64_t NowMs();
  /// End the process; the terminal is given back first. A run-time error ends it with the
  /// code's exit status (ExitStatusOf).
  [[noreturn]] virtual void Exit(int status) = 0;
  /// Ends the process with a run-time error of `code`: its report ("Runtime error N" and `what`)
  /// and exit status ExitStatusOf(code), the terminal given back first.
  [[noreturn]] virtual void Fail(ErrorCode code, std::string_view what) = 0;
};

/// Until a program installs a back end, every call that needs one is a run-time error.
void InstallBackend(Backend& backend);
/// The back end installed; before InstallBackend, a stand-in with no screen or keyboard (on
/// which reading a key is a run-time error).
Backend& CurrentBackend();

/// @}

}  // namespace velkarn::platform
