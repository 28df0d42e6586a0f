/// \file
/// A program's own value fitted to the column it is drawn in, with a sign where it was cut.
/// \ingroup screen
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// The sign that a value goes on past its column: "»" (AFh), as an item list draws it.
inline constexpr std::uint8_t CutSign = 0xAF;

/// Screen text no longer than `width`: a text that fits is given back as it is; a longer one
/// keeps its first width - 1 characters and ends in CutSign. A width of 0 gives nothing.
std::string FitToWidth(std::string_view text, std::size_t width);

/// @}

}  // namespace velkarn::toolkit
