// Narrowing a computed coordinate, count or item number to the byte the records keep it in.
#pragma once

#include <cstdint>

namespace velkarn::toolkit {

// The low 8 bits of value.
constexpr std::uint8_t ToByte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace velkarn::toolkit
