/*
 * Waits for particular keys, typed or clicked by name on the screen. ReadKeyOrClickedName merges
 * both sources into one byte, and the waiting functions loop on it, beeping at bytes they cannot
 * use.
 */
#include "toolkit/screen/key_waits.h"

#include <cstdint>
#include <optional>

#include "platform/core/keyboard.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/screen_labels.h"
#include "toolkit/screen/upper_case.h"

namespace velkarn::toolkit {

namespace {

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Esc = 27;
constexpr std::uint8_t ExtendedKeyResult = 255;

// The next key byte read, or the key of the set whose name a click hits on the screen; other
// mouse events are passed over without a sound.
std::uint8_t ReadKeyOrClickedName(KeySet keys) {
  for (;;) {
    std::uint8_t byte = 0;
    platform::MouseEvent event;
    if (!platform::ReadKeyOrMouse(byte, event)) {
      // A key press drops any mouse press still remembered, so it cannot become part of a later
      // gesture.
      ForgetMousePress();
      return byte;
    }
    const std::optional<MouseGesture> gesture = TakeMouseEvent(event);
    if (!gesture.has_value()) continue;
    // Codes 0 and 255 are left out because WaitForKeyInSet uses them for extended keys.
    for (int key = 1; key < 255; ++key) {
      const auto candidate = static_cast<std::uint8_t>(key);
      if (keys.Contains(candidate) && ClickOnKeyName(*gesture, candidate)) {
        return candidate;
      }
    }
  }
}

void WaitForByte(std::uint8_t expected) {
  while (ReadKeyOrClickedName(KeySet{expected}) != expected) BadBeep();
}

}  // namespace

void WaitForEnter() { WaitForByte(Enter); }

void WaitForEsc() { WaitForByte(Esc); }

void WaitForKeyInSet(KeySet keys, char& key) {
  for (;;) {
    // Bytes are upper-cased before the test, so the set must list its letters in upper case.
    std::uint8_t result = UpperCase(ReadKeyOrClickedName(keys));
    if (keys.Contains(result)) {
      key = static_cast<char>(result);
      return;
    }
    if (result == 0) {
      // Takes the scan code out of the queue, or the next round would read it as a key.
      platform::ReadKey();
      result = ExtendedKeyResult;
    }
    BadBeep();
    if (keys.Contains(result)) {
      key = static_cast<char>(result);
      return;
    }
  }
}

}  // namespace velkarn::toolkit
