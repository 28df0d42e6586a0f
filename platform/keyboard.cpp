/*
 * Hands out keys one byte at a time: a key without a character gives 0 first, and its scan code
 * waits for the next ReadKey.
 */
#include "platform/keyboard.h"

#include <optional>

#include "platform/backend.h"

namespace platform {
namespace {
std::optional<std::uint8_t> owed_scan_code;
}

std::uint8_t ReadKey() {
  if (owed_scan_code) {
    std::uint8_t scan = *owed_scan_code;
    owed_scan_code.reset();
    return scan;
  }
  Backend& backend = CurrentBackend();
  if (!backend.KeyWaiting()) backend.Present();
  PcKey key = backend.ReadKey();
  if (key.ch != 0) return key.ch;
  owed_scan_code = key.scan;
  return 0;
}

// Forgets a scan code still owed, so the next ReadKey starts with a new key.
void ResetKeyboard() { owed_scan_code.reset(); }

}  // namespace platform
