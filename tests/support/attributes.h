// Cell attributes as the console holds them: bits 0-3 the foreground, 4-6 the background,
// 7 blink.
#pragma once

#include <cstdint>

namespace velkarn::test_support {

constexpr std::uint8_t Attribute(std::uint8_t fore, std::uint8_t back, bool blink = false) {
  return static_cast<std::uint8_t>((blink ? 0x80 : 0) | (back & 7) << 4 | (fore & 15));
}

}  // namespace velkarn::test_support
