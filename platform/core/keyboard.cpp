/*
 * Splits the back end's keys into the one or two bytes that BIOS-style reads return. All reads go
 * through ReadItem and share owed_scan_code, so the second byte of an extended key goes to
 * whichever reader is called next.
 */
#include "platform/core/keyboard.h"

#include <optional>

#include "platform/base/backend.h"

namespace velkarn::platform {
namespace {
std::optional<std::uint8_t> owed_scan_code;

// Reads one item, for at most `limit` when one is given.
TimedRead ReadItem(std::optional<unsigned> limit, std::uint8_t& key, MouseEvent& mouse) {
  if (owed_scan_code) {
    key = *owed_scan_code;
    owed_scan_code.reset();
    return TimedRead::Key;
  }
  Backend& backend = CurrentBackend();
  // Must come before the read below, which may block while an outdated screen is showing.
  if (!backend.KeyWaiting()) backend.Present();
  const std::optional<InputItem> item =
      limit ? backend.ReadInputWithin(*limit) : std::optional<InputItem>(backend.ReadInput());
  if (!item) return TimedRead::TimeOut;
  if (item->is_mouse) {
    mouse = item->mouse;
    return TimedRead::Mouse;
  }
  if (item->key.ch != 0) {
    key = item->key.ch;
  } else {
    // Ctrl+@ (character 0, scan code 3) gives 0 now and 3 on the next read.
    owed_scan_code = item->key.scan;
    key = 0;
  }
  return TimedRead::Key;
}

}  // namespace

bool ReadKeyOrMouse(std::uint8_t& key, MouseEvent& mouse) {
  return ReadItem(std::nullopt, key, mouse) == TimedRead::Mouse;
}

TimedRead ReadKeyOrMouseWithin(unsigned milliseconds, std::uint8_t& key, MouseEvent& mouse) {
  return ReadItem(milliseconds, key, mouse);
}

std::uint8_t ReadKey() {
  std::uint8_t key = 0;
  MouseEvent mouse;
  while (ReadKeyOrMouse(key, mouse)) {
  }
  return key;
}

void ResetKeyboard() { owed_scan_code.reset(); }

}  // namespace velkarn::platform
