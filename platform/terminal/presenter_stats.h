/// \file
/// What the presenter has sent so far, counted as it goes.
/// \ingroup terminal
#pragma once

#include <cstdint>

namespace velkarn::platform::terminal {
/// \addtogroup terminal
/// @{

/// The terminal output's counts since the terminal was started.
struct PresenterStats {
  std::uint64_t frames = 0;         ///< frames that sent at least one byte
  std::uint64_t cells_changed = 0;  ///< cells sent, over all frames
  std::uint64_t bytes_written = 0;  ///< bytes of all frames and notices
};

/// @}

}  // namespace velkarn::platform::terminal
