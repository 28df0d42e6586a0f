#include "toolkit/screen/key_waits.h"

#include <cstdint>

#include "platform/keyboard.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/upper_case.h"

namespace toolkit {

namespace {

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Esc = 27;
constexpr std::uint8_t ExtendedKeyResult = 255;

void WaitForByte(std::uint8_t expected) {
  while (platform::ReadKey() != expected) BadBeep();
}

}  // namespace

void WaitForEnter() { WaitForByte(Enter); }

void WaitForEsc() { WaitForByte(Esc); }

void WaitForKeyInSet(KeySet keys, char& key) {
  for (;;) {
    std::uint8_t result = UpperCase(platform::ReadKey());
    if (keys.Contains(result)) {
      key = static_cast<char>(result);
      return;
    }
    if (result == 0) {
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

}  // namespace toolkit
