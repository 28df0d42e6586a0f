#include "platform/core/keyboard.h"

#include <optional>

#include "platform/base/backend.h"

namespace velkarn::platform {
namespace {
std::optional<std::uint8_t> owed_scan_code;
}

bool ReadKeyOrMouse(std::uint8_t& key, MouseEvent& mouse) {
  if (owed_scan_code) {
    key = *owed_scan_code;
    owed_scan_code.reset();
    return false;
  }
  Backend& backend = CurrentBackend();
  if (!backend.KeyWaiting()) backend.Present();
  const InputItem item = backend.ReadInput();
  if (item.is_mouse) {
    mouse = item.mouse;
    return true;
  }
  if (item.key.ch != 0) {
    key = item.key.ch;
  } else {
    owed_scan_code = item.key.scan;
    key = 0;
  }
  return false;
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
