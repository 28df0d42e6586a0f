// Upper-casing as the keyboard code does it: "a" to "z" only, every other byte unchanged.
#pragma once

#include <cstdint>

namespace velkarn::toolkit {

constexpr std::uint8_t UpperCase(std::uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}

}  // namespace velkarn::toolkit
